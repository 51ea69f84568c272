/*
 * Builds a directory page's rows in two steps: one row per record with its search text, then a
 * walk over the cases that adds the usage. Throughout, row i belongs to record i of the list, so
 * the lookups deal in positions and the rows must not be sorted or filtered before the counting
 * ends. Clients, courts and parties can match a case by link and by name, so hit marks keep a case
 * from counting twice for one record; advocates match by link only.
 */
#include "practice/directory_rows.h"

#include "practice/advocates.h"
#include "practice/name_finder.h"
#include "practice/party_roles.h"
#include "practice/template_titles.h"

#include <QHash>

#include <vector>

namespace casevane::practice {

namespace {

using Rows = QList<DirectoryRow>;

// An empty field keeps its separator: "Ravi", "" and "98" give "ravi", two blanks, "98". Text
// compared with this must be lower-cased too.
QString joined(const QStringList& fields) { return fields.join(QLatin1Char(' ')).toLower(); }

template <typename Record, typename Searched>
Rows rowsOf(const QList<Record>& list, Searched searched) {
    Rows rows;
    rows.reserve(list.size());
    // The values follow the member order of DirectoryRow; usage, cases and isDefault start blank
    // and are filled in by the counting.
    for (qsizetype i = 0; i < list.size(); ++i) rows.append({list[i].id, i, joined(searched(list[i])), 0, {}, false});
    return rows;
}

// The rows of every record with that id (ids are unique, but a damaged file may
// repeat one) or that name.
template <typename Record, typename Key>
QHash<QString, QList<qsizetype>> rowsBy(const QList<Record>& list, Key key) {
    QHash<QString, QList<qsizetype>> found;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString value = key(list[i]);
        // Blank keys are left out, so a record without a name or id is never found through a blank
        // field of a case.
        if (!value.isEmpty()) found[value].append(i);
    }
    return found;
}

// Clients and courts: a case uses a record it links by id or names exactly.
template <typename Record>
void countLinkedOrNamed(Rows& rows, const QList<Record>& list, const QList<store::Case>& cases,
                        std::optional<QString> store::Case::*link, QString store::Case::*name) {
    const auto ids = rowsBy(list, [](const Record& r) { return r.id; });
    const auto names = rowsBy(list, [](const Record& r) { return r.name; });
    // One mark per row, shared by all cases. Only the rows listed in hits are cleared after each
    // case, which spares a sweep of the whole list every time.
    std::vector<char> hit(size_t(list.size()), 0);
    QList<qsizetype> hits;
    for (const store::Case& c : cases) {
        hits.clear();
        auto mark = [&](const QList<qsizetype>& found) {
            for (qsizetype i : found)
                if (!hit[size_t(i)]) {
                    hit[size_t(i)] = 1;
                    hits.append(i);
                }
        };
        // A case linked to row 2 that also carries row 2's name finds it twice, but the mark lets
        // it into hits once, so its usage rises by 1. An id that no record has yields an empty
        // list.
        if (const std::optional<QString>& id = c.*link) mark(ids.value(*id));
        if (!(c.*name).isEmpty()) mark(names.value(c.*name));
        for (qsizetype i : std::as_const(hits)) {
            ++rows[i].usage;
            // Without this reset the next case using the same record would not be counted.
            hit[size_t(i)] = 0;
        }
    }
}

// Parties: a case uses a party it links in any role, or whose name appears in
// any of its particulars (letter case as typed).
void countParties(Rows& rows, const store::RecordSet& records) {
    const QList<store::Party>& parties = records.parties;
    const auto ids = rowsBy(parties, [](const store::Party& p) { return p.id; });
    // Every party's name looked for in one pass over each particular, rather than
    // each name in turn: thousands of parties over thousands of cases.
    QList<QString> names;
    // The names go in by party order, because mark takes the position it is handed as a row
    // number.
    names.reserve(parties.size());
    for (const store::Party& p : parties) names.append(p.name);
    const NameFinder finder(names);
    TypeWords typeWords;
    std::vector<char> hit(size_t(parties.size()), 0);
    QList<qsizetype> hits;
    const auto mark = [&](qsizetype i) {
        if (hit[size_t(i)]) return;
        hit[size_t(i)] = 1;
        hits.append(i);
    };
    for (const store::Case& c : records.cases) {
        hits.clear();
        if (c.partyLinks) {
            for (const auto& [role, id] : *c.partyLinks)
                for (qsizetype i : ids.value(id)) mark(i);
        }
        for (const auto& [key, value] : c.parties) finder.find(value, mark);
        // Cases that touch no party skip the type word lookup; the others do it once for all their
        // rows.
        if (hits.isEmpty()) continue;
        const QString& type = typeWords.of(c.docType);
        for (qsizetype i : std::as_const(hits)) {
            DirectoryRow& row = rows[i];
            ++row.usage;
            // Each case is added at most once per row, and the cases are walked in list order, so
            // the order of hits does not affect the card.
            row.cases.append({c.id, c.caseNo, partyRoleInCase(c, parties[i]), type});
            hit[size_t(i)] = 0;
        }
    }
}

}  // namespace

QList<DirectoryRow> directoryRows(const store::RecordSet& records, DirectoryKind kind) {
    switch (kind) {
    case DirectoryKind::Clients: {
        Rows rows = rowsOf(records.clients, [](const store::Client& r) { return QStringList{r.name, r.mobile, r.email}; });
        countLinkedOrNamed(rows, records.clients, records.cases, &store::Case::clientId, &store::Case::clientName);
        return rows;
    }
    case DirectoryKind::Parties: {
        Rows rows = rowsOf(records.parties,
                           [](const store::Party& r) { return QStringList{r.name, r.description, r.mobile}; });
        countParties(rows, records);
        return rows;
    }
    case DirectoryKind::Courts: {
        Rows rows = rowsOf(records.courts, [](const store::Court& r) { return QStringList{r.name, r.address}; });
        countLinkedOrNamed(rows, records.courts, records.cases, &store::Case::courtId, &store::Case::court);
        return rows;
    }
    case DirectoryKind::Advocates: {
        Rows rows = rowsOf(records.advocates,
                           [](const store::Advocate& r) { return QStringList{r.name, r.firm, r.enrollmentNo}; });
        const auto ids = rowsBy(records.advocates, [](const store::Advocate& a) { return a.id; });
        // No hit marks are needed: a case has a single advocate link, and rowsBy lists each row
        // once under its id.
        for (const store::Case& c : records.cases)
            if (c.advocateId)
                for (qsizetype i : ids.value(*c.advocateId)) ++rows[i].usage;
        // The subtraction turns the pointer into a row number, so a pointer to the third advocate
        // gives 2. It holds only while defaultAdvocate returns an element of this very list, not
        // of a copy; null leaves no row flagged.
        if (const store::Advocate* firm = defaultAdvocate(records.advocates))
            rows[firm - records.advocates.constData()].isDefault = true;
        return rows;
    }
    }
    // Reached only by a value outside the enumeration.
    return {};
}

}  // namespace casevane::practice
