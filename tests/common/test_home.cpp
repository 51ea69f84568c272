/*
 * Redirects environment variables for one test, saving each old value before overwriting it. The
 * constructor makes its changes through set(), and the destructor undoes them from the saved list.
 * The helpers below read and write whole files.
 */
#include "test_home.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

namespace casevane::test {

const char* TestHome::profileVariable() {
#ifdef Q_OS_WIN
    return "USERPROFILE";
#else
    return "HOME";
#endif
}

TestHome::TestHome() {
    // Without its own folder the test would run on the real profile and could
    // write over the user's own data: it stops here, before anything runs.
    if (!m_dir.isValid()) qFatal("No temporary folder for the test's home: %s", qPrintable(m_dir.errorString()));
    set(profileVariable(), QFile::encodeName(m_dir.path()));
#ifdef Q_OS_WIN
    set("APPDATA", QFile::encodeName(m_dir.path() + QStringLiteral("/AppData/Roaming")));
#else
    set("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path() + QStringLiteral("/.config")));
#endif
}

TestHome::~TestHome() {
    // Newest first, so a name set twice ends with the value it had before the first change.
    for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
        if (it->value) {
            qputenv(it->name.constData(), *it->value);
        } else {
            // A variable that was not set before is removed, since an empty one would still count
            // as set.
            qunsetenv(it->name.constData());
        }
    }
}

void TestHome::set(const char* name, const QByteArray& value) {
    Saved saved{name, std::nullopt};
    if (qEnvironmentVariableIsSet(name)) saved.value = qgetenv(name);
    m_saved.append(saved);
    qputenv(name, value);
}

QString TestHome::dataFolder() const { return m_dir.path() + QStringLiteral("/Documents/Casevane"); }

QString TestHome::configFolder() const {
#ifdef Q_OS_WIN
    return m_dir.path() + QStringLiteral("/AppData/Roaming/in.tarvellon.casevane");
#else
    return m_dir.path() + QStringLiteral("/.config/in.tarvellon.casevane");
#endif
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads the same as an empty one.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

void writeAll(const QString& path, const QByteArray& data) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed check marks the test as failed but returns only from this helper; the caller runs
    // on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(data), data.size());
}

}  // namespace casevane::test
