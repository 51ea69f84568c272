#include "store/mirror.h"

#include "host/config_folder.h"
#include "store/record_json.h"
#include "store/text_pool.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStringEncoder>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <system_error>
#include <thread>
#include <vector>

namespace casevane::store {

namespace {

// Page caches: 32 MB keeps the index pages of a large practice in memory
// through a rewrite; a whole-table scan reads each page once, so 2 MB serves it.
constexpr const char* kRewriteCache = "PRAGMA cache_size = -32768";
constexpr const char* kScanCache = "PRAGMA cache_size = -2048";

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

// ---- one value of a row, going in and coming out

// A row to write: the record, and the case it belongs to and its position in
// the case's list (for a case or a directory record, its position in the
// record set's list).
template <typename T>
struct Row {
    const QString* caseId;
    int pos;
    const T* item;
};

// Binds the values of the row being written, one parameter after the other.
class Put {
public:
    Put(sqlite3_stmt* stmt, Mirror::Binder& binder) : m_stmt(stmt), m_binder(binder) {}

    void at(int parameter) { m_index = parameter; }

    void value(const QString& text) {
        if (text.isEmpty()) {
            sqlite3_bind_text(m_stmt, m_index++, "", 0, SQLITE_STATIC);
            return;
        }
        TextArena& arena = m_binder.arena;
        char* start = arena.room(static_cast<size_t>(m_binder.encoder.requiredSpace(text.size())));
        char* end = m_binder.encoder.appendToBuffer(start, text);
        arena.commit(static_cast<size_t>(end - start));
        sqlite3_bind_text(m_stmt, m_index++, start, static_cast<int>(end - start), SQLITE_STATIC);
    }
    // Absent is NULL.
    void value(const std::optional<QString>& text) {
        if (text) {
            value(*text);
        } else {
            null();
        }
    }
    void value(double number) { sqlite3_bind_double(m_stmt, m_index++, number); }
    void value(const std::optional<double>& number) {
        if (number) {
            value(*number);
        } else {
            null();
        }
    }
    // A flag is 1 or 0; absent counts as false.
    void value(const std::optional<bool>& flag) { integer(flag.value_or(false) ? 1 : 0); }
    void integer(qint64 number) { sqlite3_bind_int64(m_stmt, m_index++, number); }
    // JSON text made for this statement; the binder holds it until the statement ran.
    void json(QByteArray text) {
        m_binder.json.push_back(std::move(text));
        const QByteArray& held = m_binder.json.back();
        sqlite3_bind_text(m_stmt, m_index++, held.constData(), static_cast<int>(held.size()), SQLITE_STATIC);
    }
    void null() { sqlite3_bind_null(m_stmt, m_index++); }

private:
    sqlite3_stmt* m_stmt;
    Mirror::Binder& m_binder;
    int m_index = 1;
};

// One column of the row being read.
struct Cell {
    sqlite3_stmt* stmt;
    int column;
    // A text many rows repeat (a date, a kind, a status): shared with its
    // equals read before it.
    bool repeated = false;

    int type() const { return sqlite3_column_type(stmt, column); }
    bool isNull() const { return type() == SQLITE_NULL; }
    QByteArrayView bytes() const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        if (!text) return {};
        return QByteArrayView(text, sqlite3_column_bytes(stmt, column));
    }
    // NULL reads as empty text; texts share the blocks of the read's pool.
    QString text() const {
        const QByteArrayView utf8 = bytes();
        if (!utf8.data()) return QString();
        return repeated ? storedRepeatedText(utf8) : storedText(utf8);
    }
    std::optional<double> number() const {
        switch (type()) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT: return sqlite3_column_double(stmt, column);
        case SQLITE_TEXT: return moneyFromText(bytes());
        default: return std::nullopt;
        }
    }

    void into(QString& out) const { out = text(); }
    // Absent for NULL or empty text.
    void into(std::optional<QString>& out) const {
        QString value = text();
        if (value.isEmpty()) {
            out.reset();
        } else {
            out = std::move(value);
        }
    }
    // Not a number reads as 0.
    void into(double& out) const { out = number().value_or(0); }
    // Absent for NULL; text that is not a number reads as absent too.
    void into(std::optional<double>& out) const {
        if (isNull()) {
            out.reset();
        } else {
            out = number();
        }
    }
    // True when non-zero; always present after a read.
    void into(std::optional<bool>& out) const { out = number().value_or(0) != 0; }
};

