/*
 * Checks the texts and values shown for a case: the age of a timestamp, progress and colour by
 * status, the court heading and the next hearing. Three of the tests run over data rows, while the
 * hearing test changes one case step by step. The current time and day are passed in as arguments,
 * so no clock needs pinning.
 */
#include "practice/case_display.h"

#include "host/clock.h"

#include <QtTest>

using namespace casevane;
using namespace casevane::practice;

class TestCaseDisplay : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void relativeTimes_data();
    void relativeTimes();
    void progressAndColourByStatus_data();
    void progressAndColourByStatus();
    void courtsCountUnderTheirFirstPart_data();
    void courtsCountUnderTheirFirstPart();
    void nextHearingIsTheEarliestFromToday();
};

void TestCaseDisplay::relativeTimes_data() {
    QTest::addColumn<QString>("timestamp");
    QTest::addColumn<QString>("expected");
    // Now is 2025-03-10 12:00:00 UTC.
    QTest::newRow("30 seconds") << "2025-03-10T11:59:30.000Z" << "just now";
    // Ages are rounded to the nearest unit, halves upwards: 89 seconds are 1.48 minutes and count
    // as 1, while 90 are 1.5 and count as 2. One minute still reads "just now", so "1 min ago" is
    // not expected in any row.
    QTest::newRow("89 seconds rounds to 1 minute") << "2025-03-10T11:58:31.000Z" << "just now";
    QTest::newRow("90 seconds rounds to 2 minutes") << "2025-03-10T11:58:30.000Z" << "2 min ago";
    QTest::newRow("59 minutes") << "2025-03-10T11:01:00.000Z" << "59 min ago";
    QTest::newRow("60 minutes") << "2025-03-10T11:00:00.000Z" << "1 hour ago";
    QTest::newRow("90 minutes") << "2025-03-10T10:30:00.000Z" << "2 hours ago";
    QTest::newRow("23 hours") << "2025-03-09T13:00:00.000Z" << "23 hours ago";
    // The same rounding carries into the next unit: 23.5 hours become 24 and are then shown as one
    // day.
    QTest::newRow("23.5 hours is a day") << "2025-03-09T12:30:00.000Z" << "1 day ago";
    QTest::newRow("36 hours") << "2025-03-09T00:00:00.000Z" << "2 days ago";
    QTest::newRow("a year") << "2024-03-10T12:00:00.000Z" << "365 days ago";
    // A timestamp ahead of now, for instance from a clock that runs fast, gives no negative age.
    QTest::newRow("in the future") << "2025-03-11T12:00:00.000Z" << "just now";
    QTest::newRow("without milliseconds") << "2025-03-10T10:00:00Z" << "2 hours ago";
    // 15:30 at +05:30 is 10:00 UTC, two hours before now; ignoring the offset would put it in the
    // future.
    QTest::newRow("with an offset") << "2025-03-10T15:30:00.000+05:30" << "2 hours ago";
    // What cannot be read as a date and time gives an empty text, and so does a day that does not
    // exist.
    QTest::newRow("unreadable") << "yesterday" << "";
    QTest::newRow("impossible day") << "2025-02-30T10:00:00.000Z" << "";
    QTest::newRow("empty") << "" << "";
}

void TestCaseDisplay::relativeTimes() {
    QFETCH(QString, timestamp);
    QFETCH(QString, expected);
    const QDateTime now(QDate(2025, 3, 10), QTime(12, 0), Qt::UTC);
    QCOMPARE(relativeTime(timestamp, now), expected);
}

void TestCaseDisplay::progressAndColourByStatus_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("progress");
    QTest::addColumn<StatusColour>("colour");
    QTest::newRow("open") << "Open" << 55 << StatusColour::Green;
    QTest::newRow("pending") << "Pending" << 40 << StatusColour::Amber;
    QTest::newRow("reserved") << "Reserved for Orders" << 85 << StatusColour::Blue;
    QTest::newRow("disposed") << "Disposed" << 100 << StatusColour::Grey;
    QTest::newRow("closed") << "Closed" << 100 << StatusColour::Grey;
    QTest::newRow("appeal") << "Appeal" << 70 << StatusColour::Blue;
    QTest::newRow("anything else") << "Stayed" << 30 << StatusColour::Blue;
    // Statuses are matched letter for letter, so "open" gets the defaults for an unknown status
    // and, by the last check of the test, is not active either.
    QTest::newRow("other letter case") << "open" << 30 << StatusColour::Blue;
    QTest::newRow("empty") << "" << 30 << StatusColour::Blue;
}

void TestCaseDisplay::progressAndColourByStatus() {
    QFETCH(QString, status);
    QFETCH(int, progress);
    QFETCH(StatusColour, colour);
    QCOMPARE(statusProgress(status), progress);
    QCOMPARE(statusColour(status), colour);
    store::Case c;
    c.status = status;
    QCOMPARE(isActive(c), status == QLatin1String("Open") || status == QLatin1String("Pending"));
}

void TestCaseDisplay::courtsCountUnderTheirFirstPart_data() {
    QTest::addColumn<QString>("court");
    QTest::addColumn<QString>("heading");
    QTest::newRow("with a seat") << "High Court, Hyderabad" << "High Court";
    QTest::newRow("blanks around") << "  District Court , Pune, Camp" << "District Court";
    QTest::newRow("no comma") << "Family Court" << "Family Court";
    QTest::newRow("none") << "" << "\u2014";
    QTest::newRow("blank") << "   " << "\u2014";
    // The part before the first comma is empty here, so the dash is shown and the seat is not used
    // in its place.
    QTest::newRow("only a seat") << ", Pune" << "\u2014";
}

void TestCaseDisplay::courtsCountUnderTheirFirstPart() {
    QFETCH(QString, court);
    QFETCH(QString, heading);
    QCOMPARE(courtHeading(court), heading);
}

void TestCaseDisplay::nextHearingIsTheEarliestFromToday() {
    const QDate today(2025, 3, 10);
    store::Case c;
    QVERIFY(!nextHearing(c, today));
    // Deliberately out of order: the nearest date from today on must win, not the first in the
    // list. The past day, the free text and 30 February are passed over.
    c.hearings = {{"2025-04-01", "Evidence", {}}, {"2025-03-09", "Yesterday", {}}, {"someday", "", {}},
                  {"2025-03-20", "Arguments", {}}, {"2025-02-30", "Impossible", {}}};
    QCOMPARE(nextHearing(c, today), QStringLiteral("2025-03-20"));
    // Today itself still counts as next, even when it was added last.
    c.hearings.append({"2025-03-10", "Today", {}});
    QCOMPARE(nextHearing(c, today), QStringLiteral("2025-03-10"));
    c.hearings = {{"2025-03-09", "Past only", {}}};
    QVERIFY(!nextHearing(c, today));
}

QTEST_GUILESS_MAIN(TestCaseDisplay)
#include "tst_case_display.moc"
