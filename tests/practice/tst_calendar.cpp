/*
 * Checks the month calendar, from the grid of days and the stepping between months to the entries
 * listed for each day. fillPractice stores two cases whose entries crowd onto 10 February 2026.
 * The later tests build a CalendarIndex over that store and read it directly, through
 * calendarMonthView or through calendarEntries. The index is held to the same contents and order
 * as itemsOn. Each test that needs a store makes its own PracticeFixture, and the day is pinned
 * before a test and reset after it.
 */
#include "practice/calendar_index.h"
#include "practice/calendar_month.h"
#include "practice/cases.h"
#include "practice/due_items.h"

#include "practice_fixture.h"

#include "record_makers.h"

#include <QtTest>

using namespace casevane;
using casevane::test::task;
using namespace casevane::practice;
using test::PracticeFixture;

// Lets the enum travel through QTest::addColumn and QFETCH in kindTones. The macro has to stand at
// global scope, so it comes before the unnamed namespace.
Q_DECLARE_METATYPE(casevane::practice::EntryTone)

namespace {

// A Tuesday in the middle of the shown month. As February 2026 begins on a Sunday, this day is
// cell 16 of the grid, counting from 0.
const QDate kToday(2026, 2, 17);
constexpr YearMonth kFebruary{2026, 2};

// An open reminder carries no done value at all, rather than false; only a finished one stores
// true.
store::Reminder reminder(const QString& date, const QString& kind, const QString& note, bool done = false) {
    return {date, kind, note, done ? std::optional<bool>(true) : std::nullopt};
}

// Flattens each item to one string such as "BA 7/2026 hearing:Bail", so a comparison covers
// contents and order at once and a failure prints readably. Each item must point to a case, as
// caseRecord is dereferenced unchecked.
QStringList described(const QList<DueItem>& items) {
    QStringList out;
    for (const DueItem& i : items) out.append(i.caseRecord->caseNo + QLatin1Char(' ') + i.kind + QLatin1Char(':') + i.label);
    return out;
}

// Two cases with entries through February 2026, some on the same day, some
// done, some dated in ways that do not read.
void fillPractice(PracticeFixture& f) {
    store::Case older = newCase(QStringLiteral("declaration"));
    older.caseNo = QStringLiteral("OS 12/2026");
    older.clientName = QStringLiteral("Meera Iyer");
    older.court = QStringLiteral("Principal Civil Judge, Pune");
    // Only the first and last of these hearings have a date that reads: February has no 30th, and
    // "10 Feb" is not in year-month-day form. The last lies outside February and has no purpose,
    // so its label falls back to "Hearing".
    older.hearings = {{QStringLiteral("2026-02-10"), QStringLiteral("Evidence"), {}},
                      {QStringLiteral("2026-02-30"), QStringLiteral("Impossible"), {}},
                      {QStringLiteral("10 Feb"), QStringLiteral("Free text"), {}},
                      {QStringLiteral("2026-03-01"), QString(), {}}};
    older.reminders = {reminder(QStringLiteral("2026-02-10"), QStringLiteral("limitation"), QStringLiteral("WS due")),
                       reminder(QStringLiteral("2026-02-10"), QStringLiteral("followup"), QStringLiteral("Done one"), true)};
    older.tasks = {task(QStringLiteral("Draft WS"), QStringLiteral("2026-02-10")),
                   task(QStringLiteral("Old"), QStringLiteral("2026-02-10"), true)};

    store::Case newer = newCase();
    newer.caseNo = QStringLiteral("BA 7/2026");
    newer.hearings = {{QStringLiteral("2026-02-10"), QString(), {}}, {QStringLiteral("2026-02-17"), QStringLiteral("Bail"), {}}};
    // A reminder may have the kind "hearing" too. It is then listed and coloured as a hearing, but
    // still comes after the real hearings of its case.
    newer.reminders = {reminder(QStringLiteral("2026-02-10"), QStringLiteral("hearing"), QStringLiteral("Call client")),
                       reminder(QStringLiteral("2026-02-28"), QStringLiteral("followup"), QStringLiteral("Certified copy"))};
    // The order of these two calls matters: the case stored last comes first in the list, so the
    // older one ends up at cases.at(1), where entriesOfADay looks for it.
    upsertCase(f.store, older);
    upsertCase(f.store, newer);  // first in the list
}

}  // namespace

