#pragma once

#include "host/result.h"

#include <QLockFile>
#include <QString>

#include <memory>

namespace casevane::host {

// The per-user configuration folder: %APPDATA%\in.tarvellon.casevane on Windows,
// $XDG_CONFIG_HOME/in.tarvellon.casevane (default ~/.config/…) elsewhere. It holds
// the mirror database, the preferences and the one-writer lock. Not created here.
QString configFolder();

// The one-writer lock of the configuration folder. The desktop program holds it for
// its whole run; casevane-cli commands that write take it for their own run.
class WriterLock {
public:
    WriterLock();
    ~WriterLock();
    // False when another process holds the lock (the desktop program is running).
    bool tryAcquire();
    bool held() const;
    QString path() const;

private:
    std::unique_ptr<QLockFile> m_lock;
};

inline const char* kRunningMessage = "Casevane is running \u2014 close it first.";

}  // namespace casevane::host
