#include "practice/editor_save.h"

#include "practice/case_linking.h"
#include "practice/cases.h"
#include "practice/numbering.h"

namespace casevane::practice {

namespace {
bool blank(const QString& text) { return text.trimmed().isEmpty(); }
bool blank(const std::optional<QString>& text) { return !text || blank(*text); }
}  // namespace

void dropBlankRows(store::Case& c) {
    c.hearings.removeIf([](const store::Hearing& h) { return blank(h.date) && blank(h.purpose); });
    c.reminders.removeIf([](const store::Reminder& r) { return blank(r.date) && blank(r.note); });
    c.tasks.removeIf([](const store::Task& t) { return blank(t.title); });
    c.diary.removeIf([](const store::DiaryEntry& d) { return blank(d.date) && blank(d.business); });
}

bool numberReceipt(store::Store& store, store::Receipt& receipt) {
    if (!blank(receipt.no)) return false;
    receipt.no = nextNumber(store, CounterKind::Receipt);
    return true;
}

void numberNewReceipts(store::Store& store, store::Case& c) {
    for (auto& r : c.receipts) numberReceipt(store, r);
}

QFuture<void> saveCaseFromEditor(store::Store& store, store::Case c) {
    linkCaseToDirectories(store, c);
    dropBlankRows(c);
    numberNewReceipts(store, c);
    upsertCase(store, std::move(c));
    return store.save();
}

}  // namespace casevane::practice
