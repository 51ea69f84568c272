#include "practice/fee_totals.h"

#include "format/money.h"

#include <algorithm>

namespace casevane::practice {

using format::moneyValue;

double received(const store::Case& c) {
    double sum = 0;
    for (const auto& r : c.receipts) sum += moneyValue(r.amount);
    return sum;
}

double expensesTotal(const store::Case& c) {
    double sum = 0;
    for (const auto& e : c.expenses) sum += moneyValue(e.amount);
    return sum;
}

double billed(const store::Case& c) {
    if (c.bills.isEmpty()) return moneyValue(c.feeAgreed.value_or(0)) + expensesTotal(c);
    double sum = 0;
    for (const auto& b : c.bills) sum += moneyValue(b.amount);
    return sum;
}

double balance(const store::Case& c) { return billed(c) - received(c); }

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
        if (b > 0 || r > 0) out.append({&c, b, r, b - r});
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const CaseOutstanding& a, const CaseOutstanding& b) { return a.balance > b.balance; });
    return out;
}

FeeSummary feeSummary(const store::Store& store) {
    FeeSummary s;
    for (const auto& c : store.recordSet().cases) {
        const double b = billed(c);
        const double r = received(c);
        s.billed += b;
        s.received += r;
        if (b - r > 0) s.outstanding += b - r;
        s.expenses += expensesTotal(c);
    }
    return s;
}

}  // namespace casevane::practice
