/*
 * Checks the life of a bill: the lines it is offered with, cleaning them, creating, changing and
 * deleting it, and the status that payments give it and its expenses. The practice calls change
 * the test's own Case and also save it to the store, so several tests look at both. An expense
 * belongs to a bill through its billId, and a receipt pays a bill in the same way. Bill and
 * receipt numbers come from counters in the record set and carry the year of the pinned day.
 */
#include "practice/bills.h"
#include "practice/cases.h"

#include "practice_fixture.h"

#include <QtTest>

#include <limits>

using namespace casevane;
using namespace casevane::practice;
using test::PracticeFixture;

namespace {
store::Expense expense(const char* head, double amount, const char* note = "") {
    // The last field, the bill id, is left empty, so the expense starts out unbilled.
    return {store::newId(), QStringLiteral("2025-05-01"), amount, QString::fromUtf8(head), QString::fromUtf8(note), {}};
}
QStringList describe(const QList<store::BillItem>& lines) {
    QStringList out;
    // Writes a line as "Typing=120.5+e", where "+e" means it is tied to an expense.
    // QString::number keeps six significant digits, so amounts in these tests need to stay within
    // that.
    for (const auto& l : lines) out.append(l.desc + "=" + QString::number(l.amount) + (l.expenseId ? "+e" : ""));
    return out;
}
}  // namespace

class TestBills : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test and each row. The expected bill dates and the 2025 in the numbers
    // depend on it.
    void init() { test::pinDay(QDate(2025, 5, 20)); }
    void cleanup() { Clock::reset(); }
    void defaultLines_data();
    void defaultLines();
    void cleansLines();
    void createCarriesExpensesAndWritesHistory();
    void updateUnbillsRemovedExpenses();
    void statuses_data();
    void statuses();
    void deleteIsRefusedWhilePaidAndKeepsTheCounter();
    void recordsAPayment();
};

void TestBills::defaultLines_data() {
    QTest::addColumn<double>("fee");  // < 0: no agreed fee
    QTest::addColumn<bool>("hasBill");
    QTest::addColumn<bool>("hasExpenses");
    QTest::addColumn<QStringList>("lines");
    // The note follows the head after a dash, and without a note the head stands alone.
    const QStringList expenseLines{"Court fee \u2014 stamp paper=500+e", "Typing=120.5+e"};
    QTest::newRow("fee and two expenses") << 10000.0 << false << true
                                          << (QStringList{"Professional fees=10000"} + expenseLines);
    // The agreed fee is offered on the first bill only; any existing bill takes it out of the next
    // one.
    QTest::newRow("already billed: expenses only") << 10000.0 << true << true << expenseLines;
    // There is always at least one line, so a fee line of 0 is offered when nothing else is left
    // to bill.
    QTest::newRow("neither fee nor expenses") << -1.0 << false << false << QStringList{"Professional fees=0"};
    QTest::newRow("fee 0 counts as none") << 0.0 << false << false << QStringList{"Professional fees=0"};
    QTest::newRow("billed, no expenses") << 10000.0 << true << false << QStringList{"Professional fees=0"};
}

void TestBills::defaultLines() {
    QFETCH(double, fee);
    QFETCH(bool, hasBill);
    QFETCH(bool, hasExpenses);
    QFETCH(QStringList, lines);
    store::Case c = newCase();
    // A negative fee in the table leaves the field unset, which keeps "no fee" apart from a fee of
    // 0.
    if (fee >= 0) c.feeAgreed = fee;
    if (hasBill) c.bills.append({store::newId(), QStringLiteral("BILL/1"), QStringLiteral("2025-01-01"), {}, 100, {}});
    if (hasExpenses) {
        c.expenses = {expense("Court fee", 500, "stamp paper"), expense("Typing", 120.5)};
        // Already tied to a bill, so its 99 must not turn up among the expected lines.
        auto carried = expense("Already carried", 99);
        carried.billId = QStringLiteral("some-bill");
        c.expenses.append(carried);
    }
    QCOMPARE(describe(defaultBillLines(c)), lines);
}

