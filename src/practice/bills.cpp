/*
 * Turns a case's fee and expenses into bills, and payments into receipts, and derives every status
 * from those records. Links run by id: a receipt names its bill, a bill line names its expense,
 * and an expense names the bill that carries it. Paid and billed states are not stored but worked
 * out from these links on each call. The operations that change a case finish all edits to it
 * first, then call upsertCase, then save.
 */
#include "practice/bills.h"

#include "format/dates.h"
#include "format/money.h"
#include "host/clock.h"
#include "practice/cases.h"
#include "practice/history.h"
#include "practice/numbering.h"

#include <algorithm>

namespace casevane::practice {

using format::roundToPaise;
using format::sumOfMoney;
using format::toPaise;

// The receipt and its history line are both in the case before upsertCase, so they are stored
// together. The amount is rounded to paise once, and the same rounded figure goes into the receipt
// and the history text.
store::Receipt recordPayment(store::Store& store, store::Case& c, double amount, const QString& date,
                             const QString& mode, const QString& note, const std::optional<QString>& billId) {
    store::Receipt r;
    r.id = store::newId();
    r.no = nextNumber(store, CounterKind::Receipt);
    r.date = date;
    r.amount = roundToPaise(amount);
    r.mode = mode;
    r.note = note;
    // An empty bill id is stored as no id at all, so the receipt counts as not allocated and
    // cannot hold up the deletion of a bill.
    if (billId && !billId->isEmpty()) r.billId = billId;
    c.receipts.append(r);
    addHistory(c, paymentHistoryText(*r.no, r.amount));
    upsertCase(store, c);
    store.save();
    return r;
}

QList<store::Expense> unbilledExpenses(const store::Case& c) {
    QList<store::Expense> out;
    for (const auto& e : c.expenses) {
        if (!e.billId) out.append(e);
    }
    return out;
}

double unbilledTotal(const store::Case& c) {
    return sumOfMoney(unbilledExpenses(c), [](const store::Expense& e) { return e.amount; });
}

double paidOnBill(const store::Case& c, const QString& billId) {
    return sumOfMoney(c.receipts, [&](const store::Receipt& r) { return r.billId && *r.billId == billId ? r.amount : 0.0; });
}

QString billStatus(const store::Case& c, const store::Bill& bill) {
    // Compared to the paisa: 850.40 paid on a bill of 750.20 + 100.20 pays it.
    const qint64 paid = toPaise(paidOnBill(c, bill.id));
    // This test comes before the comparison with the bill's amount, so a bill of 0 with no
    // receipts is "unpaid" and not "paid". On a bill of 500, receipts of 200 give "part", and a
    // further 300 gives "paid".
    if (paid <= 0) return QStringLiteral("unpaid");
    if (paid >= toPaise(bill.amount)) return QStringLiteral("paid");
    return QStringLiteral("part");
}

const store::Bill* findBill(const store::Case& c, const QString& billId) {
    for (const auto& b : c.bills) {
        if (b.id == billId) return &b;
    }
    return nullptr;
}

QString expenseStatus(const store::Case& c, const store::Expense& expense) {
    // An expense may still hold the id of a bill that the case no longer has; findBill then gives
    // nullptr and the expense counts as unbilled.
    const store::Bill* bill = expense.billId ? findBill(c, *expense.billId) : nullptr;
    if (!bill) return QStringLiteral("unbilled");
    return billStatus(c, *bill) == QLatin1String("paid") ? QStringLiteral("reimbursed") : QStringLiteral("billed");
}

QList<store::BillItem> defaultBillLines(const store::Case& c) {
    QList<store::BillItem> lines;
    const double fee = roundToPaise(c.feeAgreed.value_or(0));
    // A missing fee reads as 0 and adds no line. With a fee of 5000 and one unbilled expense of
    // 120, the first bill starts with two lines; once the case has any bill, only the expense is
    // proposed.
    if (fee > 0 && c.bills.isEmpty()) lines.append({QStringLiteral("Professional fees"), fee, std::nullopt});
    for (const auto& e : unbilledExpenses(c)) {
        QString desc = e.head;
        if (!e.note.isEmpty()) desc += QStringLiteral(" \u2014 ") + e.note;
        // The expense's id travels with the line so that carryExpenses can later tie the expense
        // to the bill; fee lines carry none.
        lines.append({desc, roundToPaise(e.amount), e.id});
    }
    if (lines.isEmpty()) lines.append({QStringLiteral("Professional fees"), 0, std::nullopt});
    return lines;
}

QList<store::BillItem> cleanBillLines(const QList<store::BillItem>& lines) {
    QList<store::BillItem> kept;
    for (const auto& line : lines) {
        const QString desc = line.desc.trimmed();
        const double amount = roundToPaise(line.amount);
        // A line with particulars stays whatever its amount, even 0. One without particulars needs
        // an amount above 0 after rounding, so an untouched blank row disappears.
        if (desc.isEmpty() && !(amount > 0)) continue;
        store::BillItem item{desc, amount, std::nullopt};
        if (line.expenseId && !line.expenseId->isEmpty()) item.expenseId = line.expenseId;
        kept.append(item);
    }
    return kept;
}

double linesTotal(const QList<store::BillItem>& lines) {
    return sumOfMoney(lines, [](const store::BillItem& l) { return l.amount; });
}

// Works in both directions, which lets createBill and updateBill share it. If a bill carried
// expenses A and B and its lines now name B and C, then A is released, B stays and C is taken on.
// Expenses on other bills that these lines do not name are left alone.
void carryExpenses(store::Case& c, const store::Bill& bill) {
    QStringList carried;
    for (const auto& item : bill.items) {
        if (item.expenseId) carried.append(*item.expenseId);
    }
    for (auto& e : c.expenses) {
        if (carried.contains(e.id)) {
            e.billId = bill.id;
        } else if (e.billId && *e.billId == bill.id) {
            e.billId.reset();
        }
    }
}

// Order matters here: the total is summed from the cleaned lines, so dropped rows do not count,
// and the bill needs its id before carryExpenses writes that id into the expenses.
store::Bill createBill(store::Store& store, store::Case& c, const QList<store::BillItem>& lines,
                       const QString& note) {
    store::Bill bill;
    bill.id = store::newId();
    bill.no = nextNumber(store, CounterKind::Bill);
    bill.date = format::isoDate(Clock::today());
    bill.items = cleanBillLines(lines);
    bill.amount = linesTotal(bill.items);
    bill.note = note;
    c.bills.prepend(bill);
    carryExpenses(c, bill);
    addHistory(c, billHistoryText(bill.no, bill.amount));
    upsertCase(store, c);
    store.save();
    return bill;
}

// The total is worked out again from the cleaned lines, and expenses whose lines were taken out
// become unbilled again. Unlike createBill, this draws no number and adds no history line.
bool updateBill(store::Store& store, store::Case& c, const QString& billId,
                const QList<store::BillItem>& lines, const QString& note) {
    auto it = std::find_if(c.bills.begin(), c.bills.end(), [&](const store::Bill& b) { return b.id == billId; });
    if (it == c.bills.end()) return false;
    it->items = cleanBillLines(lines);
    it->amount = linesTotal(it->items);
    it->note = note;
    const store::Bill bill = *it;
    carryExpenses(c, bill);
    upsertCase(store, c);
    store.save();
    return true;
}

// Also true for an id that no bill has, as long as no receipt names it, so deleteBill checks
// separately that the bill exists.
bool canDeleteBill(const store::Case& c, const QString& billId) {
    return std::none_of(c.receipts.begin(), c.receipts.end(),
                        [&](const store::Receipt& r) { return r.billId && *r.billId == billId; });
}

bool deleteBill(store::Store& store, store::Case& c, const QString& billId) {
    if (!canDeleteBill(c, billId)) return false;
    // removeIf returns how many bills it removed; 0 means there was no such bill, and the function
    // leaves before touching expenses or saving.
    if (c.bills.removeIf([&](const store::Bill& b) { return b.id == billId; }) == 0) return false;
    for (auto& e : c.expenses) {
        if (e.billId && *e.billId == billId) e.billId.reset();
    }
    upsertCase(store, c);
    store.save();
    return true;
}

}  // namespace casevane::practice
