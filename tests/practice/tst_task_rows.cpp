/*
 * Checks how stored case tasks become sorted, searchable rows, and how dialog drafts, ticks and
 * deletions change the stored tasks. The tests that need data build their own TasksPractice, whose
 * constructor stores two cases, so one test's edits do not reach the next. Rows come from taskRows
 * and are filtered one at a time with taskRowMatches. Edits go through storeTask, setTaskDone and
 * deleteTask, and the result is read back from the store by case id. The current day is pinned
 * around each test because it decides what is overdue.
 */
#include "practice/cases.h"
#include "practice/task_edits.h"
#include "practice/task_rows.h"

#include "practice_fixture.h"

#include "record_makers.h"

#include <QtTest>

using namespace casevane;
using casevane::test::task;
using namespace casevane::practice;
using test::PracticeFixture;

namespace {

// The due dates sit around this day: 2026-03-04 is overdue, 2026-03-05 is due today and 2026-03-09
// is still ahead.
const QDate kToday(2026, 3, 5);

// Keeps row order, so one comparison checks both which rows are present and how they are sorted.
QStringList titles(const QList<TaskRow>& rows) {
    QStringList out;
    for (const TaskRow& r : rows) out.append(r.title);
    return out;
}

// A bail matter with overdue, open, done and undated tasks, and a suit with a
// number-less case and no client.
struct TasksPractice : PracticeFixture {
    TasksPractice() {
        store::Case bail = newCase();
        bail.caseNo = QStringLiteral("BA 88/2026");
        bail.clientName = QStringLiteral("Ravi Kulkarni");
        // Positions matter: index 0 is the task that editsDeletesAndTicks changes, and the task
        // with neither title nor date is the one that gets a placeholder.
        bail.tasks = {task(QStringLiteral("Collect surety papers"), QStringLiteral("2026-03-04")),
                      task(QStringLiteral("Old and done"), QStringLiteral("2026-02-01"), true),
                      task(QString(), QString()),
                      task(QStringLiteral("File vakalat"), QStringLiteral("2026-03-09"))};
        store::Case suit = newCase(QStringLiteral("partition"));
        suit.tasks = {task(QStringLiteral("Draft plaint"), QStringLiteral("someday")),
                      task(QStringLiteral("Serve notice"), QStringLiteral("2026-03-05")),
                      task(QStringLiteral("Pay court fee"), QStringLiteral("2026-03-06"), true)};
        // The suit is stored first and the bail matter second, yet the tests expect the bail first
        // and the suit at index 1: a newly stored case goes to the front of the list.
        upsertCase(store, suit);
        bailId = upsertCase(store, bail).id;
        suitId = suit.id;
    }
    // Neither the case id nor the index is checked, so both must exist. Call it again after an
    // edit instead of keeping the reference.
    const store::Task& storedTask(const QString& caseId, qsizetype at) { return findCase(store, caseId)->tasks.at(at); }
    QString bailId;
    QString suitId;
};

}  // namespace

class TestTaskRows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { test::pinDay(kToday); }
    void cleanup() { Clock::reset(); }
    void rowsInDueOrder();
    void completedOnlyWhenAsked();
    void search_data();
    void search();
    void cardTitles();
    void storesFromTheDialog_data();
    void storesFromTheDialog();
    void editsDeletesAndTicks();
};

void TestTaskRows::rowsInDueOrder() {
    TasksPractice f;
    // With false, the two done tasks are left out, so five of the seven stored tasks remain.
    const QList<TaskRow> rows = taskRows(f.store, false);
    // Dated first by due date; undated and unreadable last, in case order.
    QCOMPARE(titles(rows), (QStringList{"Collect surety papers", "Serve notice", "File vakalat", "(untitled task)",
                                        "Draft plaint"}));
    const TaskRow& overdue = rows.at(0);
    QVERIFY(overdue.overdue);
    QVERIFY(!overdue.done);
    // A row carries both ids because ticking, editing and deleting address a task by case id and
    // task id together.
    QCOMPARE(overdue.caseId, f.bailId);
    QCOMPARE(overdue.taskId, f.storedTask(f.bailId, 0).id);
    QCOMPARE(overdue.caseLine, QStringLiteral("BA 88/2026 \u00B7 Bail \u00B7 Ravi Kulkarni"));
    QCOMPARE(overdue.dueText, QStringLiteral("04 Mar 2026"));
    QVERIFY(!rows.at(1).overdue);  // due today is not overdue
    // A missing number becomes a dash, but a missing client leaves an empty last part, so the line
    // ends with the separator and a space.
    QCOMPARE(rows.at(1).caseLine, QStringLiteral("\u2014 \u00B7 Suit \u00B7 "));
    QCOMPARE(rows.at(3).dueText, QStringLiteral("\u2014"));
    // A due text that is not a date is shown as it was typed, and it never makes the task overdue.
    QCOMPARE(rows.at(4).dueText, QStringLiteral("someday"));
    QVERIFY(!rows.at(4).overdue);

    PracticeFixture empty;
    QVERIFY(taskRows(empty.store, true).isEmpty());
}

void TestTaskRows::completedOnlyWhenAsked() {
    TasksPractice f;
    // Off: no done task anywhere, not even one that is long past due.
    for (const TaskRow& r : taskRows(f.store, false)) QVERIFY(!r.done);
    const QList<TaskRow> all = taskRows(f.store, true);
    // Done tasks take their place by date: the one due on 1 February comes first, and the one due
    // on 6 March falls between the 5th and the 9th.
    QCOMPARE(titles(all), (QStringList{"Old and done", "Collect surety papers", "Serve notice", "Pay court fee",
                                       "File vakalat", "(untitled task)", "Draft plaint"}));
    // A done task is never overdue, so it is listed with the rest.
    QVERIFY(all.at(0).done);
    QVERIFY(!all.at(0).overdue);
}