class TestCalendar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs init and cleanup around every data row as well as every plain test, so no
    // pinned day leaks into the next one.
    void init() { test::pinDay(kToday); }
    void cleanup() { Clock::reset(); }
    void gridCells_data();
    void gridCells();
    void monthSteps_data();
    void monthSteps();
    void kindTones_data();
    void kindTones();
    void indexAgreesWithItemsOn();
    void indexCoversExtraDaysOnly();
    void monthViewMarksAndDots();
    void entriesOfADay();
};

void TestCalendar::gridCells_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("leading");
    QTest::addColumn<int>("rows");
    // Rows follow from leading blanks plus days, rounded up to whole weeks. Here 0 + 28 fills
    // exactly four; January 2026 has 4 + 31 = 35, exactly five; August 2026 has 6 + 31 = 37, which
    // needs six.
    QTest::newRow("February 2026: 1st a Sunday, four full rows") << 2026 << 2 << 0 << 4;
    QTest::newRow("March 2026: 1st a Sunday") << 2026 << 3 << 0 << 5;
    QTest::newRow("January 2026: 1st a Thursday") << 2026 << 1 << 4 << 5;
    QTest::newRow("February 2024, leap year") << 2024 << 2 << 4 << 5;
    QTest::newRow("August 2026: 1st a Saturday, six rows") << 2026 << 8 << 6 << 6;
}

void TestCalendar::gridCells() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, leading);
    QFETCH(int, rows);
    const QList<QDate> cells = monthCells({year, month});
    QCOMPARE(cells.size(), rows * 7);
    const QDate first(year, month, 1);
    for (int i = 0; i < cells.size(); ++i) {
        // Turns a cell position back into a day number. With four leading blanks, cell 4 is the
        // 1st and cell 34 the 31st; anything outside the month must be an invalid date, before the
        // 1st as well as after the last day.
        const int day = i - leading + 1;
        if (day < 1 || day > first.daysInMonth()) {
            QVERIFY2(!cells.at(i).isValid(), qPrintable(QString::number(i)));
        } else {
            QCOMPARE(cells.at(i), QDate(year, month, day));
            // Qt numbers Monday 1 to Sunday 7; the remainder makes Sunday 0, which matches a grid
            // whose first column is Sunday.
            QCOMPARE(cells.at(i).dayOfWeek() % 7, i % 7);  // under its weekday head
        }
    }
    QVERIFY(monthCells({2026, 13}).isEmpty());
    QCOMPARE(weekdayHeads(), (QStringList{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}));
}

void TestCalendar::monthSteps_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("delta");
    QTest::addColumn<QString>("title");
    QTest::newRow("back from January") << 2026 << 1 << -1 << "December 2025";
    QTest::newRow("on from December") << 2025 << 12 << 1 << "January 2026";
    QTest::newRow("within a year") << 2026 << 3 << 1 << "April 2026";
    // More than a year in one step: two months back reach January 2026, and the other twelve
    // January 2025.
    QTest::newRow("fourteen months back") << 2026 << 3 << -14 << "January 2025";
    QTest::newRow("none") << 2026 << 9 << 0 << "September 2026";
}

void TestCalendar::monthSteps() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, delta);
    QFETCH(QString, title);
    QCOMPARE(monthTitle(shiftMonth({year, month}, delta)), title);
}

