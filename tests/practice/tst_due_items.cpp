/*
 * Runs the due-date rules of a practice against a clock pinned to one day: adding days, adding
 * rows, splitting entries into overdue and upcoming, and ticking them off. Most tests fill a
 * fixture's store through upsertCase, ask for the due lists, and compare them as short
 * "kind:label" texts. The items handed out are snapshots, and several tests change the store
 * afterwards to see how markDone and the next query cope. The last part puts the queries beside a
 * plain walk over the entries, on generated practices, and checks that answers follow direct edits
 * of the records too.
 */
#include "practice/cases.h"
#include "practice/due_items.h"
#include "practice/hearings.h"

#include "practice_fixture.h"

#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>

using namespace casevane;
using namespace casevane::practice;
using test::PracticeFixture;

namespace {
// The tests count from this day, both in their data and through the pinned clock. Code that read
// the real date instead would put entries on the wrong side of the overdue line.
const QDate kToday(2025, 3, 10);
// Gives ISO text because the records hold their dates as strings: day(-1) is "2025-03-09" and
// day(60) is "2025-05-09".
QString day(int offset) { return kToday.addDays(offset).toString(Qt::ISODate); }

// Folds an item to "kind:label", so that one list comparison checks content and order together.
// Dates are left out, so a test that depends on them has to check them separately.
QStringList labels(const QList<DueItem>& items) {
    QStringList out;
    for (const auto& i : items) out.append(i.kind + ":" + i.label);
    return out;
}
}  // namespace

// QtTest runs the slots in the order declared and pairs a slot with the one of the same name
// ending in _data. A row added to a _data slot therefore becomes a test run of its own.
class TestDueItems : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test function and each data row, so no test depends on the clock another
    // one left behind.
    void init() { test::pinDay(kToday); }
    // Runs after a failed test as well, which keeps the pinned day from leaking past the test that
    // used it.
    void cleanup() { Clock::reset(); }
    void addsCalendarDays_data();
    void addsCalendarDays();
    void rowAddingRules();
    void presetsAndDeadlines();
    void splitsAndSortsStably();
    void windowEdges_data();
    void windowEdges();
    void itemsOfOneDay();
    void markDoneTicksOffAndStores();
    void markDoneFindsAReminderThatMoved_data();
    void markDoneFindsAReminderThatMoved();
    void notificationBody_data();
    void notificationBody();
    void emptyStoreHasNothingDue();
    void sameAsEveryEntryWalkedInOrder();
    void followsEveryChangeToTheCases();
};

// The expected dates count the starting day as day zero: 15 days from 15 February end on 2 March
// in 2025, but on 1 March in 2024, which has a 29 February. Text that is not a date gives an empty
// string, whatever the number of days.
void TestDueItems::addsCalendarDays_data() {
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("expected");
    QTest::newRow("within january") << "2025-01-01" << 30 << "2025-01-31";
    QTest::newRow("across a month end") << "2025-03-01" << 30 << "2025-03-31";
    QTest::newRow("into march, no leap year") << "2025-02-15" << 15 << "2025-03-02";
    QTest::newRow("into march, leap year") << "2024-02-15" << 15 << "2024-03-01";
    QTest::newRow("across the year end") << "2025-12-20" << 15 << "2026-01-04";
    QTest::newRow("across a daylight-saving change elsewhere") << "2025-03-25" << 90 << "2025-06-23";
    QTest::newRow("backwards") << "2025-03-01" << -1 << "2025-02-28";
    QTest::newRow("not a date") << "soon" << 30 << "";
    QTest::newRow("empty") << "" << 30 << "";
}

void TestDueItems::addsCalendarDays() {
    QFETCH(QString, date);
    QFETCH(int, days);
    QFETCH(QString, expected);
    QCOMPARE(addDays(date, days), expected);
}

