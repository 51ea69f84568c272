#pragma once

// The firm's advocates. Whenever the list is not empty exactly one advocate is
// the default: it stands for the firm and signs bills, receipts and letters.

#include "store/records.h"
#include "store/store.h"

namespace casevane::practice {

// A new advocate: new id, every text empty, no isDefault.
store::Advocate newAdvocate();

// Stores the advocate: when it is marked default every other advocate loses the
// mark; replaced in place or put first; when then no advocate is default the
// first one becomes it; scheduleSave.
void upsertAdvocate(store::Store& store, const store::Advocate& advocate);

// The number of cases that have the advocate on record (advocateId).
int advocateUsage(const store::Store& store, const QString& advocateId);
QList<store::Case> casesOfAdvocate(const store::Store& store, const QString& advocateId);

// Refused (false) while a case has the advocate on record or when no advocate
// has the id; otherwise removes it, makes the first remaining advocate the
// default when none is left, scheduleSave, true.
bool deleteAdvocate(store::Store& store, const QString& advocateId);

// The first advocate marked default; else the first advocate; else nullptr.
const store::Advocate* defaultAdvocate(const store::Store& store);
const store::Advocate* defaultAdvocate(const QList<store::Advocate>& advocates);
const store::Advocate* findAdvocate(const store::Store& store, const QString& advocateId);

// The case's advocate on record when it still exists; else the default advocate.
const store::Advocate* advocateOf(const store::Store& store, const store::Case& c);

// The firm's name as bills and letters head it: the default advocate's firm,
// else its name, else "Advocate". The signature of client messages prefers the
// advocate's name: its name, else its firm, else "Advocate".
QString firmName(const store::Store& store);
QString signatoryName(const store::Store& store);

}  // namespace casevane::practice
