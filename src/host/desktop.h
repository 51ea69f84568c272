#pragma once

// The few desktop services the program needs, behind one small interface:
// opening with the default handler, revealing a file in the file manager,
// choosing a folder or a file and showing a notification. The platform implementation
// serves by default (xdg-open and D-Bus on Linux, the shell and explorer on
// Windows). This library has no widgets, so its choosers return "" and,
// on Windows, notifications are unavailable: the desktop program installs an
// implementation of its own with setCurrent() that provides the choosers
// (on the GUI thread) and forwards the rest. Tests install a recording fake (tests/common).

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
    // The system chooser of one file of any type; "" when cancelled. Called on the GUI thread.
    virtual QString pickFile() = 0;
    // The system chooser of a file to write, starting at `suggested` (a full path)
    // and offering `filter` ("CSV files (*.csv)"); "" when cancelled. Called on the GUI thread.
    virtual QString pickSaveFile(const QString& suggested, const QString& filter) = 0;
    // Notifications: whether they are allowed, ask for permission, show one.
    virtual bool notificationsAllowed() = 0;
    virtual bool requestNotificationPermission() = 0;
    virtual Status notify(const QString& title, const QString& body) = 0;

    // The services in use. Never null: the platform implementation by default.
    static Desktop& current();
    // Installs another implementation (the desktop program's, a test fake);
    // nullptr goes back to the platform implementation. Not owned.
    static void setCurrent(Desktop* desktop);
    // The implementation installed with setCurrent(), or nullptr.
    static Desktop* installed();
};

// Installs a Desktop for the lifetime of this object and puts the previous one back.
class ScopedDesktop {
public:
    explicit ScopedDesktop(Desktop& desktop);
    ~ScopedDesktop();
    ScopedDesktop(const ScopedDesktop&) = delete;
    ScopedDesktop& operator=(const ScopedDesktop&) = delete;

private:
    Desktop* m_previous;
};

// What the user calls the file manager, as messages name it: "Explorer" on
// Windows, "the file manager" elsewhere.
QString fileManagerName();

// Lets the program already running take the foreground when this process asks
// it to come forward. Windows only lets the foreground process hand it over;
// elsewhere there is nothing to do.
void allowForegroundHandOver();

}  // namespace casevane::host