// ---- the tables, each column described once: its name, how its value is
// bound from a record and how it is read back into one

template <typename T>
struct Column {
    const char* name;
    void (*put)(Put&, const Row<T>&);
    // Nothing for the columns that place a row (case_id, pos): the reader
    // takes care of those.
    void (*take)(const Cell&, T&);
};

template <typename M>
struct MemberOf;
template <typename R, typename V>
struct MemberOf<V R::*> {
    using Record = R;
};

// The column of one member of a record, written and read as its type says;
// `repeated` for a member whose values many records repeat.
template <auto member, bool repeated = false>
constexpr Column<typename MemberOf<decltype(member)>::Record> field(const char* name) {
    using T = typename MemberOf<decltype(member)>::Record;
    return {name, [](Put& put, const Row<T>& row) { put.value(row.item->*member); },
            [](const Cell& cell, T& record) { Cell{cell.stmt, cell.column, repeated}.into(record.*member); }};
}

template <auto member>
constexpr Column<typename MemberOf<decltype(member)>::Record> repeatedField(const char* name) {
    return field<member, true>(name);
}

template <typename T>
constexpr Column<T> caseIdColumn() {
    return {"case_id", [](Put& put, const Row<T>& row) { put.value(*row.caseId); }, nullptr};
}

template <typename T>
constexpr Column<T> posColumn() {
    return {"pos", [](Put& put, const Row<T>& row) { put.integer(row.pos); }, nullptr};
}

template <typename T, std::size_t N>
QByteArray columnList(const Column<T> (&columns)[N]) {
    QByteArray list;
    for (const Column<T>& column : columns) {
        if (!list.isEmpty()) list += ", ";
        list += column.name;
    }
    return list;
}

template <typename T, std::size_t N>
int columnIndex(const Column<T> (&columns)[N], const char* name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (std::strcmp(columns[i].name, name) == 0) return static_cast<int>(i);
    }
    return -1;
}

template <typename T, std::size_t N>
T readRecord(sqlite3_stmt* stmt, const Column<T> (&columns)[N]) {
    T record;
    for (std::size_t i = 0; i < N; ++i) {
        if (columns[i].take) columns[i].take(Cell{stmt, static_cast<int>(i)}, record);
    }
    return record;
}

const Column<Client> kClientColumns[] = {
    field<&Client::id>("id"),           field<&Client::name>("name"),       field<&Client::mobile>("mobile"),
    field<&Client::email>("email"),     field<&Client::address>("address"), field<&Client::notes>("notes"),
};

const Column<Party> kPartyColumns[] = {
    field<&Party::id>("id"),         field<&Party::name>("name"),       field<&Party::description>("description"),
    field<&Party::mobile>("mobile"), field<&Party::address>("address"), field<&Party::notes>("notes"),
};

const Column<Court> kCourtColumns[] = {
    field<&Court::id>("id"),
    field<&Court::name>("name"),
    field<&Court::address>("address"),
    field<&Court::notes>("notes"),
};

const Column<Advocate> kAdvocateColumns[] = {
    field<&Advocate::id>("id"),
    field<&Advocate::name>("name"),
    field<&Advocate::firm>("firm"),
    field<&Advocate::enrollmentNo>("enrollment_no"),
    field<&Advocate::address>("address"),
    field<&Advocate::mobile>("mobile"),
    field<&Advocate::email>("email"),
    field<&Advocate::isDefault>("is_default"),
};

