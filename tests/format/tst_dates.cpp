/*
 * Checks the reading and writing of dates: the strict stored form, dates as people type them,
 * timestamps, and the texts shown to the reader. Most tests are tables in which an invalid QDate
 * or QDateTime means that the input must be refused, and the test compares has_value() with
 * isValid() before it looks at the value. Two loops go through long runs of days to catch what
 * single rows would miss. Two tests depend on process-wide state: one pins the clock and the other
 * sets the time zone, each before calling the code that reads it.
 */
#include "format/dates.h"
#include "host/clock.h"

#include <QtTest>

using namespace casevane::format;

class TestDates : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsOnlyRealDays_data();
    void readsOnlyRealDays();
    void dayNumbersAgreeWithTheCalendar();
    void readsTypedDates_data();
    void readsTypedDates();
    void readsEveryDayTypedDayFirst();
    void displaysDates_data();
    void displaysDates();
    void longDateUsesTheClockAndFullMonth();
    void displaysTimestampsInLocalTime_data();
    void displaysTimestampsInLocalTime();
    void weekdayDateAndNames();
    void readsTimestamps_data();
    void readsTimestamps();
};

// The stored form has exactly four, two and two digits. Several rows have the right shape but name
// no real day, others are real days in the wrong shape; both are refused.
void TestDates::readsOnlyRealDays_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected");  // invalid: does not read
    QTest::newRow("plain") << "2026-03-05" << QDate(2026, 3, 5);
    QTest::newRow("leap day") << "2024-02-29" << QDate(2024, 2, 29);
    QTest::newRow("no leap day") << "2025-02-29" << QDate();
    QTest::newRow("day 31 of a 30-day month") << "2025-04-31" << QDate();
    QTest::newRow("month 13") << "2025-13-01" << QDate();
    QTest::newRow("empty") << "" << QDate();
    QTest::newRow("words") << "next week" << QDate();
    QTest::newRow("day first") << "05-03-2026" << QDate();
    QTest::newRow("timestamp") << "2026-03-05T10:00:00.000Z" << QDate();
    QTest::newRow("single digits") << "2026-3-5" << QDate();
    // Ten characters with the dashes in the right places, but "+3" is something an ordinary
    // integer parser accepts. The reader must insist on digits.
    QTest::newRow("signs inside") << "2026-+3-05" << QDate();
    // 1900 divides by 100 but not by 400, so it has no 29 February; 2000 divides by 400 and does.
    // A plain divide-by-four rule would pass the second row and fail this one.
    QTest::newRow("century without a leap day") << "1900-02-29" << QDate();
    QTest::newRow("fourth century leap day") << "2000-02-29" << QDate(2000, 2, 29);
    QTest::newRow("year 0000 does not exist") << "0000-01-01" << QDate();
    QTest::newRow("first day of the era") << "0001-01-01" << QDate(1, 1, 1);
    QTest::newRow("last day of year 9999") << "9999-12-31" << QDate(9999, 12, 31);
    QTest::newRow("day 00") << "2026-03-00" << QDate();
    QTest::newRow("month 00") << "2026-00-05" << QDate();
}

void TestDates::readsOnlyRealDays() {
    QFETCH(QString, text);
    QFETCH(QDate, expected);
    const auto date = readDate(text);
    QCOMPARE(date.has_value(), expected.isValid());
    // readDate and readDayNumber must accept and refuse the same texts. A mismatch ends the test
    // here, so the dereference of readDayNumber further down happens only when it holds a value.
    QCOMPARE(readDayNumber(text).has_value(), expected.isValid());
    if (date) {
        QCOMPARE(*date, expected);
        // Writing the date back must give the very text that was read, which ties isoDate to the
        // same form.
        QCOMPARE(isoDate(*date), text);
        QCOMPARE(*readDayNumber(text), expected.toJulianDay());
    }
}

