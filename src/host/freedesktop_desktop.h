#pragma once

#include <QtGlobal>

#ifndef Q_OS_WIN

#include "host/desktop.h"

namespace casevane::host {

// Desktop services on Linux and other freedesktop.org desktops: xdg-open for
// opening, the FileManager1 D-Bus service for revealing, the Notifications D-Bus
// service for notifications. The choosers need widgets, which this library
// does not have: pickFolder() and pickFile() return "" until the desktop program
// installs an implementation of its own.
class FreedesktopDesktop : public Desktop {
public:
    Status open(const QString& target) override;
    Status reveal(const QString& path) override;
    QString pickFolder() override;
    QString pickFile() override;
    QString pickSaveFile(const QString& suggested, const QString& filter) override;
    bool notificationsAllowed() override;
    bool requestNotificationPermission() override;
    Status notify(const QString& title, const QString& body) override;
};

}  // namespace casevane::host

#endif
