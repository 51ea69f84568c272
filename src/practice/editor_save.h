#pragma once

// What the case editor's Save does with the case being edited.

#include "store/records.h"
#include "store/store.h"

#include <QFuture>

namespace casevane::practice {

// Drops the rows the user added and left empty: hearings with neither a date nor
// a purpose, reminders with neither a date nor a note, tasks without a title,
// diary entries with neither a date nor business (all after trimming).
void dropBlankRows(store::Case& c);

// Gives the receipt the next receipt number when it has none (or only blanks);
// true when it did. Saving a case and printing a receipt, from the case or the
// billing page, all number through this.
bool numberReceipt(store::Store& store, store::Receipt& receipt);

// Before a receipt of `c` goes out on paper: numbers it when it has no number,
// on `c` and, when the stored case holds that receipt, on the stored case at
// once (Store::changeCase), so the number is kept whatever happens to `c`; the
// counter is saved either way, so a number is never handed out twice. True
// when it numbered. `c` may be an editor's working copy or a fresh copy.
bool numberReceiptToPrint(store::Store& store, store::Case& c, QString receiptId);

// Gives every receipt without a number the next receipt number, in list order.
void numberNewReceipts(store::Store& store, store::Case& c);

// The whole Save: link to the directories, drop the blank rows, number the new
// receipts, upsertCase and save at once. Returns the save's future.
QFuture<void> saveCaseFromEditor(store::Store& store, store::Case c);

}  // namespace casevane::practice
