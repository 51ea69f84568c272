/*
 * Serves desktop requests by starting xdg-open or by calling services on the D-Bus session bus.
 * Revealing a file tries the file manager's bus service first and falls back to opening the
 * nearest folder that exists. Notifications go to the bus alone, and whether they are allowed is
 * judged by asking the bus if the service runs or can be started. The bus method calls made here
 * block the calling thread until a reply or the timeout.
 */
#include "host/freedesktop_desktop.h"

#ifndef Q_OS_WIN

#include "host/app_identity.h"
#include "host/opener_process.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFileInfo>
#include <QUrl>
#include <QVariantMap>


namespace casevane::host {

namespace {

constexpr int kDbusTimeoutMs = 5000;
const char* const kNotifications = "org.freedesktop.Notifications";

// The closest folder that exists on the way up from `path` (the path itself when
// it is a folder), so revealing a vanished file still shows something sensible.
QString nearestExistingFolder(const QString& path) {
    // Made absolute first so that the climb has a root to end at. For /a/b/c.pdf with b gone, the
    // folder becomes /a/b, which is missing too, and then /a.
    QString folder = QFileInfo(path).absoluteFilePath();
    if (!QFileInfo(folder).isDir()) folder = QFileInfo(folder).absolutePath();
    while (!QFileInfo(folder).isDir()) {
        const QString parent = QFileInfo(folder).absolutePath();
        // The root is its own parent; without this test the loop would never end if even the root
        // were not seen as a folder.
        if (parent == folder) break;
        folder = parent;
    }
    return folder;
}

bool serviceReachable(const QDBusConnection& bus, const QString& service) {
    if (!bus.isConnected() || !bus.interface()) return false;
    if (bus.interface()->isServiceRegistered(service)) return true;
    // Many notification daemons start on demand.
    const QStringList activatable = bus.interface()->activatableServiceNames();
    return activatable.contains(service);
}

}  // namespace

Status FreedesktopDesktop::open(const QString& target) {
    return runOpener(QStringLiteral("xdg-open"), {target});
}

Status FreedesktopDesktop::reveal(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
        call << QStringList{QUrl::fromLocalFile(absolute).toString(QUrl::FullyEncoded)} << QString();
        const QDBusMessage reply = bus.call(call, QDBus::Block, kDbusTimeoutMs);
        // Only a proper reply ends here. An error, which is also how a missing service or a
        // timeout shows up, goes on to the fallback.
        if (reply.type() == QDBusMessage::ReplyMessage) return okStatus();
    }
    // No file manager answers on the bus: open the folder instead.
    return open(nearestExistingFolder(absolute));
}

QString FreedesktopDesktop::pickFolder() { return QString(); }
QString FreedesktopDesktop::pickFile() { return QString(); }
QString FreedesktopDesktop::pickSaveFile(const QString&, const QString&) { return QString(); }

bool FreedesktopDesktop::notificationsAllowed() {
    return serviceReachable(QDBusConnection::sessionBus(), QString::fromLatin1(kNotifications));
}

// There is nothing to ask on these desktops: a reachable service is permission.
bool FreedesktopDesktop::requestNotificationPermission() { return notificationsAllowed(); }

Status FreedesktopDesktop::notify(const QString& title, const QString& body) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return Status::failure(QStringLiteral("No desktop notification service is available."));
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(kNotifications), QStringLiteral("/org/freedesktop/Notifications"),
        QString::fromLatin1(kNotifications), QStringLiteral("Notify"));
    // The order and the exact integer types form the D-Bus signature of Notify, hence the casts.
    // Id 0 asks for a new notification instead of replacing one, the empty values mean no icon,
    // actions or hints, and -1 leaves the display time to the service.
    call << QString::fromUtf8(kProductName) << quint32(0) << QString() << title << body << QStringList()
         << QVariantMap() << qint32(-1);
    const QDBusMessage reply = bus.call(call, QDBus::Block, kDbusTimeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage) return Status::failure(reply.errorMessage());
    return okStatus();
}

}  // namespace casevane::host

#endif
