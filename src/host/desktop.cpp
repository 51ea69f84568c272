/*
 * Routes callers to the desktop services in use: an atomic pointer names the installed
 * implementation, and while it is null the platform's own object, built on first use, serves.
 */
#include "host/desktop.h"

#include "host/freedesktop_desktop.h"
#include "host/windows_desktop.h"

#include <atomic>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace casevane::host {

namespace {

std::atomic<Desktop*> g_installed{nullptr};

Desktop& platformDesktop() {
#ifdef Q_OS_WIN
    static WindowsDesktop desktop;
#else
    static FreedesktopDesktop desktop;
#endif
    return desktop;
}

}  // namespace

Desktop& Desktop::current() {
    // Loaded once, so the null test and the dereference see the same pointer even when another
    // thread installs something in between.
    Desktop* installed = g_installed.load();
    return installed ? *installed : platformDesktop();
}

void Desktop::setCurrent(Desktop* desktop) { g_installed.store(desktop); }

Desktop* Desktop::installed() { return g_installed.load(); }

// The old pointer is read before the new one is stored, so nested scopes must end in reverse
// order.
ScopedDesktop::ScopedDesktop(Desktop& desktop) : m_previous(Desktop::installed()) { Desktop::setCurrent(&desktop); }

ScopedDesktop::~ScopedDesktop() { Desktop::setCurrent(m_previous); }

QString fileManagerName() {
#ifdef Q_OS_WIN
    return QStringLiteral("Explorer");
#else
    return QStringLiteral("the file manager");
#endif
}

void allowForegroundHandOver() {
#ifdef Q_OS_WIN
    AllowSetForegroundWindow(ASFW_ANY);
#endif
}

}  // namespace casevane::host
