// Money to the paisa through the fee rules: amounts that a double cannot hold
// exactly (750.20, 100.20, 0.10 …) must still add, balance and compare as the
// advocate adds them on paper, and every stored total, status, history line,
// figure and word must agree.

#include "format/amount_words.h"
#include "format/money.h"
#include "practice/bills.h"
#include "practice/cases.h"
#include "practice/client_messages.h"
#include "practice/fee_totals.h"

#include "practice_fixture.h"

#include <QtTest>

using namespace casevane;
using namespace casevane::practice;
using format::plainNumber;
using test::PracticeFixture;

// Takes awkward amounts through the whole path, from expenses to a bill, payments, statuses,
// messages and the store's totals, and then repeats the sums over many cases. Displayed text is
// compared as text, and stored values are compared through test::exactly.
class TestPaise : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before every data row. The expected bill number contains 2025, so the year must not
    // come from the real clock.
    void init() { test::pinDay(QDate(2025, 5, 20)); }
    void cleanup() { Clock::reset(); }
    void billsBalanceToThePaisa_data();
    void billsBalanceToThePaisa();
    void totalsAcrossCasesStayExact();
};

void TestPaise::billsBalanceToThePaisa_data() {
    QTest::addColumn<QList<double>>("expenses");  // each one a line of the bill
    QTest::addColumn<QList<double>>("payments");  // allocated to the bill
    QTest::addColumn<QString>("total");           // the stored bill total, as history writes it
    QTest::addColumn<QString>("totalShown");
    QTest::addColumn<QString>("totalInWords");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("expenseStatus");
    QTest::addColumn<QString>("balance");  // as the fee reminder shows it
    QTest::addColumn<QString>("lastPaymentHistory");

    // The same amount is written in two ways: plainNumber drops the last zero and history puts it
    // straight after the sign, while formatRupees shows two decimals after a space. The words
    // leave the paise out.
    QTest::newRow("750.20 + 100.20, paid 850.40")
        << QList<double>{750.20, 100.20} << QList<double>{850.40} << "850.4" << "₹ 850.40"
        << "Eight Hundred Fifty Rupees Only" << "paid" << "reimbursed" << "₹ 0.00" << "₹850.4";
    // On paper the lines make 5899.00. As the words drop the paise, a sum left at 5898.999… would
    // read "Ninety Eight". With no payment the last column is empty, which skips the history
    // check.
    QTest::newRow("three lines that a double adds to 5898.999…")
        << QList<double>{3352.24, 2325.07, 221.69} << QList<double>{} << "5899" << "₹ 5,899.00"
        << "Five Thousand Eight Hundred Ninety Nine Rupees Only" << "unpaid" << "billed" << "₹ 5,899.00" << "";
    // In doubles 0.10 + 0.20 is slightly more than 0.30, so without rounding to paise this bill
    // would stay unpaid by a tiny rest.
    QTest::newRow("0.10 + 0.20, paid 0.30")
        << QList<double>{0.10, 0.20} << QList<double>{0.30} << "0.3" << "₹ 0.30" << "Zero Rupees Only" << "paid"
        << "reimbursed" << "₹ 0.00" << "₹0.3";
    // A single paisa, 300.30 - 300.29, is enough to keep the bill at "part" and its expense at
    // "billed".
    QTest::newRow("one paisa short")
        << QList<double>{100.10, 200.20} << QList<double>{300.29} << "300.3" << "₹ 300.30"
        << "Three Hundred Rupees Only" << "part" << "billed" << "₹ 0.01" << "₹300.29";
    // 333.33 + 333.33 + 333.34 = 1000, so the third payment settles the bill. History shows that
    // payment alone, not the running total.
    QTest::newRow("paid in three pieces")
        << QList<double>{1000} << QList<double>{333.33, 333.33, 333.34} << "1000" << "₹ 1,000.00"
        << "One Thousand Rupees Only" << "paid" << "reimbursed" << "₹ 0.00" << "₹333.34";
    // An overpaid bill counts as paid, and the balance keeps its minus sign, placed after the
    // rupee sign.
    QTest::newRow("paid a paisa over")
        << QList<double>{0.70, 0.10} << QList<double>{0.81} << "0.8" << "₹ 0.80" << "Zero Rupees Only" << "paid"
        << "reimbursed" << "₹ -0.01" << "₹0.81";
    // The lines come to 100.003 and the payment is 100.001; both are 100.00 in whole paise, so
    // nothing is left over.
    QTest::newRow("amounts typed past the paisa")
        << QList<double>{99.999, 0.004} << QList<double>{100.001} << "100" << "₹ 100.00"
        << "One Hundred Rupees Only" << "paid" << "reimbursed" << "₹ 0.00" << "₹100";
}