// A new row is refused while a blank one is still waiting, so pressing "add" repeatedly cannot
// pile up empty rows. The refused call must also leave the list as it was, hence the size checks.
void TestDueItems::rowAddingRules() {
    store::Case c = newCase();
    QVERIFY(addHearingRow(c));
    QVERIFY(!addHearingRow(c));  // a blank row is already there
    QCOMPARE(c.hearings.size(), 1);
    // The purpose alone is enough to make the hearing count as filled in; its date is still empty
    // when the next row is accepted.
    c.hearings[0].purpose = QStringLiteral("Evidence");
    QVERIFY(addHearingRow(c));
    QCOMPARE(c.hearings.size(), 2);

    QVERIFY(addReminderRow(c));
    // A fresh reminder already carries a kind, yet the next call still treats it as blank. The
    // preset kind must not count as something the user entered; the date set further down does.
    QCOMPARE(c.reminders[0].kind, QStringLiteral("hearing"));
    // Not yet ticked is stored as no value at all rather than as false.
    QVERIFY(!c.reminders[0].done.has_value());
    QVERIFY(!addReminderRow(c));
    c.reminders[0].date = day(1);
    QVERIFY(addReminderRow(c));
    QCOMPARE(c.reminders.size(), 2);
    QCOMPARE(reminderKinds(), (QStringList{"hearing", "limitation", "followup"}));

    // Today does not count as past, which agrees with the due lists, where an entry of today is
    // upcoming. Text that cannot be read as a date is not past either.
    QVERIFY(isPastDate(day(-1)));
    QVERIFY(!isPastDate(day(0)));
    QVERIFY(!isPastDate(QStringLiteral("someday")));
}

void TestDueItems::presetsAndDeadlines() {
    // The presets are addressed by position here, so putting a new one in the middle shifts these
    // checks even when the texts stay the same.
    const auto& presets = deadlinePresets();
    QCOMPARE(presets.size(), 7);
    QCOMPARE(presets[1].label, QStringLiteral("Written Statement \u2014 max (90 days)"));
    QCOMPARE(presets[2].kind, QStringLiteral("followup"));
    QCOMPARE(presets[6].label, QStringLiteral("Review of judgment (30 days)"));

    store::Case c = newCase();
    // Without a starting date the call must refuse, give a message to show, and leave the
    // reminders untouched; the empty list below checks that no half-made row remains.
    auto outcome = addStatutoryDeadline(c, presets[0], QString());
    QVERIFY(!outcome.added);
    QCOMPARE(outcome.message, QStringLiteral("Pick a starting date for the deadline."));
    QVERIFY(c.reminders.isEmpty());

    // Thirty days from 1 March is 31 March. The record keeps that as ISO text while the message
    // spells it out for the reader, and the preset's label becomes the reminder's note.
    outcome = addStatutoryDeadline(c, presets[0], QStringLiteral("2025-03-01"));
    QVERIFY(outcome.added);
    QCOMPARE(outcome.message, QStringLiteral("Deadline added: Written Statement (30 days) \u2192 31 Mar 2025"));
    QCOMPARE(c.reminders.size(), 1);
    QCOMPARE(c.reminders[0].date, QStringLiteral("2025-03-31"));
    QCOMPARE(c.reminders[0].kind, QStringLiteral("limitation"));
    QCOMPARE(c.reminders[0].note, QStringLiteral("Written Statement (30 days)"));
}

void TestDueItems::splitsAndSortsStably() {
    PracticeFixture f;
    store::Case older = newCase();
    older.hearings = {{day(5), QString(), {}}, {day(-3), QStringLiteral("Evidence"), {}}, {QStringLiteral("TBD"), QStringLiteral("x"), {}}};
    older.reminders = {{day(5), QStringLiteral("limitation"), QStringLiteral("WS due"), {}},
                       {day(-1), QStringLiteral("followup"), QStringLiteral("done one"), true}};
    // Of the three tasks only the first can be due: one has no date, and the finished one would
    // otherwise be upcoming tomorrow.
    older.tasks = {{store::newId(), QStringLiteral("File memo"), day(5), {}},
                   {store::newId(), QStringLiteral("No date"), QString(), {}},
                   {store::newId(), QStringLiteral("Finished"), day(1), true}};
    store::Case newer = newCase();
    // Days 60 and 61 sit on either side of the window used when dueItems gets no explicit one: day
    // 60 is still listed, day 61 is not.
    newer.hearings = {{day(-3), QStringLiteral("Bail hearing"), {}}, {day(61), QStringLiteral("too far"), {}},
                      {day(60), QStringLiteral("last day"), {}}};
    upsertCase(f.store, older);
    upsertCase(f.store, newer);  // now first in the list

    const auto lists = dueItems(f.store);
    // Same date: the newer case comes first (list order), then its entries in order.
    QCOMPARE(labels(lists.overdue), (QStringList{"hearing:Bail hearing", "hearing:Evidence"}));
    // Three entries of the older case share day 5. They come out as hearing, reminder, task, the
    // order in which a case's lists are walked, not in order of their labels.
    QCOMPARE(labels(lists.upcoming), (QStringList{"hearing:Hearing", "limitation:WS due", "task:File memo", "hearing:last day"}));
    QCOMPARE(lists.overdue[0].caseRecord->id, newer.id);
    // The index is the position in the case's own reminders, not in the due list: the item stands
    // second here but is reminder 0. The fallback of -1 makes a missing index fail the comparison.
    QCOMPARE(lists.upcoming[1].reminderIndex.value_or(-1), 0);
    QCOMPARE(lists.upcoming[2].taskId.value_or(QString()), older.tasks[0].id);
}