// The JSON columns of a case: its particulars and party links are always
// written (an empty object when missing) and always read back (an empty
// object when NULL, empty or unparsable); the checklist likewise as a list.
// The filing snapshot and the amendments are NULL when absent.
const Column<Case> kCaseColumns[] = {
    field<&Case::id>("id"),
    posColumn<Case>(),
    field<&Case::caseNo>("case_no"),
    repeatedField<&Case::year>("year"),
    repeatedField<&Case::docType>("doc_type"),
    repeatedField<&Case::court>("court"),
    {"status", [](Put& put, const Row<Case>& row) { put.value(row.item->status); },
     [](const Cell& cell, Case& c) {
         c.status = Cell{cell.stmt, cell.column, true}.text();
         if (c.status.isEmpty()) c.status = QStringLiteral("Open");
     }},
    field<&Case::clientId>("client_id"),
    field<&Case::clientName>("client_name"),
    field<&Case::clientMobile>("client_mobile"),
    field<&Case::clientEmail>("client_email"),
    field<&Case::clientAddress>("client_address"),
    field<&Case::courtId>("court_id"),
    field<&Case::advocateId>("advocate_id"),
    field<&Case::notes>("notes"),
    field<&Case::feeAgreed>("fee_agreed"),
    {"parties_json", [](Put& put, const Row<Case>& row) { put.json(textMapToJson(row.item->parties)); },
     [](const Cell& cell, Case& c) { c.parties = textMapFromJson(cell.bytes()).value_or(TextMap()); }},
    {"party_links_json",
     [](Put& put, const Row<Case>& row) { put.json(textMapToJson(row.item->partyLinks.value_or(TextMap()))); },
     [](const Cell& cell, Case& c) { c.partyLinks = textMapFromJson(cell.bytes()).value_or(TextMap()); }},
    {"checklist_json", [](Put& put, const Row<Case>& row) { put.json(checklistToJson(row.item->checklist)); },
     [](const Cell& cell, Case& c) {
         c.checklist = checklistFromJson(cell.bytes()).value_or(QList<ChecklistItem>());
     }},
    field<&Case::filedAt>("filed_at"),
    {"filed_snapshot_json",
     [](Put& put, const Row<Case>& row) {
         if (row.item->filedSnapshot) {
             put.json(textMapToJson(*row.item->filedSnapshot));
         } else {
             put.null();
         }
     },
     [](const Cell& cell, Case& c) {
         if (cell.type() == SQLITE_TEXT) c.filedSnapshot = textMapFromJson(cell.bytes());
     }},
    {"amendments_json",
     [](Put& put, const Row<Case>& row) {
         if (row.item->amendments) {
             put.json(amendmentsToJson(*row.item->amendments));
         } else {
             put.null();
         }
     },
     [](const Cell& cell, Case& c) {
         if (cell.type() == SQLITE_TEXT) c.amendments = amendmentsFromJson(cell.bytes()).value_or(QList<Amendment>());
     }},
    field<&Case::createdAt>("created_at"),
    field<&Case::updatedAt>("updated_at"),
};

const Column<Hearing> kHearingColumns[] = {
    caseIdColumn<Hearing>(),
    posColumn<Hearing>(),
    repeatedField<&Hearing::date>("date"),
    repeatedField<&Hearing::purpose>("purpose"),
    field<&Hearing::note>("note"),
};

const Column<Reminder> kReminderColumns[] = {
    caseIdColumn<Reminder>(),        posColumn<Reminder>(),         repeatedField<&Reminder::date>("date"),
    repeatedField<&Reminder::kind>("kind"), field<&Reminder::note>("note"), field<&Reminder::done>("done"),
};

const Column<Receipt> kReceiptColumns[] = {
    caseIdColumn<Receipt>(),
    posColumn<Receipt>(),
    field<&Receipt::id>("id"),
    field<&Receipt::no>("no"),
    repeatedField<&Receipt::date>("date"),
    field<&Receipt::amount>("amount"),
    repeatedField<&Receipt::mode>("mode"),
    field<&Receipt::note>("note"),
    field<&Receipt::billId>("bill_id"),
};

const Column<Expense> kExpenseColumns[] = {
    caseIdColumn<Expense>(),
    posColumn<Expense>(),
    field<&Expense::id>("id"),
    repeatedField<&Expense::date>("date"),
    field<&Expense::amount>("amount"),
    repeatedField<&Expense::head>("head"),
    field<&Expense::note>("note"),
    field<&Expense::billId>("bill_id"),
};

