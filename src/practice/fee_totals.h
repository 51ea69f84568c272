#pragma once

// Money figures of cases: what was received, spent and billed, the balance, and
// the cross-case lists and totals of the billing page and the dashboard.
// Amounts that are not finite numbers count as 0 in every sum.

#include "store/records.h"
#include "store/store.h"

#include <QList>

namespace casevane::practice {

double received(const store::Case& c);
double expensesTotal(const store::Case& c);
// The sum of the bills when the case has any; otherwise the agreed fee plus
// the expenses.
double billed(const store::Case& c);
// billed − received; negative means an advance held.
double balance(const store::Case& c);
// What a bill leaves payable: its amount less everything the case received,
// whichever bill the receipts went to (the bill PDF, the printed bill and the
// bill message all read it so).
double balancePayable(const store::Case& c, const store::Bill& bill);

// An entry of a case, read in place: both pointers are valid until the record
// set next changes.
struct CaseBill {
    const store::Case* caseRecord = nullptr;
    const store::Bill* bill = nullptr;
};

struct CaseReceipt {
    const store::Case* caseRecord = nullptr;
    const store::Receipt* receipt = nullptr;
};

// Every bill of every case, newest first (date text then number, descending).
QList<CaseBill> allBills(const store::Store& store);
// Every receipt of every case, newest first (date text then number, descending).
QList<CaseReceipt> allReceipts(const store::Store& store);
// The first `count` of allReceipts, found without sorting them all.
QList<CaseReceipt> latestReceipts(const store::Store& store, qsizetype count);

struct CaseOutstanding {
    const store::Case* caseRecord = nullptr;
    double billed = 0;
    double received = 0;
    double balance = 0;
};

// The cases with something billed or received, largest balance first.
QList<CaseOutstanding> outstandingByCase(const store::Store& store);

struct FeeSummary {
    double billed = 0;
    double received = 0;
    double outstanding = 0;  // the positive balances only: advances do not offset dues
    double expenses = 0;
};

FeeSummary feeSummary(const store::Store& store);

}  // namespace casevane::practice
