/*
 * Checks how billed, received and outstanding money is worked out, first for one case and then
 * across a store. The small builders make bills, receipts and expenses with just the fields a test
 * cares about; cases are then used directly or saved with upsertCase into a PracticeFixture store.
 * The single-case rows settle what counts as billed, and the store-wide tests build on that for
 * sums, ordering and lists. Rows are compared as joined strings or amounts, so a wrong order fails
 * just as a wrong figure does.
 */
#include "practice/cases.h"
#include "practice/fee_totals.h"

#include "practice_fixture.h"

#include <QtTest>

#include <limits>

using namespace casevane;
using namespace casevane::practice;
using test::PracticeFixture;

namespace {
// Fields are filled by position, so a change in the member order of store::Bill must be followed
// here. The default date and number suit tests that look at amounts alone.
store::Bill bill(double amount, const char* date = "2025-01-01", const char* no = "B") {
    return {store::newId(), QString::fromUtf8(no), QString::fromUtf8(date), {}, amount, {}};
}
// A receipt without a number holds nullopt, not an empty string; the list test below prints it as
// "-".
store::Receipt receipt(double amount, const char* date = "2025-01-01", std::optional<QString> no = std::nullopt) {
    return {store::newId(), no, QString::fromUtf8(date), amount, {}, {}, {}};
}
store::Expense expense(double amount) { return {store::newId(), {}, amount, QStringLiteral("x"), {}, {}}; }
}  // namespace

class TestFeeTotals : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void billedAndBalance_data();
    void billedAndBalance();
    void outstandingLeavesAdvancesOut();
    void crossCaseListsNewestFirst();
    void latestReceiptsAreTheFirstOfAllReceipts();
    void emptyStoreHasZeroTotals();
};

void TestFeeTotals::billedAndBalance_data() {
    QTest::addColumn<QList<double>>("bills");
    QTest::addColumn<QList<double>>("receipts");
    QTest::addColumn<double>("fee");  // < 0: none agreed
    QTest::addColumn<QList<double>>("expenses");
    QTest::addColumn<double>("billed");
    QTest::addColumn<double>("balance");
    // Once a case has a bill, the bills alone make up the billed sum: 5000 + 3000 = 8000, with
    // neither the fee of 10000 nor the expense of 500 added. The balance is 8000 - 6000 = 2000.
    QTest::newRow("bills and receipts") << QList<double>{5000, 3000} << QList<double>{6000} << 10000.0
                                        << QList<double>{500} << 8000.0 << 2000.0;
    // With no bill yet, the agreed fee and the expenses stand in for one: 10000 + 500 = 10500.
    QTest::newRow("no bills: fee plus expenses") << QList<double>{} << QList<double>{} << 10000.0
                                                 << QList<double>{500} << 10500.0 << 10500.0;
    // Money received with nothing billed gives a negative balance, 0 - 1000; it is not clamped to
    // zero.
    QTest::newRow("no bills, no fee") << QList<double>{} << QList<double>{1000} << -1.0 << QList<double>{}
                                      << 0.0 << -1000.0;
    QTest::newRow("advance held") << QList<double>{2000} << QList<double>{2500} << -1.0 << QList<double>{}
                                  << 2000.0 << -500.0;
    // One NaN would turn the whole sum into NaN, and an infinite receipt would make the balance
    // infinite. Each counts as 0 instead, leaving 100 billed and 100 due.
    QTest::newRow("not-a-number amounts count 0")
        << QList<double>{std::numeric_limits<double>::quiet_NaN(), 100}
        << QList<double>{std::numeric_limits<double>::infinity()} << -1.0 << QList<double>{} << 100.0 << 100.0;
}

void TestFeeTotals::billedAndBalance() {
    QFETCH(QList<double>, bills);
    QFETCH(QList<double>, receipts);
    QFETCH(double, fee);
    QFETCH(QList<double>, expenses);
    QFETCH(double, billed);
    QFETCH(double, balance);
    store::Case c = newCase();
    for (double b : bills) c.bills.append(bill(b));
    for (double r : receipts) c.receipts.append(receipt(r));
    for (double e : expenses) c.expenses.append(expense(e));
    // A negative fee in the row leaves feeAgreed unset, which keeps "none agreed" apart from an
    // agreed fee of 0.
    if (fee >= 0) c.feeAgreed = fee;
    // The practice:: prefix is needed, since QFETCH has declared local variables called billed and
    // balance that hide the functions.
    QCOMPARE(practice::billed(c), billed);
    QCOMPARE(practice::balance(c), balance);
}

void TestFeeTotals::outstandingLeavesAdvancesOut() {
    PracticeFixture f;
    store::Case owes = newCase();
    owes.caseNo = QStringLiteral("owes");
    owes.bills = {bill(8000)};
    owes.receipts = {receipt(3000)};
    // This expense must show up in the summary's expenses yet leave the balance at 8000 - 3000,
    // because the case already has a bill.
    owes.expenses = {expense(700)};
    store::Case advance = newCase();
    advance.caseNo = QStringLiteral("advance");
    advance.feeAgreed = 1000;
    advance.receipts = {receipt(4000)};
    store::Case idle = newCase();  // nothing billed or received
    store::Case small = newCase();
    small.caseNo = QStringLiteral("small");
    small.feeAgreed = 1500;
    for (const auto* c : {&owes, &advance, &idle, &small}) upsertCase(f.store, *c);

    QStringList order;
    for (const auto& o : outstandingByCase(f.store)) order.append(o.caseRecord->caseNo + "=" + QString::number(o.balance));
    // Largest balance first, with the advance last at 1000 - 4000 = -3000. The idle case was saved
    // too but gets no row.
    QCOMPARE(order, (QStringList{"owes=5000", "small=1500", "advance=-3000"}));

    const FeeSummary s = feeSummary(f.store);
    QCOMPARE(s.billed, 8000.0 + 1000.0 + 1500.0);
    // Received money counts in full, advance included: 3000 + 4000. Outstanding adds just the
    // positive balances, 5000 + 1500; a plain billed minus received would give 3500.
    QCOMPARE(s.received, 7000.0);
    QCOMPARE(s.outstanding, 6500.0);  // the advance of 3,000 does not reduce it
    QCOMPARE(s.expenses, 700.0);
}

