/*
 * Checks how money amounts are turned into grouped rupee text, plain numbers, words and whole
 * paise, and how typed text is read back into an amount. A slot ending in _data builds a table,
 * and the slot of the same name without the ending runs once per row, fetching the columns by
 * name. The tables share one rule: grouped figures, words and paise counts all rest on the amount
 * rounded to two decimals, so the words cannot disagree with the figures. Rows carry no state from
 * one to the next.
 */
#include "format/amount_words.h"
#include "format/money.h"

#include <QtTest>

#include <limits>

using namespace casevane::format;

class TestMoney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test finds the table by the slot's name plus _data, so renaming one of a pair without the
    // other leaves the test without its rows.
    void formatsRupees_data();
    void formatsRupees();
    void writesPlainNumbers_data();
    void writesPlainNumbers();
    void wordsAmounts_data();
    void wordsAmounts();
    void countsWholePaise_data();
    void countsWholePaise();
    void readsTypedAmounts_data();
    void readsTypedAmounts();
};

void TestMoney::formatsRupees_data() {
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("grouped");
    // Rounding gives 1234567.89; the last three digits form one group and the rest go in twos:
    // 12,34,567.
    QTest::newRow("rounded before grouping") << 1234567.891 << "12,34,567.89";
    QTest::newRow("lakh") << 123456.5 << "1,23,456.50";
    QTest::newRow("half") << 0.5 << "0.50";
    QTest::newRow("zero") << 0.0 << "0.00";
    QTest::newRow("three digits") << 999.0 << "999.00";
    QTest::newRow("four digits") << 1000.0 << "1,000.00";
    QTest::newRow("crore") << 10000000.0 << "1,00,00,000.00";
    // Grouping first would see five digits, 99,999; rounding carries to 100000.00, which needs the
    // extra comma of a lakh.
    QTest::newRow("rounding carries into grouping") << 99999.999 << "1,00,000.00";
    QTest::newRow("negative") << -2500.0 << "-2,500.00";
    // Rounds to zero, and the minus sign must go with it rather than leave "-0.00".
    QTest::newRow("tiny negative is zero") << -0.001 << "0.00";
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "0.00";
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "0.00";
}

// One table serves three functions: the two prefixed forms differ in their prefix alone, and the
// third is the grouped text with its commas removed.
void TestMoney::formatsRupees() {
    QFETCH(double, amount);
    QFETCH(QString, grouped);
    QCOMPARE(formatRupees(amount), QStringLiteral("\u20B9 ") + grouped);
    QCOMPARE(formatRs(amount), QStringLiteral("Rs. ") + grouped);
    // The spreadsheet form is the same number without its grouping.
    QCOMPARE(decimalAmount(amount), QString(grouped).remove(QLatin1Char(',')));
}

void TestMoney::writesPlainNumbers_data() {
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 5000.0 << "5000";
    QTest::newRow("fraction") << 2500.5 << "2500.5";
    QTest::newRow("two decimals") << 1234567.25 << "1234567.25";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "0";
}

void TestMoney::writesPlainNumbers() {
    QFETCH(double, amount);
    QFETCH(QString, text);
    QCOMPARE(plainNumber(amount), text);
}

void TestMoney::wordsAmounts_data() {
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("words");
    QTest::newRow("zero") << 0.0 << "Zero Rupees Only";
    // Paise are cut off, not rounded to the nearest rupee, so 10.99 reads as ten.
    QTest::newRow("fraction dropped") << 10.99 << "Ten Rupees Only";
    QTest::newRow("teen") << 19.0 << "Nineteen Rupees Only";
    QTest::newRow("tens and units") << 45.0 << "Forty Five Rupees Only";
    QTest::newRow("hundred") << 100.0 << "One Hundred Rupees Only";
    QTest::newRow("hundred and rest") << 512.0 << "Five Hundred Twelve Rupees Only";
    QTest::newRow("lakh and thousands") << 125000.0 << "One Lakh Twenty Five Thousand Rupees Only";
    QTest::newRow("one crore") << 10000000.0 << "One Crore Rupees Only";
    QTest::newRow("every part") << 123456789.0
                                << "Twelve Crore Thirty Four Lakh Fifty Six Thousand Seven Hundred "
                                   "Eighty Nine Rupees Only";
    QTest::newRow("999 crore") << 9999999999.0
                               << "Nine Hundred Ninety Nine Crore Ninety Nine Lakh Ninety Nine "
                                  "Thousand Nine Hundred Ninety Nine Rupees Only";
    // The sign becomes a word and the paise are dropped toward zero: -2500.75 gives 2500, not
    // 2501.
    QTest::newRow("negative") << -2500.75 << "Minus Two Thousand Five Hundred Rupees Only";
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "Zero Rupees Only";
    // What the figures show is what the words say: rounded to paise first.
    QTest::newRow("a paisa short of a rupee, by a double's error") << 3352.24 + 2325.07 + 221.69
                                                                   << "Five Thousand Eight Hundred Ninety Nine Rupees Only";
    QTest::newRow("99 paise stay dropped") << 0.99 << "Zero Rupees Only";
    // 4.9950001 is 499.50001 paise, which rounds to 500 and so reaches five whole rupees, while
    // 0.99 stays at 99 paise and reads as zero.
    QTest::newRow("half a paisa rounds up into the rupee") << 4.995 + 0.0000001 << "Five Rupees Only";
}

