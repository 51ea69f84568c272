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