// Overdue has no lower limit, so day -400 is still listed. Upcoming includes both its ends: with a
// window of 2 it covers days 0, 1 and 2, and day 3 is in neither list.
void TestDueItems::windowEdges_data() {
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("list");  // overdue, upcoming or none
    QTest::newRow("yesterday") << 2 << -1 << "overdue";
    QTest::newRow("long ago") << 2 << -400 << "overdue";
    QTest::newRow("today") << 2 << 0 << "upcoming";
    QTest::newRow("day after tomorrow") << 2 << 2 << "upcoming";
    QTest::newRow("three days ahead") << 2 << 3 << "none";
    QTest::newRow("60-day window, day 60") << 60 << 60 << "upcoming";
    QTest::newRow("60-day window, day 61") << 60 << 61 << "none";
}

void TestDueItems::windowEdges() {
    QFETCH(int, window);
    QFETCH(int, offset);
    QFETCH(QString, list);
    PracticeFixture f;
    store::Case c = newCase();
    c.reminders = {{day(offset), QStringLiteral("hearing"), QStringLiteral("R"), {}}};
    upsertCase(f.store, c);
    // Both sizes are checked for each row, so an entry that landed in two lists at once would fail
    // as surely as one that landed in none.
    const auto lists = dueItems(f.store, window);
    QCOMPARE(lists.overdue.size(), list == "overdue" ? 1 : 0);
    QCOMPARE(lists.upcoming.size(), list == "upcoming" ? 1 : 0);
}

// A single day follows the same rules as the due lists: ticked and undated entries stay out, and
// hearings come before reminders and tasks.
void TestDueItems::itemsOfOneDay() {
    PracticeFixture f;
    store::Case c = newCase();
    c.hearings = {{day(3), QString(), {}}, {day(4), QStringLiteral("other day"), {}}};
    c.reminders = {{day(3), QStringLiteral("followup"), QStringLiteral("Call"), {}},
                   {day(3), QStringLiteral("followup"), QStringLiteral("Ticked"), true}};
    c.tasks = {{store::newId(), QStringLiteral("Brief"), day(3), {}}, {store::newId(), QStringLiteral("Undated"), QString(), {}}};
    upsertCase(f.store, c);
    const QDate d = kToday.addDays(3);
    QCOMPARE(labels(itemsOn(f.store, d.year(), d.month(), d.day())),
             (QStringList{"hearing:Hearing", "followup:Call", "task:Brief"}));
    // 30 February is no day at all. The answer is an empty list, not the entries of a neighbouring
    // day such as 2 March.
    QVERIFY(itemsOn(f.store, 2025, 2, 30).isEmpty());
}