void TestCalendar::kindTones_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<EntryTone>("tone");
    QTest::newRow("hearing") << "hearing" << EntryTone::Hearing;
    QTest::newRow("task") << "task" << EntryTone::Task;
    QTest::newRow("limitation") << "limitation" << EntryTone::Limitation;
    QTest::newRow("followup") << "followup" << EntryTone::FollowUp;
    // A kind without a tone of its own, the empty one included, is coloured as a follow-up instead
    // of being refused.
    QTest::newRow("any other kind") << "court fee" << EntryTone::FollowUp;
    QTest::newRow("no kind") << "" << EntryTone::FollowUp;
}

void TestCalendar::kindTones() {
    QFETCH(QString, kind);
    QFETCH(EntryTone, tone);
    QCOMPARE(entryTone(kind), tone);
    // The legend has an order of its own and does not depend on the row, so the same check simply
    // repeats for each kind.
    QStringList legend;
    for (const LegendEntry& e : calendarLegend()) legend.append(e.label);
    QCOMPARE(legend, (QStringList{"Hearing", "Task", "Follow-up", "Limitation"}));
}

void TestCalendar::indexAgreesWithItemsOn() {
    PracticeFixture f;
    fillPractice(f);
    const CalendarIndex index(f.store, kFebruary);
    // Walks all 28 days, the empty ones too, so an entry put on a wrong day shows up as a
    // difference from itemsOn.
    for (QDate d(2026, 2, 1); d.month() == 2; d = d.addDays(1)) {
        QVERIFY(index.covers(d));
        QCOMPARE(described(index.entriesOn(d)), described(itemsOn(f.store, d.year(), d.month(), d.day())));
    }
    // Cases in list order; per case hearings, open reminders, open tasks.
    QCOMPARE(described(index.entriesOn(QDate(2026, 2, 10))),
             (QStringList{"BA 7/2026 hearing:Hearing", "BA 7/2026 hearing:Call client", "OS 12/2026 hearing:Evidence",
                          "OS 12/2026 limitation:WS due", "OS 12/2026 task:Draft WS"}));
    // The last entry is the open task. Its taskIndex is the position in the case's own task list,
    // not in the day's list, where it stands fifth. The local name hides the task helper used
    // above.
    const DueItem& task = index.entriesOn(QDate(2026, 2, 10)).last();
    QCOMPARE(task.taskIndex, 0);
    QVERIFY(task.taskId.has_value());
    QCOMPARE(index.entriesOn(QDate(2026, 2, 10)).at(1).reminderIndex, 0);
    // A date that does not read is on no day.
    QVERIFY(index.entriesOn(QDate(2026, 2, 28)).size() == 1);
    // The store does have a hearing on 1 March, but an index built for February alone neither
    // covers that day nor returns its entry.
    QVERIFY(!index.covers(QDate(2026, 3, 1)));
    QVERIFY(index.entriesOn(QDate(2026, 3, 1)).isEmpty());
    QVERIFY(index.entriesOn(QDate()).isEmpty());

    PracticeFixture empty;
    QVERIFY(CalendarIndex(empty.store, kFebruary).entriesOn(QDate(2026, 2, 10)).isEmpty());
}

void TestCalendar::indexCoversExtraDaysOnly() {
    PracticeFixture f;
    fillPractice(f);
    // January shown, with today and a selected day in other months.
    const CalendarIndex index(f.store, {2026, 1}, {QDate(2026, 2, 17), QDate(2026, 3, 1), QDate(2026, 1, 5), QDate()});
    QVERIFY(index.covers(QDate(2026, 1, 31)));
    QVERIFY(index.covers(QDate(2026, 2, 17)));
    // Five entries are stored for this day, yet it is neither in January nor among the extra days,
    // so it must come back empty.
    QVERIFY(!index.covers(QDate(2026, 2, 10)));
    QVERIFY(index.entriesOn(QDate(2026, 2, 10)).isEmpty());
    QCOMPARE(described(index.entriesOn(QDate(2026, 2, 17))), QStringList{"BA 7/2026 hearing:Bail"});
    QCOMPARE(described(index.entriesOn(QDate(2026, 3, 1))), QStringList{"OS 12/2026 hearing:Hearing"});
}

