#pragma once

// The SQLite mirror: a relational copy of the record set in advocate.db in the
// configuration folder. Every save rewrites it whole before the store file is
// written; at load it is read back whenever it holds data and its last rewrite
// finished. The connection is opened on first use and kept open; a Mirror is
// used from the host worker thread only.

#include "host/result.h"
#include "store/records.h"

#include <QList>
#include <QString>

#include <map>
#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace casevane::store {

// How many rows each insert statement of the last rewrite carried, per table.
struct MirrorWriteStats {
    std::map<QString, QList<int>> rowsPerStatement;
};

class Mirror {
public:
    // The database file: advocate.db in the configuration folder.
    static QString defaultPath();

    explicit Mirror(QString path = defaultPath());
    ~Mirror();
    Mirror(const Mirror&) = delete;
    Mirror& operator=(const Mirror&) = delete;

    // Holds the bytes bound to the statement being run (defined in mirror.cpp).
    struct Binder;

    // Opens the database and brings the schema up to date; later calls find
    // it open. The upgrade steps are the only failures swallowed here.
    Status open();
    // No case, client or advocate rows (parties and courts do not count).
    Result<bool> isEmpty();
    // The last rewrite did not finish: `writing` still holds "1".
    Result<bool> writeInterrupted();
    // Replaces every row with the record set. The `writing` marker is set to
    // "1" and committed first; the deletes and inserts then run in one
    // transaction that ends by setting it back to "0", so a failure rolls the
    // rows back and leaves the marker at "1".
    Status rewrite(const RecordSet& records);
    Result<RecordSet> read();

    // A value of the `meta` table: nothing when the key has no row.
    Result<std::optional<QString>> meta(const char* key);
    // Inserts the pair, or updates the value of a key that is there.
    Status setMeta(const char* key, const QString& value);

    const MirrorWriteStats& lastWriteStats() const { return m_stats; }
    QString path() const { return m_path; }

private:
    Status exec(const char* sql);
    QString lastError() const;
    Result<sqlite3_stmt*> cachedStatement(const QByteArray& sql);
    // The rows of one table, each bound column by column as the table's
    // description (in mirror.cpp) says.
    template <typename Columns, typename Rows>
    Status insertRows(const char* table, const Columns& columns, const Rows& rows);
    Status writeRows(const RecordSet& records);

    QString m_path;
    sqlite3* m_db = nullptr;
    std::map<QByteArray, sqlite3_stmt*> m_statements;
    MirrorWriteStats m_stats;
    std::unique_ptr<Binder> m_binder;
};

}  // namespace casevane::store
