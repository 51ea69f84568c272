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
    enum class Outcome {
        Acquired,
        HeldElsewhere,  // another process holds it: the desktop program is running
        Unusable,       // the folder cannot be made or cannot hold the lock file
    };

    WriterLock();
    ~WriterLock();
    Outcome tryAcquire();
    bool held() const;
    QString path() const;
    // After Unusable: the folder and the system's reason, for the user.
    QString problem() const { return m_problem; }

private:
    bool ownerlessAndOld() const;

    std::unique_ptr<QLockFile> m_lock;
    QString m_problem;
};

inline const char* kRunningMessage = "Casevane is running \u2014 close it first.";

}  // namespace casevane::host
