/*
 * Turns an edited case into a stored one and hands out receipt numbers on the way. Save and
 * printing share numberReceipt, which leaves an existing number alone, so a receipt numbered for
 * printing keeps that number at the next Save. Printing also writes the number to the stored case,
 * because the case passed in may be a working copy that is never saved.
 */
#include "practice/editor_save.h"

#include "practice/case_linking.h"
#include "practice/cases.h"
#include "practice/numbering.h"

#include <algorithm>

namespace casevane::practice {

namespace {
bool blank(const QString& text) { return text.trimmed().isEmpty(); }
// An unset optional counts as blank, just like a text of spaces.
bool blank(const std::optional<QString>& text) { return !text || blank(*text); }
}  // namespace

void dropBlankRows(store::Case& c) {
    // Both fields must be blank: a hearing with a date but no purpose stays.
    c.hearings.removeIf([](const store::Hearing& h) { return blank(h.date) && blank(h.purpose); });
    c.reminders.removeIf([](const store::Reminder& r) { return blank(r.date) && blank(r.note); });
    c.tasks.removeIf([](const store::Task& t) { return blank(t.title); });
    c.diary.removeIf([](const store::DiaryEntry& d) { return blank(d.date) && blank(d.business); });
}

bool numberReceipt(store::Store& store, store::Receipt& receipt) {
    // Returning before nextNumber means a second call on the same receipt uses up no number.
    if (!blank(receipt.no)) return false;
    receipt.no = nextNumber(store, CounterKind::Receipt);
    return true;
}

bool numberReceiptToPrint(store::Store& store, store::Case& c, const QString receiptId) {
    // By value: numbering tells every view, and a page redrawing drops the
    // row the caller's id may have come from.
    const auto same = [receiptId](const store::Receipt& r) { return r.id == receiptId; };
    const auto it = std::find_if(c.receipts.begin(), c.receipts.end(), same);
    if (it == c.receipts.end() || !numberReceipt(store, *it)) return false;
    const std::optional<QString> number = it->no;
    const store::Case* stored = findCase(store, c.id);
    if (stored && std::any_of(stored->receipts.cbegin(), stored->receipts.cend(), same))
        store.changeCase(c.id, [same, number](store::Case& into) {
            const auto at = std::find_if(into.receipts.begin(), into.receipts.end(), same);
            if (at != into.receipts.end() && blank(at->no)) at->no = number;
        });
    static_cast<void>(store.save());
    return true;
}

void numberNewReceipts(store::Store& store, store::Case& c) {
    for (auto& r : c.receipts) numberReceipt(store, r);
}

QFuture<void> saveCaseFromEditor(store::Store& store, store::Case c) {
    linkCaseToDirectories(store, c);
    dropBlankRows(c);
    // Numbering has to come before upsertCase, which is handed the case itself: numbers given
    // later would miss the stored copy.
    numberNewReceipts(store, c);
    upsertCase(store, std::move(c));
    return store.save();
}

}  // namespace casevane::practice