// Uses Qt's Julian day as the yardstick for readDayNumber. The range includes 1900, which is not a
// leap year, and 2000, which is, so a slip in the century rule would shift the numbers and show up
// here.
void TestDates::dayNumbersAgreeWithTheCalendar() {
    // Every day of two centuries around today's, month ends and leap days included.
    for (QDate day(1899, 1, 1); day <= QDate(2101, 12, 31); day = day.addDays(1)) {
        const auto number = readDayNumber(isoDate(day));
        QVERIFY2(number && *number == day.toJulianDay(), qPrintable(isoDate(day)));
    }
}

// Typed dates are read day first, with a slash, dash or dot, or with an English month name in any
// case. Two-digit years land in this century: 26 gives 2026. Only the stored form puts the year
// first.
void TestDates::readsTypedDates_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("expected");  // invalid: refused
    const QDate christmasEve(2026, 12, 24);
    QTest::newRow("slashes") << "24/12/2026" << christmasEve;
    QTest::newRow("dashes") << "24-12-2026" << christmasEve;
    QTest::newRow("dots, two-digit year") << "24.12.26" << christmasEve;
    QTest::newRow("slashes, two-digit year") << "24/12/26" << christmasEve;
    QTest::newRow("single-digit day and month") << "5/3/2026" << QDate(2026, 3, 5);
    QTest::newRow("leading zeros") << "05/03/2026" << QDate(2026, 3, 5);
    QTest::newRow("short month") << "24 Dec 2026" << christmasEve;
    QTest::newRow("long month") << "24 December 2026" << christmasEve;
    QTest::newRow("month in capitals") << "24 DECEMBER 2026" << christmasEve;
    QTest::newRow("month in small letters") << "24 dec 2026" << christmasEve;
    // A four-letter short form accepted beside the usual three letters, while "Decem" further down
    // is refused. Month names therefore cannot be matched as just any prefix.
    QTest::newRow("Sept") << "3 Sept 2026" << QDate(2026, 9, 3);
    QTest::newRow("September") << "3 september 2026" << QDate(2026, 9, 3);
    QTest::newRow("month with dashes") << "24-Dec-2026" << christmasEve;
    QTest::newRow("month with a comma") << "24 December, 2026" << christmasEve;
    QTest::newRow("abbreviation with a dot") << "24 Dec. 2026" << christmasEve;
    QTest::newRow("ordinal day") << "24th December 2026" << christmasEve;
    QTest::newRow("month name, two-digit year") << "24 Dec 26" << christmasEve;
    QTest::newRow("stored form") << "2026-12-24" << christmasEve;
    QTest::newRow("blanks around") << "  24/12/2026 \t" << christmasEve;
    QTest::newRow("leap day") << "29/02/2024" << QDate(2024, 2, 29);
    QTest::newRow("end of a 31-day month") << "31/12/2026" << QDate(2026, 12, 31);

    // Read day first this is month 31, and it is refused. Swapping the parts to rescue it would
    // make 5/3/2026 and 12/31/2026 follow different orders.
    QTest::newRow("month first") << "12/31/2026" << QDate();
    QTest::newRow("no such day") << "31/02/2026" << QDate();
    QTest::newRow("no leap day") << "29/02/2025" << QDate();
    QTest::newRow("month 13") << "24/13/2026" << QDate();
    QTest::newRow("day 0") << "0/12/2026" << QDate();
    QTest::newRow("stored form, no such day") << "2026-02-30" << QDate();
    QTest::newRow("three-digit year") << "24/12/202" << QDate();
    QTest::newRow("five-digit year") << "24/12/20266" << QDate();
    QTest::newRow("year 0") << "24/12/0000" << QDate();
    QTest::newRow("three-digit day") << "024/12/2026" << QDate();
    QTest::newRow("no year") << "24/12" << QDate();
    // Both separators must be the same mark.
    QTest::newRow("mixed marks") << "24/12-2026" << QDate();
    QTest::newRow("figures between blanks") << "24 12 2026" << QDate();
    QTest::newRow("not a month") << "24 Dex 2026" << QDate();
    QTest::newRow("month name run on") << "24 Decem 2026" << QDate();
    QTest::newRow("month without a gap") << "24 Dec2026" << QDate();
    QTest::newRow("words") << "tomorrow" << QDate();
    QTest::newRow("empty") << "" << QDate();
    QTest::newRow("blanks") << "   " << QDate();
    QTest::newRow("trailing words") << "24/12/2026 morning" << QDate();
    QTest::newRow("timestamp") << "2026-12-24T10:00:00.000Z" << QDate();
    // These are the Devanagari digits for 24. A Unicode-aware digit test would accept them, so the
    // reader has to look for ASCII digits.
    QTest::newRow("other scripts' digits") << QString::fromUtf8("\u0968\u096a/12/2026") << QDate();
}

