#include "store/mirror.h"

#include "host/config_folder.h"
#include "store/record_json.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStringEncoder>

#include <sqlite3.h>

#include <algorithm>
#include <vector>

namespace casevane::store {

namespace {

// Created in this order; the upgrade steps below bring older databases level.
const char* const kTables[] = {
    "CREATE TABLE IF NOT EXISTS meta (k TEXT PRIMARY KEY, v TEXT)",
    "CREATE TABLE IF NOT EXISTS clients (id TEXT PRIMARY KEY, name TEXT, mobile TEXT, email TEXT, address TEXT, "
    "notes TEXT)",
    "CREATE TABLE IF NOT EXISTS parties (id TEXT PRIMARY KEY, name TEXT, description TEXT, mobile TEXT, "
    "address TEXT, notes TEXT)",
    "CREATE TABLE IF NOT EXISTS courts (id TEXT PRIMARY KEY, name TEXT, address TEXT, notes TEXT)",
    "CREATE TABLE IF NOT EXISTS advocates (id TEXT PRIMARY KEY, name TEXT, firm TEXT, enrollment_no TEXT, "
    "address TEXT, mobile TEXT, email TEXT, is_default INTEGER)",
    "CREATE TABLE IF NOT EXISTS counters (kind TEXT PRIMARY KEY, value INTEGER)",
    "CREATE TABLE IF NOT EXISTS cases (id TEXT PRIMARY KEY, pos INTEGER, case_no TEXT, year TEXT, doc_type TEXT, "
    "court TEXT, status TEXT, client_id TEXT, client_name TEXT, client_mobile TEXT, client_email TEXT, "
    "client_address TEXT, court_id TEXT, advocate_id TEXT, notes TEXT, fee_agreed REAL, parties_json TEXT, "
    "party_links_json TEXT, checklist_json TEXT, filed_at TEXT, filed_snapshot_json TEXT, amendments_json TEXT, "
    "created_at TEXT, updated_at TEXT)",
    "CREATE TABLE IF NOT EXISTS hearings (case_id TEXT, pos INTEGER, date TEXT, purpose TEXT, note TEXT)",
    "CREATE TABLE IF NOT EXISTS reminders (case_id TEXT, pos INTEGER, date TEXT, kind TEXT, note TEXT, "
    "done INTEGER)",
    "CREATE TABLE IF NOT EXISTS receipts (case_id TEXT, pos INTEGER, id TEXT, no TEXT, date TEXT, amount REAL, "
    "mode TEXT, note TEXT, bill_id TEXT)",
    "CREATE TABLE IF NOT EXISTS expenses (case_id TEXT, pos INTEGER, id TEXT, date TEXT, amount REAL, head TEXT, "
    "note TEXT, bill_id TEXT)",
    "CREATE TABLE IF NOT EXISTS bills (case_id TEXT, pos INTEGER, id TEXT, no TEXT, date TEXT, amount REAL, "
    "note TEXT, items_json TEXT)",
    "CREATE TABLE IF NOT EXISTS diary (case_id TEXT, pos INTEGER, id TEXT, date TEXT, business TEXT, "
    "next_date TEXT, next_purpose TEXT)",
    "CREATE TABLE IF NOT EXISTS tasks (case_id TEXT, pos INTEGER, id TEXT, title TEXT, due TEXT, done INTEGER)",
    "CREATE TABLE IF NOT EXISTS documents (case_id TEXT, pos INTEGER, name TEXT, path TEXT, doc_type TEXT, "
    "created_at TEXT, data_json TEXT, rendered_html TEXT, doc_id TEXT, snapshot_path TEXT)",
    "CREATE TABLE IF NOT EXISTS attachments (case_id TEXT, pos INTEGER, id TEXT, name TEXT, path TEXT, "
    "note TEXT, added_at TEXT)",
    "CREATE TABLE IF NOT EXISTS history (case_id TEXT, pos INTEGER, at TEXT, text TEXT)",
};

const char* const kPerCaseTables[] = {"hearings", "reminders", "receipts",    "expenses", "bills",
                                      "diary",    "tasks",     "documents", "attachments", "history"};

const char* const kUpgrades[] = {
    "ALTER TABLE documents ADD COLUMN rendered_html TEXT",
    "ALTER TABLE cases ADD COLUMN filed_at TEXT",
    "ALTER TABLE cases ADD COLUMN filed_snapshot_json TEXT",
    "ALTER TABLE cases ADD COLUMN amendments_json TEXT",
    "ALTER TABLE receipts ADD COLUMN bill_id TEXT",
    "ALTER TABLE expenses ADD COLUMN bill_id TEXT",
};

const char* const kDeletes[] = {
    "DELETE FROM clients",  "DELETE FROM parties",  "DELETE FROM courts",    "DELETE FROM advocates",
    "DELETE FROM counters", "DELETE FROM cases",    "DELETE FROM hearings",  "DELETE FROM reminders",
    "DELETE FROM receipts", "DELETE FROM expenses", "DELETE FROM bills",     "DELETE FROM diary",
    "DELETE FROM tasks",    "DELETE FROM documents", "DELETE FROM attachments", "DELETE FROM history",
};

constexpr int kMaxBoundValues = 900;

// ---- binding

// Text goes to SQLite as UTF-8, the database's own encoding: bound as UTF-16
// it would be converted by SQLite into a fresh allocation per value. The
// encoded bytes stay in the arena until the statement has run.
class TextArena {
public:
    // Room for `size` bytes that stays where it is until reset().
    char* room(size_t size) {
        while (m_block < m_blocks.size() && m_blocks[m_block].size() - m_used < size) {
            ++m_block;
            m_used = 0;
        }
        if (m_block == m_blocks.size()) {
            m_blocks.emplace_back(std::max<size_t>(size, kBlockSize));
            m_used = 0;
        }
        return m_blocks[m_block].data() + m_used;
    }
    void commit(size_t size) { m_used += size; }
    // Every block is kept for the next statement: no fresh memory per batch.
    void reset() {
        m_block = 0;
        m_used = 0;
    }
    // After a rewrite: one ordinary block stays, a block made for one huge
    // text does not.
    void release() {
        reset();
        if (m_blocks.size() > 1) m_blocks.resize(1);
        if (!m_blocks.empty() && m_blocks.front().size() > kBlockSize) m_blocks.clear();
    }

private:
    static constexpr size_t kBlockSize = 1 << 20;
    std::vector<std::vector<char>> m_blocks;
    size_t m_block = 0;
    size_t m_used = 0;
};

}  // namespace

struct Mirror::Binder {
    TextArena arena;
    QStringEncoder encoder{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
    std::vector<QByteArray> json;  // JSON columns made for the statement being bound
    void reset() {
        arena.reset();
        json.clear();
    }
};

namespace {

void bindText(sqlite3_stmt* stmt, int index, const QString& value, Mirror::Binder& binder) {
    if (value.isEmpty()) {
        sqlite3_bind_text(stmt, index, "", 0, SQLITE_STATIC);
        return;
    }
    char* start = binder.arena.room(static_cast<size_t>(binder.encoder.requiredSpace(value.size())));
    char* end = binder.encoder.appendToBuffer(start, value);
    binder.arena.commit(static_cast<size_t>(end - start));
    sqlite3_bind_text(stmt, index, start, static_cast<int>(end - start), SQLITE_STATIC);
}

void bindOptText(sqlite3_stmt* stmt, int index, const std::optional<QString>& value, Mirror::Binder& binder) {
    if (value) {
        bindText(stmt, index, *value, binder);
    } else {
        sqlite3_bind_null(stmt, index);
    }
}

// JSON text made for this statement; the binder holds it until the statement ran.
void bindJson(sqlite3_stmt* stmt, int index, QByteArray json, Mirror::Binder& binder) {
    binder.json.push_back(std::move(json));
    const QByteArray& held = binder.json.back();
    sqlite3_bind_text(stmt, index, held.constData(), static_cast<int>(held.size()), SQLITE_STATIC);
}

void bindInt(sqlite3_stmt* stmt, int index, qint64 value) { sqlite3_bind_int64(stmt, index, value); }
void bindBool(sqlite3_stmt* stmt, int index, bool value) { sqlite3_bind_int64(stmt, index, value ? 1 : 0); }
void bindReal(sqlite3_stmt* stmt, int index, double value) { sqlite3_bind_double(stmt, index, value); }

// One row of a per-case table: the case it belongs to, its position in the
// case's list and the entry itself.
template <typename T>
struct CaseRow {
    const QString* caseId;
    int pos;
    const T* item;
};

template <typename T>
QList<CaseRow<T>> collect(const QList<Case>& cases, const QList<T> Case::*list) {
    QList<CaseRow<T>> rows;
    qsizetype total = 0;
    for (const Case& c : cases) total += (c.*list).size();
    rows.reserve(total);
    for (const Case& c : cases) {
        const QList<T>& entries = c.*list;
        for (qsizetype i = 0; i < entries.size(); ++i) {
            rows.append(CaseRow<T>{&c.id, static_cast<int>(i), &entries[i]});
        }
    }
    return rows;
}

// ---- reading

bool isNull(sqlite3_stmt* stmt, int col) { return sqlite3_column_type(stmt, col) == SQLITE_NULL; }

QString columnText(sqlite3_stmt* stmt, int col) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    if (!text) return QString();
    return QString::fromUtf8(text, sqlite3_column_bytes(stmt, col));
}

QByteArrayView columnBytes(sqlite3_stmt* stmt, int col) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    if (!text) return {};
    return QByteArrayView(text, sqlite3_column_bytes(stmt, col));
}

// Absent for NULL or empty text.
std::optional<QString> columnOptText(sqlite3_stmt* stmt, int col) {
    QString text = columnText(stmt, col);
    if (text.isEmpty()) return std::nullopt;
    return text;
}

std::optional<double> columnNumber(sqlite3_stmt* stmt, int col) {
    switch (sqlite3_column_type(stmt, col)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return sqlite3_column_double(stmt, col);
    case SQLITE_TEXT: return moneyFromText(columnBytes(stmt, col));
    default: return std::nullopt;
    }
}

bool columnFlag(sqlite3_stmt* stmt, int col) { return columnNumber(stmt, col).value_or(0) != 0; }

class Query {
public:
    Query(sqlite3* db, const char* sql) { m_rc = sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    ~Query() { sqlite3_finalize(m_stmt); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;
    bool prepared() const { return m_rc == SQLITE_OK; }
    // True while a row is there; a failure ends the loop and shows in failed().
    bool next() {
        m_rc = sqlite3_step(m_stmt);
        return m_rc == SQLITE_ROW;
    }
    bool failed() const { return m_rc != SQLITE_DONE && m_rc != SQLITE_ROW && m_rc != SQLITE_OK; }
    sqlite3_stmt* stmt() const { return m_stmt; }

private:
    sqlite3_stmt* m_stmt = nullptr;
    int m_rc = SQLITE_OK;
};

// One per-case table's rows grouped by case_id. With `inOrder`, the query is
// in stored order and the grouping stops (setting it false) as soon as a
// case's rows are not contiguous or not in position order.
template <typename T, typename Make>
Status readGroupedQuery(sqlite3* db, const QByteArray& sql, QHash<QString, QList<T>>& out, Make make,
                        bool* inOrder) {
    Query q(db, sql.constData());
    if (!q.prepared()) return Status::failure(QString::fromUtf8(sqlite3_errmsg(db)));
    QByteArray currentKey;
    QList<T>* current = nullptr;
    qint64 lastPos = 0;
    while (q.next()) {
        sqlite3_stmt* s = q.stmt();
        const QByteArrayView id = columnBytes(s, 0);
        const qint64 pos = sqlite3_column_int64(s, sqlite3_column_count(s) - 1);
        if (!current || QByteArrayView(currentKey) != id) {
            currentKey = id.toByteArray();
            const QString caseId = QString::fromUtf8(currentKey);
            if (inOrder && out.contains(caseId)) {
                *inOrder = false;
                return okStatus();
            }
            current = &out[caseId];
        } else if (inOrder && pos < lastPos) {
            *inOrder = false;
            return okStatus();
        }
        lastPos = pos;
        current->append(make(s));
    }
    if (q.failed()) return Status::failure(QString::fromUtf8(sqlite3_errmsg(db)));
    return okStatus();
}

// Rows grouped by case, each case's rows by position. A rewrite inserts them
// case by case in position order, so the stored order normally is that order
// already and a plain scan serves; otherwise the rows are read ordered by
// case_id, then pos.
template <typename T, typename Make>
Status readGrouped(sqlite3* db, const char* selectFrom, QHash<QString, QList<T>>& out, Make make) {
    const QByteArray base(selectFrom);
    const qsizetype from = base.indexOf(" FROM ");
    const QByteArray withPos = base.left(from) + ", pos" + base.mid(from);
    bool inOrder = true;
    Status s = readGroupedQuery(db, withPos + " ORDER BY rowid", out, make, &inOrder);
    if (!s || inOrder) return s;
    out.clear();
    return readGroupedQuery(db, withPos + " ORDER BY case_id, pos", out, make, nullptr);
}

template <typename T, typename Make>
Status readAll(sqlite3* db, const char* sql, QList<T>& out, Make make) {
    Query q(db, sql);
    if (!q.prepared()) return Status::failure(QString::fromUtf8(sqlite3_errmsg(db)));
    while (q.next()) out.append(make(q.stmt()));
    if (q.failed()) return Status::failure(QString::fromUtf8(sqlite3_errmsg(db)));
    return okStatus();
}

}  // namespace

QString Mirror::defaultPath() { return host::configFolder() + QStringLiteral("/advocate.db"); }

Mirror::Mirror(QString path) : m_path(std::move(path)) {}

Mirror::~Mirror() {
    for (auto& [sql, stmt] : m_statements) sqlite3_finalize(stmt);
    if (m_db) sqlite3_close(m_db);
}

QString Mirror::lastError() const {
    return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("database is not open");
}

Status Mirror::exec(const char* sql) {
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) return Status::failure(lastError());
    return okStatus();
}

Status Mirror::open() {
    if (m_db) return okStatus();
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    sqlite3* db = nullptr;
    // SQLite takes UTF-8 file names on every platform (not the ANSI code page).
    const int rc = sqlite3_open_v2(m_path.toUtf8().constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        QString error = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db);
        return Status::failure(error);
    }
    m_db = db;
    sqlite3_busy_timeout(m_db, 2000);
    // A page cache of 32 MB keeps the index pages of a large practice in memory
    // through a rewrite.
    sqlite3_exec(m_db, "PRAGMA cache_size = -32768", nullptr, nullptr, nullptr);
    // 16 KB pages for a new database: a rewrite of a large practice makes a
    // quarter of the page reads, writes and journal entries it makes with 4 KB
    // pages (a third less time at 3,000 heavy cases). A database that exists
    // keeps its page size; the setting does nothing there.
    sqlite3_exec(m_db, "PRAGMA page_size = 16384", nullptr, nullptr, nullptr);
    // One transaction for the whole schema: a commit per statement would cost
    // a disk flush each.
    Status s = exec("BEGIN");
    for (const char* sql : kTables) {
        if (s) s = exec(sql);
    }
    for (const char* table : kPerCaseTables) {
        const QByteArray sql = QByteArray("CREATE INDEX IF NOT EXISTS idx_") + table + "_case ON " + table +
                               " (case_id)";
        if (s) s = exec(sql.constData());
    }
    // On a current database every step fails because the column is there; a
    // failed statement leaves the transaction open.
    if (s) {
        for (const char* sql : kUpgrades) sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
        s = exec("COMMIT");
    }
    if (!s) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        for (auto& [text, stmt] : m_statements) sqlite3_finalize(stmt);
        m_statements.clear();
        sqlite3_close(m_db);
        m_db = nullptr;
    }
    return s;
}