void TestBills::cleansLines() {
    // A line stays if it has particulars or an amount above 0. That is why -100 with a text is
    // kept and -5 without one is dropped.
    const QList<store::BillItem> lines = {
        {QStringLiteral("  Fees  "), 1000, {}},
        {QStringLiteral("   "), 0, {}},                                         // dropped
        {QString(), 250, QStringLiteral("e1")},                                // kept: amount
        {QStringLiteral("Advance adjusted"), -100, {}},                        // kept: particulars
        {QStringLiteral("x"), std::numeric_limits<double>::quiet_NaN(), {}},   // amount counts as 0
        {QString(), -5, {}},                                                   // dropped
    };
    const auto kept = cleanBillLines(lines);
    QCOMPARE(describe(kept), (QStringList{"Fees=1000", "=250+e", "Advance adjusted=-100", "x=0"}));
    // 1000 + 250 - 100 + 0 = 1150; a NaN left in place would have made the whole total NaN.
    QCOMPARE(linesTotal(kept), 1150.0);
}

void TestBills::createCarriesExpensesAndWritesHistory() {
    PracticeFixture f;
    // The counter holds the next number to give, so 12 becomes 0012.
    f.records().counters.bill = 12;
    store::Case c = newCase();
    c.feeAgreed = 10000;
    c.expenses = {expense("Court fee", 500), expense("Typing", 120.5)};
    upsertCase(f.store, c);
    const store::Bill first = createBill(f.store, c, defaultBillLines(c), QStringLiteral("Thank you"));
    QCOMPARE(first.no, QStringLiteral("BILL/2025/0012"));
    QCOMPARE(first.date, QStringLiteral("2025-05-20"));
    // The fee and both expenses: 10000 + 500 + 120.5.
    QCOMPARE(first.amount, 10620.5);
    QCOMPARE(first.note, QStringLiteral("Thank you"));
    QCOMPARE(c.expenses[0].billId.value_or(QString()), first.id);
    QCOMPARE(c.expenses[1].billId.value_or(QString()), first.id);
    QVERIFY(unbilledExpenses(c).isEmpty());
    QCOMPARE(c.history.at(0).text, QStringLiteral("Bill BILL/2025/0012 generated: \u20B910620.5"));
    const auto* stored = findCase(f.store, c.id);
    QCOMPARE(stored->bills.size(), 1);
    QCOMPARE(stored->expenses[0].billId.value_or(QString()), first.id);

    // A second bill goes first in the list.
    c.expenses.append(expense("Travel", 300));
    const store::Bill second = createBill(f.store, c, defaultBillLines(c));
    QCOMPARE(c.bills.at(0).id, second.id);
    // Only the new expense is left to bill: the fee went on the first bill and the other two
    // expenses are carried there.
    QCOMPARE(second.amount, 300.0);
    QCOMPARE(unbilledTotal(c), 0.0);
}

void TestBills::updateUnbillsRemovedExpenses() {
    PracticeFixture f;
    store::Case c = newCase();
    c.expenses = {expense("Court fee", 500), expense("Typing", 120)};
    upsertCase(f.store, c);
    const store::Bill bill = createBill(f.store, c, defaultBillLines(c));
    const QString oldNo = bill.no;
    // The user drops the typing line and adds a fee line.
    QList<store::BillItem> lines = {bill.items[0], {QStringLiteral("Appearance"), 2000, {}}};
    QVERIFY(updateBill(f.store, c, bill.id, lines, QStringLiteral("revised")));
    // 500 + 2000, worked out again from the new lines.
    QCOMPARE(c.bills[0].amount, 2500.0);
    QCOMPARE(c.bills[0].no, oldNo);
    QCOMPARE(c.bills[0].note, QStringLiteral("revised"));
    QCOMPARE(expenseStatus(c, c.expenses[1]), QStringLiteral("unbilled"));
    QCOMPARE(unbilledExpenses(c).size(), 1);
    QCOMPARE(expenseStatus(c, c.expenses[0]), QStringLiteral("billed"));
    QCOMPARE(c.history.size(), 1);  // no history for a change
    // An unknown bill id is refused with false.
    QVERIFY(!updateBill(f.store, c, QStringLiteral("nope"), lines, QString()));
}

void TestBills::statuses_data() {
    QTest::addColumn<QList<double>>("payments");  // allocated to the 5,000 bill
    QTest::addColumn<QString>("bill");
    QTest::addColumn<QString>("expense");
    QTest::newRow("nothing paid") << QList<double>{} << "unpaid" << "billed";
    QTest::newRow("part paid") << QList<double>{2000} << "part" << "billed";
    // 2000 + 3000 reaches the 5000 exactly, which is enough for paid, and the bill's expenses then
    // count as reimbursed.
    QTest::newRow("paid in two") << QList<double>{2000, 3000} << "paid" << "reimbursed";
    QTest::newRow("overpaid") << QList<double>{6000} << "paid" << "reimbursed";
    // A total below 0 is no part payment, so the bill reads as unpaid.
    QTest::newRow("a refund entry") << QList<double>{-100} << "unpaid" << "billed";
}

