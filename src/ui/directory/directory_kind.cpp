/*
 * Describes each of the four directory kinds as one DirectoryKindOps table of texts, form fields
 * and functions, so that pages and the editor can work without knowing the record type. Overloads
 * of valuesOf and withValues turn records into field values and back, and the templates build the
 * shared load, save and stamp functions on top of them. Each kind's function fills its table, and
 * directoryOps builds all four once and hands out references. Field keys tie it together: a key
 * must be spelt the same in the form fields, valuesOf and withValues.
 */
#include "ui/directory/directory_kind.h"

#include "practice/advocates.h"
#include "practice/directories.h"
#include "practice/directory_texts.h"
#include "store/store.h"
#include "ui/directory/directory_cards.h"

namespace casevane::ui {

namespace {

using Control = kit::FormField::Control;
// valuesOf writes this text for a set tick and an empty string for a clear one; withValues reads
// anything else as off.
const QString& kTicked = kit::FormGrid::kTicked;

// Returns only the chosen word or ending, without the number. Zero takes the plural.
QString plural(int count, const QString& one, const QString& many) { return count == 1 ? one : many; }

// Each kind's record as field values and back; the fields the editor does not
// show are kept from the stored record.
FieldValues valuesOf(const store::Client& r) {
    return {{QStringLiteral("name"), r.name}, {QStringLiteral("mobile"), r.mobile},
            {QStringLiteral("email"), r.email}, {QStringLiteral("address"), r.address},
            {QStringLiteral("notes"), r.notes}};
}
FieldValues valuesOf(const store::Party& r) {
    return {{QStringLiteral("name"), r.name}, {QStringLiteral("mobile"), r.mobile},
            {QStringLiteral("description"), r.description}, {QStringLiteral("notes"), r.notes}};
}
FieldValues valuesOf(const store::Court& r) {
    return {{QStringLiteral("name"), r.name}, {QStringLiteral("address"), r.address},
            {QStringLiteral("notes"), r.notes}};
}
// The tick is the only field here that isn't text in the record; an absent flag goes through
// isDefaultAdvocate() to become set or clear.
FieldValues valuesOf(const store::Advocate& r) {
    return {{QStringLiteral("name"), r.name}, {QStringLiteral("firm"), r.firm},
            {QStringLiteral("enrollmentNo"), r.enrollmentNo}, {QStringLiteral("mobile"), r.mobile},
            {QStringLiteral("email"), r.email}, {QStringLiteral("address"), r.address},
            {QStringLiteral("isDefault"), r.isDefaultAdvocate() ? kTicked : QString()}};
}

// r is a copy, so the store's own record stays as it is until the result is passed to upsert. A
// key missing from v reads as empty and would blank that field, so v has to hold every key used
// here.
store::Client withValues(store::Client r, const FieldValues& v) {
    r.name = v.value(QStringLiteral("name"));
    r.mobile = v.value(QStringLiteral("mobile"));
    r.email = v.value(QStringLiteral("email"));
    r.address = v.value(QStringLiteral("address"));
    r.notes = v.value(QStringLiteral("notes"));
    return r;
}
store::Party withValues(store::Party r, const FieldValues& v) {
    r.name = v.value(QStringLiteral("name"));
    r.mobile = v.value(QStringLiteral("mobile"));
    r.description = v.value(QStringLiteral("description"));
    r.notes = v.value(QStringLiteral("notes"));
    return r;
}
store::Court withValues(store::Court r, const FieldValues& v) {
    r.name = v.value(QStringLiteral("name"));
    r.address = v.value(QStringLiteral("address"));
    r.notes = v.value(QStringLiteral("notes"));
    return r;
}
store::Advocate withValues(store::Advocate r, const FieldValues& v) {
    r.name = v.value(QStringLiteral("name"));
    r.firm = v.value(QStringLiteral("firm"));
    r.enrollmentNo = v.value(QStringLiteral("enrollmentNo"));
    r.mobile = v.value(QStringLiteral("mobile"));
    r.email = v.value(QStringLiteral("email"));
    r.address = v.value(QStringLiteral("address"));
    // Untouched stays absent; a tick the user took off is stored as false.
    const bool on = v.value(QStringLiteral("isDefault")) == kTicked;
    // With the flag absent, off leaves it absent and on stores true. With the flag present, either
    // way is written: true with the tick taken off becomes false.
    if (on || r.isDefault.has_value()) r.isDefault = on;
    return r;
}

// Joins the record's field values with its usage, default mark and linked cases, so a change to
// any text the card draws gives a different stamp. The separator keeps neighbours apart: without
// it "12" and "3" would read the same as "1" and "23". The record's own id is not included, so two
// records with equal content give equal stamps.
template <typename Record>
QString stampOf(const Record& record, const practice::DirectoryRow& row) {
    QStringList parts = valuesOf(record).values();
    parts << QString::number(row.usage) << (row.isDefault ? kTicked : QString());
    for (const practice::LinkedCase& c : row.cases) parts << c.caseId << c.caseNo << c.role << c.typeWord;
    return parts.join(QChar(0x1f));
}

// The operations every kind does the same way over its own lookups.
template <typename Record>
struct Lookups {
    // Returns null for an id that isn't in the store; both load and save test for it. The pointer
    // leads to the store's record and is not owned here.
    const Record* (*find)(const store::Store&, const QString&);
    // Called only when a record is saved that the store doesn't hold, not when an empty editor
    // opens.
    Record (*fresh)();
    void (*upsert)(store::Store&, const Record&);
};

// Sets load, blank and save only; the caller fills in the rest. The lambdas copy the function
// pointers, so a temporary Lookups will do.
template <typename Record>
void fillRecordOps(DirectoryKindOps& ops, Lookups<Record> lookups) {
    ops.load = [find = lookups.find](const store::Store& s, const QString& id) -> std::optional<FieldValues> {
        const Record* found = find(s, id);
        if (!found) return std::nullopt;
        return valuesOf(*found);
    };
    // Built from a plain Record, so opening an editor for a new record calls none of the lookups.
    ops.blank = valuesOf(Record{});
    ops.save = [lookups](store::Store& s, const QString& id, const FieldValues& values) {
        // The id is looked up again at save time. An empty id, or a record deleted while its
        // editor was open, is stored as a fresh record, so the typed values aren't lost. The found
        // record is copied into withValues before upsert runs, so upsert may move the list it came
        // from.
        const Record* found = lookups.find(s, id);
        lookups.upsert(s, withValues(found ? *found : lookups.fresh(), values));
    };
}

// The key is read as Latin-1, which suits plain identifiers, and the label as UTF-8, so labels may
// hold other characters.
kit::FormField line(const char* key, const char* label, bool wide = false) {
    kit::FormField field;
    field.key = QString::fromLatin1(key);
    field.label = QString::fromUtf8(label);
    field.wide = wide;
    return field;
}

// Starts from a wide line field and changes only the control and its height in lines.
kit::FormField box(const char* key, const char* label, int lines) {
    kit::FormField field = line(key, label, true);
    field.control = Control::Box;
    field.lines = lines;
    return field;
}

DirectoryKindOps clientOps() {
    DirectoryKindOps ops;
    ops.pageId = QStringLiteral("clients");
    ops.title = QStringLiteral("Clients");
    ops.singular = QStringLiteral("Client");
    ops.placeholder = QStringLiteral("Search clients by name, mobile or email\u2026");
    ops.emptyText =
        QStringLiteral("No clients yet. Click \u201cNew Client\u201d \u2014 then pick them when creating a case.");
    ops.cardColumns = 3;
    ops.editorWidth = 560;
    ops.accent = kit::Variant::Primary;
    // The "name" key is required in every kind: the editor focuses that input and won't save while
    // its value is blank.
    ops.fields = {line("name", "Full name", true), line("mobile", "Mobile"), line("email", "Email"),
                  box("address", "Address", 2), box("notes", "Notes", 2)};
    // For example, 1 gives "1 client in your practice" and 4 gives "4 clients in your practice".
    ops.subtitle = [](int n) -> QString {
        return QString::number(n) + QStringLiteral(" client") + plural(n, QString(), QStringLiteral("s")) +
               QStringLiteral(" in your practice");
    };
    fillRecordOps<store::Client>(ops, {practice::findClient, practice::newClient, practice::upsertClient});
    // The editor asks usage first. Above zero it shows the refusal text for that count; otherwise
    // it asks the question and calls remove on a yes. The question is fixed text, fetched once
    // when the table is built, while refusal is called with the count each time.
    ops.usage = practice::clientUsage;
    ops.refusal = practice::clientDeleteRefusal;
    ops.question = practice::clientDeleteQuestion();
    ops.remove = practice::deleteClient;
    // row.index is a position in records.clients, so the row must have been built from this same
    // record set. After a record is added or removed, an old row could point at another client or
    // past the end. The other kinds index their own lists in the same way.
    ops.card = [](const store::RecordSet& records, const practice::DirectoryRow& row, const CardActions& actions) {
        return clientCard(records.clients.at(row.index), row, actions);
    };
    ops.stamp = [](const store::RecordSet& records, const practice::DirectoryRow& row) {
        return stampOf(records.clients.at(row.index), row);
    };
    return ops;
}

DirectoryKindOps partyOps() {
    DirectoryKindOps ops;
    ops.pageId = QStringLiteral("parties");
    ops.title = QStringLiteral("Parties");
    ops.singular = QStringLiteral("Party");
    ops.placeholder = QStringLiteral("Search parties by name or description\u2026");
    ops.emptyText = QStringLiteral(
        "No parties yet. Click \u201cNew Party\u201d \u2014 then pick them for a role when creating a case.");
    ops.cardColumns = 2;
    ops.editorWidth = 600;
    ops.accent = kit::Variant::Purple;
    kit::FormField name = line("name", "Short name (for search)");
    name.placeholder = QStringLiteral("e.g. Sri K. Venkata Ramana");
    kit::FormField description = box("description", "Full description (used in documents)", 3);
    description.placeholder = QStringLiteral(
        "e.g. K. Venkata Ramana, S/o K. Subba Rao, aged about 52 years, Occ: Agriculture, R/o Door No. 4-12, "
        "Gandhi Nagar, Guntur");
    description.hint =
        QStringLiteral("This exact text is inserted into the document when you pick this party for a role.");
    ops.fields = {name, line("mobile", "Mobile"), description, box("notes", "Notes", 2)};
    // The whole ending is swapped after "part": 1 gives "1 party", 3 gives "3 parties".
    ops.subtitle = [](int n) -> QString {
        return QString::number(n) + QStringLiteral(" part") + plural(n, QStringLiteral("y"), QStringLiteral("ies")) +
               QStringLiteral(" \u2014 reusable across cases");
    };
    fillRecordOps<store::Party>(ops, {practice::findParty, practice::newParty, practice::upsertParty});
    ops.usage = practice::partyUsage;
    ops.refusal = practice::partyDeleteRefusal;
    ops.question = practice::partyDeleteQuestion();
    ops.remove = practice::deleteParty;
    ops.card = [](const store::RecordSet& records, const practice::DirectoryRow& row, const CardActions& actions) {
        return partyCard(records.parties.at(row.index), row, actions);
    };
    ops.stamp = [](const store::RecordSet& records, const practice::DirectoryRow& row) {
        return stampOf(records.parties.at(row.index), row);
    };
    return ops;
}

DirectoryKindOps courtOps() {
    DirectoryKindOps ops;
    ops.pageId = QStringLiteral("courts");
    ops.title = QStringLiteral("Courts");
    ops.singular = QStringLiteral("Court");
    ops.placeholder = QStringLiteral("Search courts by name or location\u2026");
    ops.emptyText =
        QStringLiteral("No courts yet. Click \u201cNew Court\u201d \u2014 then pick it when creating a case.");
    ops.cardColumns = 3;
    ops.editorWidth = 560;
    ops.accent = kit::Variant::Primary;
    ops.fields = {line("name", "Court name (as it appears on the cause-title)", true),
                  box("address", "Address / location", 2), box("notes", "Notes", 2)};
    ops.subtitle = [](int n) -> QString {
        return QString::number(n) + QStringLiteral(" court") + plural(n, QString(), QStringLiteral("s")) +
               QStringLiteral(" \u2014 used to fill the {court} field");
    };
    fillRecordOps<store::Court>(ops, {practice::findCourt, practice::newCourt, practice::upsertCourt});
    ops.usage = practice::courtUsage;
    ops.refusal = practice::courtDeleteRefusal;
    ops.question = practice::courtDeleteQuestion();
    ops.remove = practice::deleteCourt;
    ops.card = [](const store::RecordSet& records, const practice::DirectoryRow& row, const CardActions& actions) {
        return courtCard(records.courts.at(row.index), row, actions);
    };
    ops.stamp = [](const store::RecordSet& records, const practice::DirectoryRow& row) {
        return stampOf(records.courts.at(row.index), row);
    };
    return ops;
}

// Differs from the other kinds in two ways: it has a tick among its fields, and its load is
// wrapped to show which advocate currently stands as the default.
DirectoryKindOps advocateOps() {
    DirectoryKindOps ops;
    ops.pageId = QStringLiteral("advocates");
    ops.title = QStringLiteral("Advocates");
    ops.singular = QStringLiteral("Advocate");
    ops.placeholder = QStringLiteral("Search advocates by name, firm or enrolment no\u2026");
    ops.emptyText = QStringLiteral("No advocates yet. Click \u201cNew Advocate\u201d and mark one as default.");
    ops.cardColumns = 3;
    ops.editorWidth = 600;
    ops.accent = kit::Variant::Primary;
    kit::FormField tick = line("isDefault", "Use as default advocate on generated documents");
    tick.control = Control::Tick;
    tick.tickIcon = QStringLiteral("star");
    ops.fields = {line("name", "Advocate name"), line("firm", "Firm / chamber name"),
                  line("enrollmentNo", "Enrolment No."), line("mobile", "Mobile"), line("email", "Email"),
                  box("address", "Office address", 2), tick};
    ops.subtitle = [](int n) -> QString {
        return QString::number(n) + QStringLiteral(" advocate") + plural(n, QString(), QStringLiteral("s")) +
               QStringLiteral(" \u2014 the default fills {advocateName}, {firmName}, {enrollmentNo}");
    };
    fillRecordOps<store::Advocate>(ops, {practice::findAdvocate, practice::newAdvocate, practice::upsertAdvocate});
    // The tick shows the advocate that stands for the firm, as its card does,
    // also in older data where no advocate carries the flag.
    ops.load = [load = ops.load](const store::Store& s, const QString& id) {
        std::optional<FieldValues> values = load(s, id);
        const store::Advocate* firm = practice::defaultAdvocate(s);
        if (values && firm && firm->id == id) values->insert(QStringLiteral("isDefault"), kTicked);
        return values;
    };
    ops.usage = practice::advocateUsage;
    ops.refusal = practice::advocateDeleteRefusal;
    ops.question = practice::advocateDeleteQuestion();
    ops.remove = practice::deleteAdvocate;
    ops.card = [](const store::RecordSet& records, const practice::DirectoryRow& row, const CardActions& actions) {
        return advocateCard(records.advocates.at(row.index), row, actions);
    };
    ops.stamp = [](const store::RecordSet& records, const practice::DirectoryRow& row) {
        return stampOf(records.advocates.at(row.index), row);
    };
    return ops;
}

}  // namespace

// The first call builds all four tables, whichever kind is asked for. They live until the program
// ends, so callers may keep the reference, as DirectoryEditor does in m_ops.
const DirectoryKindOps& directoryOps(DirectoryKind kind) {
    static const DirectoryKindOps clients = clientOps();
    static const DirectoryKindOps parties = partyOps();
    static const DirectoryKindOps courts = courtOps();
    static const DirectoryKindOps advocates = advocateOps();
    // There is no default label, so a compiler can warn when a new kind is missing here. Clients
    // is returned after the switch, which also covers a value outside the enum.
    switch (kind) {
    case DirectoryKind::Parties: return parties;
    case DirectoryKind::Courts: return courts;
    case DirectoryKind::Advocates: return advocates;
    case DirectoryKind::Clients: break;
    }
    return clients;
}

// Compares the id with each table's pageId: "courts" fails for Parties and matches Courts. Clients
// is left out of the loop because it is the fallback, so an unknown or empty id gives Clients as
// well.
DirectoryKind directoryKindOf(const QString& pageId) {
    for (DirectoryKind kind : {DirectoryKind::Parties, DirectoryKind::Courts, DirectoryKind::Advocates})
        if (directoryOps(kind).pageId == pageId) return kind;
    return DirectoryKind::Clients;
}

}  // namespace casevane::ui
