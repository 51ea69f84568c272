/*
 * Checks the limitation calculator, which turns a start date typed as text, an index into the list
 * of periods and a custom day count into an expiry date, its wording and a tone. The list itself
 * is pinned first, because the data rows pick periods by bare index. Year arithmetic is then
 * tested on its own before limitationResult is run end to end. Today's date is handed in as
 * kToday, so no result depends on the clock. Input that gives no usable date must yield an empty
 * optional, which the last pair of functions covers.
 */
#include "practice/limitation.h"

#include <QtTest>

using namespace casevane::practice;

// Lets a data column hold the tone, since addColumn and QFETCH pass values through Qt's meta-type
// system. The macro specialises a Qt template and so has to stand outside the namespaces.
Q_DECLARE_METATYPE(casevane::practice::LimitationTone)

namespace {
const QDate kToday(2026, 3, 5);
// This is a position in limitationPeriods(), not a number of days. periodsInOrder ties it to its
// label, so a period inserted ahead of it fails there.
constexpr int kThirtyDays = 5;  // "Appeal to District Court — decree (30 days)"
constexpr int kCustom = 10;
}  // namespace

class TestLimitation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void periodsInOrder();
    void yearsKeepMonthAndDay_data();
    void yearsKeepMonthAndDay();
    void result_data();
    void result();
    void nothingUntilTheStartReads_data();
    void nothingUntilTheStartReads();
};

void TestLimitation::periodsInOrder() {
    const QList<LimitationPeriod>& periods = limitationPeriods();
    // Valid indexes are 0 to 10, with the custom entry last. The rows below also use 0, 1 and 4
    // directly and 11 as the first index out of range, so a longer list means revisiting them.
    QCOMPARE(periods.size(), 11);
    QCOMPARE(periods.first().label, QStringLiteral("Suit \u2014 possession of immovable property (12 yrs)"));
    QCOMPARE(periods.first().years, 12);
    QCOMPARE(periods.at(kThirtyDays).label, QStringLiteral("Appeal to District Court \u2014 decree (30 days)"));
    QCOMPARE(periods.at(9).label, QStringLiteral("Criminal revision (90 days)"));
    QCOMPARE(periods.at(9).days, 90);
    QCOMPARE(periods.at(kCustom).label, QStringLiteral("Custom (days)"));
    QVERIFY(periods.at(kCustom).custom);
    // Every fixed period is whole years or days, never both and never none.
    for (const LimitationPeriod& p : periods.mid(0, kCustom)) QVERIFY(!p.custom && ((p.years > 0) != (p.days > 0)));
    QCOMPARE(limitationNote(),
             QStringLiteral("Indicative only (Limitation Act, 1963). Always verify the applicable article and exclusions."));
}

void TestLimitation::yearsKeepMonthAndDay_data() {
    QTest::addColumn<QDate>("start");
    QTest::addColumn<int>("years");
    QTest::addColumn<QDate>("expiry");
    // 2027 has no 29 February, so the date rolls forward to 1 March. QDate::addYears would give 28
    // February, one day earlier, and cannot simply be swapped in.
    QTest::newRow("29 Feb + 3 rolls into March") << QDate(2024, 2, 29) << 3 << QDate(2027, 3, 1);
    QTest::newRow("29 Feb + 4 stays") << QDate(2024, 2, 29) << 4 << QDate(2028, 2, 29);
    QTest::newRow("31 Jan + 12") << QDate(2025, 1, 31) << 12 << QDate(2037, 1, 31);
    // The last day of a month is not kept as such: 28 February stays the 28th even when the target
    // year has a 29th.
    QTest::newRow("28 Feb + 1") << QDate(2023, 2, 28) << 1 << QDate(2024, 2, 28);
}

void TestLimitation::yearsKeepMonthAndDay() {
    QFETCH(QDate, start);
    QFETCH(int, years);
    QFETCH(QDate, expiry);
    QCOMPARE(addYearsRollingOver(start, years), expiry);
}