const Column<Bill> kBillColumns[] = {
    caseIdColumn<Bill>(),
    posColumn<Bill>(),
    field<&Bill::id>("id"),
    field<&Bill::no>("no"),
    repeatedField<&Bill::date>("date"),
    field<&Bill::amount>("amount"),
    field<&Bill::note>("note"),
    {"items_json", [](Put& put, const Row<Bill>& row) { put.json(billItemsToJson(row.item->items)); },
     [](const Cell& cell, Bill& b) { b.items = billItemsFromJson(cell.bytes()).value_or(QList<BillItem>()); }},
};

const Column<DiaryEntry> kDiaryColumns[] = {
    caseIdColumn<DiaryEntry>(),
    posColumn<DiaryEntry>(),
    field<&DiaryEntry::id>("id"),
    repeatedField<&DiaryEntry::date>("date"),
    field<&DiaryEntry::business>("business"),
    repeatedField<&DiaryEntry::nextDate>("next_date"),
    repeatedField<&DiaryEntry::nextPurpose>("next_purpose"),
};

const Column<Task> kTaskColumns[] = {
    caseIdColumn<Task>(),          posColumn<Task>(),           field<&Task::id>("id"),
    field<&Task::title>("title"), repeatedField<&Task::due>("due"), field<&Task::done>("done"),
};

const Column<DocumentEntry> kDocumentColumns[] = {
    caseIdColumn<DocumentEntry>(),
    posColumn<DocumentEntry>(),
    field<&DocumentEntry::name>("name"),
    field<&DocumentEntry::path>("path"),
    repeatedField<&DocumentEntry::docType>("doc_type"),
    field<&DocumentEntry::createdAt>("created_at"),
    {"data_json",
     [](Put& put, const Row<DocumentEntry>& row) {
         if (row.item->data) {
             put.json(textMapToJson(*row.item->data));
         } else {
             put.null();
         }
     },
     [](const Cell& cell, DocumentEntry& d) {
         if (!cell.isNull()) d.data = textMapFromJson(cell.bytes());
     }},
    field<&DocumentEntry::renderedHtml>("rendered_html"),
    field<&DocumentEntry::docId>("doc_id"),
    field<&DocumentEntry::snapshotPath>("snapshot_path"),
};

const Column<Attachment> kAttachmentColumns[] = {
    caseIdColumn<Attachment>(),      posColumn<Attachment>(),         field<&Attachment::id>("id"),
    field<&Attachment::name>("name"), field<&Attachment::path>("path"), field<&Attachment::note>("note"),
    field<&Attachment::addedAt>("added_at"),
};

const Column<HistoryEntry> kHistoryColumns[] = {
    caseIdColumn<HistoryEntry>(),
    posColumn<HistoryEntry>(),
    field<&HistoryEntry::at>("at"),
    field<&HistoryEntry::text>("text"),
};

// The counters object as its two rows; a missing or 0 counter is written as 1.
struct CounterRow {
    QString kind;
    qint64 value;
};

const Column<CounterRow> kCounterColumns[] = {
    {"kind", [](Put& put, const Row<CounterRow>& row) { put.value(row.item->kind); }, nullptr},
    {"value", [](Put& put, const Row<CounterRow>& row) { put.integer(row.item->value); }, nullptr},
};

// ---- rows to write

template <typename T>
QList<Row<T>> rowsOf(const QList<T>& records) {
    QList<Row<T>> rows;
    rows.reserve(records.size());
    for (qsizetype i = 0; i < records.size(); ++i) rows.append(Row<T>{nullptr, static_cast<int>(i), &records[i]});
    return rows;
}

// The rows of one per-case table: case by case in list order, each case's
// entries in theirs.
template <typename T>
QList<Row<T>> rowsOf(const QList<Case>& cases, const QList<T> Case::*list) {
    QList<Row<T>> rows;
    qsizetype total = 0;
    for (const Case& c : cases) total += (c.*list).size();
    rows.reserve(total);
    for (const Case& c : cases) {
        const QList<T>& entries = c.*list;
        for (qsizetype i = 0; i < entries.size(); ++i) rows.append(Row<T>{&c.id, static_cast<int>(i), &entries[i]});
    }
    return rows;
}

// ---- reading