void TestDates::readsTypedDates() {
    QFETCH(QString, typed);
    QFETCH(QDate, expected);
    const auto date = readTypedDate(typed);
    QCOMPARE(date.has_value(), expected.isValid());
    if (date) QCOMPARE(*date, expected);
}

void TestDates::readsEveryDayTypedDayFirst() {
    // Every day of a leap year and the next, as the three numeric forms: no day
    // is lost to a month-first reading or to a short month.
    for (QDate day(2024, 1, 1); day <= QDate(2025, 12, 31); day = day.addDays(1)) {
        // Day and month are left without leading zeros, so one-digit and two-digit values both
        // occur. The year modulo 100 gives 24 or 25, which must be read back as 2024 or 2025.
        const QString d = QString::number(day.day()), m = QString::number(day.month());
        const QStringList forms{QStringList{d, m, QString::number(day.year())}.join(QLatin1Char('/')),
                                QStringList{d, m, QString::number(day.year() % 100)}.join(QLatin1Char('.')),
                                QStringList{d, longMonthName(day.month()), QString::number(day.year())}.join(
                                    QLatin1Char(' '))};
        for (const QString& typed : forms) {
            const auto read = readTypedDate(typed);
            QVERIFY2(read && *read == day, qPrintable(typed));
        }
    }
}

// Two display forms side by side: displayDate pads the day to two digits and displayDatePlainDay
// does not. Text that is no real date comes back unchanged so that nothing the user stored is lost
// from view, and an empty text becomes a dash.
void TestDates::displaysDates_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("plainDay");
    QTest::newRow("two-digit day") << "2026-03-05" << "05 Mar 2026" << "5 Mar 2026";
    QTest::newRow("december") << "2025-12-25" << "25 Dec 2025" << "25 Dec 2025";
    QTest::newRow("not a date stays") << "next week" << "next week" << "next week";
    QTest::newRow("impossible day stays") << "2025-02-30" << "2025-02-30" << "2025-02-30";
    QTest::newRow("empty") << "" << "\u2014" << "\u2014";
}

void TestDates::displaysDates() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(QString, plainDay);
    QCOMPARE(displayDate(text), shown);
    QCOMPARE(displayDatePlainDay(text), plainDay);
}

// longDate() without an argument takes its day from Clock, so the clock is pinned first. The call
// with a date does not need it and runs after the reset.
void TestDates::longDateUsesTheClockAndFullMonth() {
    // Midday UTC is the same calendar day in every time zone the tests run in.
    casevane::Clock::pin(QDateTime(QDate(2026, 3, 5), QTime(12, 0), Qt::UTC));
    QCOMPARE(longDate(), QStringLiteral("05 March 2026"));
    casevane::Clock::reset();
    QCOMPARE(longDate(QDate(2025, 9, 30)), QStringLiteral("30 September 2025"));
}