Result<bool> Mirror::isEmpty() {
    if (Status s = open(); !s) return Result<bool>::failure(s.error());
    Query q(m_db,
            "SELECT (SELECT COUNT(*) FROM cases) + (SELECT COUNT(*) FROM clients) + "
            "(SELECT COUNT(*) FROM advocates)");
    if (!q.prepared() || !q.next()) return Result<bool>::failure(lastError());
    return sqlite3_column_int64(q.stmt(), 0) == 0;
}

Result<bool> Mirror::writeInterrupted() {
    if (Status s = open(); !s) return Result<bool>::failure(s.error());
    Query q(m_db, "SELECT v FROM meta WHERE k = 'writing'");
    if (!q.prepared()) return Result<bool>::failure(lastError());
    const bool found = q.next();
    if (q.failed()) return Result<bool>::failure(lastError());
    return found && columnText(q.stmt(), 0) == QLatin1String("1");
}

Result<sqlite3_stmt*> Mirror::cachedStatement(const QByteArray& sql) {
    auto it = m_statements.find(sql);
    if (it != m_statements.end()) return it->second;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.constData(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        return Result<sqlite3_stmt*>::failure(lastError());
    }
    m_statements.emplace(sql, stmt);
    return stmt;
}

namespace {

QByteArray insertSql(const char* table, const char* columns, int columnCount, int rowCount) {
    QByteArray sql = QByteArray("INSERT INTO ") + table + " (" + columns + ") VALUES ";
    sql.reserve(sql.size() + rowCount * columnCount * 7);
    int param = 1;
    for (int r = 0; r < rowCount; ++r) {
        sql += r == 0 ? "(" : ",(";
        for (int c = 0; c < columnCount; ++c) {
            if (c > 0) sql += ',';
            sql += '?';
            sql += QByteArray::number(param++);
        }
        sql += ')';
    }
    return sql;
}

}  // namespace

