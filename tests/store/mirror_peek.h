#pragma once

// A second connection to the mirror's database file, for tests that look at
// it or tamper with it behind the store's back.

#include <QFile>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

namespace casevane::test {

class MirrorPeek {
public:
    explicit MirrorPeek(const QString& path) { sqlite3_open(path.toUtf8().constData(), &m_db); }
    ~MirrorPeek() { sqlite3_close(m_db); }
    MirrorPeek(const MirrorPeek&) = delete;
    MirrorPeek& operator=(const MirrorPeek&) = delete;

    bool exec(const char* sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    // The first column of the first row; "<null>" for NULL, "<no row>" without one.
    QString text(const char* sql) {
        const QStringList rows = column(sql);
        return rows.isEmpty() ? QStringLiteral("<no row>") : rows.first();
    }
    QStringList column(const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        QStringList out;
        if (sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                out << (sqlite3_column_type(stmt, 0) == SQLITE_NULL
                            ? QStringLiteral("<null>")
                            : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))));
            }
        }
        sqlite3_finalize(stmt);
        return out;
    }

private:
    sqlite3* m_db = nullptr;
};

}  // namespace casevane::test
