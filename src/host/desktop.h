#pragma once

// The few desktop services the program needs, behind one small interface:
// opening with the default handler, revealing a file in the file manager,
// choosing a folder and showing a notification. The platform implementation is
// installed at start-up; tests install a fake that records the calls.

#include "host/result.h"

#include <QString>

namespace casevane::host {

class Desktop {
public:
    virtual ~Desktop() = default;

    // Opens a file, folder or web address with its default handler. Returns when
    // the opener has accepted the request (waiting at most 5 s for its verdict).
    virtual Status open(const QString& target) = 0;
    // Shows the file selected in the file manager; does not wait for it.
    virtual Status reveal(const QString& path) = 0;
    // The system folder chooser; "" when cancelled. Called on the GUI thread.
    virtual QString pickFolder() = 0;
    // Notifications: whether they are allowed, ask for permission, show one.
    virtual bool notificationsAllowed() = 0;
    virtual bool requestNotificationPermission() = 0;
    virtual Status notify(const QString& title, const QString& body) = 0;

    // The services in use. Never null: the platform implementation by default.
    static Desktop& current();
    // Installs another implementation (the desktop program's, a test fake);
    // nullptr goes back to the platform implementation. Not owned.
    static void setCurrent(Desktop* desktop);
};

}  // namespace casevane::host