void TestMoney::wordsAmounts() {
    QFETCH(double, amount);
    QFETCH(QString, words);
    QCOMPARE(amountInWords(amount), words);
}

void TestMoney::countsWholePaise_data() {
    QTest::addColumn<double>("amount");
    // The values below are wrapped in qint64() because Qt Test requires the streamed type to match
    // the column's type exactly.
    QTest::addColumn<qint64>("paise");
    QTest::addColumn<QString>("rounded");  // roundToPaise, as plainNumber writes it
    QTest::newRow("sum a double cannot hold") << 750.20 + 100.20 << qint64(85040) << "850.4";
    QTest::newRow("three lines") << 3352.24 + 2325.07 + 221.69 << qint64(589900) << "5899";
    QTest::newRow("tenths") << 0.1 + 0.2 << qint64(30) << "0.3";
    QTest::newRow("below half a paisa") << 100.004 << qint64(10000) << "100";
    QTest::newRow("negative") << -0.7 - 0.1 << qint64(-80) << "-0.8";
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << qint64(0) << "0";
    // 1e300 rupees would overflow qint64 if converted directly. The count stops at 10^17 paise,
    // which is 10^15 rupees, and plainNumber writes that with an exponent.
    QTest::newRow("held at the bound") << 1e300 << qint64(100000000000000000) << "1e+15";
}

void TestMoney::countsWholePaise() {
    QFETCH(double, amount);
    QFETCH(qint64, paise);
    QFETCH(QString, rounded);
    QCOMPARE(toPaise(amount), paise);
    QCOMPARE(plainNumber(roundToPaise(amount)), rounded);
    // An amount and its negative must cancel to exactly "0" in every row, including not-a-number
    // and the amount held at the bound.
    QCOMPARE(plainNumber(sumOfMoney(QList<double>{amount, -amount}, [](double a) { return a; })), QStringLiteral("0"));
}

void TestMoney::readsTypedAmounts_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<qint64>("paise");
    QTest::newRow("grouped") << QStringLiteral("1,500.50") << true << qint64(150050);
    QTest::newRow("plain") << QStringLiteral("1500.5") << true << qint64(150050);
    QTest::newRow("rupee sign") << QStringLiteral("\u20B9 1500.50") << true << qint64(150050);
    QTest::newRow("Rs.") << QStringLiteral("Rs. 1,25,000") << true << qint64(12500000);
    // Blank text counts as a valid zero, unlike the refused rows below, which give no amount at
    // all.
    QTest::newRow("blank") << QStringLiteral("  ") << true << qint64(0);
    QTest::newRow("point first") << QStringLiteral(".5") << true << qint64(50);
    // 0.105 is ten and a half paise and is expected to count as 11.
    QTest::newRow("beyond paise") << QStringLiteral("0.105") << true << qint64(11);
    QTest::newRow("minus") << QStringLiteral("-500") << false << qint64(0);
    QTest::newRow("two points") << QStringLiteral("1.2.3") << false << qint64(0);
    QTest::newRow("letters") << QStringLiteral("12abc") << false << qint64(0);
    // Qt's own number parsing would accept this as 100000, so the row pins that exponent notation
    // is refused.
    QTest::newRow("exponent") << QStringLiteral("1e5") << false << qint64(0);
    QTest::newRow("word") << QStringLiteral("inf") << false << qint64(0);
    QTest::newRow("point alone") << QStringLiteral(".") << false << qint64(0);
}

void TestMoney::readsTypedAmounts() {
    QFETCH(QString, typed);
    QFETCH(bool, reads);
    QFETCH(qint64, paise);
    const std::optional<double> amount = readAmount(typed);
    QCOMPARE(amount.has_value(), reads);
    // Refused rows have no value to dereference, and their paise column is a filler. Comparing in
    // paise avoids comparing doubles.
    if (reads) QCOMPARE(toPaise(*amount), paise);
}

QTEST_GUILESS_MAIN(TestMoney)
#include "tst_money.moc"
