/*
 * Works directly on the store's list of cases, where position matters: a new case goes to the
 * front and a changed one keeps its place. Cases are found by id with a walk through the list.
 * Changes end in scheduleSave, and newCase only builds a record, which enters the list when it is
 * passed to upsertCase. Searching compares lower-cased text on both sides.
 */
#include "practice/cases.h"

#include "host/clock.h"

namespace casevane::practice {

store::Case newCase(const QString& docType) {
    store::Case c;
    c.id = store::newId();
    c.year = QString::number(Clock::today().year());
    c.docType = docType.isEmpty() ? QStringLiteral("bail") : docType;
    c.createdAt = nowIso();
    // Copied, not stamped a second time, so that the two texts are equal in a new record.
    c.updatedAt = c.createdAt;
    return c;
}

// Takes the record by value because it is stamped and then moved into the list. The returned
// reference is good only until the list changes again.
const store::Case& upsertCase(store::Store& store, store::Case record) {
    record.updatedAt = nowIso();
    auto& cases = store.recordSet().cases;
    qsizetype at = -1;
    for (qsizetype i = 0; i < cases.size(); ++i) {
        if (cases[i].id == record.id) {
            at = i;
            break;
        }
    }
    if (at >= 0) {
        cases[at] = std::move(record);
    } else {
        // Putting a case first shifts all the others, so positions and pointers taken earlier no
        // longer hold.
        cases.prepend(std::move(record));
        at = 0;
    }
    store.scheduleSave();
    return store.recordSet().cases.at(at);
}

bool deleteCase(store::Store& store, const QString& caseId) {
    auto& cases = store.recordSet().cases;
    const auto removed = cases.removeIf([&](const store::Case& c) { return c.id == caseId; });
    // Nothing was changed, so no save is scheduled.
    if (removed == 0) return false;
    store.scheduleSave();
    return true;
}

const store::Case* findCase(const store::Store& store, const QString& caseId) {
    for (const auto& c : store.recordSet().cases) {
        if (c.id == caseId) return &c;
    }
    return nullptr;
}

// For callers that must keep the case across later changes, when the pointer from findCase would
// no longer be valid.
std::optional<store::Case> findCaseCopy(const store::Store& store, const QString& caseId) {
    if (const auto* c = findCase(store, caseId)) return *c;
    return std::nullopt;
}

// An empty filedAt text counts as not filed, the same as a missing one.
bool isFiled(const store::Case& record) { return record.filedAt && !record.filedAt->isEmpty(); }

bool isDuplicateNumber(const store::Store& store, const QString& caseNo, const QString& year,
                       const QString& caseId) {
    const QString number = caseNo.trimmed().toLower();
    if (number.isEmpty()) return false;
    for (const auto& c : store.recordSet().cases) {
        // Leaving out caseId lets a case be edited without clashing with its own stored copy.
        if (c.id != caseId && c.year == year && c.caseNo.trimmed().toLower() == number) return true;
    }
    return false;
}

QString caseSearchText(const store::Case& c, CaseSearch scope) {
    QStringList parts = scope == CaseSearch::CaseList
                            ? QStringList{c.caseNo, c.year, c.court, c.status, c.clientName, c.clientMobile, c.docType}
                            : QStringList{c.caseNo, c.year, c.clientName, c.court};
    // Only the values are searched, not the role keys, so typing the name of a role does not find
    // every case.
    for (const auto& [key, value] : c.parties) parts.append(value);
    // Joining the fields lets a query run across neighbours: "12 2025" finds number 12 of the year
    // 2025.
    return parts.join(QLatin1Char(' ')).toLower();
}

QList<store::Case> searchCases(const store::Store& store, const QString& query) {
    const QString q = query.trimmed().toLower();
    const auto& cases = store.recordSet().cases;
    if (q.isEmpty()) return cases;
    QList<store::Case> found;
    for (const auto& c : cases) {
        if (caseSearchText(c).contains(q)) found.append(c);
    }
    return found;
}

QMap<QString, int> countByDocType(const store::Store& store) {
    QMap<QString, int> counts;
    for (const auto& c : store.recordSet().cases) ++counts[c.docType];
    return counts;
}

}  // namespace casevane::practice
