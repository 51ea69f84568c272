/*
 * Checks the running numbers given to bills and receipts: how a counter is set by hand, how a
 * number becomes text under the current settings, and how taking the next number moves the counter
 * on. Each kind has its own counter in the store, while prefix and year come from the settings and
 * the clock. Tests that produce a year therefore pin the day first, and cleanup releases it.
 */
#include "practice/numbering.h"
#include "store/settings.h"

#include "practice_fixture.h"

#include <QtTest>

#include <limits>

using namespace casevane;
using namespace casevane::practice;
using test::PracticeFixture;

class TestNumbering : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after every test function and every data row, failed ones included, so a
    // pinned day does not reach the next one.
    void cleanup() { Clock::reset(); }
    void setCounterRoundsDownToAtLeastOne_data();
    void setCounterRoundsDownToAtLeastOne();
    void formatsWithSettings_data();
    void formatsWithSettings();
    void yearIsTakenAtNumberingTime();
};

void TestNumbering::setCounterRoundsDownToAtLeastOne_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");  // used when text is null
    QTest::addColumn<qint64>("stored");
    // QString() is null and sends the row through the numeric overload. The "empty text" row
    // passes "", which is empty but not null, and so goes through the text overload.
    QTest::newRow("zero") << QString() << 0.0 << qint64(1);
    QTest::newRow("negative") << QString() << -5.0 << qint64(1);
    QTest::newRow("fraction") << QString() << 12.9 << qint64(12);
    QTest::newRow("not a number") << QString() << std::numeric_limits<double>::quiet_NaN() << qint64(1);
    // Infinity falls back to 1 like NaN; it is not capped at the largest integer.
    QTest::newRow("infinity") << QString() << std::numeric_limits<double>::infinity() << qint64(1);
    QTest::newRow("text") << "abc" << 0.0 << qint64(1);
    QTest::newRow("empty text") << "" << 0.0 << qint64(1);
    // Blanks around the number are ignored and the fraction is cut, so " 12.9 " stores 12.
    QTest::newRow("numeric text") << " 12.9 " << 0.0 << qint64(12);
    QTest::newRow("negative text") << "-5" << 0.0 << qint64(1);
}

void TestNumbering::setCounterRoundsDownToAtLeastOne() {
    QFETCH(QString, text);
    QFETCH(double, number);
    QFETCH(qint64, stored);
    PracticeFixture f;
    // Both counters start at 40, so a stored 1 must come from the call, and the receipt counter
    // still at 40 shows that setting one kind leaves the other alone.
    f.records().counters = {40, 40};
    if (text.isNull()) {
        setCounter(f.store, CounterKind::Bill, number);
    } else {
        setCounter(f.store, CounterKind::Bill, text);
    }
    QCOMPARE(counters(f.store).bill, stored);
    QCOMPARE(counters(f.store).receipt, qint64(40));
}

void TestNumbering::formatsWithSettings_data() {
    QTest::addColumn<QString>("settingsJson");
    QTest::addColumn<bool>("receipt");
    QTest::addColumn<qint64>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("defaults, receipt") << "" << true << qint64(7) << "RCPT/2025/0007";
    QTest::newRow("defaults, bill") << "" << false << qint64(12) << "BILL/2025/0012";
    // Four digits is a minimum width: 7 becomes 0007, but 12345 is written in full.
    QTest::newRow("no year, five digits") << R"({"numberYear":false})" << false << qint64(12345) << "BILL/12345";
    QTest::newRow("empty prefix falls back") << R"({"receiptPrefix":""})" << true << qint64(1) << "RCPT/2025/0001";
    QTest::newRow("own prefix") << R"({"billPrefix":"INV","numberYear":false})" << false << qint64(3) << "INV/0003";
}

void TestNumbering::formatsWithSettings() {
    QFETCH(QString, settingsJson);
    QFETCH(bool, receipt);
    QFETCH(qint64, number);
    QFETCH(QString, text);
    test::TestHome home;
    test::pinDay(QDate(2025, 6, 15));
    if (!settingsJson.isEmpty()) {
        // Through the typed update, as the settings screen stores them.
        store::SettingsUpdate u;
        // The row's JSON is searched for these pieces and not parsed. A row with another setting
        // or value needs its own branch here, or it would quietly test the defaults.
        if (settingsJson.contains("numberYear")) u.numberYear = false;
        if (settingsJson.contains(R"("receiptPrefix":"")")) u.receiptPrefix = QString();
        if (settingsJson.contains("INV")) u.billPrefix = QStringLiteral("INV");
        QVERIFY(store::updateSettings(u).ok());
    }
    QCOMPARE(formatNumber(receipt ? CounterKind::Receipt : CounterKind::Bill, number), text);
}

void TestNumbering::yearIsTakenAtNumberingTime() {
    PracticeFixture f;
    f.records().counters.receipt = 7;
    test::pinDay(QDate(2025, 12, 31));
    // The number handed out is the counter's value before the call: 7 goes into the text and 8 is
    // stored for the next one.
    QCOMPARE(nextNumber(f.store, CounterKind::Receipt), QStringLiteral("RCPT/2025/0007"));
    QCOMPARE(counters(f.store).receipt, qint64(8));
    // The counter runs on into the new year; only the year in the text changes.
    test::pinDay(QDate(2026, 1, 2));
    QCOMPARE(nextNumber(f.store, CounterKind::Receipt), QStringLiteral("RCPT/2026/0008"));
    // Bills count separately and start at 1, untouched by the two receipts numbered before.
    QCOMPARE(nextNumber(f.store, CounterKind::Bill), QStringLiteral("BILL/2026/0001"));
    QCOMPARE(counters(f.store).receipt, qint64(9));
    QCOMPARE(counters(f.store).bill, qint64(2));
}

QTEST_GUILESS_MAIN(TestNumbering)
#include "tst_numbering.moc"