// Rows go in multi-row statements of at most 900 bound values, numbered in
// row-major order. Full-size statements are prepared once and reused; the
// shorter last one of a table is prepared for this rewrite only.
template <typename Row, typename Bind>
Status Mirror::insertRows(const char* table, const char* columns, int columnCount, const QList<Row>& rows,
                         Bind bind) {
    const int perStatement = std::max(1, kMaxBoundValues / columnCount);
    QList<int>& counts = m_stats.rowsPerStatement[QString::fromLatin1(table)];
    if (!m_binder) m_binder = std::make_unique<Binder>();
    Binder& binder = *m_binder;
    // The full-size statement is looked up once per table, not built again per batch.
    sqlite3_stmt* full = nullptr;
    if (rows.size() >= perStatement) {
        auto cached = cachedStatement(insertSql(table, columns, columnCount, perStatement));
        if (!cached) return Status::failure(cached.error());
        full = cached.value();
    }
    for (qsizetype start = 0; start < rows.size(); start += perStatement) {
        const int count = static_cast<int>(std::min<qsizetype>(perStatement, rows.size() - start));
        sqlite3_stmt* stmt = full;
        bool temporary = false;
        if (count != perStatement) {
            const QByteArray sql = insertSql(table, columns, columnCount, count);
            if (sqlite3_prepare_v2(m_db, sql.constData(), static_cast<int>(sql.size()), &stmt, nullptr) !=
                SQLITE_OK) {
                return Status::failure(lastError());
            }
            temporary = true;
        }
        binder.reset();
        for (int r = 0; r < count; ++r) bind(stmt, r * columnCount + 1, rows[start + r], binder);
        const int rc = sqlite3_step(stmt);
        QString error = rc == SQLITE_DONE ? QString() : lastError();
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (temporary) sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) return Status::failure(error);
        counts.append(count);
    }
    binder.reset();
    return okStatus();
}