class Query {
public:
    Query(sqlite3* db, const QByteArray& sql) {
        m_rc = sqlite3_prepare_v2(db, sql.constData(), static_cast<int>(sql.size()), &m_stmt, nullptr);
    }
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

Status queryFailure(sqlite3* db) { return Status::failure(QString::fromUtf8(sqlite3_errmsg(db))); }

// One per-case table's rows grouped by case_id. With `inOrder`, the query is
// in stored order and the grouping stops (setting it false) as soon as a
// case's rows are not contiguous or not in position order.
template <typename T, std::size_t N>
Status readGroupedQuery(sqlite3* db, const QByteArray& sql, const Column<T> (&columns)[N],
                        QHash<QString, QList<T>>& out, bool* inOrder) {
    Query q(db, sql);
    if (!q.prepared()) return queryFailure(db);
    const int caseIndex = columnIndex(columns, "case_id");
    const int posIndex = columnIndex(columns, "pos");
    QByteArray currentKey;
    QList<T>* current = nullptr;
    qint64 lastPos = 0;
    while (q.next()) {
        sqlite3_stmt* s = q.stmt();
        const QByteArrayView id = Cell{s, caseIndex}.bytes();
        const qint64 pos = sqlite3_column_int64(s, posIndex);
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
        current->append(readRecord(s, columns));
    }
    if (q.failed()) return queryFailure(db);
    return okStatus();
}

// Rows grouped by case, each case's rows by position. A rewrite inserts them
// case by case in position order, so the stored order normally is that order
// already and a plain scan serves; otherwise the rows are read ordered by
// case_id, then pos.
template <typename T, std::size_t N>
Status readGrouped(sqlite3* db, const char* table, const Column<T> (&columns)[N], QHash<QString, QList<T>>& out) {
    const QByteArray select = "SELECT " + columnList(columns) + " FROM " + table;
    bool inOrder = true;
    Status s = readGroupedQuery(db, select + " ORDER BY rowid", columns, out, &inOrder);
    if (!s || inOrder) return s;
    out.clear();
    return readGroupedQuery(db, select + " ORDER BY case_id, pos", columns, out, nullptr);
}

template <typename T, std::size_t N>
Status readAll(sqlite3* db, const char* table, const Column<T> (&columns)[N], const char* order, QList<T>& out) {
    Query q(db, "SELECT " + columnList(columns) + " FROM " + table + " ORDER BY " + order);
    if (!q.prepared()) return queryFailure(db);
    while (q.next()) out.append(readRecord(q.stmt(), columns));
    if (q.failed()) return queryFailure(db);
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
    sqlite3_exec(m_db, kRewriteCache, nullptr, nullptr, nullptr);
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


Result<std::optional<QString>> Mirror::meta(const char* key) {
    using Value = std::optional<QString>;
    if (Status s = open(); !s) return Result<Value>::failure(s.error());
    Query q(m_db, "SELECT v FROM meta WHERE k = ?1");
    if (!q.prepared()) return Result<Value>::failure(lastError());
    sqlite3_bind_text(q.stmt(), 1, key, -1, SQLITE_STATIC);
    const bool found = q.next();
    if (q.failed()) return Result<Value>::failure(lastError());
    if (!found) return Value();
    return Value(Cell{q.stmt(), 0}.text());
}

Status Mirror::setMeta(const char* key, const QString& value) {
    if (Status s = open(); !s) return s;
    Query q(m_db, "INSERT OR REPLACE INTO meta (k, v) VALUES (?1, ?2)");
    if (!q.prepared()) return Status::failure(lastError());
    const QByteArray utf8 = value.toUtf8();
    sqlite3_bind_text(q.stmt(), 1, key, -1, SQLITE_STATIC);
    sqlite3_bind_text(q.stmt(), 2, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_STATIC);
    if (q.next() || q.failed()) return Status::failure(lastError());
    return okStatus();
}

Result<bool> Mirror::writeInterrupted() {
    const Result<std::optional<QString>> writing = meta("writing");
    if (!writing) return Result<bool>::failure(writing.error());
    return writing.value() == QStringLiteral("1");
}

namespace {

QByteArray insertSql(const char* table, const QByteArray& columns, int columnCount, int rowCount) {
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
template <typename Columns, typename Rows>
Status Mirror::insertRows(const char* table, const Columns& columns, const Rows& rows) {
    const int columnCount = static_cast<int>(std::size(columns));
    const int perStatement = std::max(1, kMaxBoundValues / columnCount);
    QList<int>& counts = m_stats.rowsPerStatement[QString::fromLatin1(table)];
    if (!m_binder) m_binder = std::make_unique<Binder>();
    Binder& binder = *m_binder;
    const QByteArray names = columnList(columns);
    // The full-size statement is looked up once per table, not built again per batch.
    sqlite3_stmt* full = nullptr;
    if (rows.size() >= perStatement) {
        auto cached = cachedStatement(insertSql(table, names, columnCount, perStatement));
        if (!cached) return Status::failure(cached.error());
        full = cached.value();
    }
    for (qsizetype start = 0; start < rows.size(); start += perStatement) {
        const int count = static_cast<int>(std::min<qsizetype>(perStatement, rows.size() - start));
        sqlite3_stmt* stmt = full;
        bool temporary = false;
        if (count != perStatement) {
            const QByteArray sql = insertSql(table, names, columnCount, count);
            if (sqlite3_prepare_v2(m_db, sql.constData(), static_cast<int>(sql.size()), &stmt, nullptr) !=
                SQLITE_OK) {
                return Status::failure(lastError());
            }
            temporary = true;
        }
        binder.reset();
        Put put(stmt, binder);
        for (int r = 0; r < count; ++r) {
            put.at(r * columnCount + 1);
            for (const auto& column : columns) column.put(put, rows[start + r]);
        }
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
    Status s = insertRows("clients", kClientColumns, rowsOf(rs.clients));
    if (s) s = insertRows("parties", kPartyColumns, rowsOf(rs.parties));
    if (s) s = insertRows("courts", kCourtColumns, rowsOf(rs.courts));
    if (s) s = insertRows("advocates", kAdvocateColumns, rowsOf(rs.advocates));
    if (s) {
        const QList<CounterRow> counters = {
            {QStringLiteral("receipt"), rs.counters.receipt == 0 ? 1 : rs.counters.receipt},
            {QStringLiteral("bill"), rs.counters.bill == 0 ? 1 : rs.counters.bill}};
        s = insertRows("counters", kCounterColumns, rowsOf(counters));
    }
    if (s) s = insertRows("cases", kCaseColumns, rowsOf(rs.cases));
    if (s) s = insertRows("hearings", kHearingColumns, rowsOf(rs.cases, &Case::hearings));
    if (s) s = insertRows("reminders", kReminderColumns, rowsOf(rs.cases, &Case::reminders));
    if (s) s = insertRows("receipts", kReceiptColumns, rowsOf(rs.cases, &Case::receipts));
    if (s) s = insertRows("expenses", kExpenseColumns, rowsOf(rs.cases, &Case::expenses));
    if (s) s = insertRows("bills", kBillColumns, rowsOf(rs.cases, &Case::bills));
    if (s) s = insertRows("diary", kDiaryColumns, rowsOf(rs.cases, &Case::diary));
    if (s) s = insertRows("tasks", kTaskColumns, rowsOf(rs.cases, &Case::tasks));
    if (s) s = insertRows("documents", kDocumentColumns, rowsOf(rs.cases, &Case::documents));
    if (s) s = insertRows("attachments", kAttachmentColumns, rowsOf(rs.cases, &Case::attachments));
    if (s) s = insertRows("history", kHistoryColumns, rowsOf(rs.cases, &Case::history));
    return s;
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

namespace {

// Every per-case list of the mirror, grouped by case id until the cases are read.
struct CaseLists {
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
};

// The directory, the counters and the smaller per-case tables.
Status readFirstHalf(sqlite3* db, RecordSet& rs, CaseLists& lists) {
    Status s = readAll(db, "clients", kClientColumns, "rowid", rs.clients);
    if (s) s = readAll(db, "parties", kPartyColumns, "rowid", rs.parties);
    if (s) s = readAll(db, "courts", kCourtColumns, "rowid", rs.courts);
    if (s) s = readAll(db, "advocates", kAdvocateColumns, "rowid", rs.advocates);
    if (!s) return s;
    {
        // A counter row that is missing, 0 or not a number reads as 1.
        Query q(db, "SELECT kind, value FROM counters");
        if (!q.prepared()) return queryFailure(db);
        while (q.next()) {
            const QByteArrayView kind = Cell{q.stmt(), 0}.bytes();
            const double value = Cell{q.stmt(), 1}.number().value_or(0);
            const qint64 counter = value >= 1 && value < 9.0e15 ? static_cast<qint64>(value) : 1;
            if (kind == "receipt") rs.counters.receipt = counter;
            if (kind == "bill") rs.counters.bill = counter;
        }
        if (q.failed()) return queryFailure(db);
    }
    s = readGrouped(db, "hearings", kHearingColumns, lists.hearings);
    if (s) s = readGrouped(db, "reminders", kReminderColumns, lists.reminders);
    if (s) s = readGrouped(db, "receipts", kReceiptColumns, lists.receipts);
    if (s) s = readGrouped(db, "expenses", kExpenseColumns, lists.expenses);
    if (s) s = readGrouped(db, "bills", kBillColumns, lists.bills);
    if (s) s = readGrouped(db, "tasks", kTaskColumns, lists.tasks);
    if (s) s = readGrouped(db, "attachments", kAttachmentColumns, lists.attachments);
    if (s) s = readGrouped(db, "history", kHistoryColumns, lists.history);
    return s;
}

// The diary, the documents (whose values are JSON to parse) and the cases:
// about as much work as the first half.
Status readSecondHalf(sqlite3* db, RecordSet& rs, CaseLists& lists) {
    Status s = readGrouped(db, "diary", kDiaryColumns, lists.diary);
    if (s) s = readGrouped(db, "documents", kDocumentColumns, lists.documents);
    if (s) s = readAll(db, "cases", kCaseColumns, "pos", rs.cases);
    return s;
}

// A second, read-only connection to the database; nullptr when it cannot be
// opened (the caller then reads everything on its own connection).
sqlite3* openForReading(const QString& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 2000);
    sqlite3_exec(db, kScanCache, nullptr, nullptr, nullptr);
    return db;
}

}  // namespace

Result<RecordSet> Mirror::read() {
    if (Status s = open(); !s) return Result<RecordSet>::failure(s.error());
    // The large cache fills at the next rewrite, not here.
    sqlite3_exec(m_db, kScanCache, nullptr, nullptr, nullptr);
    RecordSet rs;
    CaseLists lists;
    // Half the tables are read on a second connection, on a thread of its
    // own: a large practice loads in about half the time on two cores. Each
    // thread's texts share the blocks of its own pool. Nothing writes the
    // database meanwhile: rewrites run on the thread that is reading here,
    // and the store's lock keeps other programs out.
    // Without the connection or the thread, this thread reads it all.
    sqlite3* second = openForReading(m_path);
    Status secondRead = okStatus();
    std::thread secondThread;
    if (second) {
        try {
            secondThread = std::thread([&] {
                TextPool pool;
                TextPool::Use use(pool);
                secondRead = readSecondHalf(second, rs, lists);
            });
        } catch (const std::system_error&) {
            sqlite3_close(second);
            second = nullptr;
        }
    }
    Status s = okStatus();
    {
        TextPool pool;
        TextPool::Use use(pool);
        s = readFirstHalf(m_db, rs, lists);
        if (s && !second) s = readSecondHalf(m_db, rs, lists);
    }
    if (second) {
        secondThread.join();
        sqlite3_close(second);
        if (s) s = secondRead;
    }
    sqlite3_exec(m_db, kRewriteCache, nullptr, nullptr, nullptr);
    if (!s) return Result<RecordSet>::failure(s.error());
    for (Case& c : rs.cases) {
        c.hearings = lists.hearings.take(c.id);
        c.reminders = lists.reminders.take(c.id);
        c.receipts = lists.receipts.take(c.id);
        c.expenses = lists.expenses.take(c.id);
        c.bills = lists.bills.take(c.id);
        c.diary = lists.diary.take(c.id);
        c.tasks = lists.tasks.take(c.id);
        c.documents = lists.documents.take(c.id);
        c.attachments = lists.attachments.take(c.id);
        c.history = lists.history.take(c.id);
    }
    return rs;
}

}  // namespace casevane::store