void TestDueItems::markDoneTicksOffAndStores() {
    PracticeFixture f;
    store::Case c = newCase();
    c.hearings = {{day(-2), QStringLiteral("H"), {}}};
    c.reminders = {{day(-1), QStringLiteral("limitation"), QStringLiteral("R"), {}}};
    c.tasks = {{store::newId(), QStringLiteral("T"), day(-1), {}}};
    upsertCase(f.store, c);
    auto lists = dueItems(f.store);
    QCOMPARE(lists.overdue.size(), 3);
    // The three items are copied out because the list is asked for again later. Their places are
    // fixed: the hearing is a day older, and of the two entries of yesterday the reminder comes
    // before the task.
    const DueItem hearing = lists.overdue[0];
    const DueItem reminder = lists.overdue[1];
    const DueItem task = lists.overdue[2];
    // A hearing has no done mark to set, so the call reports false and stores nothing.
    QVERIFY(!markDone(f.store, hearing));
    QVERIFY(markDone(f.store, reminder));
    // The task item was made before the reminder was ticked, so an item must stay usable after
    // another entry of the same case has been stored.
    QVERIFY(markDone(f.store, task));
    // Looked up afresh because the local case was copied into the store before the ticks. The
    // pointer is last used before deleteCase removes the case.
    const auto* stored = findCase(f.store, c.id);
    QVERIFY(stored->reminders[0].isDone());
    QVERIFY(stored->tasks[0].isDone());
    lists = dueItems(f.store);
    QCOMPARE(labels(lists.overdue), (QStringList{"hearing:H"}));  // a hearing stays for ever
    QVERIFY(itemsOn(f.store, kToday.addDays(-1).year(), kToday.addDays(-1).month(), kToday.addDays(-1).day()).isEmpty());

    deleteCase(f.store, c.id);
    QVERIFY(!markDone(f.store, reminder));  // its case is gone
}

// The due list was made, then the case's reminders changed before the tick.
void TestDueItems::markDoneFindsAReminderThatMoved_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("done");  // notes of the reminders ticked afterwards
    QTest::addColumn<bool>("ticked");
    // A false in the last column means that this call ticked nothing. For "ticked meanwhile" the
    // note is still listed as done, because the reminder had its mark before markDone was called.
    QTest::newRow("unchanged") << "none" << QStringList{"Second"} << true;
    QTest::newRow("one before it removed") << "remove first" << QStringList{"Second"} << true;
    QTest::newRow("one put before it") << "insert first" << QStringList{"Second"} << true;
    QTest::newRow("its note edited") << "edit note" << QStringList{} << false;
    QTest::newRow("it was removed") << "remove it" << QStringList{} << false;
    QTest::newRow("ticked meanwhile") << "tick it" << QStringList{"Second"} << false;
}

void TestDueItems::markDoneFindsAReminderThatMoved() {
    QFETCH(QString, change);
    QFETCH(QStringList, done);
    QFETCH(bool, ticked);
    PracticeFixture f;
    store::Case c = newCase();
    // "Second" is at index 1 but has the nearest date, so it leads the upcoming list. Its place in
    // the due list and its index in the case therefore differ from the start.
    c.reminders = {{day(5), QStringLiteral("followup"), QStringLiteral("First"), {}},
                   {day(1), QStringLiteral("limitation"), QStringLiteral("Second"), {}},
                   {day(3), QStringLiteral("followup"), QStringLiteral("Third"), {}}};
    upsertCase(f.store, c);
    const QList<DueItem> upcoming = dueItems(f.store).upcoming;
    QCOMPARE(upcoming.first().label, QStringLiteral("Second"));
    // Keeps the item as it was before the change, with index 1 inside it. After "remove first"
    // that index holds "Third" and after "insert first" it holds "First", so going by the index
    // alone would tick the wrong reminder.
    const DueItem second = upcoming.first();

    if (change == QLatin1String("remove first")) c.reminders.removeFirst();
    if (change == QLatin1String("insert first")) c.reminders.prepend({day(2), QStringLiteral("hearing"), QStringLiteral("New"), {}});
    // With its note changed, the reminder no longer matches the item. Nothing may be ticked then,
    // not even the entry still standing at the same index.
    if (change == QLatin1String("edit note")) c.reminders[1].note = QStringLiteral("Second, revised");
    if (change == QLatin1String("remove it")) c.reminders.removeAt(1);
    if (change == QLatin1String("tick it")) c.reminders[1].done = true;
    upsertCase(f.store, c);

    QCOMPARE(markDone(f.store, second), ticked);
    // Collects the notes of the ticked reminders in the case, so that a tick on the wrong one
    // shows up as well as a missing one.
    QStringList doneNotes;
    for (const store::Reminder& r : findCase(f.store, c.id)->reminders)
        if (r.isDone()) doneNotes.append(r.note);
    QCOMPARE(doneNotes, done);
}

