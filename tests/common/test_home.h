#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <optional>

namespace casevane::test {

// Points the profile folder (HOME, USERPROFILE on Windows) and the configuration
// folder (XDG_CONFIG_HOME / APPDATA) at a fresh temporary folder for one test, and
// puts the old values back afterwards.
class TestHome {
public:
    TestHome();
    ~TestHome();
    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

    QString root() const { return m_dir.path(); }
    QString dataFolder() const;    // <root>/Documents/Casevane
    QString configFolder() const;  // the per-user configuration folder of the program

    // The environment variable that names the profile folder on this platform.
    static const char* profileVariable();

private:
    struct Saved {
        QByteArray name;
        std::optional<QByteArray> value;
    };
    void set(const char* name, const QByteArray& value);

    QTemporaryDir m_dir;
    QList<Saved> m_saved;
};

QByteArray readAll(const QString& path);
void writeAll(const QString& path, const QByteArray& data);

}  // namespace casevane::test