void TestPaise::billsBalanceToThePaisa() {
    QFETCH(QList<double>, expenses);
    QFETCH(QList<double>, payments);
    QFETCH(QString, total);
    QFETCH(QString, totalShown);
    QFETCH(QString, totalInWords);
    QFETCH(QString, status);
    QFETCH(QString, expenseStatus);
    QFETCH(QString, balance);
    QFETCH(QString, lastPaymentHistory);

    PracticeFixture f;
    store::Case c = newCase();
    for (double amount : expenses)
        c.expenses.append({store::newId(), QStringLiteral("2025-05-01"), amount, QStringLiteral("Court fee"), {}, {}});
    upsertCase(f.store, c);
    // The bill is added to c as well as to the store: the checks below read c.history and c.bills,
    // and the summaries read f.store. No fee is set on the case, so the lines are the expenses
    // alone.
    const store::Bill bill = createBill(f.store, c, defaultBillLines(c));
    QCOMPARE(plainNumber(bill.amount), total);
    // What is stored is a whole number of paise, not the sum a double made of them.
    QCOMPARE(test::exactly(bill.amount), test::exactly(format::fromPaise(format::toPaise(bill.amount))));
    // History is newest first, which is why front() is the bill here and the last payment after
    // the loop.
    QCOMPARE(c.history.front().text, QStringLiteral("Bill BILL/2025/0001 generated: ₹") + total);
    QCOMPARE(format::formatRupees(bill.amount), totalShown);
    QCOMPARE(format::amountInWords(bill.amount), totalInWords);

    for (double amount : payments)
        recordPayment(f.store, c, amount, QStringLiteral("2025-05-20"), QStringLiteral("UPI"), QString(), bill.id);
    if (!lastPaymentHistory.isEmpty())
        QVERIFY2(c.history.front().text.endsWith(QStringLiteral(" received: ") + lastPaymentHistory),
                 qPrintable(c.history.front().text));

    QCOMPARE(billStatus(c, c.bills.front()), status);
    QCOMPARE(practice::expenseStatus(c, c.expenses.front()), expenseStatus);
    QCOMPARE(plainNumber(practice::billed(c)), total);
    const double left = practice::balance(c);
    // QCOMPARE on two doubles tolerates a small relative difference and could pass a sum with a
    // stray tail, hence test::exactly on both sides.
    QCOMPARE(test::exactly(practice::billed(c)), test::exactly(bill.amount));
    QCOMPARE(test::exactly(left), test::exactly(format::fromPaise(format::toPaise(left))));
    QCOMPARE(format::formatRupees(left), balance);
    // The asterisks belong to the message. Matching them on both sides makes sure the whole amount
    // is found and not the start of a longer one.
    QVERIFY(feeReminderMessage(f.store, c).contains(QLatin1Char('*') + balance + QLatin1Char('*')));
    QVERIFY(billMessage(f.store, c, c.bills.front()).contains(QStringLiteral("Balance payable: *") + balance + QLatin1Char('*')));
    // A paid bill leaves nothing outstanding: not a hair of a paisa either way.
    QCOMPARE(left == 0.0, balance == QStringLiteral("₹ 0.00"));
    // Covers the overpaid row too, where left is -0.01 but outstanding must be 0, not negative.
    QCOMPARE(feeSummary(f.store).outstanding == 0.0, left <= 0.0);
    // The store has one case, so front() is its row. The row is there even when the balance is 0,
    // because something was billed.
    QCOMPARE(test::exactly(outstandingByCase(f.store).front().balance), test::exactly(left));
}

// Hundreds of cases of 850.40 each add up to exactly what is written.
void TestPaise::totalsAcrossCasesStayExact() {
    PracticeFixture f;
    for (int i = 0; i < 300; ++i) {
        store::Case c = newCase();
        c.bills.append({store::newId(), QStringLiteral("B%1").arg(i), QStringLiteral("2025-05-01"), {}, 850.4, {}});
        c.receipts.append({store::newId(), {}, QStringLiteral("2025-05-02"), 100.2, {}, {}, {}});
        c.expenses.append({store::newId(), QStringLiteral("2025-05-01"), 0.1, QStringLiteral("Copies"), {}, {}});
        // Goes straight into the records instead of through upsertCase, as this test needs just
        // the stored data.
        f.records().cases.append(c);
    }
    const FeeSummary summary = feeSummary(f.store);
    // 300 × 850.4 = 255120 and 300 × 100.2 = 30060, which leaves 225060. The expenses, 300 × 0.1 =
    // 30, are summed separately and not billed again. Adding such amounts as plain doubles lets a
    // small error build up with each case.
    QCOMPARE(plainNumber(summary.billed), QStringLiteral("255120"));
    QCOMPARE(plainNumber(summary.received), QStringLiteral("30060"));
    QCOMPARE(plainNumber(summary.outstanding), QStringLiteral("225060"));
    QCOMPARE(plainNumber(summary.expenses), QStringLiteral("30"));
    const QList<CaseOutstanding> rows = outstandingByCase(f.store);
    QCOMPARE(rows.size(), 300);
    // 850.4 - 100.2 = 750.2 for each case, so it does not matter which one comes first.
    QCOMPARE(plainNumber(rows.front().balance), QStringLiteral("750.2"));
}

QTEST_GUILESS_MAIN(TestPaise)
#include "tst_paise.moc"