void TestDueItems::notificationBody_data() {
    QTest::addColumn<int>("overdue");
    QTest::addColumn<int>("upcoming");
    QTest::addColumn<QString>("body");  // "" = no notification
    QTest::newRow("nothing") << 0 << 0 << "";
    QTest::newRow("only overdue") << 3 << 0 << "3 overdue. Open the app to review your hearings and reminders.";
    QTest::newRow("only upcoming") << 0 << 1 << "1 due soon. Open the app to review your hearings and reminders.";
    QTest::newRow("both") << 2 << 4 << "2 overdue \u00B7 4 due soon. Open the app to review your hearings and reminders.";
}

void TestDueItems::notificationBody() {
    QFETCH(int, overdue);
    QFETCH(int, upcoming);
    QFETCH(QString, body);
    PracticeFixture f;
    store::Case c = newCase();
    // Each overdue hearing gets a day of its own, going back from yesterday; the tasks cycle
    // through days 0, 1 and 2. With four upcoming, the last is due today again.
    for (int i = 0; i < overdue; ++i) c.hearings.append({day(-1 - i), QString(), {}});
    for (int i = 0; i < upcoming; ++i) c.tasks.append({store::newId(), QStringLiteral("t"), day(i % 3), {}});
    // Present in every row, so even "nothing" has a store with an open task in it. Day 3 must lie
    // outside the launch window and stay out of the counts.
    c.tasks.append({store::newId(), QStringLiteral("beyond the window"), day(3), {}});
    upsertCase(f.store, c);
    const auto text = launchNotificationBody(dueItems(f.store, kLaunchWindowDays));
    QCOMPARE(text.value_or(QString()), body);
    // Tells no notification apart from one with an empty body, which the comparison above would
    // treat alike.
    QCOMPARE(text.has_value(), !body.isEmpty());
    QCOMPARE(launchNotificationTitle(), QStringLiteral("Casevane \u2014 reminders"));
}

void TestDueItems::emptyStoreHasNothingDue() {
    PracticeFixture f;
    const auto lists = dueItems(f.store);
    QVERIFY(lists.overdue.isEmpty() && lists.upcoming.isEmpty());
    QVERIFY(itemsOn(f.store, 2025, 3, 10).isEmpty());
    QVERIFY(!launchNotificationBody(lists));
    // A default item names no case, reminder or task; ticking it must come back as false.
    QVERIFY(!markDone(f.store, DueItem{}));
}