void TestLimitation::result_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("period");
    QTest::addColumn<QString>("custom");
    QTest::addColumn<QDate>("expiry");
    QTest::addColumn<QString>("expiryText");
    QTest::addColumn<QString>("remaining");
    QTest::addColumn<LimitationTone>("tone");

    const auto safe = LimitationTone::Safe;
    const auto soon = LimitationTone::Soon;
    const auto expired = LimitationTone::Expired;
    // Thirty days is the lowest count that is still Safe; the next row, one day less, is already
    // Soon.
    QTest::newRow("30 days left: green") << "2026-03-05" << kThirtyDays << "" << QDate(2026, 4, 4) << "04 Apr 2026"
                                         << "30 days remaining" << safe;
    QTest::newRow("29 days left: amber") << "2026-03-04" << kThirtyDays << "" << QDate(2026, 4, 3) << "03 Apr 2026"
                                         << "29 days remaining" << soon;
    // 3 February plus 30 days is 5 March, as February 2026 has 28 days. The last day itself is not
    // expired: 0 is still Soon, and Expired starts at -1.
    QTest::newRow("expires today") << "2026-02-03" << kThirtyDays << "" << kToday << "05 Mar 2026"
                                   << "0 days remaining" << soon;
    // The text shows the days past as a positive number, and "days" is used even for 1.
    QTest::newRow("expired yesterday") << "2026-02-02" << kThirtyDays << "" << QDate(2026, 3, 4) << "04 Mar 2026"
                                       << "Expired 1 days ago" << expired;
    // Index 0 is the 12-year period. The target year is a leap year, so 29 February survives,
    // unlike in the next row, where index 1 adds three years and lands on 1 March.
    QTest::newRow("12 years from a leap day") << "2016-02-29" << 0 << "" << QDate(2028, 2, 29) << "29 Feb 2028"
                                              << "726 days remaining" << safe;
    QTest::newRow("3 years from a leap day") << "2024-02-29" << 1 << "" << QDate(2027, 3, 1) << "01 Mar 2027"
                                             << "361 days remaining" << safe;
    // 15 November plus 90 days: 15 left in November, 31 in December and 31 in January make 77, and
    // 13 more reach 13 February.
    QTest::newRow("90 days across a year end") << "2025-11-15" << 4 << "" << QDate(2026, 2, 13) << "13 Feb 2026"
                                               << "Expired 20 days ago" << expired;
    // An empty or unreadable custom count is taken as 0 days and still gives a result, so the
    // expiry equals the start.
    QTest::newRow("custom, empty: the start itself") << "2026-04-04" << kCustom << "" << QDate(2026, 4, 4)
                                                     << "04 Apr 2026" << "30 days remaining" << safe;
    QTest::newRow("custom, not a number") << "2026-04-04" << kCustom << "ten" << QDate(2026, 4, 4) << "04 Apr 2026"
                                          << "30 days remaining" << safe;
    QTest::newRow("custom, infinity counts as no number") << "2026-04-04" << kCustom << "inf" << QDate(2026, 4, 4)
                                                          << "04 Apr 2026" << "30 days remaining" << safe;
    QTest::newRow("custom, blanks around") << "2026-03-05" << kCustom << " 45 " << QDate(2026, 4, 19)
                                           << "19 Apr 2026" << "45 days remaining" << safe;
    // The fraction is dropped, not rounded: 10.9 gives 10 days and 15 March.
    QTest::newRow("custom, a fraction") << "2026-03-05" << kCustom << "10.9" << QDate(2026, 3, 15) << "15 Mar 2026"
                                        << "10 days remaining" << soon;
    // Negative counts are accepted and go back from the start, here from 5 March to 2 March.
    QTest::newRow("custom, negative") << "2026-03-05" << kCustom << "-3" << QDate(2026, 3, 2) << "02 Mar 2026"
                                      << "Expired 3 days ago" << expired;
    QTest::newRow("a fixed period ignores the custom field") << "2026-03-05" << kThirtyDays << "7" << QDate(2026, 4, 4)
                                                             << "04 Apr 2026" << "30 days remaining" << safe;
}

void TestLimitation::result() {
    QFETCH(QString, start);
    QFETCH(int, period);
    QFETCH(QString, custom);
    QFETCH(QDate, expiry);
    QFETCH(QString, expiryText);
    QFETCH(QString, remaining);
    QFETCH(LimitationTone, tone);
    const auto r = limitationResult(start, period, custom, kToday);
    QVERIFY(r.has_value());
    QCOMPARE(r->expiry, expiry);
    // daysRemaining keeps its sign, so yesterday is -1 here while the text says "1 days ago".
    QCOMPARE(r->daysRemaining, kToday.daysTo(expiry));
    QCOMPARE(r->expiryText, expiryText);
    QCOMPARE(r->remainingText, remaining);
    QCOMPARE(r->tone, tone);
}

void TestLimitation::nothingUntilTheStartReads_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("period");
    QTest::addColumn<QString>("custom");
    QTest::newRow("empty") << "" << 0 << "";
    QTest::newRow("free text") << "next week" << 0 << "";
    QTest::newRow("a day that does not exist") << "2026-02-30" << 0 << "";
    // Month and day need two digits each, so a date a person could read is still refused.
    QTest::newRow("no leading zeros") << "2026-3-5" << 0 << "";
    QTest::newRow("no such period") << "2026-03-05" << 11 << "";
    QTest::newRow("negative period") << "2026-03-05" << -1 << "";
    // This parses as a finite number, but no integer type can hold it. Converting such a double to
    // an integer is undefined in C++, so the range has to be checked before the conversion.
    QTest::newRow("custom beyond the calendar") << "2026-03-05" << kCustom << "1e300";
    // The count fits a 32-bit integer, yet it would land some 273,800 years before the start, and
    // no result may come back.
    QTest::newRow("custom before the calendar") << "2026-03-05" << kCustom << "-99999999";
    // Both inputs are fine by themselves, but 12 years on is the year 10011, which no longer has
    // four digits.
    QTest::newRow("years beyond the calendar") << "9999-01-01" << 0 << "";
}

void TestLimitation::nothingUntilTheStartReads() {
    QFETCH(QString, start);
    QFETCH(int, period);
    QFETCH(QString, custom);
    QVERIFY(!limitationResult(start, period, custom, kToday).has_value());
}

QTEST_GUILESS_MAIN(TestLimitation)
#include "tst_limitation.moc"
