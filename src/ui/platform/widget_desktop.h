#pragma once

#include "host/desktop.h"

#include <memory>

class QSystemTrayIcon;

namespace casevane::ui {

// The desktop services of the window program: the platform's own for opening
// and revealing, plus the system folder and file choosers, which need widgets and the
// GUI thread. Notifications go to the platform's service, or, on Windows, whose
// notification area only widgets reach, to a message from a tray icon of the
// program's own.
class WidgetDesktop : public host::Desktop {
public:
    enum class Notifications { Platform, TrayIcon };
#ifdef Q_OS_WIN
    static constexpr Notifications kNotifications = Notifications::TrayIcon;
#else
    static constexpr Notifications kNotifications = Notifications::Platform;
#endif

    explicit WidgetDesktop(host::Desktop& platform, Notifications notifications = kNotifications);
    ~WidgetDesktop() override;

    Status open(const QString& target) override { return m_platform.open(target); }
    Status reveal(const QString& path) override { return m_platform.reveal(path); }
    QString pickFolder() override;
    QString pickFile() override;
    QString pickSaveFile(const QString& suggested, const QString& filter) override;
    bool notificationsAllowed() override;
    bool requestNotificationPermission() override;
    Status notify(const QString& title, const QString& body) override;

private:
    host::Desktop& m_platform;
    Notifications m_notifications;
    std::unique_ptr<QSystemTrayIcon> m_tray;
};

}  // namespace casevane::ui