namespace {

// The due items as the rules state them, the slow way: every dated entry of
// every case in list order, then a stable sort by date.
QList<DueItem> walkedInOrder(const store::Store& store, const std::function<bool(const QDate&)>& wanted) {
    // This is the yardstick the indexed queries are measured against, so it shares none of their
    // code. A change to the rules for due items has to be made here too.
    QList<DueItem> items;
    for (const store::Case& c : store.recordSet().cases) {
        auto add = [&](const QString& date, const QString& kind, const QString& label) -> DueItem* {
            const QDate d = QDate::fromString(date, Qt::ISODate);
            // The length check turns away text with something after the date, such as a time,
            // which Qt may otherwise accept. The filter is asked last, so it never sees an invalid
            // date.
            if (date.size() != 10 || !d.isValid() || !wanted(d)) return nullptr;
            DueItem item;
            item.date = date;
            item.day = d;
            item.kind = kind;
            item.label = label;
            item.caseRecord = &c;
            item.caseId = c.id;
            items.append(item);
            // The pointer holds only until the next append, which may move the list's storage. The
            // callers below fill in the index at once and let go of it.
            return &items.last();
        };
        // Hearings have no done mark to skip and no index to record, so the returned pointer is
        // ignored.
        for (const auto& h : c.hearings) add(h.date, QStringLiteral("hearing"), h.purpose.isEmpty() ? QStringLiteral("Hearing") : h.purpose);
        for (qsizetype i = 0; i < c.reminders.size(); ++i) {
            if (c.reminders[i].isDone()) continue;
            if (DueItem* item = add(c.reminders[i].date, c.reminders[i].kind, c.reminders[i].note)) item->reminderIndex = i;
        }
        for (qsizetype i = 0; i < c.tasks.size(); ++i) {
            if (c.tasks[i].isDone()) continue;
            if (DueItem* item = add(c.tasks[i].due, QStringLiteral("task"), c.tasks[i].title)) {
                item->taskId = c.tasks[i].id;
                item->taskIndex = i;
            }
        }
    }
    // The sort must be stable: entries of one day have to keep the order of the walk, and
    // compareItems checks position by position.
    std::stable_sort(items.begin(), items.end(), [](const DueItem& a, const DueItem& b) { return a.day < b.day; });
    return items;
}

void compareItems(const QList<DueItem>& actual, const QList<DueItem>& expected) {
    // Comes first so the loop cannot read past the shorter list. A failed comparison leaves just
    // this helper; the test is marked as failed, but its caller goes on.
    QCOMPARE(actual.size(), expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i) {
        const DueItem& a = actual[i];
        const DueItem& e = expected[i];
        QCOMPARE(a.date, e.date);
        QCOMPARE(a.day, e.day);
        QCOMPARE(a.kind, e.kind);
        QCOMPARE(a.label, e.label);
        QCOMPARE(a.caseRecord, e.caseRecord);
        QCOMPARE(a.caseId, e.caseId);
        QCOMPARE(a.reminderIndex, e.reminderIndex);
        QCOMPARE(a.taskId, e.taskId);
        QCOMPARE(a.taskIndex, e.taskIndex);
    }
}

// A practice of dates around today: some far off, some that do not read,
// reminders and tasks ticked or not. With `strays`, a few dates lie thousands of
// years away as well, more days apart than the index counts into place.
store::RecordSet randomPractice(quint32 seed, bool strays) {
    // The same seed gives the same practice on each run, so a failing seed can be repeated. Adding
    // or reordering draws changes all the data that follow.
    QRandomGenerator random(seed);
    auto date = [&]() -> QString {
        switch (random.bounded(12)) {
        case 0: return QString();
        case 1: return QStringLiteral("TBD");
        case 2: return QStringLiteral("2025-02-30");
        case 3: return QStringLiteral("1900-01-01");
        case 4:
            if (strays) return random.bounded(2) ? QStringLiteral("0001-01-01") : QStringLiteral("9999-12-31");
            [[fallthrough]];
        // Gives offsets from -100 to 99. Without strays, case 4 falls through to here as well, so
        // ordinary dates become a little more frequent.
        default: return day(static_cast<int>(random.bounded(200)) - 100);
        }
    };
    store::RecordSet rs;
    for (int i = 0; i < 60; ++i) {
        store::Case c = newCase();
        // Replaces the id from newCase with a fixed one, so cases can be told apart in the same
        // way on every run.
        c.id = QStringLiteral("case%1").arg(i);
        for (int k = 0, n = int(random.bounded(8)); k < n; ++k) c.hearings.append({date(), random.bounded(3) ? QStringLiteral("H%1").arg(k) : QString(), {}});
        for (int k = 0, n = int(random.bounded(5)); k < n; ++k) {
            // The done mark comes in three forms: absent, false and true. Absent and false both
            // have to count as still open. Braces evaluate their parts from left to right, which
            // keeps the order of the draws fixed.
            c.reminders.append({date(), QStringLiteral("followup"), QStringLiteral("R%1").arg(k),
                                random.bounded(3) ? std::optional<bool>() : std::optional<bool>(random.bounded(2) == 0)});
        }
        for (int k = 0, n = int(random.bounded(5)); k < n; ++k) {
            c.tasks.append({QStringLiteral("t%1-%2").arg(i).arg(k), QStringLiteral("T%1").arg(k), date(),
                            random.bounded(2) ? std::optional<bool>() : std::optional<bool>(true)});
        }
        rs.cases.append(c);
    }
    return rs;
}

}  // namespace

