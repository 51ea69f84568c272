#include "store/record_json.h"

#include "store/store_log.h"
#include "store/text_pool.h"

#include <rapidjson/encodedstream.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <rapidjson/writer.h>

#include <QLocale>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace casevane::store {

namespace {

using rapidjson::Value;

// ---------------------------------------------------------------- writing

// The bytes of a JSON text, written straight into the QByteArray that is
// handed out: a large store file (some 180 MB at 10,000 heavy cases) is never
// copied once more, and every byte lands in memory that is touched only once.
// Grows by doubling; a realloc of a large block moves no bytes.
class ByteSink {
public:
    using Ch = char;

    explicit ByteSink(qsizetype capacity) { grow(static_cast<size_t>(capacity)); }

    void Put(char c) {
        if (m_pos == m_end) grow(1);
        *m_pos++ = c;
    }
    void Flush() {}
    // Room for at least `count` more bytes.
    void reserve(size_t count) {
        if (static_cast<size_t>(m_end - m_pos) < count) grow(count);
    }
    void putUnsafe(char c) { *m_pos++ = c; }

    // A JSON string of the text, escaped like rapidjson::Writer escapes (the
    // two-letter escapes, \u00XX with capitals for other control characters,
    // nothing else), encoded as UTF-8 directly from UTF-16. A lone surrogate
    // becomes U+FFFD, as QStringEncoder makes it.
    void putString(const QString& value) {
        const qsizetype length = value.size();
        reserve(2 + 6 * static_cast<size_t>(length));  // "\u001F" is the longest form of one unit
        const auto* in = reinterpret_cast<const char16_t*>(value.constData());
        const char16_t* const end = in + length;
        char* out = m_pos;
        *out++ = '"';
        while (in < end) {
            const char16_t c = *in++;
            if (c < 0x80) {
                if (c >= 0x20 && c != u'"' && c != u'\\') {
                    *out++ = static_cast<char>(c);
                } else {
                    out = putEscape(out, static_cast<unsigned char>(c));
                }
            } else if (c < 0x800) {
                *out++ = static_cast<char>(0xC0 | (c >> 6));
                *out++ = static_cast<char>(0x80 | (c & 0x3F));
            } else if (c >= 0xD800 && c <= 0xDFFF) {
                if (c < 0xDC00 && in < end && *in >= 0xDC00 && *in <= 0xDFFF) {
                    const char32_t code = 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (*in++ - 0xDC00);
                    *out++ = static_cast<char>(0xF0 | (code >> 18));
                    *out++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
                    *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                    *out++ = static_cast<char>(0x80 | (code & 0x3F));
                } else {
                    *out++ = static_cast<char>(0xEF);
                    *out++ = static_cast<char>(0xBF);
                    *out++ = static_cast<char>(0xBD);
                }
            } else {
                *out++ = static_cast<char>(0xE0 | (c >> 12));
                *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                *out++ = static_cast<char>(0x80 | (c & 0x3F));
            }
        }
        *out++ = '"';
        m_pos = out;
    }

    QByteArray take() {
        m_bytes.resize(m_pos - m_bytes.data());
        m_bytes.squeeze();
        m_pos = m_end = nullptr;
        return std::move(m_bytes);
    }

private:
    static char* putEscape(char* out, unsigned char c) {
        static const char hex[] = "0123456789ABCDEF";
        *out++ = '\\';
        switch (c) {
        case '"': *out++ = '"'; break;
        case '\\': *out++ = '\\'; break;
        case '\b': *out++ = 'b'; break;
        case '\t': *out++ = 't'; break;
        case '\n': *out++ = 'n'; break;
        case '\f': *out++ = 'f'; break;
        case '\r': *out++ = 'r'; break;
        default:
            *out++ = 'u';
            *out++ = '0';
            *out++ = '0';
            *out++ = hex[c >> 4];
            *out++ = hex[c & 0xF];
        }
        return out;
    }

    void grow(size_t count) {
        const qsizetype used = m_pos ? m_pos - m_bytes.data() : 0;
        const qsizetype needed = used + static_cast<qsizetype>(count);
        m_bytes.resize(std::max<qsizetype>(needed, 2 * m_bytes.size()));
        m_pos = m_bytes.data() + used;
        m_end = m_bytes.data() + m_bytes.size();
    }

    QByteArray m_bytes;
    char* m_pos = nullptr;
    char* m_end = nullptr;
};

// rapidjson::Writer reserves room before runs of unchecked puts (numbers,
// literals); these overloads let it do so on the sink.
inline void PutReserve(ByteSink& sink, size_t count) { sink.reserve(count); }
inline void PutUnsafe(ByteSink& sink, char c) { sink.putUnsafe(c); }

// A compact JSON writer that takes QString values. rapidjson::Writer keeps the
// structure (commas, colons, numbers); text goes through ByteSink::putString,
// after a raw value of no bytes has made the writer put the separator and
// count the value.
class JsonOut {
public:
    explicit JsonOut(qsizetype capacity = 256) : m_sink(capacity), m_writer(m_sink) {}

