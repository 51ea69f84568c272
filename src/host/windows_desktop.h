#pragma once

#include <QtGlobal>

#ifdef Q_OS_WIN

#include "host/desktop.h"

namespace casevane::host {

// Desktop services on Windows: the shell's open verb, explorer /select, for
// revealing. The choosers and notifications need the GUI: pickFolder() and
// pickFile() return "" and notifications are unavailable until the desktop program
// installs an implementation of its own.
class WindowsDesktop : public Desktop {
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
