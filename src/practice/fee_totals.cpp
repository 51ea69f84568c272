#include "practice/fee_totals.h"

#include "format/money.h"

#include <algorithm>

namespace casevane::practice {

using format::fromPaise;
using format::roundToPaise;
using format::sumOfMoney;
using format::toPaise;

double received(const store::Case& c) {
    return sumOfMoney(c.receipts, [](const store::Receipt& r) { return r.amount; });
}

double expensesTotal(const store::Case& c) {
    return sumOfMoney(c.expenses, [](const store::Expense& e) { return e.amount; });
}

double billed(const store::Case& c) {
    if (c.bills.isEmpty()) return roundToPaise(roundToPaise(c.feeAgreed.value_or(0)) + expensesTotal(c));
    return sumOfMoney(c.bills, [](const store::Bill& b) { return b.amount; });
}

double balance(const store::Case& c) { return roundToPaise(billed(c) - received(c)); }

double balancePayable(const store::Case& c, const store::Bill& bill) {
    return roundToPaise(roundToPaise(bill.amount) - received(c));
}

QList<CaseBill> allBills(const store::Store& store) {
    QList<CaseBill> out;
    for (const auto& c : store.recordSet().cases) {
        for (const auto& b : c.bills) out.append({&c, b});
    }
    auto key = [](const store::Bill& b) -> QString { return b.date + b.no; };
    std::stable_sort(out.begin(), out.end(),
                     [&](const CaseBill& a, const CaseBill& b) { return key(a.bill) > key(b.bill); });
    return out;
}

QList<CaseReceipt> allReceipts(const store::Store& store) {
    QList<CaseReceipt> out;
    for (const auto& c : store.recordSet().cases) {
        for (const auto& r : c.receipts) out.append({&c, r});
    }
    // An explicit QString: a string builder would keep a reference to the temporary.
    auto key = [](const store::Receipt& r) -> QString { return r.date + r.no.value_or(QString()); };
    std::stable_sort(out.begin(), out.end(),
                     [&](const CaseReceipt& a, const CaseReceipt& b) { return key(a.receipt) > key(b.receipt); });
    return out;
}

QList<CaseOutstanding> outstandingByCase(const store::Store& store) {
    QList<CaseOutstanding> out;
    for (const auto& c : store.recordSet().cases) {
        const double b = billed(c);
        const double r = received(c);
        if (b > 0 || r > 0) out.append({&c, b, r, roundToPaise(b - r)});
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const CaseOutstanding& a, const CaseOutstanding& b) { return a.balance > b.balance; });
    return out;
}

FeeSummary feeSummary(const store::Store& store) {
    // Added in paise: thousands of cases of 850.40 still total to the paisa.
    qint64 billedPaise = 0, receivedPaise = 0, outstandingPaise = 0, expensesPaise = 0;
    for (const auto& c : store.recordSet().cases) {
        const qint64 b = toPaise(billed(c));
        const qint64 r = toPaise(received(c));
        billedPaise += b;
        receivedPaise += r;
        if (b > r) outstandingPaise += b - r;
        expensesPaise += toPaise(expensesTotal(c));
    }
    return {fromPaise(billedPaise), fromPaise(receivedPaise), fromPaise(outstandingPaise), fromPaise(expensesPaise)};
}

}  // namespace casevane::practice
