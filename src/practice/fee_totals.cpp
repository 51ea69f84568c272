#include "practice/fee_totals.h"

#include "format/money.h"

#include <algorithm>
#include <numeric>
#include <utility>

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
// the latest receipts are picked from every receipt of the practice.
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

bool newerReceipt(const store::Receipt& a, const store::Receipt& b) {
    const QString none;
    return joinedAfter(a.date, a.no ? QStringView(*a.no) : QStringView(none), b.date,
                       b.no ? QStringView(*b.no) : QStringView(none));
}

// Every entry of one list of every case, as an Entry {case, entry}, sorted as
// joinedAfter sorts (date text then number, descending; equal ones in the
// order of the cases). `key(entry)` gives the two texts. They are copied side
// by side first: compared where they lie, spread over the whole record set, a
// sort of a hundred thousand entries waits on memory for most of its time.
template <typename Entry, typename List, typename Key>
QList<Entry> newestFirst(const store::Store& store, List store::Case::*list, Key key) {
    qsizetype count = 0;
    for (const store::Case& c : store.recordSet().cases) count += (c.*list).size();
    QList<Entry> entries;
    QList<std::pair<qsizetype, qsizetype>> spans;  // where each entry's joined text lies in `keys`
    QString keys;
    entries.reserve(count);
    spans.reserve(count);
    keys.reserve(count * 24);  // a date and a number of about fourteen letters
    for (const store::Case& c : store.recordSet().cases) {
        for (const auto& item : c.*list) {
            const auto [date, no] = key(item);
            spans.append({keys.size(), date.size() + no.size()});
            keys.append(date).append(no);
            entries.append({&c, &item});
        }
    }
    QList<qsizetype> order(count);
    std::iota(order.begin(), order.end(), qsizetype(0));
    const auto text = [&](qsizetype i) { return QStringView(keys).mid(spans[i].first, spans[i].second); };
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return text(a).compare(text(b)) > 0; });
    QList<Entry> sorted;
    sorted.reserve(count);
    for (qsizetype i : std::as_const(order)) sorted.append(entries[i]);
    return sorted;
}

}  // namespace

QList<CaseBill> allBills(const store::Store& store) {
    return newestFirst<CaseBill>(store, &store::Case::bills,
                                 [](const store::Bill& b) { return std::pair<QStringView, QStringView>(b.date, b.no); });
}

QList<CaseReceipt> allReceipts(const store::Store& store) {
    return newestFirst<CaseReceipt>(store, &store::Case::receipts, [](const store::Receipt& r) {
        return std::pair<QStringView, QStringView>(r.date, r.no ? QStringView(*r.no) : QStringView());
    });
}

QList<CaseReceipt> latestReceipts(const store::Store& store, qsizetype count) {
    // The newest so far, in order; a receipt goes in after every kept one it is
    // not newer than, so equal ones keep the order of the cases, as in the sort.
    QList<CaseReceipt> kept;
    if (count <= 0) return kept;
    for (const auto& c : store.recordSet().cases) {
        for (const auto& r : c.receipts) {
            if (kept.size() == count && !newerReceipt(r, *kept.constLast().receipt)) continue;
            qsizetype at = kept.size();
            while (at > 0 && newerReceipt(r, *kept.at(at - 1).receipt)) --at;
            kept.insert(at, {&c, &r});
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