// The index by date gives exactly what walking every entry gives, for every
// window, every day, and the dashboard's and notification's shorter forms.
void TestDueItems::sameAsEveryEntryWalkedInOrder() {
    for (quint32 seed = 1; seed <= 6; ++seed) {
        PracticeFixture f;
        // Assigned straight to the records, not through upsertCase, so the queries have to notice
        // it by themselves. Even seeds bring in the stray dates.
        f.records() = randomPractice(seed, seed % 2 == 0);
        // A window of 0 leaves today as the one upcoming day, while 365 reaches past the last
        // ordinary date, which is 99 days ahead.
        for (int window : {0, 2, 60, 365}) {
            const QDate limit = kToday.addDays(window);
            const auto lists = dueItems(f.store, window);
            const auto overdue = walkedInOrder(f.store, [](const QDate& d) { return d < kToday; });
            const auto upcoming = walkedInOrder(f.store, [&](const QDate& d) { return d >= kToday && d <= limit; });
            compareItems(lists.overdue, overdue);
            compareItems(lists.upcoming, upcoming);

            // The 4 shortens the overdue list but not its count: with ten overdue entries the
            // overview holds the first four and still reports ten. The upcoming list is not cut.
            const DueOverview overview = dueOverview(f.store, window, 4);
            QCOMPARE(overview.overdueCount, overdue.size());
            compareItems(overview.overdue, overdue.mid(0, 4));
            compareItems(overview.upcoming, upcoming);

            const DueCounts counts = dueCounts(f.records().cases, window);
            QCOMPARE(counts.overdue, overdue.size());
            QCOMPARE(counts.upcoming, upcoming.size());
        }
        // Goes two days beyond either end of the ordinary dates, so days with nothing on them are
        // asked for as well.
        for (int offset = -102; offset <= 102; ++offset) {
            const QDate d = kToday.addDays(offset);
            compareItems(itemsOn(f.store, d.year(), d.month(), d.day()),
                         walkedInOrder(f.store, [&](const QDate& x) { return x == d; }));
        }
        // Comparing the year is enough here, since 1 January is the one date of 1900 that the
        // generator writes. The same holds for years 1 and 9999, which stay empty for odd seeds.
        compareItems(itemsOn(f.store, 1900, 1, 1), walkedInOrder(f.store, [](const QDate& x) { return x.year() == 1900; }));
        compareItems(itemsOn(f.store, 1, 1, 1), walkedInOrder(f.store, [](const QDate& x) { return x.year() == 1; }));
        compareItems(itemsOn(f.store, 9999, 12, 31),
                     walkedInOrder(f.store, [](const QDate& x) { return x.year() == 9999; }));
    }
}

// However the cases change, the next answer is about the cases as they are.
void TestDueItems::followsEveryChangeToTheCases() {
    PracticeFixture f;
    store::Case c = newCase();
    c.hearings = {{day(-1), QStringLiteral("first"), {}}};
    upsertCase(f.store, c);
    QCOMPARE(labels(dueItems(f.store).overdue), QStringList{"hearing:first"});

    // Through the change path.
    c.hearings.append({day(-2), QStringLiteral("second"), {}});
    upsertCase(f.store, c);
    QCOMPARE(labels(dueItems(f.store).overdue), (QStringList{"hearing:second", "hearing:first"}));

    // Straight into the list, and the whole record set replaced.
    f.records().cases[0].hearings.removeFirst();
    QCOMPARE(labels(dueItems(f.store).overdue), QStringList{"hearing:second"});
    // The item has to point at the case now in the list, not at a copy from before the edit.
    QCOMPARE(dueItems(f.store).overdue[0].caseRecord, &f.records().cases.at(0));
    f.records() = store::RecordSet{};
    QVERIFY(dueItems(f.store).overdue.isEmpty());

    // Two stores asked in turn each get their own.
    PracticeFixture other;
    store::Case o = newCase();
    o.tasks = {{store::newId(), QStringLiteral("other"), day(0), {}}};
    upsertCase(other.store, o);
    // Puts both hearings back into the emptied store, because the local case never lost one. That
    // is where the overdue count of 2 below comes from.
    upsertCase(f.store, c);
    // The second round asks each store again after the other has answered, so an answer remembered
    // for the wrong store would show.
    for (int round = 0; round < 2; ++round) {
        QCOMPARE(labels(dueItems(other.store).upcoming), QStringList{"task:other"});
        QCOMPARE(dueOverview(f.store).overdueCount, 2);
    }
}

// A core application is enough, so the tests run without a display. The include below is needed
// because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestDueItems)
#include "tst_due_items.moc"
