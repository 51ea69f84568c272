#pragma once

// Case records: making, storing, deleting, finding and searching them. Every
// change goes through the store's change path (scheduleSave).

#include "store/records.h"
#include "store/store.h"

#include <QMap>

#include <optional>

namespace casevane::practice {

// A new case with the defaults of a new record (id, current year, status
// "Open", createdAt = updatedAt = now); not yet stored.
store::Case newCase(const QString& docType = QStringLiteral("bail"));

// Stamps updatedAt, replaces the stored case with the same id in place or puts
// it first, and schedules a save. The stored copy is returned.
const store::Case& upsertCase(store::Store& store, store::Case record);

// Removes the case (and everything in it); files on disk stay. False when no
// case has the id.
bool deleteCase(store::Store& store, const QString& caseId);

// The stored case, or nullptr. The pointer is valid until the next change.
const store::Case* findCase(const store::Store& store, const QString& caseId);
std::optional<store::Case> findCaseCopy(const store::Store& store, const QString& caseId);

bool isFiled(const store::Case& record);

// True when another case has the same case number (trimmed, any letter case,
// not empty) and exactly the same year text.
bool isDuplicateNumber(const store::Store& store, const QString& caseNo, const QString& year,
                       const QString& caseId);

// Which fields a case is found by. The case list searches them all; the search
// palette leaves out the status, the client's mobile and the document type, so
// a word such as "open" does not find every open case.
enum class CaseSearch { CaseList, Palette };

// The text a case is found by: for the case list its number, year, court,
// status, client name, client mobile, document type and every particular; for
// the palette its number, year, client name, court and every particular. Joined
// by single blanks and lower-cased.
QString caseSearchText(const store::Case& c, CaseSearch scope = CaseSearch::CaseList);

// Every case (in list order) whose search text contains the trimmed, lower-cased
// query; all of them for a blank query.
QList<store::Case> searchCases(const store::Store& store, const QString& query);

// docType → number of cases with it.
QMap<QString, int> countByDocType(const store::Store& store);

}  // namespace casevane::practice
