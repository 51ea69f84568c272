#include "host/config_folder.h"

#include "host/app_identity.h"

#include <QDir>

namespace casevane::host {

QString configFolder() {
    QString base;
#ifdef Q_OS_WIN
    base = qEnvironmentVariable("APPDATA");
#else
    base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty()) base = qEnvironmentVariable("HOME") + QStringLiteral("/.config");
#endif
    return QDir::cleanPath(base + QLatin1Char('/') + QString::fromUtf8(kAppIdentifier));
}

WriterLock::WriterLock() = default;
WriterLock::~WriterLock() = default;

QString WriterLock::path() const { return configFolder() + QStringLiteral("/casevane.lock"); }

bool WriterLock::tryAcquire() {
    if (held()) return true;
    QDir().mkpath(configFolder());
    m_lock = std::make_unique<QLockFile>(path());
    // A lock left by a crashed process is stale: QLockFile checks the process id.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        m_lock.reset();
        return false;
    }
    return true;
}

bool WriterLock::held() const { return m_lock && m_lock->isLocked(); }

}  // namespace casevane::host
