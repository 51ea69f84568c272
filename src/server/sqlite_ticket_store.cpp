/*
 * Keeps tickets and their messages in SQLite over a single connection guarded by a mutex. Public
 * methods take the mutex themselves or go through select(), which does; code that already holds it
 * must call selectLocked(), as the mutex is not recursive. Methods that read before they write do
 * both inside BEGIN IMMEDIATE, so another process on the same file cannot change the answer in
 * between. Reads of whole tickets share one joined query whose rows are folded back into tickets,
 * newest first. SQLite errors come back as failed results carrying the connection's last message.
 */
#include "server/sqlite_ticket_store.h"

#include <QFileInfo>

#include <sqlite3.h>

#include <initializer_list>

namespace casevane::server {

namespace {

// The text is fetched before its size, because sqlite3_column_text() may convert the value and the
// byte count must be that of the converted text. NULL becomes an empty string.
QString columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(stmt, column)) : QString();
}

}  // namespace

// One prepared statement with text parameters ?1, ?2, …, finalized when it goes
// out of scope.
class SqliteTicketStore::Statement {
public:
    // A failed prepare leaves the handle null, and step() then reports SQLITE_ERROR, so callers
    // need to check only step(). An empty QString is bound as empty text, not as NULL, which lets
    // an optional name pass the NOT NULL columns.
    Statement(sqlite3* db, const char* sql, std::initializer_list<QString> params) {
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) return;
        int index = 1;
        for (const QString& p : params) {
            const QByteArray utf8 = p.toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes; the buffer is gone at the end of this
            // pass, before the statement runs.
            sqlite3_bind_text(m_stmt, index++, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
    }
    // Finalizing a null handle does nothing, so a statement that failed to prepare needs no
    // special case.
    ~Statement() { sqlite3_finalize(m_stmt); }
    // A copy would finalize the same handle a second time.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step() { return m_stmt ? sqlite3_step(m_stmt) : SQLITE_ERROR; }
    sqlite3_stmt* get() const { return m_stmt; }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

SqliteTicketStore::SqliteTicketStore(const QString& path) {
    // A failed open usually still yields a handle. It supplies the error message here and is
    // closed by the destructor.
    if (sqlite3_open_v2(QFileInfo(path).absoluteFilePath().toUtf8().constData(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        m_openError = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("cannot open the database");
        return;
    }
    // The serving process and a maker's command may write at the same moment.
    sqlite3_busy_timeout(m_db, 5000);
    const Status ready = [&] {
        Statement mode(m_db, "PRAGMA journal_mode=WAL", {});
        if (mode.step() != SQLITE_ROW || columnText(mode.get(), 0) != QLatin1String("wal")) return fail();
        // SQLite keeps this setting per connection, so it is switched on at every open; without it
        // the REFERENCES clause below is not enforced.
        if (auto s = exec("PRAGMA foreign_keys=ON"); !s) return s;
        // number may be NULL because create() inserts the row first and derives the number from
        // its id. AUTOINCREMENT keeps the id of a deleted ticket from being used again, and with
        // it the number.
        return exec(
            "CREATE TABLE IF NOT EXISTS tickets("
            " id INTEGER PRIMARY KEY AUTOINCREMENT, number TEXT UNIQUE, machine_key TEXT NOT NULL,"
            " name TEXT NOT NULL, email TEXT NOT NULL, subject TEXT NOT NULL, status TEXT NOT NULL,"
            " created_at TEXT NOT NULL);"
            "CREATE INDEX IF NOT EXISTS tickets_by_machine ON tickets(machine_key, id);"
            "CREATE TABLE IF NOT EXISTS messages("
            " id INTEGER PRIMARY KEY AUTOINCREMENT,"
            " ticket_id INTEGER NOT NULL REFERENCES tickets(id) ON DELETE CASCADE,"
            " by TEXT NOT NULL, at TEXT NOT NULL, text TEXT NOT NULL);"
            "CREATE INDEX IF NOT EXISTS messages_by_ticket ON messages(ticket_id, id);");
    }();
    if (ready) {
        // Databases made before tickets carried the client's request id gain the column.
        bool hasRequestId = false;
        {
            // The table definition above has no request_id, so a new database gets the column
            // through the same ALTER TABLE as an old one. The inner block finalizes this query
            // before the table is altered.
            Statement columns(m_db, "SELECT 1 FROM pragma_table_info('tickets') WHERE name = 'request_id'", {});
            hasRequestId = columns.step() == SQLITE_ROW;
        }
        Status upgraded = hasRequestId ? okStatus() : exec("ALTER TABLE tickets ADD COLUMN request_id TEXT");
        if (upgraded) {
            // Allows one ticket per machine and request id, backing up the lookup in create().
            // Tickets without a request id store NULL and stay outside the index.
            upgraded = exec(
                "CREATE UNIQUE INDEX IF NOT EXISTS tickets_by_request ON tickets(machine_key, request_id)"
                " WHERE request_id IS NOT NULL");
        }
        if (!upgraded) m_openError = upgraded.error();
    }
    if (!ready) m_openError = ready.error();
}

SqliteTicketStore::~SqliteTicketStore() {
    if (m_db) sqlite3_close(m_db);
}

// Reads the message of the connection's latest call, so it must run before any other statement. In
// rollback(fail()) the argument is evaluated first, which saves the message before ROLLBACK can
// replace it.
Status SqliteTicketStore::fail() const {
    return Status::failure(m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("no database"));
}

// Runs one or more statements separated by semicolons. It takes no parameters and is meant for
// fixed SQL; values go through Statement.
Status SqliteTicketStore::exec(const char* sql) {
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK ? okStatus() : fail();
}

// Stores the ticket with its messages as a whole or not at all, and returns it with its number
// filled in. When the machine has already stored the same request id, the earlier ticket is
// returned and nothing is written.
Result<StoredTicket> SqliteTicketStore::create(const StoredTicket& ticket) {
    std::lock_guard lock(m_mutex);
    // IMMEDIATE takes the write lock before the lookup. With a plain BEGIN, two processes could
    // both find no earlier request and both go on to insert.
    if (auto s = exec("BEGIN IMMEDIATE"); !s) return Result<StoredTicket>::failure(s.error());
    const auto rollback = [&](const Status& s) {
        // The failure being reported is the one that matters.
        static_cast<void>(exec("ROLLBACK"));
        return Result<StoredTicket>::failure(s.error());
    };
    if (!ticket.requestId.isEmpty()) {
        // A retry of a request that was stored: the ticket it made, once.
        QString existing;
        {
            Statement known(m_db, "SELECT number FROM tickets WHERE machine_key = ?1 AND request_id = ?2",
                            {ticket.machineKey, ticket.requestId});
            const int rc = known.step();
            // No row just means that the request is new; any other code is an error and must not
            // be mistaken for that.
            if (rc == SQLITE_ROW) existing = columnText(known.get(), 0);
            else if (rc != SQLITE_DONE) return rollback(fail());
        }
        if (!existing.isEmpty()) {
            // Nothing was written, so the transaction is simply ended. The mutex is still held,
            // which is why selectLocked() is used next; select() would wait for itself.
            static_cast<void>(exec("ROLLBACK"));
            const auto found = first(selectLocked("WHERE t.number = ?1", {existing}));
            if (!found) return Result<StoredTicket>::failure(found.error());
            if (!found.value()) return Result<StoredTicket>::failure(QStringLiteral("ticket vanished"));
            return *found.value();
        }
    }
    {
        // NULLIF turns an empty request id into NULL. Stored as empty text, the second such ticket
        // from a machine would break the unique index.
        Statement insert(m_db,
                         "INSERT INTO tickets(machine_key, name, email, subject, status, created_at, request_id)"
                         " VALUES(?1, ?2, ?3, ?4, ?5, ?6, NULLIF(?7, ''))",
                         {ticket.machineKey, ticket.name, ticket.email, ticket.subject, ticket.status, ticket.createdAt,
                          ticket.requestId});
        if (insert.step() != SQLITE_DONE) return rollback(fail());
    }
    // Must be read before the messages are inserted, since each of those inserts changes the last
    // row id.
    const qint64 id = sqlite3_last_insert_rowid(m_db);
    StoredTicket stored = ticket;
    // The year of the request and the row's number: readable, and unique because the row id is.
    stored.number = QStringLiteral("CV-%1-%2").arg(ticket.createdAt.left(4)).arg(id, 6, 10, QLatin1Char('0'));
    // Statement binds only text; the INTEGER columns it is compared with or stored in turn it back
    // into a number.
    const QString idText = QString::number(id);
    Statement number(m_db, "UPDATE tickets SET number = ?1 WHERE id = ?2", {stored.number, idText});
    if (number.step() != SQLITE_DONE) return rollback(fail());
    for (const StoredMessage& m : ticket.messages) {
        Statement message(m_db, "INSERT INTO messages(ticket_id, by, at, text) VALUES(?1, ?2, ?3, ?4)",
                          {idText, m.by, m.at, m.text});
        if (message.step() != SQLITE_DONE) return rollback(fail());
    }
    if (auto s = exec("COMMIT"); !s) return rollback(s);
    return stored;
}

// The where text becomes part of the SQL, so it may hold only this program's own words and ?n
// places; outside values belong in params.
Result<QList<StoredTicket>> SqliteTicketStore::select(const QByteArray& where, std::initializer_list<QString> params) {
    std::lock_guard lock(m_mutex);
    return selectLocked(where, params);
}

// The caller must hold m_mutex. The LEFT JOIN gives one row per message, and one row with NULL
// message columns for a ticket that has none.
Result<QList<StoredTicket>> SqliteTicketStore::selectLocked(const QByteArray& where,
                                                            std::initializer_list<QString> params) {
    const QByteArray sql =
        "SELECT t.id, t.number, t.machine_key, t.name, t.email, t.subject, t.status, t.created_at,"
        " m.by, m.at, m.text, t.request_id FROM tickets t LEFT JOIN messages m ON m.ticket_id = t.id " +
        where + " ORDER BY t.id DESC, m.id";
    Statement query(m_db, sql.constData(), params);
    QList<StoredTicket> tickets;
    qint64 current = -1;
    int rc = SQLITE_ROW;
    while ((rc = query.step()) == SQLITE_ROW) {
        sqlite3_stmt* row = query.get();
        const qint64 id = sqlite3_column_int64(row, 0);
        // Sorting by ticket id keeps a ticket's rows together, so a changed id starts a new
        // ticket. Rows (7, a), (7, b), (5, NULL) become ticket 7 with two messages and ticket 5
        // with none. The initial -1 matches no row, as generated ids start at 1.
        if (id != current) {
            current = id;
            // The values follow the field order of StoredTicket, not the column order: the empty
            // list stands for messages, and request_id comes last.
            tickets.append({columnText(row, 1), columnText(row, 2), columnText(row, 3), columnText(row, 4),
                            columnText(row, 5), columnText(row, 6), columnText(row, 7), {}, columnText(row, 11)});
        }
        if (sqlite3_column_type(row, 8) != SQLITE_NULL) {
            tickets.last().messages.append({columnText(row, 8), columnText(row, 9), columnText(row, 10)});
        }
    }
    // An error partway through discards the tickets read so far, so a caller does not take a
    // partial list for the whole.
    if (rc != SQLITE_DONE) return Result<QList<StoredTicket>>::failure(fail().error());
    return tickets;
}

// Keeps three outcomes apart: a failed query, a query that found nothing, and a ticket.
Result<std::optional<StoredTicket>> SqliteTicketStore::first(const Result<QList<StoredTicket>>& found) {
    if (!found) return Result<std::optional<StoredTicket>>::failure(found.error());
    if (found.value().isEmpty()) return std::optional<StoredTicket>();
    return std::optional<StoredTicket>(found.value().first());
}

// The limit sits in a subquery over tickets alone. Applied to the joined rows it would count
// messages, and three messages per ticket would cut a limit of 21 down to 7 tickets.
Result<QList<StoredTicket>> SqliteTicketStore::forMachine(const QString& machineKey, int limit,
                                                          const QString& afterNumber) {
    // The limit is this program's own number, never the caller's text.
    const QByteArray page = " ORDER BY id DESC LIMIT " + QByteArray::number(qMax(0, limit)) + ")";
    if (afterNumber.isEmpty()) {
        return select("WHERE t.id IN (SELECT id FROM tickets WHERE machine_key = ?1" + page, {machineKey});
    }
    // Newer tickets have higher ids, so the next page lies below the given ticket's id. When the
    // number is unknown or belongs to another machine, the inner query yields NULL, the comparison
    // matches nothing and the list is empty.
    return select(
        "WHERE t.id IN (SELECT id FROM tickets WHERE machine_key = ?1"
        " AND id < (SELECT id FROM tickets WHERE number = ?2 AND machine_key = ?1)" +
            page,
        {machineKey, afterNumber});
}

// Times are compared as text, so since must have the same format as the stored created_at. The
// bound is included and the oldest time comes first, which newTicket() relies on.
Result<QStringList> SqliteTicketStore::createdSince(const QString& machineKey, const QString& since) {
    std::lock_guard lock(m_mutex);
    Statement query(m_db, "SELECT created_at FROM tickets WHERE machine_key = ?1 AND created_at >= ?2 ORDER BY created_at",
                    {machineKey, since});
    QStringList times;
    int rc = SQLITE_ROW;
    while ((rc = query.step()) == SQLITE_ROW) times.append(columnText(query.get(), 0));
    if (rc != SQLITE_DONE) return Result<QStringList>::failure(fail().error());
    return times;
}

Result<QList<StoredTicket>> SqliteTicketStore::all() {
    return select("", {});
}

Result<std::optional<StoredTicket>> SqliteTicketStore::find(const QString& number) {
    return first(select("WHERE t.number = ?1", {number}));
}

Result<std::optional<StoredTicket>> SqliteTicketStore::findByRequest(const QString& machineKey, const QString& requestId) {
    // An empty id means that the request carried none, so it must not match another ticket.
    if (requestId.isEmpty()) return std::optional<StoredTicket>();
    return first(select("WHERE t.machine_key = ?1 AND t.request_id = ?2", {machineKey, requestId}));
}

Result<TicketChange> SqliteTicketStore::addMessage(const QString& number, const StoredMessage& message,
                                                   const QString& status) {
    std::lock_guard lock(m_mutex);
    // The status is read inside the write transaction, so a close that lands
    // first is seen here and one that comes later waits for this commit.
    if (auto s = exec("BEGIN IMMEDIATE"); !s) return Result<TicketChange>::failure(s.error());
    const auto rollback = [&](const Status& s) {
        // The failure being reported is the one that matters.
        static_cast<void>(exec("ROLLBACK"));
        return Result<TicketChange>::failure(s.error());
    };
    // Used when the database worked but the ticket cannot take the message: the transaction ends
    // unchanged and the result is a success carrying the reason.
    const auto leave = [&](TicketChange change) {
        static_cast<void>(exec("ROLLBACK"));
        return Result<TicketChange>(change);
    };
    QString idText;
    QString currentStatus;
    qint64 messageCount = 0;
    {
        Statement current(m_db,
                          "SELECT t.id, t.status, (SELECT COUNT(*) FROM messages m WHERE m.ticket_id = t.id)"
                          " FROM tickets t WHERE t.number = ?1",
                          {number});
        const int found = current.step();
        if (found == SQLITE_DONE) return leave(TicketChange::Missing);
        if (found != SQLITE_ROW) return rollback(fail());
        idText = QString::number(sqlite3_column_int64(current.get(), 0));
        currentStatus = columnText(current.get(), 1);
        messageCount = sqlite3_column_int64(current.get(), 2);
    }
    if (currentStatus == QLatin1String("closed")) return leave(TicketChange::Closed);
    // Counted under the write lock, so two senders cannot both take the last free place.
    if (messageCount >= kMaxMessagesPerTicket) return leave(TicketChange::Full);

    Statement insert(m_db, "INSERT INTO messages(ticket_id, by, at, text) VALUES(?1, ?2, ?3, ?4)",
                     {idText, message.by, message.at, message.text});
    if (insert.step() != SQLITE_DONE) return rollback(fail());
    // Message and status are committed together, so no reader sees a new reply with the old
    // status.
    Statement update(m_db, "UPDATE tickets SET status = ?2 WHERE id = ?1", {idText, status});
    if (update.step() != SQLITE_DONE) return rollback(fail());
    if (auto s = exec("COMMIT"); !s) return rollback(s);
    return TicketChange::Done;
}

Status SqliteTicketStore::setStatus(const QString& number, const QString& status) {
    std::lock_guard lock(m_mutex);
    Statement update(m_db, "UPDATE tickets SET status = ?2 WHERE number = ?1", {number, status});
    if (update.step() != SQLITE_DONE) return fail();
    // SQLite counts matched rows even when the value stays the same, so 0 means that the number
    // does not exist. The step is checked first because the count belongs to the last completed
    // change.
    if (sqlite3_changes(m_db) != 1) return Status::failure(QStringLiteral("no ticket %1").arg(number));
    return okStatus();
}

}  // namespace casevane::server
