/*
 * Answers desktop requests with Qt's file dialogs and, depending on the mode chosen at
 * construction, with either the wrapped platform's notifications or a tray icon. The three
 * notification methods branch on that mode first. The platform object is held by reference, so it
 * must outlive this one.
 */
#include "ui/platform/widget_desktop.h"

#include <QApplication>
#include <QFileDialog>
#include <QSystemTrayIcon>
#include <QTimer>

namespace casevane::ui {

namespace {

// How long the message stays up; the tray icon, there for the message only,
// goes with it.
constexpr int kMessageMs = 10000;

bool trayTakesMessages() { return QSystemTrayIcon::isSystemTrayAvailable() && QSystemTrayIcon::supportsMessages(); }

}  // namespace

WidgetDesktop::WidgetDesktop(host::Desktop& platform, Notifications notifications)
    : m_platform(platform), m_notifications(notifications) {}

// Defined here, where QSystemTrayIcon is a complete type, because unique_ptr needs that to delete
// it.
WidgetDesktop::~WidgetDesktop() = default;

QString WidgetDesktop::pickFolder() {
    // Cancelling gives a null string, as it does in the two pickers below.
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), QStringLiteral("Choose a folder"));
}

QString WidgetDesktop::pickFile() {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), QStringLiteral("Choose a file"));
}

QString WidgetDesktop::pickSaveFile(const QString& suggested, const QString& filter) {
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), QStringLiteral("Save as"), suggested, filter);
}

bool WidgetDesktop::notificationsAllowed() {
    if (m_notifications == Notifications::Platform) return m_platform.notificationsAllowed();
    return trayTakesMessages();
}

bool WidgetDesktop::requestNotificationPermission() {
    if (m_notifications == Notifications::Platform) return m_platform.requestNotificationPermission();
    // The notification area asks nobody: the user's own settings decide, and
    // our question is the one to ask.
    return false;
}

Status WidgetDesktop::notify(const QString& title, const QString& body) {
    if (m_notifications == Notifications::Platform) return m_platform.notify(title, body);
    if (!trayTakesMessages()) return Status::failure(QStringLiteral("Desktop notifications are not available."));
    if (!m_tray) {
        // Made at the first message and kept for later ones, which only show it again.
        m_tray = std::make_unique<QSystemTrayIcon>(QApplication::windowIcon());
        m_tray->setToolTip(QApplication::applicationName());
    }
    m_tray->show();
    m_tray->showMessage(title, body, QSystemTrayIcon::Information, kMessageMs);
    // The tray icon is the timer's context, so if it is destroyed first the lambda does not run
    // and its raw pointer is not used.
    QTimer::singleShot(kMessageMs, m_tray.get(), [tray = m_tray.get()] { tray->hide(); });
    return okStatus();
}

}  // namespace casevane::ui