    void key(const char* name) { m_writer.Key(name, static_cast<rapidjson::SizeType>(std::strlen(name))); }
    void text(const QString& value) {
        m_writer.RawValue("", 0, rapidjson::kStringType);
        m_sink.putString(value);
    }
    void text(const char* name, const QString& value) {
        key(name);
        text(value);
    }
    void optText(const char* name, const std::optional<QString>& value) {
        if (value) text(name, *value);
    }
    void number(double value) {
        // Whole rupees are written as integers, like every other JSON writer of
        // plain numbers does; a value that is not finite has no JSON form.
        if (!std::isfinite(value)) {
            m_writer.Null();
        } else if (value == std::floor(value) && std::fabs(value) < 9.0e15) {
            m_writer.Int64(static_cast<int64_t>(value));
        } else {
            m_writer.Double(value);
        }
    }
    void number(const char* name, double value) {
        key(name);
        number(value);
    }
    void boolean(const char* name, bool value) {
        key(name);
        m_writer.Bool(value);
    }
    void optBool(const char* name, const std::optional<bool>& value) {
        if (value) boolean(name, *value);
    }
    void startObject() { m_writer.StartObject(); }
    void endObject() { m_writer.EndObject(); }
    void startArray(const char* name) {
        key(name);
        m_writer.StartArray();
    }
    void startArray() { m_writer.StartArray(); }
    void endArray() { m_writer.EndArray(); }

