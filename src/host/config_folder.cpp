#include "host/config_folder.h"

#include "host/app_identity.h"
#include "host/fs_path.h"
#include "host/os_error.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <filesystem>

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

bool WriterLock::ownerlessAndOld() const {
    qint64 pid = 0;
    QString hostName;
    QString appName;
    if (m_lock->getLockInfo(&pid, &hostName, &appName)) return false;
    // The owner writes its id straight after creating the file; a second is
    // far more than that takes.
    const QFileInfo file(path());
    return file.exists() && file.lastModified().msecsTo(QDateTime::currentDateTime()) > 1000;
}

WriterLock::Outcome WriterLock::tryAcquire() {
    if (held()) return Outcome::Acquired;
    m_problem.clear();
    const QString folder = QDir::toNativeSeparators(configFolder());
    std::error_code error;
    std::filesystem::create_directories(toFsPath(configFolder()), error);
    if (error) {
        // A plain file where the folder belongs, or a parent that cannot be written.
        m_problem = QStringLiteral("The configuration folder %1 cannot be created: %2").arg(folder, osErrorText(error));
        return Outcome::Unusable;
    }
    m_lock = std::make_unique<QLockFile>(path());
    // A lock left by a crashed process is stale: QLockFile checks the process id.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) return Outcome::Acquired;
    if (m_lock->error() == QLockFile::LockFailedError && ownerlessAndOld()) {
        // A process killed between creating the file and writing its id leaves
        // a lock that names no owner; with no age limit it would never go stale.
        m_lock->removeStaleLockFile();
        if (m_lock->tryLock(0)) return Outcome::Acquired;
    }
    const QLockFile::LockError lockError = m_lock->error();
    m_lock.reset();
    if (lockError == QLockFile::LockFailedError) return Outcome::HeldElsewhere;
    m_problem = QStringLiteral("The configuration folder %1 cannot hold the lock file: %2")
                    .arg(folder, lockError == QLockFile::PermissionError ? QStringLiteral("permission denied")
                                                                         : QStringLiteral("it could not be written"));
    return Outcome::Unusable;
}

bool WriterLock::held() const { return m_lock && m_lock->isLocked(); }

}  // namespace casevane::host
