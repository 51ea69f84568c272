/*
 * Reads and writes single text values in an SQLite file, with a fresh connection for each call.
 * The create flag separates the two paths: reading opens an existing file read-only, while storing
 * and removing first make the folder, file and table if needed. The first failure is kept as text
 * in the connection and turns later steps into no-ops, so callers check once at the end.
 */
#include "store/preferences.h"

#include "host/config_folder.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

#include <initializer_list>

namespace casevane::store {

namespace {

// One connection for one call; closed when it goes out of scope.
class Connection {
public:
    Connection(bool create) {
        const QString file = Preferences::path();
        if (!create && !QFileInfo::exists(file)) {
            m_error = QStringLiteral("no preferences yet");
            return;
        }
        // SQLite creates a missing file but not its folder, so the folder has to come first.
        if (create && !QDir().mkpath(QFileInfo(file).absolutePath())) {
            m_error = QStringLiteral("cannot create the configuration folder");
            return;
        }
        const int flags = create ? (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) : SQLITE_OPEN_READONLY;
        // A failed open usually still yields a handle; it supplies the error message and is closed
        // by the destructor.
        if (sqlite3_open_v2(file.toUtf8().constData(), &m_db, flags, nullptr) != SQLITE_OK) {
            fail();
            return;
        }
        // The desktop program and casevane-cli may touch the file at the same moment.
        sqlite3_busy_timeout(m_db, 5000);
        if (create) exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value TEXT)");
    }
    ~Connection() {
        if (m_db) sqlite3_close(m_db);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool ok() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }

    void exec(const char* sql) {
        if (ok() && sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail();
    }

    // Runs one statement with text parameters ?1, ?2, …; for a select, returns
    // the first column of the first row.
    std::optional<QString> run(const char* sql, std::initializer_list<QString> params) {
        // Empty comes back for a failure, for no matching row and for a successful write alike;
        // only ok() tells them apart.
        if (!ok()) return std::nullopt;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            fail();
            return std::nullopt;
        }
        int index = 1;
        for (const QString& p : params) {
            const QByteArray utf8 = p.toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 is gone before the
            // statement is stepped.
            sqlite3_bind_text(stmt, index++, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
        std::optional<QString> result;
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            const int bytes = sqlite3_column_bytes(stmt, 0);
            // A row holding NULL gives an empty string, not an absent value.
            result = text ? QString::fromUtf8(text, bytes) : QString();
        } else if (rc != SQLITE_DONE) {
            fail();
        }
        // Comes after fail(), which needs the step's message, and before closing, which SQLite
        // refuses while a statement is open.
        sqlite3_finalize(stmt);
        return result;
    }

private:
    void fail() {
        m_error = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("cannot open the preferences");
    }

    sqlite3* m_db = nullptr;
    QString m_error;
};

Status status(const Connection& c) {
    return c.ok() ? okStatus() : Status::failure(c.error());
}

}  // namespace

QString Preferences::path() {
    return QDir(host::configFolder()).filePath(QStringLiteral("preferences.db"));
}

std::optional<QString> Preferences::value(const QString& key) {
    Connection c(false);
    // A database made by someone else may lack the table: that reads as "not stored".
    return c.run("SELECT value FROM prefs WHERE key = ?1", {key});
}

Status Preferences::setValue(const QString& key, const QString& value) {
    Connection c(true);
    // An INSERT yields no row, so the result says nothing and status() looks at the error instead.
    c.run("INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", {key, value});
    return status(c);
}

Status Preferences::remove(const QString& key) {
    Connection c(true);
    // Deleting zero rows still ends in SQLITE_DONE, hence success for an unknown key.
    c.run("DELETE FROM prefs WHERE key = ?1", {key});
    return status(c);
}

}  // namespace casevane::store