Status Mirror::writeRows(const RecordSet& rs) {
    using Keep = Mirror::Binder;
    Status s = insertRows("clients", "id, name, mobile, email, address, notes", 6, rs.clients,
                          [](sqlite3_stmt* st, int i, const Client& c, Keep& keep) {
                              bindText(st, i, c.id, keep);
                              bindText(st, i + 1, c.name, keep);
                              bindText(st, i + 2, c.mobile, keep);
                              bindText(st, i + 3, c.email, keep);
                              bindText(st, i + 4, c.address, keep);
                              bindText(st, i + 5, c.notes, keep);
                          });
    if (!s) return s;
    s = insertRows("parties", "id, name, description, mobile, address, notes", 6, rs.parties,
                   [](sqlite3_stmt* st, int i, const Party& p, Keep& keep) {
                       bindText(st, i, p.id, keep);
                       bindText(st, i + 1, p.name, keep);
                       bindText(st, i + 2, p.description, keep);
                       bindText(st, i + 3, p.mobile, keep);
                       bindText(st, i + 4, p.address, keep);
                       bindText(st, i + 5, p.notes, keep);
                   });
    if (!s) return s;
    s = insertRows("courts", "id, name, address, notes", 4, rs.courts,
                   [](sqlite3_stmt* st, int i, const Court& c, Keep& keep) {
                       bindText(st, i, c.id, keep);
                       bindText(st, i + 1, c.name, keep);
                       bindText(st, i + 2, c.address, keep);
                       bindText(st, i + 3, c.notes, keep);
                   });
    if (!s) return s;
    s = insertRows("advocates", "id, name, firm, enrollment_no, address, mobile, email, is_default", 8,
                   rs.advocates, [](sqlite3_stmt* st, int i, const Advocate& a, Keep& keep) {
                       bindText(st, i, a.id, keep);
                       bindText(st, i + 1, a.name, keep);
                       bindText(st, i + 2, a.firm, keep);
                       bindText(st, i + 3, a.enrollmentNo, keep);
                       bindText(st, i + 4, a.address, keep);
                       bindText(st, i + 5, a.mobile, keep);
                       bindText(st, i + 6, a.email, keep);
                       bindBool(st, i + 7, a.isDefaultAdvocate());
                   });
    if (!s) return s;

    // A missing or 0 counter is written as 1.
    const QList<std::pair<QString, qint64>> counters = {
        {QStringLiteral("receipt"), rs.counters.receipt == 0 ? 1 : rs.counters.receipt},
        {QStringLiteral("bill"), rs.counters.bill == 0 ? 1 : rs.counters.bill}};
    s = insertRows("counters", "kind, value", 2, counters,
                   [](sqlite3_stmt* st, int i, const std::pair<QString, qint64>& c, Keep& keep) {
                       bindText(st, i, c.first, keep);
                       bindInt(st, i + 1, c.second);
                   });
    if (!s) return s;

    QList<CaseRow<Case>> caseRows;
    caseRows.reserve(rs.cases.size());
    for (qsizetype i = 0; i < rs.cases.size(); ++i) {
        caseRows.append(CaseRow<Case>{&rs.cases[i].id, static_cast<int>(i), &rs.cases[i]});
    }
    s = insertRows("cases",
                   "id, pos, case_no, year, doc_type, court, status, client_id, client_name, client_mobile, "
                   "client_email, client_address, court_id, advocate_id, notes, fee_agreed, parties_json, "
                   "party_links_json, checklist_json, filed_at, filed_snapshot_json, amendments_json, created_at, "
                   "updated_at",
                   24, caseRows, [](sqlite3_stmt* st, int i, const CaseRow<Case>& row, Keep& keep) {
                       const Case& c = *row.item;
                       bindText(st, i, c.id, keep);
                       bindInt(st, i + 1, row.pos);
                       bindText(st, i + 2, c.caseNo, keep);
                       bindText(st, i + 3, c.year, keep);
                       bindText(st, i + 4, c.docType, keep);
                       bindText(st, i + 5, c.court, keep);
                       bindText(st, i + 6, c.status, keep);
                       bindOptText(st, i + 7, c.clientId, keep);
                       bindText(st, i + 8, c.clientName, keep);
                       bindText(st, i + 9, c.clientMobile, keep);
                       bindText(st, i + 10, c.clientEmail, keep);
                       bindText(st, i + 11, c.clientAddress, keep);
                       bindOptText(st, i + 12, c.courtId, keep);
                       bindOptText(st, i + 13, c.advocateId, keep);
                       bindText(st, i + 14, c.notes, keep);
                       if (c.feeAgreed) {
                           bindReal(st, i + 15, *c.feeAgreed);
                       } else {
                           sqlite3_bind_null(st, i + 15);
                       }
                       bindJson(st, i + 16, textMapToJson(c.parties), keep);
                       bindJson(st, i + 17, textMapToJson(c.partyLinks.value_or(TextMap())), keep);
                       bindJson(st, i + 18, checklistToJson(c.checklist), keep);
                       bindOptText(st, i + 19, c.filedAt, keep);
                       if (c.filedSnapshot) {
                           bindJson(st, i + 20, textMapToJson(*c.filedSnapshot), keep);
                       } else {
                           sqlite3_bind_null(st, i + 20);
                       }
                       if (c.amendments) {
                           bindJson(st, i + 21, amendmentsToJson(*c.amendments), keep);
                       } else {
                           sqlite3_bind_null(st, i + 21);
                       }
                       bindText(st, i + 22, c.createdAt, keep);
                       bindText(st, i + 23, c.updatedAt, keep);
                   });
    if (!s) return s;

    s = insertRows("hearings", "case_id, pos, date, purpose, note", 5, collect(rs.cases, &Case::hearings),
                   [](sqlite3_stmt* st, int i, const CaseRow<Hearing>& row, Keep& keep) {
                       bindText(st, i, *row.caseId, keep);
                       bindInt(st, i + 1, row.pos);
                       bindText(st, i + 2, row.item->date, keep);
                       bindText(st, i + 3, row.item->purpose, keep);
                       bindOptText(st, i + 4, row.item->note, keep);
                   });
    if (!s) return s;
    s = insertRows("reminders", "case_id, pos, date, kind, note, done", 6, collect(rs.cases, &Case::reminders),
                   [](sqlite3_stmt* st, int i, const CaseRow<Reminder>& row, Keep& keep) {
                       bindText(st, i, *row.caseId, keep);
                       bindInt(st, i + 1, row.pos);
                       bindText(st, i + 2, row.item->date, keep);
                       bindText(st, i + 3, row.item->kind, keep);
                       bindText(st, i + 4, row.item->note, keep);
                       bindBool(st, i + 5, row.item->isDone());
                   });
    if (!s) return s;
    s = insertRows("receipts", "case_id, pos, id, no, date, amount, mode, note, bill_id", 9,
                   collect(rs.cases, &Case::receipts),
                   [](sqlite3_stmt* st, int i, const CaseRow<Receipt>& row, Keep& keep) {
                       const Receipt& r = *row.item;
                       bindText(st, i, *row.caseId, keep);
                       bindInt(st, i + 1, row.pos);
                       bindText(st, i + 2, r.id, keep);
                       bindOptText(st, i + 3, r.no, keep);
                       bindText(st, i + 4, r.date, keep);
                       bindReal(st, i + 5, r.amount);
                       bindText(st, i + 6, r.mode, keep);
                       bindText(st, i + 7, r.note, keep);
                       bindOptText(st, i + 8, r.billId, keep);
                   });
    if (!s) return s;
    s = insertRows("expenses", "case_id, pos, id, date, amount, head, note, bill_id", 8,
                   collect(rs.cases, &Case::expenses),
                   [](sqlite3_stmt* st, int i, const CaseRow<Expense>& row, Keep& keep) {
                       const Expense& e = *row.item;
                       bindText(st, i, *row.caseId, keep);
                       bindInt(st, i + 1, row.pos);
                       bindText(st, i + 2, e.id, keep);
                       bindText(st, i + 3, e.date, keep);
                       bindReal(st, i + 4, e.amount);
                       bindText(st, i + 5, e.head, keep);
                       bindText(st, i + 6, e.note, keep);
                       bindOptText(st, i + 7, e.billId, keep);
                   });
    if (!s) return s;
    s = insertRows("bills", "case_id, pos, id, no, date, amount, note, items_json", 8,
                   collect(rs.cases, &Case::bills),
                   [](sqlite3_stmt* st, int i, const CaseRow<Bill>& row, Keep& keep) {
                       const Bill& b = *row.item;
                       bindText(st, i, *row.caseId, keep);
                       bindInt(st, i + 1, row.pos);
                       bindText(st, i + 2, b.id, keep);
                       bindText(st, i + 3, b.no, keep);
                       bindText(st, i + 4, b.date, keep);
                       bindReal(st, i + 5, b.amount);
                       bindText(st, i + 6, b.note, keep);
                       bindJson(st, i + 7, billItemsToJson(b.items), keep);
                   });
    if (!s) return s;
    s = insertRows("diary", "case_id, pos, id, date, business, next_date, next_purpose", 7,
                   collect(rs.cases, &Case::diary),
                   [](sqlite3_stmt* st, int i, const CaseRow<DiaryEntry>& row, Keep& keep) {
                       const DiaryEntry& d = *row.item;
                       bindText(st, i, *row.caseId, keep);
                       bindInt(st, i + 1, row.pos);
                       bindText(st, i + 2, d.id, keep);
                       bindText(st, i + 3, d.date, keep);
                       bindText(st, i + 4, d.business, keep);
                       bindOptText(st, i + 5, d.nextDate, keep);
                       bindOptText(st, i + 6, d.nextPurpose, keep);
                   });
    if (!s) return s;
    s = insertRows("tasks", "case_id, pos, id, title, due, done", 6, collect(rs.cases, &Case::tasks),
                   [](sqlite3_stmt* st, int i, const CaseRow<Task>& row, Keep& keep) {
                       const Task& t = *row.item;
                       bindText(st, i, *row.caseId, keep);
                       bindInt(st, i + 1, row.pos);
                       bindText(st, i + 2, t.id, keep);
                       bindText(st, i + 3, t.title, keep);
                       bindText(st, i + 4, t.due, keep);
                       bindBool(st, i + 5, t.isDone());
                   });
    if (!s) return s;
    s = insertRows("documents",
                   "case_id, pos, name, path, doc_type, created_at, data_json, rendered_html, doc_id, "
                   "snapshot_path",
                   10, collect(rs.cases, &Case::documents),
                   [](sqlite3_stmt* st, int i, const CaseRow<DocumentEntry>& row, Keep& keep) {
                       const DocumentEntry& d = *row.item;
                       bindText(st, i, *row.caseId, keep);
                       bindInt(st, i + 1, row.pos);
                       bindText(st, i + 2, d.name, keep);
                       bindText(st, i + 3, d.path, keep);
                       bindText(st, i + 4, d.docType, keep);
                       bindText(st, i + 5, d.createdAt, keep);
                       if (d.data) {
                           bindJson(st, i + 6, textMapToJson(*d.data), keep);
                       } else {
                           sqlite3_bind_null(st, i + 6);
                       }
                       bindOptText(st, i + 7, d.renderedHtml, keep);
                       bindOptText(st, i + 8, d.docId, keep);
                       bindOptText(st, i + 9, d.snapshotPath, keep);
                   });
    if (!s) return s;
    s = insertRows("attachments", "case_id, pos, id, name, path, note, added_at", 7,
                   collect(rs.cases, &Case::attachments),
                   [](sqlite3_stmt* st, int i, const CaseRow<Attachment>& row, Keep& keep) {
                       const Attachment& a = *row.item;
                       bindText(st, i, *row.caseId, keep);
                       bindInt(st, i + 1, row.pos);
                       bindText(st, i + 2, a.id, keep);
                       bindText(st, i + 3, a.name, keep);
                       bindText(st, i + 4, a.path, keep);
                       bindText(st, i + 5, a.note, keep);
                       bindText(st, i + 6, a.addedAt, keep);
                   });
    if (!s) return s;
    return insertRows("history", "case_id, pos, at, text", 4, collect(rs.cases, &Case::history),
                      [](sqlite3_stmt* st, int i, const CaseRow<HistoryEntry>& row, Keep& keep) {
                          bindText(st, i, *row.caseId, keep);
                          bindInt(st, i + 1, row.pos);
                          bindText(st, i + 2, row.item->at, keep);
                          bindText(st, i + 3, row.item->text, keep);
                      });
}

