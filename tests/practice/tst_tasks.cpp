/*
 * Checks the rules for tasks on case records: which task is overdue, how the tasks of several
 * cases merge into one list, and when a blank task or diary row may be added. The overdue check
 * takes a single task and the merging check reads a store holding two cases, while the row rules
 * work on a local case without a store. The day is pinned before each test and reset after it,
 * since overdue is judged against it.
 */
#include "practice/cases.h"
#include "practice/tasks.h"

#include "practice_fixture.h"

#include <QtTest>

using namespace casevane;
using namespace casevane::practice;
using test::PracticeFixture;

namespace {
const QDate kToday(2025, 8, 20);
}

class TestTasks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { test::pinDay(kToday); }
    void cleanup() { Clock::reset(); }
    void overdue_data();
    void overdue();
    void ordersUndatedLastAndKeepsOrder();
    void rowAddingRules();
};

void TestTasks::overdue_data() {
    QTest::addColumn<QString>("due");
    QTest::addColumn<bool>("done");
    QTest::addColumn<bool>("isOverdue");
    QTest::newRow("yesterday") << "2025-08-19" << false << true;
    QTest::newRow("yesterday, done") << "2025-08-19" << true << false;
    QTest::newRow("today") << "2025-08-20" << false << false;
    QTest::newRow("no due date") << "" << false << false;
    QTest::newRow("unreadable") << "last week" << false << false;
}

void TestTasks::overdue() {
    QFETCH(QString, due);
    QFETCH(bool, done);
    QFETCH(bool, isOverdue);
    // A task that is not done has no flag at all here, so the rows cover an absent flag and true.
    store::Task t{store::newId(), QStringLiteral("t"), due, done ? std::optional<bool>(true) : std::nullopt};
    QCOMPARE(practice::isOverdue(t), isOverdue);
}

void TestTasks::ordersUndatedLastAndKeepsOrder() {
    PracticeFixture f;
    store::Case first = newCase();
    first.tasks = {{store::newId(), QStringLiteral("A undated"), QString(), {}},
                   {store::newId(), QStringLiteral("A 25th"), QStringLiteral("2025-08-25"), {}},
                   {store::newId(), QStringLiteral("A done"), QStringLiteral("2025-08-01"), true},
                   {store::newId(), QStringLiteral("A 21st"), QStringLiteral("2025-08-21"), {}}};
    store::Case second = newCase();
    // This has the shape of a date but no such day exists, so it must sort last with the undated
    // tasks.
    second.tasks = {{store::newId(), QStringLiteral("B bad date"), QStringLiteral("2025-02-30"), {}},
                    {store::newId(), QStringLiteral("B 21st"), QStringLiteral("2025-08-21"), {}}};
    upsertCase(f.store, second);
    upsertCase(f.store, first);  // first in the list

    auto titles = [](const QList<CaseTask>& tasks) {
        QStringList out;
        for (const auto& t : tasks) out.append(t.task.title);
        return out;
    };
    // Two tasks share 21 August. The tie keeps case order, and the case stored last leads the
    // list, so A comes before B.
    QCOMPARE(titles(allTasks(f.store)), (QStringList{"A 21st", "B 21st", "A 25th", "A undated", "B bad date"}));
    QCOMPARE(titles(allTasks(f.store, true)),
             (QStringList{"A done", "A 21st", "B 21st", "A 25th", "A undated", "B bad date"}));
    QCOMPARE(allTasks(f.store).at(1).caseRecord->id, second.id);

    PracticeFixture empty;
    QVERIFY(allTasks(empty.store, true).isEmpty());
}

void TestTasks::rowAddingRules() {
    store::Case c = newCase();
    QVERIFY(addTaskRow(c));
    // Refused while a blank row is still there; the title set below is what allows the next one.
    QVERIFY(!addTaskRow(c));  // pressing "Add" twice gives one empty row
    QCOMPARE(c.tasks.size(), 1);
    QVERIFY(!c.tasks[0].id.isEmpty());
    QVERIFY(c.tasks[0].due.isEmpty());
    c.tasks[0].title = QStringLiteral("Draft WS");
    QVERIFY(addTaskRow(c));
    QVERIFY(removeTask(c, c.tasks[1].id));
    QVERIFY(!removeTask(c, QStringLiteral("gone")));
    QCOMPARE(c.tasks.size(), 1);

    QVERIFY(addDiaryRow(c));
    QVERIFY(!addDiaryRow(c));
    QCOMPARE(c.diary.size(), 1);
    // The fallback text tells an absent next date from an empty one: a new diary row must hold an
    // empty string.
    QCOMPARE(c.diary[0].nextDate.value_or(QStringLiteral("absent")), QString());
    c.diary[0].nextDate = QStringLiteral("2025-09-01");  // a next date alone still leaves the row blank
    QVERIFY(!addDiaryRow(c));
    c.diary[0].business = QStringLiteral("Adjourned");
    QVERIFY(addDiaryRow(c));
    // Removing the filled entry leaves the blank row added just before it.
    QVERIFY(removeDiaryEntry(c, c.diary[0].id));
    QCOMPARE(c.diary.size(), 1);
}

QTEST_GUILESS_MAIN(TestTasks)
#include "tst_tasks.moc"