void TestTaskRows::search_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("found");
    const QStringList everything{"Collect surety papers", "Serve notice", "File vakalat", "(untitled task)",
                                 "Draft plaint"};
    QTest::newRow("empty") << "" << everything;
    QTest::newRow("blanks only") << "   " << everything;
    QTest::newRow("title, other case") << "NOTICE" << QStringList{"Serve notice"};
    QTest::newRow("client name") << "kulkarni" << QStringList{"Collect surety papers", "File vakalat", "(untitled task)"};
    QTest::newRow("case number") << "ba 88" << QStringList{"Collect surety papers", "File vakalat", "(untitled task)"};
    // The query runs from the title into the case number. The other bail rows share the number but
    // lack "vakalat", so they drop out.
    QTest::newRow("across title and number") << "vakalat ba" << QStringList{"File vakalat"};
    // The row's title holds this word, yet it must not match; the client and number queries above
    // still find the same row.
    QTest::newRow("the shown placeholder is not searched") << "untitled" << QStringList{};
    QTest::newRow("nothing") << "zzz" << QStringList{};
}

void TestTaskRows::search() {
    QFETCH(QString, query);
    QFETCH(QStringList, found);
    TasksPractice f;
    QStringList got;
    for (const TaskRow& r : taskRows(f.store, false)) {
        if (taskRowMatches(r, query)) got.append(r.title);
    }
    QCOMPARE(got, found);
}

void TestTaskRows::cardTitles() {
    QCOMPARE(overdueTasksTitle(3), QStringLiteral("Overdue (3)"));
    QCOMPARE(otherTasksTitle(0, false), QStringLiteral("Open tasks (0)"));
    QCOMPARE(otherTasksTitle(12, true), QStringLiteral("All tasks (12)"));
}

void TestTaskRows::storesFromTheDialog_data() {
    QTest::addColumn<bool>("withCase");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::newRow("no case") << false << "Draft reply" << "Choose a case.";
    // With both missing, only the case message appears, so the case is checked before the title.
    QTest::newRow("no case and no title") << false << "" << "Choose a case.";
    QTest::newRow("title of blanks") << true << "   " << "Enter a task title.";
    QTest::newRow("stored, trimmed") << true << "  Draft reply " << "";
}

void TestTaskRows::storesFromTheDialog() {
    QFETCH(bool, withCase);
    QFETCH(QString, title);
    QFETCH(QString, message);
    TasksPractice f;
    const store::RecordSet before = f.records();
    // No task id means a new task is added; editsDeletesAndTicks passes an id to change an
    // existing one.
    TaskDraft draft{withCase ? f.suitId : QString(), std::nullopt, title, QStringLiteral("2026-03-20"), false};
    QCOMPARE(storeTask(f.store, draft), message);
    if (!message.isEmpty()) {
        QCOMPARE(f.records(), before);  // nothing stored
        return;
    }
    const store::Case& suit = *findCase(f.store, f.suitId);
    QCOMPARE(suit.tasks.size(), 4);
    QCOMPARE(suit.tasks.last().title, QStringLiteral("Draft reply"));
    QCOMPARE(suit.tasks.last().due, QStringLiteral("2026-03-20"));
    QVERIFY(!suit.tasks.last().isDone());
    QVERIFY(!suit.tasks.last().id.isEmpty());
    QCOMPARE(f.records().cases.at(1).id, f.suitId);  // the case stays where it was in the list
}

void TestTaskRows::editsDeletesAndTicks() {
    TasksPractice f;
    const QString taskId = f.storedTask(f.bailId, 0).id;
    // An edit replaces the whole content: the empty due text clears 2026-03-04, and the title is
    // trimmed as for a new task.
    TaskDraft edit{f.bailId, taskId, QStringLiteral(" Collect surety papers from Ravi "), QString(), true};
    QCOMPARE(storeTask(f.store, edit), QString());
    const store::Task& edited = f.storedTask(f.bailId, 0);
    QCOMPARE(edited.id, taskId);
    QCOMPARE(edited.title, QStringLiteral("Collect surety papers from Ravi"));
    QCOMPARE(edited.due, QString());
    QVERIFY(edited.isDone());
    QCOMPARE(findCase(f.store, f.bailId)->tasks.size(), 4);

    // The tick on the page flips the stored task both ways.
    QVERIFY(setTaskDone(f.store, f.bailId, taskId, false));
    QVERIFY(!f.storedTask(f.bailId, 0).isDone());
    QVERIFY(setTaskDone(f.store, f.bailId, taskId, true));
    QVERIFY(f.storedTask(f.bailId, 0).isDone());

    QVERIFY(deleteTask(f.store, f.bailId, taskId));
    QCOMPARE(findCase(f.store, f.bailId)->tasks.size(), 3);
    // A task already deleted, or a case that does not exist, gives false.
    QVERIFY(!deleteTask(f.store, f.bailId, taskId));
    QVERIFY(!setTaskDone(f.store, f.bailId, taskId, true));
    QVERIFY(!setTaskDone(f.store, QStringLiteral("gone"), taskId, true));
    // A draft still holding the deleted id is refused with a message; it must not bring the task
    // back as a new one.
    QCOMPARE(storeTask(f.store, edit), QStringLiteral("This task is no longer there."));
    QCOMPARE(findCase(f.store, f.bailId)->tasks.size(), 3);
}

QTEST_GUILESS_MAIN(TestTaskRows)
#include "tst_task_rows.moc"