// India is 5 hours 30 minutes ahead of UTC, so 09:00 shows as 14:30. In the second row
// 20:15:59.999 becomes 01:45:59.999 on the next day, which also changes the month and the year;
// the minutes are cut off, not rounded up to 01:46.
void TestDates::displaysTimestampsInLocalTime_data() {
    QTest::addColumn<QString>("timestamp");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("day");
    QTest::newRow("UTC morning is Indian afternoon")
        << "2026-03-05T09:00:00.000Z" << "05 Mar 2026, 14:30" << "05 Mar 2026";
    QTest::newRow("crosses midnight") << "2026-12-31T20:15:59.999Z" << "01 Jan 2027, 01:45" << "01 Jan 2027";
    QTest::newRow("without milliseconds") << "2026-03-05T09:00:00Z" << "05 Mar 2026, 14:30" << "05 Mar 2026";
    QTest::newRow("not a timestamp") << "yesterday" << "yesterday" << "yesterday";
}

void TestDates::displaysTimestampsInLocalTime() {
    QFETCH(QString, timestamp);
    QFETCH(QString, shown);
    const QByteArray zone = qgetenv("TZ");
    // The expected texts hold for this zone, so it has to be set before the first conversion to
    // local time.
    qputenv("TZ", "Asia/Kolkata");
    QFETCH(QString, day);
    QCOMPARE(displayDateTime(timestamp), shown);
    QCOMPARE(displayStampDate(timestamp), day);
    qputenv("TZ", zone);
}

void TestDates::weekdayDateAndNames() {
    // The day has no leading zero here, unlike in longDate, which gives "05 March 2026".
    QCOMPARE(weekdayDate(QDate(2026, 3, 5)), QStringLiteral("Thursday, 5 March 2026"));
    QCOMPARE(weekdayDate(QDate(2025, 11, 30)), QStringLiteral("Sunday, 30 November 2025"));
    QCOMPARE(shortMonthName(1), QStringLiteral("Jan"));
    QCOMPARE(shortMonthName(12), QStringLiteral("Dec"));
    // Months count from 1 to 12 and weekdays from 1 for Monday to 7 for Sunday. A number outside
    // the range gives an empty string.
    QCOMPARE(shortMonthName(13), QString());
    QCOMPARE(weekdayName(1), QStringLiteral("Monday"));
    QCOMPARE(weekdayName(7), QStringLiteral("Sunday"));
    QCOMPARE(weekdayName(0), QString());
}

void TestDates::readsTimestamps_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected");  // invalid: does not read
    // The one instant that the readable rows share. Taking off 123 ms gives 10:15:00.000 for the
    // form without milliseconds, and 15:45 at +05:30 is again 10:15 UTC.
    const QDateTime tenFifteen(QDate(2026, 3, 5), QTime(10, 15, 0, 123), Qt::UTC);
    QTest::newRow("as the program writes them") << "2026-03-05T10:15:00.123Z" << tenFifteen;
    QTest::newRow("without milliseconds") << "2026-03-05T10:15:00Z" << tenFifteen.addMSecs(-123);
    QTest::newRow("with an offset") << "2026-03-05T15:45:00.123+05:30" << tenFifteen;
    QTest::newRow("impossible day") << "2026-02-30T10:15:00.123Z" << QDateTime();
    // Hour 24 must be refused, not carried over into the next day.
    QTest::newRow("hour 24") << "2026-03-05T24:15:00.123Z" << QDateTime();
    QTest::newRow("letters in the digits") << "2026-03-05T1a:15:00.123Z" << QDateTime();
    QTest::newRow("words") << "yesterday" << QDateTime();
    QTest::newRow("empty") << "" << QDateTime();
}

void TestDates::readsTimestamps() {
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    const auto read = readTimestamp(text);
    QCOMPARE(read.has_value(), expected.isValid());
    // Compares milliseconds since the epoch, so the row with an offset passes whichever time zone
    // the returned value is expressed in.
    if (read) QCOMPARE(read->toMSecsSinceEpoch(), expected.toMSecsSinceEpoch());
}

QTEST_GUILESS_MAIN(TestDates)
#include "tst_dates.moc"