void TestBills::statuses() {
    QFETCH(QList<double>, payments);
    QFETCH(QString, bill);
    QFETCH(QString, expense);
    store::Case c = newCase();
    store::Bill b{store::newId(), QStringLiteral("BILL/1"), QStringLiteral("2025-05-01"), {}, 5000, {}};
    c.bills = {b};
    // The leading :: is needed because the fetched QString of the same name hides the helper
    // function here.
    auto e = ::expense("Court fee", 500);
    e.billId = b.id;
    auto orphan = ::expense("Orphan", 10);
    // Names a bill the case does not have, so the expense counts as unbilled and can be charged
    // again.
    orphan.billId = QStringLiteral("deleted-bill");
    c.expenses = {e, orphan};
    // More than the bill's amount, so counting it by mistake would turn each row into paid.
    c.receipts.append({store::newId(), QStringLiteral("R0"), {}, 9999, {}, {}, {}});  // not allocated
    for (double p : payments) c.receipts.append({store::newId(), {}, {}, p, {}, {}, b.id});
    QCOMPARE(billStatus(c, b), bill);
    QCOMPARE(expenseStatus(c, c.expenses[0]), expense);
    QCOMPARE(expenseStatus(c, c.expenses[1]), QStringLiteral("unbilled"));
    // Any receipt allocated to the bill blocks deletion, whatever its amount: the refund row is
    // unpaid and still cannot be deleted.
    QCOMPARE(canDeleteBill(c, b.id), payments.isEmpty());
}

void TestBills::deleteIsRefusedWhilePaidAndKeepsTheCounter() {
    PracticeFixture f;
    store::Case c = newCase();
    c.expenses = {expense("Court fee", 500)};
    upsertCase(f.store, c);
    const store::Bill bill = createBill(f.store, c, defaultBillLines(c));
    recordPayment(f.store, c, 100, QStringLiteral("2025-05-20"), QStringLiteral("Cash"), QString(), bill.id);
    // A full copy, to show that a refused deletion changes nothing in the case.
    const store::Case before = c;
    QVERIFY(!deleteBill(f.store, c, bill.id));
    QVERIFY(c == before);

    // Move the payment off the bill; now it can go.
    c.receipts[0].billId.reset();
    QVERIFY(deleteBill(f.store, c, bill.id));
    QVERIFY(c.bills.isEmpty());
    // Deleting the bill releases its expense, which can then go on the next bill.
    QVERIFY(!c.expenses[0].billId);
    QVERIFY(findCase(f.store, c.id)->bills.isEmpty());
    QVERIFY(!deleteBill(f.store, c, bill.id));
    // The number is not given again.
    QCOMPARE(createBill(f.store, c, defaultBillLines(c)).no, QStringLiteral("BILL/2025/0002"));
}

void TestBills::recordsAPayment() {
    PracticeFixture f;
    f.records().counters.receipt = 7;
    store::Case c = newCase();
    // An earlier receipt numbered 0001 makes no difference: the next number comes from the
    // counter, not from the list.
    c.receipts.append({store::newId(), QStringLiteral("RCPT/2025/0001"), QStringLiteral("2025-01-01"), 10, {}, {}, {}});
    const auto r = recordPayment(f.store, c, 5000, QStringLiteral("2025-05-19"), QStringLiteral("UPI"),
                                 QStringLiteral("first instalment"));
    QCOMPARE(r.no.value_or(QString()), QStringLiteral("RCPT/2025/0007"));
    QCOMPARE(r.amount, 5000.0);
    // No bill id was passed, so the payment stays unallocated.
    QVERIFY(!r.billId);
    QCOMPARE(c.receipts.size(), 2);
    QCOMPARE(c.receipts.last().id, r.id);  // appended at the end
    QCOMPARE(c.history.at(0).text, QStringLiteral("Payment RCPT/2025/0007 received: \u20B95000"));
    // The case was never saved before, so recording the payment is what put it in the store.
    QCOMPARE(f.records().cases.size(), 1);  // stored
    QCOMPARE(f.records().cases[0].receipts.size(), 2);
    const auto nan = recordPayment(f.store, c, std::numeric_limits<double>::quiet_NaN(), QString(), QString(), QString());
    QCOMPARE(nan.amount, 0.0);
    // Both payments took a number, 7 and then 8, so even the one whose amount became 0 moved the
    // counter on.
    QCOMPARE(f.records().counters.receipt, qint64(9));
}

QTEST_GUILESS_MAIN(TestBills)
#include "tst_bills.moc"