void TestFeeTotals::crossCaseListsNewestFirst() {
    PracticeFixture f;
    store::Case a = newCase();
    a.caseNo = QStringLiteral("A");
    a.bills = {bill(1, "2025-03-01", "BILL/0002"), bill(2, "2025-01-15", "BILL/0001")};
    a.receipts = {receipt(1, "2025-02-01", QStringLiteral("RCPT/0001")), receipt(2, "2025-02-01")};
    store::Case b = newCase();
    b.caseNo = QStringLiteral("B");
    b.bills = {bill(3, "2025-03-01", "BILL/0003")};
    b.receipts = {receipt(3, "2025-02-01", QStringLiteral("RCPT/0002")), receipt(4, "2025-04-01", QStringLiteral("RCPT/0003"))};
    upsertCase(f.store, a);
    upsertCase(f.store, b);
    QStringList bills;
    for (const auto& cb : allBills(f.store)) bills.append(cb.caseRecord->caseNo + ":" + cb.bill->no);
    // Two bills share 2025-03-01, so the higher number goes first, even across cases. The bill of
    // January comes last although it has the lowest number as well.
    QCOMPARE(bills, (QStringList{"B:BILL/0003", "A:BILL/0002", "A:BILL/0001"}));
    QStringList receipts;
    for (const auto& cr : allReceipts(f.store)) receipts.append(cr.caseRecord->caseNo + ":" + cr.receipt->no.value_or("-"));
    // On the same date a receipt without a number sorts after the numbered ones, as its key ends
    // where theirs go on.
    QCOMPARE(receipts, (QStringList{"B:RCPT/0003", "B:RCPT/0002", "A:RCPT/0001", "A:-"}));
}

void TestFeeTotals::latestReceiptsAreTheFirstOfAllReceipts() {
    PracticeFixture f;
    store::Case a = newCase();
    a.caseNo = QStringLiteral("A");
    // Equal keys keep the order of the cases; the key is the date text and the
    // number run together, so an odd date sorts by its text.
    a.receipts = {receipt(1, "2025-02-01", QStringLiteral("RCPT/0001")), receipt(2, "2025-02-01"),
                  receipt(3, "", QStringLiteral("RCPT/0009")), receipt(4, "2025-02-01", QStringLiteral("RCPT/0001")),
                  receipt(5, "2025-2-1", QStringLiteral("RCPT/0004"))};
    store::Case b = newCase();
    b.caseNo = QStringLiteral("B");
    b.receipts = {receipt(6, "2025-02-01", QStringLiteral("RCPT/0001")), receipt(7, "2025-04-01"),
                  receipt(8, "2025-02-01", QStringLiteral("RCPT/00010"))};
    upsertCase(f.store, a);
    upsertCase(f.store, b);
    auto amounts = [](const QList<CaseReceipt>& list) {
        QList<double> out;
        for (const auto& cr : list) out.append(cr.receipt->amount);
        return out;
    };
    const QList<CaseReceipt> all = allReceipts(f.store);
    // Keys run in descending text order. Receipt 3 has no date, so its key starts with "R", which
    // is above any digit; 5 beats 7 because "2025-2" is above "2025-0"; 8 beats 6 because "00010"
    // extends "0001". Receipts 6, 1 and 4 have equal keys, and 6 leads because case b, though
    // saved second, stands ahead of a.
    QCOMPARE(amounts(all), (QList<double>{3, 5, 7, 8, 6, 1, 4, 2}));
    // Runs n from 0 to 9 over 8 receipts, so asking for none and for one too many are both
    // covered; mid() stops at the end of the list. The ties at 6, 1 and 4 get cut at different
    // points, which a partial sort that is not stable would get wrong.
    for (qsizetype n = 0; n <= all.size() + 1; ++n) QCOMPARE(amounts(latestReceipts(f.store, n)), amounts(all.mid(0, n)));
    // The second entry is receipt 5, so the case attached to it must be a.
    QCOMPARE(latestReceipts(f.store, 2)[1].caseRecord->caseNo, QStringLiteral("A"));
}

void TestFeeTotals::emptyStoreHasZeroTotals() {
    PracticeFixture f;
    QVERIFY(allBills(f.store).isEmpty());
    QVERIFY(allReceipts(f.store).isEmpty());
    QVERIFY(outstandingByCase(f.store).isEmpty());
    const FeeSummary s = feeSummary(f.store);
    QCOMPARE(s.billed + s.received + s.outstanding + s.expenses, 0.0);
    // A new case has neither bills nor a fee, so both figures must be 0 without any store
    // involved.
    const store::Case c = newCase();
    QCOMPARE(billed(c), 0.0);
    QCOMPARE(balance(c), 0.0);
}

QTEST_GUILESS_MAIN(TestFeeTotals)
#include "tst_fee_totals.moc"
