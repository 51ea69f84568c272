#pragma once

// Receipts and bills of a case: recording a payment, the lines a new bill
// starts with, raising, changing and deleting bills with the expenses they
// carry, and the computed statuses. Each operation that changes a case changes
// the given case in place and stores it (upsertCase); those that end a user
// action also save at once.

#include "store/records.h"
#include "store/store.h"

#include <QList>

#include <optional>

namespace casevane::practice {

// Record Payment: a receipt with a new id and the next receipt number, appended
// to the case's receipts; a history line; upsertCase and save at once.
store::Receipt recordPayment(store::Store& store, store::Case& c, double amount, const QString& date,
                             const QString& mode, const QString& note,
                             const std::optional<QString>& billId = std::nullopt);

// The expenses not carried on a bill, in list order, and their sum.
QList<store::Expense> unbilledExpenses(const store::Case& c);
double unbilledTotal(const store::Case& c);

// The sum of the receipts allocated to the bill.
double paidOnBill(const store::Case& c, const QString& billId);

// "unpaid" (nothing paid), "paid" (at least the bill's amount) or "part".
QString billStatus(const store::Case& c, const store::Bill& bill);
// "unbilled" (no bill, or its bill is gone), "reimbursed" (its bill is paid) or "billed".
QString expenseStatus(const store::Case& c, const store::Expense& expense);

const store::Bill* findBill(const store::Case& c, const QString& billId);

// The lines a new bill starts with: the agreed fee (only while the case has no
// bill), then one line per unbilled expense; "Professional fees" at 0 when
// there is nothing else.
QList<store::BillItem> defaultBillLines(const store::Case& c);

// Keeps the lines with particulars or an amount above 0; particulars trimmed,
// amounts as numbers.
QList<store::BillItem> cleanBillLines(const QList<store::BillItem>& lines);
double linesTotal(const QList<store::BillItem>& lines);

// The expenses named by the bill's lines are carried on it; others it carried
// before are unbilled again.
void carryExpenses(store::Case& c, const store::Bill& bill);

// Raises a bill dated today with the next bill number, first in the case's
// bills; carries its expenses; writes the history line; upsertCase, save.
store::Bill createBill(store::Store& store, store::Case& c, const QList<store::BillItem>& lines,
                       const QString& note = QString());

// Replaces the lines, total and note (number and date stay); carries the
// expenses; upsertCase, save. False when the case has no such bill.
bool updateBill(store::Store& store, store::Case& c, const QString& billId,
                const QList<store::BillItem>& lines, const QString& note);

// A bill can be deleted while no receipt of the case is allocated to it.
bool canDeleteBill(const store::Case& c, const QString& billId);
// Deletes the bill, unbills its expenses, upsertCase, save. False (nothing
// changes) while a receipt is allocated to it or when there is no such bill.
// The bill counter stays where it is.
bool deleteBill(store::Store& store, store::Case& c, const QString& billId);

}  // namespace casevane::practice