    QByteArray take() { return m_sink.take(); }

private:
    ByteSink m_sink;
    rapidjson::Writer<ByteSink> m_writer;
};

void write(JsonOut& out, const TextMap& map) {
    out.startObject();
    for (const auto& [key, value] : map) {
        out.text(key);
        out.text(value);
    }
    out.endObject();
}

void write(JsonOut& out, const ChecklistItem& item) {
    out.startObject();
    out.text("label", item.label);
    out.boolean("done", item.done);
    out.endObject();
}

void write(JsonOut& out, const Hearing& h) {
    out.startObject();
    out.text("date", h.date);
    out.text("purpose", h.purpose);
    out.optText("note", h.note);
    out.endObject();
}

void write(JsonOut& out, const Reminder& r) {
    out.startObject();
    out.text("date", r.date);
    out.text("kind", r.kind);
    out.text("note", r.note);
    out.optBool("done", r.done);
    out.endObject();
}

void write(JsonOut& out, const Receipt& r) {
    out.startObject();
    out.text("id", r.id);
    out.optText("no", r.no);
    out.text("date", r.date);
    out.number("amount", r.amount);
    out.text("mode", r.mode);
    out.text("note", r.note);
    out.optText("billId", r.billId);
    out.endObject();
}

void write(JsonOut& out, const Expense& e) {
    out.startObject();
    out.text("id", e.id);
    out.text("date", e.date);
    out.number("amount", e.amount);
    out.text("head", e.head);
    out.text("note", e.note);
    out.optText("billId", e.billId);
    out.endObject();
}

void write(JsonOut& out, const BillItem& item) {
    out.startObject();
    out.text("desc", item.desc);
    out.number("amount", item.amount);
    out.optText("expenseId", item.expenseId);
    out.endObject();
}

template <typename T>
void writeList(JsonOut& out, const QList<T>& list) {
    out.startArray();
    for (const T& item : list) write(out, item);
    out.endArray();
}

template <typename T>
void writeList(JsonOut& out, const char* name, const QList<T>& list) {
    out.key(name);
    writeList(out, list);
}

void write(JsonOut& out, const Bill& b) {
    out.startObject();
    out.text("id", b.id);
    out.text("no", b.no);
    out.text("date", b.date);
    writeList(out, "items", b.items);
    out.number("amount", b.amount);
    out.text("note", b.note);
    out.endObject();
}

void write(JsonOut& out, const DiaryEntry& d) {
    out.startObject();
    out.text("id", d.id);
    out.text("date", d.date);
    out.text("business", d.business);
    out.optText("nextDate", d.nextDate);
    out.optText("nextPurpose", d.nextPurpose);
    out.endObject();
}

void write(JsonOut& out, const Task& t) {
    out.startObject();
    out.text("id", t.id);
    out.text("title", t.title);
    out.text("due", t.due);
    out.optBool("done", t.done);
    out.endObject();
}

void write(JsonOut& out, const DocumentEntry& d) {
    out.startObject();
    out.text("name", d.name);
    out.text("path", d.path);
    out.text("docType", d.docType);
    out.text("createdAt", d.createdAt);
    if (d.data) {
        out.key("data");
        write(out, *d.data);
    }
    out.optText("renderedHtml", d.renderedHtml);
    out.optText("docId", d.docId);
    out.optText("snapshotPath", d.snapshotPath);
    out.endObject();
}

void write(JsonOut& out, const Attachment& a) {
    out.startObject();
    out.text("id", a.id);
    out.text("name", a.name);
    out.text("path", a.path);
    out.text("note", a.note);
    out.text("addedAt", a.addedAt);
    out.endObject();
}

void write(JsonOut& out, const HistoryEntry& h) {
    out.startObject();
    out.text("at", h.at);
    out.text("text", h.text);
    out.endObject();
}

void write(JsonOut& out, const Change& c) {
    out.startObject();
    out.text("field", c.field);
    out.text("label", c.label);
    out.text("from", c.from);
    out.text("to", c.to);
    out.endObject();
}

void write(JsonOut& out, const Amendment& a) {
    out.startObject();
    out.text("at", a.at);
    out.text("reason", a.reason);
    writeList(out, "changes", a.changes);
    out.endObject();
}

void write(JsonOut& out, const Case& c) {
    out.startObject();
    out.text("id", c.id);
    out.text("caseNo", c.caseNo);
    out.text("year", c.year);
    out.text("docType", c.docType);
    out.text("court", c.court);
    out.optText("courtId", c.courtId);
    out.text("status", c.status);
    out.optText("clientId", c.clientId);
    out.text("clientName", c.clientName);
    out.text("clientMobile", c.clientMobile);
    out.text("clientEmail", c.clientEmail);
    out.text("clientAddress", c.clientAddress);
    out.optText("advocateId", c.advocateId);
    out.key("parties");
    write(out, c.parties);
    if (c.partyLinks) {
        out.key("partyLinks");
        write(out, *c.partyLinks);
    }
    out.text("notes", c.notes);
    if (c.feeAgreed) out.number("feeAgreed", *c.feeAgreed);
    writeList(out, "checklist", c.checklist);
    writeList(out, "hearings", c.hearings);
    writeList(out, "reminders", c.reminders);
    writeList(out, "receipts", c.receipts);
    writeList(out, "expenses", c.expenses);
    writeList(out, "bills", c.bills);
    writeList(out, "diary", c.diary);
    writeList(out, "tasks", c.tasks);
    writeList(out, "documents", c.documents);
    writeList(out, "attachments", c.attachments);
    writeList(out, "history", c.history);
    out.optText("filedAt", c.filedAt);
    if (c.filedSnapshot) {
        out.key("filedSnapshot");
        write(out, *c.filedSnapshot);
    }
    if (c.amendments) writeList(out, "amendments", *c.amendments);
    out.text("createdAt", c.createdAt);
    out.text("updatedAt", c.updatedAt);
    out.endObject();
}

void write(JsonOut& out, const Client& c) {
    out.startObject();
    out.text("id", c.id);
    out.text("name", c.name);
    out.text("mobile", c.mobile);
    out.text("email", c.email);
    out.text("address", c.address);
    out.text("notes", c.notes);
    out.endObject();
}

void write(JsonOut& out, const Party& p) {
    out.startObject();
    out.text("id", p.id);
    out.text("name", p.name);
    out.text("description", p.description);
    out.text("mobile", p.mobile);
    out.text("address", p.address);
    out.text("notes", p.notes);
    out.endObject();
}

void write(JsonOut& out, const Court& c) {
    out.startObject();
    out.text("id", c.id);
    out.text("name", c.name);
    out.text("address", c.address);
    out.text("notes", c.notes);
    out.endObject();
}

void write(JsonOut& out, const Advocate& a) {
    out.startObject();
    out.text("id", a.id);
    out.text("name", a.name);
    out.text("firm", a.firm);
    out.text("enrollmentNo", a.enrollmentNo);
    out.text("address", a.address);
    out.text("mobile", a.mobile);
    out.text("email", a.email);
    out.optBool("isDefault", a.isDefault);
    out.endObject();
}

// ---------------------------------------------------------------- reading

const Value* member(const Value& object, const char* name) {
    if (!object.IsObject()) return nullptr;
    auto it = object.FindMember(name);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

// Texts of a record set being read share the blocks of the read's text pool.
// Those that many records repeat (dates, kinds, statuses, modes, purposes, the
// keys of maps) are made once per read and shared.
enum class Texts { Own, Shared };

QString stringOf(const Value& v, Texts texts = Texts::Own) {
    const QByteArrayView utf8(v.GetString(), static_cast<qsizetype>(v.GetStringLength()));
    return texts == Texts::Shared ? storedRepeatedText(utf8) : storedText(utf8);
}

// A number found where text belongs reads as its decimal text ("year": 2026).
std::optional<QString> asText(const Value& v, Texts texts = Texts::Own) {
    if (v.IsString()) return stringOf(v, texts);
    if (v.IsInt64()) return QString::number(v.GetInt64());
    if (v.IsUint64()) return QString::number(v.GetUint64());
    if (v.IsNumber()) return QString::number(v.GetDouble(), 'g', QLocale::FloatingPointShortest);
    return std::nullopt;
}

QString text(const Value& object, const char* name, Texts texts = Texts::Own) {
    const Value* v = member(object, name);
    return v ? asText(*v, texts).value_or(QString()) : QString();
}

// Missing, null or not text-like: absent.
std::optional<QString> optText(const Value& object, const char* name, Texts texts = Texts::Own) {
    const Value* v = member(object, name);
    return v ? asText(*v, texts) : std::nullopt;
}

// A reference to another record: empty text refers to nothing, so it reads as
// absent, as it does from the mirror.
std::optional<QString> optId(const Value& object, const char* name) {
    std::optional<QString> id = optText(object, name);
    if (id && id->isEmpty()) return std::nullopt;
    return id;
}

std::optional<double> asMoney(const Value& v) {
    if (v.IsNumber()) {
        const double d = v.GetDouble();
        return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    }
    if (v.IsString()) return moneyFromText(QByteArrayView(v.GetString(), v.GetStringLength()));
    return std::nullopt;
}

double money(const Value& object, const char* name) {
    const Value* v = member(object, name);
    return v ? asMoney(*v).value_or(0.0) : 0.0;
}

std::optional<bool> optBool(const Value& object, const char* name) {
    const Value* v = member(object, name);
    if (!v) return std::nullopt;
    if (v->IsBool()) return v->GetBool();
    if (v->IsNumber()) return v->GetDouble() != 0;
    return std::nullopt;
}

qint64 counter(const Value& object, const char* name) {
    const Value* v = member(object, name);
    if (!v) return 0;
    const std::optional<double> d = asMoney(*v);
    if (!d || *d < 0 || *d > 9.0e15) return 0;
    return static_cast<qint64>(*d);
}

TextMap readTextMap(const Value& v) {
    TextMap map;
    if (!v.IsObject()) return map;
    for (auto it = v.MemberBegin(); it != v.MemberEnd(); ++it) {
        map.set(stringOf(it->name, Texts::Shared), asText(it->value).value_or(QString()));
    }
    return map;
}

std::optional<TextMap> optTextMap(const Value& object, const char* name) {
    const Value* v = member(object, name);
    if (!v || !v->IsObject()) return std::nullopt;
    return readTextMap(*v);
}

template <typename T>
T read(const Value& v);

// A list of records; anything but a list reads as an empty list, and entries
// that are not objects are skipped.
template <typename T>
QList<T> readList(const Value* v) {
    QList<T> list;
    if (!v || !v->IsArray()) return list;
    list.reserve(static_cast<qsizetype>(v->Size()));
    for (const Value& item : v->GetArray()) {
        if (item.IsObject()) list.append(read<T>(item));
    }
    return list;
}

template <typename T>
QList<T> readList(const Value& object, const char* name) {
    return readList<T>(member(object, name));
}

template <>
ChecklistItem read<ChecklistItem>(const Value& v) {
    ChecklistItem item;
    item.label = text(v, "label", Texts::Shared);
    item.done = optBool(v, "done").value_or(false);
    return item;
}

template <>
Hearing read<Hearing>(const Value& v) {
    Hearing h;
    h.date = text(v, "date", Texts::Shared);
    h.purpose = text(v, "purpose", Texts::Shared);
    h.note = optText(v, "note");
    return h;
}

template <>
Reminder read<Reminder>(const Value& v) {
    Reminder r;
    r.date = text(v, "date", Texts::Shared);
    if (const Value* kind = member(v, "kind")) r.kind = asText(*kind, Texts::Shared).value_or(QString());
    r.note = text(v, "note");
    r.done = optBool(v, "done");
    return r;
}

template <>
Receipt read<Receipt>(const Value& v) {
    Receipt r;
    r.id = text(v, "id");
    r.no = optText(v, "no");
    r.date = text(v, "date", Texts::Shared);
    r.amount = money(v, "amount");
    r.mode = text(v, "mode", Texts::Shared);
    r.note = text(v, "note");
    r.billId = optId(v, "billId");
    return r;
}

template <>
Expense read<Expense>(const Value& v) {
    Expense e;
    e.id = text(v, "id");
    e.date = text(v, "date", Texts::Shared);
    e.amount = money(v, "amount");
    e.head = text(v, "head", Texts::Shared);
    e.note = text(v, "note");
    e.billId = optId(v, "billId");
    return e;
}

template <>
BillItem read<BillItem>(const Value& v) {
    BillItem item;
    item.desc = text(v, "desc", Texts::Shared);
    item.amount = money(v, "amount");
    item.expenseId = optId(v, "expenseId");
    return item;
}

template <>
Bill read<Bill>(const Value& v) {
    Bill b;
    b.id = text(v, "id");
    b.no = text(v, "no");
    b.date = text(v, "date", Texts::Shared);
    b.items = readList<BillItem>(v, "items");
    b.amount = money(v, "amount");
    b.note = text(v, "note");
    return b;
}

template <>
DiaryEntry read<DiaryEntry>(const Value& v) {
    DiaryEntry d;
    d.id = text(v, "id");
    d.date = text(v, "date", Texts::Shared);
    d.business = text(v, "business");
    d.nextDate = optText(v, "nextDate", Texts::Shared);
    d.nextPurpose = optText(v, "nextPurpose", Texts::Shared);
    return d;
}

template <>
Task read<Task>(const Value& v) {
    Task t;
    t.id = text(v, "id");
    t.title = text(v, "title");
    t.due = text(v, "due", Texts::Shared);
    t.done = optBool(v, "done");
    return t;
}

template <>
DocumentEntry read<DocumentEntry>(const Value& v) {
    DocumentEntry d;
    d.name = text(v, "name");
    d.path = text(v, "path");
    d.docType = text(v, "docType", Texts::Shared);
    d.createdAt = text(v, "createdAt");
    d.data = optTextMap(v, "data");
    d.renderedHtml = optText(v, "renderedHtml");
    d.docId = optId(v, "docId");
    d.snapshotPath = optText(v, "snapshotPath");
    return d;
}

template <>
Attachment read<Attachment>(const Value& v) {
    Attachment a;
    a.id = text(v, "id");
    a.name = text(v, "name");
    a.path = text(v, "path");
    a.note = text(v, "note");
    a.addedAt = text(v, "addedAt");
    return a;
}

template <>
HistoryEntry read<HistoryEntry>(const Value& v) {
    return HistoryEntry{text(v, "at"), text(v, "text")};
}

template <>
Change read<Change>(const Value& v) {
    return Change{text(v, "field", Texts::Shared), text(v, "label", Texts::Shared), text(v, "from"), text(v, "to")};
}

template <>
Amendment read<Amendment>(const Value& v) {
    Amendment a;
    a.at = text(v, "at");
    a.reason = text(v, "reason");
    a.changes = readList<Change>(v, "changes");
    return a;
}

template <>
Case read<Case>(const Value& v) {
    Case c;
    c.id = text(v, "id");
    c.caseNo = text(v, "caseNo");
    c.year = text(v, "year", Texts::Shared);
    // A missing docType or status keeps the value a new case has.
    if (auto docType = optText(v, "docType", Texts::Shared)) c.docType = *docType;
    c.court = text(v, "court", Texts::Shared);
    c.courtId = optId(v, "courtId");
    if (auto status = optText(v, "status", Texts::Shared)) c.status = *status;
    c.clientId = optId(v, "clientId");
    c.clientName = text(v, "clientName");
    c.clientMobile = text(v, "clientMobile");
    c.clientEmail = text(v, "clientEmail");
    c.clientAddress = text(v, "clientAddress");
    c.advocateId = optId(v, "advocateId");
    if (const Value* parties = member(v, "parties")) c.parties = readTextMap(*parties);
    c.partyLinks = optTextMap(v, "partyLinks");
    c.notes = text(v, "notes");
    // A blank or non-numeric fee is no fee: the member stays absent.
    if (const Value* fee = member(v, "feeAgreed")) c.feeAgreed = asMoney(*fee);
    c.checklist = readList<ChecklistItem>(v, "checklist");
    c.hearings = readList<Hearing>(v, "hearings");
    c.reminders = readList<Reminder>(v, "reminders");
    c.receipts = readList<Receipt>(v, "receipts");
    c.expenses = readList<Expense>(v, "expenses");
    c.bills = readList<Bill>(v, "bills");
    c.diary = readList<DiaryEntry>(v, "diary");
    c.tasks = readList<Task>(v, "tasks");
    c.documents = readList<DocumentEntry>(v, "documents");
    c.attachments = readList<Attachment>(v, "attachments");
    c.history = readList<HistoryEntry>(v, "history");
    c.filedAt = optText(v, "filedAt");
    c.filedSnapshot = optTextMap(v, "filedSnapshot");
    if (const Value* amendments = member(v, "amendments"); amendments && amendments->IsArray()) {
        c.amendments = readList<Amendment>(amendments);
    }
    c.createdAt = text(v, "createdAt");
    c.updatedAt = text(v, "updatedAt");
    return c;
}

template <>
Client read<Client>(const Value& v) {
    return Client{text(v, "id"), text(v, "name"), text(v, "mobile"), text(v, "email"), text(v, "address"),
                  text(v, "notes")};
}

template <>
Party read<Party>(const Value& v) {
    return Party{text(v, "id"),     text(v, "name"),    text(v, "description"),
                 text(v, "mobile"), text(v, "address"), text(v, "notes")};
}

template <>
Court read<Court>(const Value& v) {
    return Court{text(v, "id"), text(v, "name"), text(v, "address"), text(v, "notes")};
}

template <>
Advocate read<Advocate>(const Value& v) {
    Advocate a;
    a.id = text(v, "id");
    a.name = text(v, "name");
    a.firm = text(v, "firm");
    a.enrollmentNo = text(v, "enrollmentNo");
    a.address = text(v, "address");
    a.mobile = text(v, "mobile");
    a.email = text(v, "email");
    a.isDefault = optBool(v, "isDefault");
    return a;
}

// Full precision, so that an amount read and written again keeps its digits.
constexpr unsigned kParseFlags = rapidjson::kParseFullPrecisionFlag;

bool parse(rapidjson::Document& doc, QByteArrayView text) {
    doc.Parse<kParseFlags>(text.data(), static_cast<size_t>(text.size()));
    return !doc.HasParseError();
}

// ---- reading a whole store file

using Allocator = rapidjson::MemoryPoolAllocator<>;

// Builds one JSON value from reader events, the way rapidjson::Document builds
// its tree: members in order (a repeated name stays repeated, and lookups find
// the first), numbers of the same kinds, text copied.
class ValueBuilder {
public:
    explicit ValueBuilder(Allocator& allocator) : m_allocator(allocator) { m_values.reserve(1024); }

    bool Null() { return push(Value()); }
    bool Bool(bool b) { return push(Value(b)); }
    bool Int(int i) { return push(Value(i)); }
    bool Uint(unsigned u) { return push(Value(u)); }
    bool Int64(int64_t i) { return push(Value(i)); }
    bool Uint64(uint64_t u) { return push(Value(u)); }
    bool Double(double d) { return push(Value(d)); }
    bool RawNumber(const char* str, rapidjson::SizeType length, bool copy) { return String(str, length, copy); }
    bool String(const char* str, rapidjson::SizeType length, bool) {
        return push(Value(str, length, m_allocator));
    }
    bool Key(const char* str, rapidjson::SizeType length, bool copy) { return String(str, length, copy); }
    bool StartObject() { return true; }
    bool EndObject(rapidjson::SizeType memberCount) {
        Value object(rapidjson::kObjectType);
        const size_t first = m_values.size() - 2 * static_cast<size_t>(memberCount);
        for (size_t i = first; i < m_values.size(); i += 2) object.AddMember(m_values[i], m_values[i + 1], m_allocator);
        m_values.resize(first);
        return push(std::move(object));
    }
    bool StartArray() { return true; }
    bool EndArray(rapidjson::SizeType elementCount) {
        Value array(rapidjson::kArrayType);
        array.Reserve(elementCount, m_allocator);
        const size_t first = m_values.size() - static_cast<size_t>(elementCount);
        for (size_t i = first; i < m_values.size(); ++i) array.PushBack(m_values[i], m_allocator);
        m_values.resize(first);
        return push(std::move(array));
    }

    // The finished value; the builder is empty again.
    Value take() {
        Value root(std::move(m_values.back()));
        m_values.clear();
        return root;
    }

private:
    bool push(Value&& value) {
        m_values.push_back(std::move(value));
        return true;
    }

    Allocator& m_allocator;
    std::vector<Value> m_values;
};

// Reads a store file in one pass without a tree of the whole file: each entry
// of the five top-level lists is built as a small tree of its own in one
// reused block of memory, turned into its record by the same read<T>() as
// above, and dropped. Everything else at the top (the counters, members
// nobody knows, a list named twice) goes to a tree of the rest. A tree of the
// whole file would take about three times its size in fresh memory, which
// costs more than the parsing.
class RecordSetReader {
public:
    RecordSetReader()
        : m_itemMemory(256 * 1024),
          m_itemAllocator(m_itemMemory.data(), m_itemMemory.size()),
          m_item(m_itemAllocator),
          m_rest(m_restAllocator) {}

    bool Null() { return scalar([](ValueBuilder& b) { return b.Null(); }); }
    bool Bool(bool v) { return scalar([v](ValueBuilder& b) { return b.Bool(v); }); }
    bool Int(int v) { return scalar([v](ValueBuilder& b) { return b.Int(v); }); }
    bool Uint(unsigned v) { return scalar([v](ValueBuilder& b) { return b.Uint(v); }); }
    bool Int64(int64_t v) { return scalar([v](ValueBuilder& b) { return b.Int64(v); }); }
    bool Uint64(uint64_t v) { return scalar([v](ValueBuilder& b) { return b.Uint64(v); }); }
    bool Double(double v) { return scalar([v](ValueBuilder& b) { return b.Double(v); }); }
    bool RawNumber(const char* str, rapidjson::SizeType length, bool copy) { return String(str, length, copy); }
    bool String(const char* str, rapidjson::SizeType length, bool copy) {
        return scalar([&](ValueBuilder& b) { return b.String(str, length, copy); });
    }
    bool Key(const char* str, rapidjson::SizeType length, bool copy) {
        if (m_itemDepth > 0) return m_item.Key(str, length, copy);
        if (m_skipDepth > 0) return true;
        if (m_restDepth == 1) m_lastKey.assign(str, length);
        return m_rest.Key(str, length, copy);
    }
    bool StartObject() {
        if (!deeper()) return false;
        if (m_itemDepth > 0) {
            ++m_itemDepth;
            return m_item.StartObject();
        }
        if (m_skipDepth > 0) {
            ++m_skipDepth;
            return true;
        }
        if (m_list >= 0) {
            m_itemDepth = 1;
            return m_item.StartObject();
        }
        if (m_restDepth == 0 && m_rootSeen) return false;
        m_rootSeen = true;
        if (m_restDepth == 1) claimList();
        ++m_restDepth;
        return m_rest.StartObject();
    }
    bool EndObject(rapidjson::SizeType memberCount) {
        --m_depth;
        if (m_itemDepth > 0) {
            if (!m_item.EndObject(memberCount)) return false;
            if (--m_itemDepth == 0) finishItem();
            return true;
        }
        if (m_skipDepth > 0) {
            --m_skipDepth;
            return true;
        }
        --m_restDepth;
        return m_rest.EndObject(memberCount);
    }
    bool StartArray() {
        if (!deeper()) return false;
        if (m_itemDepth > 0) {
            ++m_itemDepth;
            return m_item.StartArray();
        }
        if (m_skipDepth > 0 || m_list >= 0) {
            // A list inside a list is not an entry: skipped whole.
            ++m_skipDepth;
            return true;
        }
        // Only an object is a store file.
        if (m_restDepth == 0) return false;
        if (m_restDepth == 1 && claimList()) {
            m_list = m_claimed;
            return true;
        }
        ++m_restDepth;
        return m_rest.StartArray();
    }
    bool EndArray(rapidjson::SizeType elementCount) {
        --m_depth;
        if (m_itemDepth > 0) {
            if (!m_item.EndArray(elementCount)) return false;
            if (--m_itemDepth == 0) finishItem();
            return true;
        }
        if (m_skipDepth > 0) {
            --m_skipDepth;
            return true;
        }
        if (m_list >= 0) {
            // The rest keeps an empty list in its place.
            m_list = -1;
            return m_rest.StartArray() && m_rest.EndArray(0);
        }
        --m_restDepth;
        return m_rest.EndArray(elementCount);
    }

    RecordSet take() {
        RecordSet records = std::move(m_records);
        const Value rest = m_rest.take();
        records.counters.receipt = 0;
        records.counters.bill = 0;
        if (const Value* counters = member(rest, "counters")) {
            records.counters.receipt = counter(*counters, "receipt");
            records.counters.bill = counter(*counters, "bill");
        }
        return records;
    }

private:
    enum ListKind { Cases, Clients, Parties, Courts, Advocates, ListCount };

    // The parser goes one call deeper for every level of nesting, so a file
    // nested deep enough (a few hundred kilobytes of "[") would overflow the stack and
    // take the program down at every start. A store file nests about six levels;
    // a file past this many is not one, and is kept aside like any other.
    static constexpr int kMaxDepth = 256;
    bool deeper() { return ++m_depth <= kMaxDepth; }

    template <typename Put>
    bool scalar(Put put) {
        if (m_itemDepth > 0) return put(m_item);
        if (m_skipDepth > 0 || m_list >= 0) return true;  // not an entry: skipped
        if (m_restDepth == 0) return false;                // only an object is a store file
        if (m_restDepth == 1) claimList();
        return put(m_rest);
    }

    // The value after m_lastKey at the top: the first value under a list's
    // name decides that list, later ones do not count (lookups find the first
    // member of a name). True when the list is to be read from this value.
    bool claimList() {
        static const char* const names[ListCount] = {"cases", "clients", "parties", "courts", "advocates"};
        m_claimed = -1;
        for (int i = 0; i < ListCount; ++i) {
            if (m_lastKey == names[i]) {
                if (m_listClaimed[i]) return false;
                m_listClaimed[i] = true;
                m_claimed = i;
                return true;
            }
        }
        return false;
    }

    void finishItem() {
        const Value item = m_item.take();
        if (item.IsObject()) {
            switch (m_list) {
            case Cases: m_records.cases.append(read<Case>(item)); break;
            case Clients: m_records.clients.append(read<Client>(item)); break;
            case Parties: m_records.parties.append(read<Party>(item)); break;
            case Courts: m_records.courts.append(read<Court>(item)); break;
            case Advocates: m_records.advocates.append(read<Advocate>(item)); break;
            default: break;
            }
        }
        m_itemAllocator.Clear();
    }

    std::vector<char> m_itemMemory;
    Allocator m_itemAllocator;
    ValueBuilder m_item;
    Allocator m_restAllocator;
    ValueBuilder m_rest;
    RecordSet m_records;
    std::string m_lastKey;
    bool m_listClaimed[ListCount] = {};
    int m_claimed = -1;
    int m_list = -1;       // the list whose entries come now, or -1
    int m_itemDepth = 0;   // nesting inside the entry being built
    int m_skipDepth = 0;   // nesting inside a skipped value
    int m_restDepth = 0;   // nesting inside the top object, outside lists
    bool m_rootSeen = false;
    int m_depth = 0;       // nesting of the value being read, at any place
};

// The record set of a store file, or nothing with the reader's error.
std::optional<RecordSet> readRecordSet(QByteArrayView text, rapidjson::ParseErrorCode& error) {
    TextPool pool;
    TextPool::Use use(pool);
    // The same streams Document::Parse reads through (a UTF-8 BOM is skipped).
    rapidjson::MemoryStream bytes(text.data(), static_cast<size_t>(text.size()));
    rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> input(bytes);
    RecordSetReader handler;
    rapidjson::Reader reader;
    error = reader.Parse<kParseFlags>(input, handler).Code();
    if (error != rapidjson::kParseErrorNone) return std::nullopt;
    return handler.take();
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The code unit of a \uXXXX escape at `p` (which has six bytes), or -1.
int escapedUnit(const char* p) {
    if (p[0] != '\\' || p[1] != 'u') return -1;
    int unit = 0;
    for (int i = 2; i < 6; ++i) {
        const int digit = hexDigit(p[i]);
        if (digit < 0) return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

// Whether the reader refuses the number as too large for a double.
bool numberTooBig(const char* start, const char* end) {
    rapidjson::MemoryStream token(start, static_cast<size_t>(end - start));
    rapidjson::BaseReaderHandler<> ignore;
    rapidjson::Reader reader;
    return reader.Parse<kParseFlags | rapidjson::kParseStopWhenDoneFlag>(token, ignore).Code() ==
           rapidjson::kParseErrorNumberTooBig;
}

// Rewrites, in place and at the same length, the two kinds of value the reader
// refuses although the rest of the file is sound: the escape of a high
// surrogate without its low half becomes \uFFFD, the replacement character
// (a low half alone already reads as replacement characters), and a number
// too large for a double becomes 0. Returns how many values it rewrote.
int repairOddValues(QByteArray& json) {
    int repaired = 0;
    char* p = json.data();
    char* const end = p + json.size();
    bool inString = false;
    while (p < end) {
        const char c = *p;
        if (inString) {
            if (c == '"') {
                inString = false;
            } else if (c == '\\' && end - p >= 6) {
                const int unit = escapedUnit(p);
                if (unit >= 0xD800 && unit <= 0xDBFF) {
                    const int next = end - p >= 12 ? escapedUnit(p + 6) : -1;
                    if (next >= 0xDC00 && next <= 0xDFFF) {
                        p += 12;
                    } else {
                        std::memcpy(p + 2, "FFFD", 4);
                        ++repaired;
                        p += 6;
                    }
                    continue;
                }
                ++p;  // the escaped character is passed over below
            } else if (c == '\\') {
                ++p;
            }
            ++p;
            continue;
        }
        if (c == '"') {
            inString = true;
            ++p;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            char* const start = p;
            while (p < end && (std::isdigit(static_cast<unsigned char>(*p)) || *p == '-' || *p == '+' ||
                               *p == '.' || *p == 'e' || *p == 'E')) {
                ++p;
            }
            if (numberTooBig(start, p)) {
                // White space may follow a number wherever a number may stand.
                *start = '0';
                std::memset(start + 1, ' ', static_cast<size_t>(p - start - 1));
                ++repaired;
            }
        } else {
            ++p;
        }
    }
    return repaired;
}

template <typename T>
std::optional<QList<T>> listFromJson(QByteArrayView text) {
    rapidjson::Document doc;
    if (!parse(doc, text) || !doc.IsArray()) return std::nullopt;
    return readList<T>(&doc);
}

template <typename T>
QByteArray listToJson(const QList<T>& list) {
    JsonOut out;
    writeList(out, list);
    return out.take();
}

}  // namespace

std::optional<double> moneyFromText(QByteArrayView text) {
    const QByteArrayView trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    bool ok = false;
    const double d = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return d;
}

QByteArray recordSetToJson(const RecordSet& records) {
    JsonOut out(64 * 1024);
    out.startObject();
    writeList(out, "cases", records.cases);
    writeList(out, "clients", records.clients);
    writeList(out, "parties", records.parties);
    writeList(out, "courts", records.courts);
    writeList(out, "advocates", records.advocates);
    out.key("counters");
    out.startObject();
    out.number("receipt", static_cast<double>(records.counters.receipt));
    out.number("bill", static_cast<double>(records.counters.bill));
    out.endObject();
    out.endObject();
    return out.take();
}

RecordSet recordSetFromValue(const Value& object) {
    RecordSet records;
    records.cases = readList<Case>(object, "cases");
    records.clients = readList<Client>(object, "clients");
    records.parties = readList<Party>(object, "parties");
    records.courts = readList<Court>(object, "courts");
    records.advocates = readList<Advocate>(object, "advocates");
    records.counters.receipt = 0;
    records.counters.bill = 0;
    if (const Value* counters = member(object, "counters")) {
        records.counters.receipt = counter(*counters, "receipt");
        records.counters.bill = counter(*counters, "bill");
    }
    return records;
}

std::optional<RecordSet> recordSetFromJson(QByteArrayView text) {
    rapidjson::ParseErrorCode error = rapidjson::kParseErrorNone;
    if (std::optional<RecordSet> records = readRecordSet(text, error)) return records;
    if (error != rapidjson::kParseErrorStringUnicodeSurrogateInvalid && error != rapidjson::kParseErrorNumberTooBig) {
        return std::nullopt;
    }
    // One odd value must not cost every record: repaired, the file reads.
    QByteArray repaired = text.toByteArray();
    const int count = repairOddValues(repaired);
    std::optional<RecordSet> records = readRecordSet(repaired, error);
    if (records) {
        qCWarning(lcStore).noquote() << "Store file repaired:" << count
                                     << "unreadable values replaced (half a surrogate pair by U+FFFD, a number "
                                        "out of range by 0)";
    }
    return records;
}

QByteArray textMapToJson(const TextMap& map) {
    JsonOut out;
    write(out, map);
    return out.take();
}

std::optional<TextMap> textMapFromJson(QByteArrayView text) {
    rapidjson::Document doc;
    if (!parse(doc, text) || !doc.IsObject()) return std::nullopt;
    return readTextMap(doc);
}

QByteArray checklistToJson(const QList<ChecklistItem>& items) { return listToJson(items); }
std::optional<QList<ChecklistItem>> checklistFromJson(QByteArrayView text) {
    return listFromJson<ChecklistItem>(text);
}
QByteArray billItemsToJson(const QList<BillItem>& items) { return listToJson(items); }
std::optional<QList<BillItem>> billItemsFromJson(QByteArrayView text) { return listFromJson<BillItem>(text); }
QByteArray amendmentsToJson(const QList<Amendment>& amendments) { return listToJson(amendments); }
std::optional<QList<Amendment>> amendmentsFromJson(QByteArrayView text) { return listFromJson<Amendment>(text); }

}  // namespace casevane::store