Status Mirror::rewrite(const RecordSet& records) {
    m_stats = {};
    if (Status s = open(); !s) return s;
    // The marker goes to disk on its own first: whatever happens after it, the
    // next load sees that this rewrite did not finish.
    if (Status s = exec("INSERT OR REPLACE INTO meta (k, v) VALUES ('writing', '1')"); !s) return s;
    if (Status s = exec("BEGIN IMMEDIATE"); !s) return s;
    Status s = okStatus();
    for (const char* sql : kDeletes) {
        s = exec(sql);
        if (!s) break;
    }
    if (s) s = writeRows(records);
    if (m_binder) m_binder->arena.release();
    if (s) s = exec("INSERT OR REPLACE INTO meta (k, v) VALUES ('writing', '0')");
    if (s) s = exec("COMMIT");
    if (!s) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    return s;
}

Result<RecordSet> Mirror::read() {
    if (Status s = open(); !s) return Result<RecordSet>::failure(s.error());
    RecordSet rs;
    auto fail = [](const Status& s) { return Result<RecordSet>::failure(s.error()); };

    Status s = readAll(m_db, "SELECT id, name, mobile, email, address, notes FROM clients ORDER BY rowid",
                       rs.clients, [](sqlite3_stmt* q) {
                           return Client{columnText(q, 0), columnText(q, 1), columnText(q, 2),
                                         columnText(q, 3), columnText(q, 4), columnText(q, 5)};
                       });
    if (!s) return fail(s);
    s = readAll(m_db, "SELECT id, name, description, mobile, address, notes FROM parties ORDER BY rowid",
                rs.parties, [](sqlite3_stmt* q) {
                    return Party{columnText(q, 0), columnText(q, 1), columnText(q, 2),
                                 columnText(q, 3), columnText(q, 4), columnText(q, 5)};
                });
    if (!s) return fail(s);
    s = readAll(m_db, "SELECT id, name, address, notes FROM courts ORDER BY rowid", rs.courts,
                [](sqlite3_stmt* q) {
                    return Court{columnText(q, 0), columnText(q, 1), columnText(q, 2), columnText(q, 3)};
                });
    if (!s) return fail(s);
    s = readAll(m_db,
                "SELECT id, name, firm, enrollment_no, address, mobile, email, is_default FROM advocates "
                "ORDER BY rowid",
                rs.advocates, [](sqlite3_stmt* q) {
                    Advocate a;
                    a.id = columnText(q, 0);
                    a.name = columnText(q, 1);
                    a.firm = columnText(q, 2);
                    a.enrollmentNo = columnText(q, 3);
                    a.address = columnText(q, 4);
                    a.mobile = columnText(q, 5);
                    a.email = columnText(q, 6);
                    a.isDefault = columnFlag(q, 7);
                    return a;
                });
    if (!s) return fail(s);

    {
        Query q(m_db, "SELECT kind, value FROM counters");
        if (!q.prepared()) return Result<RecordSet>::failure(lastError());
        while (q.next()) {
            const QString kind = columnText(q.stmt(), 0);
            const double value = columnNumber(q.stmt(), 1).value_or(0);
            const qint64 counter = value >= 1 && value < 9.0e15 ? static_cast<qint64>(value) : 1;
            if (kind == QLatin1String("receipt")) rs.counters.receipt = counter;
            if (kind == QLatin1String("bill")) rs.counters.bill = counter;
        }
        if (q.failed()) return Result<RecordSet>::failure(lastError());
    }

    QHash<QString, QList<Hearing>> hearings;
    QHash<QString, QList<Reminder>> reminders;
    QHash<QString, QList<Receipt>> receipts;
    QHash<QString, QList<Expense>> expenses;
    QHash<QString, QList<Bill>> bills;
    QHash<QString, QList<DiaryEntry>> diary;
    QHash<QString, QList<Task>> tasks;
    QHash<QString, QList<DocumentEntry>> documents;
    QHash<QString, QList<Attachment>> attachments;
    QHash<QString, QList<HistoryEntry>> history;

    s = readGrouped(m_db, "SELECT case_id, date, purpose, note FROM hearings", hearings,
                    [](sqlite3_stmt* q) { return Hearing{columnText(q, 1), columnText(q, 2), columnOptText(q, 3)}; });
    if (!s) return fail(s);
    s = readGrouped(m_db, "SELECT case_id, date, kind, note, done FROM reminders",
                    reminders, [](sqlite3_stmt* q) {
                        Reminder r;
                        r.date = columnText(q, 1);
                        r.kind = columnText(q, 2);
                        r.note = columnText(q, 3);
                        r.done = columnFlag(q, 4);
                        return r;
                    });
    if (!s) return fail(s);
    s = readGrouped(m_db,
                    "SELECT case_id, id, no, date, amount, mode, note, bill_id FROM receipts",
                    receipts, [](sqlite3_stmt* q) {
                        Receipt r;
                        r.id = columnText(q, 1);
                        r.no = columnOptText(q, 2);
                        r.date = columnText(q, 3);
                        r.amount = columnNumber(q, 4).value_or(0);
                        r.mode = columnText(q, 5);
                        r.note = columnText(q, 6);
                        r.billId = columnOptText(q, 7);
                        return r;
                    });
    if (!s) return fail(s);
    s = readGrouped(m_db,
                    "SELECT case_id, id, date, amount, head, note, bill_id FROM expenses",
                    expenses, [](sqlite3_stmt* q) {
                        Expense e;
                        e.id = columnText(q, 1);
                        e.date = columnText(q, 2);
                        e.amount = columnNumber(q, 3).value_or(0);
                        e.head = columnText(q, 4);
                        e.note = columnText(q, 5);
                        e.billId = columnOptText(q, 6);
                        return e;
                    });
    if (!s) return fail(s);
    s = readGrouped(m_db,
                    "SELECT case_id, id, no, date, items_json, amount, note FROM bills",
                    bills, [](sqlite3_stmt* q) {
                        Bill b;
                        b.id = columnText(q, 1);
                        b.no = columnText(q, 2);
                        b.date = columnText(q, 3);
                        b.items = billItemsFromJson(columnBytes(q, 4)).value_or(QList<BillItem>());
                        b.amount = columnNumber(q, 5).value_or(0);
                        b.note = columnText(q, 6);
                        return b;
                    });
    if (!s) return fail(s);
    s = readGrouped(m_db,
                    "SELECT case_id, id, date, business, next_date, next_purpose FROM diary",
                    diary, [](sqlite3_stmt* q) {
                        DiaryEntry d;
                        d.id = columnText(q, 1);
                        d.date = columnText(q, 2);
                        d.business = columnText(q, 3);
                        d.nextDate = columnOptText(q, 4);
                        d.nextPurpose = columnOptText(q, 5);
                        return d;
                    });
    if (!s) return fail(s);
    s = readGrouped(m_db, "SELECT case_id, id, title, due, done FROM tasks", tasks,
                    [](sqlite3_stmt* q) {
                        Task t;
                        t.id = columnText(q, 1);
                        t.title = columnText(q, 2);
                        t.due = columnText(q, 3);
                        t.done = columnFlag(q, 4);
                        return t;
                    });
    if (!s) return fail(s);
    s = readGrouped(m_db,
                    "SELECT case_id, name, path, doc_type, created_at, data_json, rendered_html, doc_id, "
                    "snapshot_path FROM documents",
                    documents, [](sqlite3_stmt* q) {
                        DocumentEntry d;
                        d.name = columnText(q, 1);
                        d.path = columnText(q, 2);
                        d.docType = columnText(q, 3);
                        d.createdAt = columnText(q, 4);
                        if (!isNull(q, 5)) d.data = textMapFromJson(columnBytes(q, 5));
                        d.renderedHtml = columnOptText(q, 6);
                        d.docId = columnOptText(q, 7);
                        d.snapshotPath = columnOptText(q, 8);
                        return d;
                    });
    if (!s) return fail(s);
    s = readGrouped(m_db,
                    "SELECT case_id, id, name, path, note, added_at FROM attachments",
                    attachments, [](sqlite3_stmt* q) {
                        return Attachment{columnText(q, 1), columnText(q, 2), columnText(q, 3), columnText(q, 4),
                                          columnText(q, 5)};
                    });
    if (!s) return fail(s);
    s = readGrouped(m_db, "SELECT case_id, at, text FROM history", history,
                    [](sqlite3_stmt* q) { return HistoryEntry{columnText(q, 1), columnText(q, 2)}; });
    if (!s) return fail(s);

    s = readAll(
        m_db,
        "SELECT id, case_no, year, doc_type, court, status, client_id, client_name, client_mobile, client_email, "
        "client_address, court_id, advocate_id, notes, fee_agreed, parties_json, party_links_json, checklist_json, "
        "filed_at, filed_snapshot_json, amendments_json, created_at, updated_at FROM cases ORDER BY pos",
        rs.cases, [&](sqlite3_stmt* q) {
            Case c;
            c.id = columnText(q, 0);
            c.caseNo = columnText(q, 1);
            c.year = columnText(q, 2);
            c.docType = columnText(q, 3);
            c.court = columnText(q, 4);
            c.status = columnText(q, 5);
            if (c.status.isEmpty()) c.status = QStringLiteral("Open");
            c.clientId = columnOptText(q, 6);
            c.clientName = columnText(q, 7);
            c.clientMobile = columnText(q, 8);
            c.clientEmail = columnText(q, 9);
            c.clientAddress = columnText(q, 10);
            c.courtId = columnOptText(q, 11);
            c.advocateId = columnOptText(q, 12);
            c.notes = columnText(q, 13);
            if (!isNull(q, 14)) c.feeAgreed = columnNumber(q, 14);
            c.parties = textMapFromJson(columnBytes(q, 15)).value_or(TextMap());
            c.partyLinks = textMapFromJson(columnBytes(q, 16)).value_or(TextMap());
            c.checklist = checklistFromJson(columnBytes(q, 17)).value_or(QList<ChecklistItem>());
            c.filedAt = columnOptText(q, 18);
            if (sqlite3_column_type(q, 19) == SQLITE_TEXT) c.filedSnapshot = textMapFromJson(columnBytes(q, 19));
            if (sqlite3_column_type(q, 20) == SQLITE_TEXT) {
                c.amendments = amendmentsFromJson(columnBytes(q, 20)).value_or(QList<Amendment>());
            }
            c.createdAt = columnText(q, 21);
            c.updatedAt = columnText(q, 22);
            c.hearings = hearings.take(c.id);
            c.reminders = reminders.take(c.id);
            c.receipts = receipts.take(c.id);
            c.expenses = expenses.take(c.id);
            c.bills = bills.take(c.id);
            c.diary = diary.take(c.id);
            c.tasks = tasks.take(c.id);
            c.documents = documents.take(c.id);
            c.attachments = attachments.take(c.id);
            c.history = history.take(c.id);
            return c;
        });
    if (!s) return fail(s);
    return rs;
}

}  // namespace casevane::store