void TestCalendar::monthViewMarksAndDots() {
    PracticeFixture f;
    fillPractice(f);
    const CalendarIndex index(f.store, kFebruary, {kToday});
    const QDate selected(2026, 2, 10);
    const CalendarMonthView view = calendarMonthView(index, kFebruary, kToday, selected);
    QCOMPARE(view.title, QStringLiteral("February 2026"));
    QCOMPARE(view.cells.size(), 28);
    for (const CalendarCell& cell : view.cells) {
        QCOMPARE(cell.today, cell.date == kToday);
        QCOMPARE(cell.selected, cell.date == selected);
    }
    // Five entries on the 10th give three dots, coloured by the first three.
    const CalendarCell& tenth = view.cells.at(9);
    QCOMPARE(tenth.date, selected);
    // The dots follow the entries one by one, without merging equal tones. The second stands for
    // the reminder of kind "hearing"; the limitation and the task fall beyond the third and get
    // none.
    QCOMPARE(tenth.dots, (QList<EntryTone>{EntryTone::Hearing, EntryTone::Hearing, EntryTone::Hearing}));
    QCOMPARE(view.cells.at(27).dots, QList<EntryTone>{EntryTone::FollowUp});
    QVERIFY(view.cells.at(0).dots.isEmpty());

    // Today selected: both marks on one cell (the selection wins when drawn).
    const CalendarMonthView onToday = calendarMonthView(index, kFebruary, kToday, kToday);
    QVERIFY(onToday.cells.at(16).today && onToday.cells.at(16).selected);

    // A month with empty cells marks none of them.
    const CalendarIndex august(f.store, {2026, 8});
    // August 2026 begins on a Saturday, so the first six cells are blanks. The loop keeps the list
    // returned by mid alive, not the view it was taken from.
    for (const CalendarCell& cell : calendarMonthView(august, {2026, 8}, kToday, kToday).cells.mid(0, 6)) {
        QVERIFY(!cell.date.isValid() && !cell.today && !cell.selected && cell.dots.isEmpty());
    }
}

void TestCalendar::entriesOfADay() {
    PracticeFixture f;
    fillPractice(f);
    const CalendarIndex index(f.store, kFebruary);
    const QList<CalendarEntry> entries = calendarEntries(index, QDate(2026, 2, 10));
    QCOMPARE(entries.size(), 5);
    // Entries keep the order of the index: two of the bail case, then the suit's hearing, then
    // this one.
    const CalendarEntry& limitation = entries.at(3);
    QCOMPARE(limitation.caseNo, QStringLiteral("OS 12/2026"));
    QCOMPARE(limitation.typeWord, QStringLiteral("Suit"));
    QCOMPARE(limitation.kind, QStringLiteral("limitation"));
    QCOMPARE(limitation.tone, EntryTone::Limitation);
    QCOMPARE(limitation.label, QStringLiteral("WS due"));
    QCOMPARE(limitation.clientName, QStringLiteral("Meera Iyer"));
    QCOMPARE(limitation.court, QStringLiteral("Principal Civil Judge, Pune"));
    QCOMPARE(limitation.caseId, f.records().cases.at(1).id);
    QCOMPARE(entries.at(0).typeWord, QStringLiteral("Bail"));
    QVERIFY(calendarEntries(index, QDate(2026, 2, 11)).isEmpty());

    QCOMPARE(dayPanelTitle(QDate(2026, 3, 5)), QStringLiteral("05 Mar 2026"));
    // The heading says "Today's" for the date it is given, although the pinned day is 17 February.
    // The day is padded to two digits.
    QCOMPARE(causeListHeading(QDate(2026, 3, 5)), QStringLiteral("Today's Cause List \u2014 05 Mar 2026"));
    QCOMPARE(causeListSubtitle(QDate(2026, 3, 5)), QStringLiteral("Cause List \u2014 05 Mar 2026"));
}

QTEST_GUILESS_MAIN(TestCalendar)
#include "tst_calendar.moc"
