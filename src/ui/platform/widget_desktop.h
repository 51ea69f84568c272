#pragma once

#include "host/desktop.h"

namespace casevane::ui {

// The desktop services of the window program: the platform's own for opening,
// revealing and notifications, plus the system folder chooser, which needs
// widgets and the GUI thread.
class WidgetDesktop : public host::Desktop {
public:
    explicit WidgetDesktop(host::Desktop& platform) : m_platform(platform) {}

    Status open(const QString& target) override { return m_platform.open(target); }
    Status reveal(const QString& path) override { return m_platform.reveal(path); }
    QString pickFolder() override;
    bool notificationsAllowed() override { return m_platform.notificationsAllowed(); }
    bool requestNotificationPermission() override { return m_platform.requestNotificationPermission(); }
    Status notify(const QString& title, const QString& body) override { return m_platform.notify(title, body); }

private:
    host::Desktop& m_platform;
};

}  // namespace casevane::ui
