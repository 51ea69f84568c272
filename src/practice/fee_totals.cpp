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

namespace {

// Whether the text a1 + a2 sorts after b1 + b2, without making either text:
// the cross-case lists compare hundreds of thousands of pairs.
bool joinedAfter(QStringView a1, QStringView a2, QStringView b1, QStringView b2) {
    const qsizetype aSize = a1.size() + a2.size();
    const qsizetype bSize = b1.size() + b2.size();
    for (qsizetype i = 0; i < aSize && i < bSize; ++i) {
        const QChar a = i < a1.size() ? a1[i] : a2[i - a1.size()];
        const QChar b = i < b1.size() ? b1[i] : b2[i - b1.size()];
        if (a != b) return a > b;
    }
    return aSize > bSize;
}

bool newerBill(const CaseBill& a, const CaseBill& b) {
    return joinedAfter(a.bill.date, a.bill.no, b.bill.date, b.bill.no);
}

bool newerReceipt(const store::Receipt& a, const store::Receipt& b) {
    const QString none;
    return joinedAfter(a.date, a.no ? QStringView(*a.no) : QStringView(none), b.date,
                       b.no ? QStringView(*b.no) : QStringView(none));
}

}  // namespace

QList<CaseBill> allBills(const store::Store& store) {
    QList<CaseBill> out;
    for (const auto& c : store.recordSet().cases) {
        for (const auto& b : c.bills) out.append({&c, b});
    }
    std::stable_sort(out.begin(), out.end(), newerBill);
    return out;
}

QList<CaseReceipt> allReceipts(const store::Store& store) {
    QList<CaseReceipt> out;
    for (const auto& c : store.recordSet().cases) {
        for (const auto& r : c.receipts) out.append({&c, r});
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const CaseReceipt& a, const CaseReceipt& b) { return newerReceipt(a.receipt, b.receipt); });
    return out;
}

QList<CaseReceipt> latestReceipts(const store::Store& store, qsizetype count) {
    // The newest so far, in order; a receipt goes in after every kept one it is
    // not newer than, so equal ones keep the order of the cases, as in the sort.
    QList<CaseReceipt> kept;
    if (count <= 0) return kept;
    for (const auto& c : store.recordSet().cases) {
        for (const auto& r : c.receipts) {
            if (kept.size() == count && !newerReceipt(r, kept.constLast().receipt)) continue;
            qsizetype at = kept.size();
            while (at > 0 && newerReceipt(r, kept.at(at - 1).receipt)) --at;
            kept.insert(at, {&c, r});
            if (kept.size() > count) kept.removeLast();
        }
    }
    return kept;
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
