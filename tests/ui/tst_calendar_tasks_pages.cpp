// The Tasks page, the task dialog and the calendar page on a whole window:
// cards and counts, the tick that stores at once, the dialog's refusals, and
// the calendar's month steps, day selection and cause list.
#include "shell_harness.h"
#include "record_makers.h"

#include "host/clock.h"
#include "practice/calendar_month.h"
#include "practice/cases.h"
#include "ui/calendar/month_grid.h"
#include "ui/kit/record_table.h"
#include "ui/kit/status_strip.h"

#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace casevane;
using casevane::test::task;

namespace {

// Runs the tasks and calendar pages in a real window on a clock fixed to this date, with one case
// whose hearings, reminder and tasks are dated relative to it. Every test gets a new harness and a
// newly stored case, acts through the widgets, and then compares what the pages show with what the
// store holds. The counts in the tests follow from the records made in init(), so adding one there
// changes the expected numbers.
const QDate kToday(2026, 2, 17);

// Turns a distance from today into the stored date form: day(-1) is 2026-02-16 and day(5) is
// 2026-02-22.
QString day(int offset) { return kToday.addDays(offset).toString(Qt::ISODate); }

}  // namespace

class TestCalendarTasksPages : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<test::ShellHarness> h;
    QString caseId;

    // A missing label gives a marker containing its name, so the failed comparison says which
    // label was not found and nothing is read through null.
    QString text(const QString& name) {
        auto* label = h->find<QLabel>(name);
        return label ? label->text() : QStringLiteral("<missing %1>").arg(name);
    }
    bool shown(const QString& name) {
        auto* w = h->find<QWidget>(name);
        return w && w->isVisible();
    }
    // Several widgets in the window can share an object name, such as the status strips, so this
    // picks the one on screen. Null means that none is visible, which is also how a closed dialog
    // is recognised.
    QWidget* visible(const QString& name) {
        for (QWidget* w : h->window.findChildren<QWidget*>(name))
            if (w->isVisible()) return w;
        return nullptr;
    }
    // The page's own empty text (the other one, "Nothing here.", sits in a card).
    bool pageEmptyShown() {
        // The opening words tell the page's own message from the other labels of the same name.
        for (QLabel* label : h->window.findChildren<QLabel*>(QStringLiteral("emptyState")))
            if (label->isVisible() && label->text().startsWith(QStringLiteral("No tasks yet."))) return true;
        return false;
    }
    // The shell shows a new page once the event loop runs.
    void open(const QString& page) {
        // Opening a page again goes through the same navigation, which the calendar test uses to
        // see what is reset on return.
        h->shell.navigate(page);
        QTRY_VERIFY(h->shell.currentPageWidget()->isVisible());
    }
    // Looks the case up on every call, so a check after an edit sees the new state. The case must
    // exist, since the result is used without a null check.
    const store::Case& stored() { return *practice::findCase(h->store, caseId); }

private Q_SLOTS:
    void init() {
        h = std::make_unique<test::ShellHarness>(QDateTime(kToday, QTime(10, 0)));
        QVERIFY(h->start(1280, 800));
        store::Case c = practice::newCase();
        c.caseNo = QStringLiteral("BA 7/2026");
        c.clientName = QStringLiteral("Ravi Kulkarni");
        c.court = QStringLiteral("Sessions Court, Pune");
        // Three hearings and one reminder on the same day give the cause list its four rows and
        // put today over the calendar's limit of three dots. The second hearing has no purpose
        // text and must still be listed.
        c.hearings = {{day(0), QStringLiteral("Bail arguments"), {}},
                      {day(0), QString(), {}},
                      {day(0), QStringLiteral("Evidence"), {}}};
        c.reminders = {{day(0), QStringLiteral("limitation"), QStringLiteral("Appeal period"), std::nullopt}};
        // The tests refer to these by position: 0 is overdue, 1 is done, 2 is due in two days and
        // 3 has no date. New tasks belong at the end.
        c.tasks = {task(QStringLiteral("Collect surety papers"), day(-1)),
                   task(QStringLiteral("Old and done"), day(-3), true),
                   task(QStringLiteral("File vakalat"), day(2)),
                   task(QStringLiteral("Someday"), QString())};
        caseId = practice::upsertCase(h->store, c).id;
    }
    void cleanup() {
        h.reset();  // the harness lets the clock go
    }

    void tasksPageCards() {
        open(QStringLiteral("tasks"));
        // Only the task due yesterday counts as overdue. The one due three days ago is done, and
        // the undated one can't be late, so it joins the task due in two days as open.
        QCOMPARE(text(QStringLiteral("overdueTitle")), QStringLiteral("Overdue (1)"));
        QCOMPARE(text(QStringLiteral("openTitle")), QStringLiteral("Open tasks (2)"));
        // From here to the end of the test this name hides the open() helper.
        auto* open = h->find<ui::kit::RecordTable>(QStringLiteral("openTasks"));
        // The undated task comes after the dated one.
        QCOMPARE(open->filter()->keys(), (QStringList{stored().tasks.at(2).id, stored().tasks.at(3).id}));

        // The done task never shows while "Show completed" is off, not even as overdue.
        h->find<QCheckBox>(QStringLiteral("showCompleted"))->setChecked(true);
        // The completed task joins the second card, which is renamed and goes from 2 to 3. It
        // stays out of the overdue card even though its date has passed.
        QCOMPARE(text(QStringLiteral("overdueTitle")), QStringLiteral("Overdue (1)"));
        QCOMPARE(text(QStringLiteral("openTitle")), QStringLiteral("All tasks (3)"));
        h->find<QCheckBox>(QStringLiteral("showCompleted"))->setChecked(false);

        h->find<QLineEdit>(QStringLiteral("tasksSearch"))->setText(QStringLiteral("VAKALAT"));
        QCOMPARE(text(QStringLiteral("openTitle")), QStringLiteral("Open tasks (1)"));
        // A card with no matching task is hidden altogether instead of showing a count of zero.
        QVERIFY(!shown(QStringLiteral("overdueCard")));
        h->find<QLineEdit>(QStringLiteral("tasksSearch"))->setText(QStringLiteral("nothing like it"));
        QVERIFY(pageEmptyShown());
        h->find<QLineEdit>(QStringLiteral("tasksSearch"))->clear();
        QVERIFY(!pageEmptyShown());

        // Ticking the overdue task stores it at once and takes it off the page.
        auto* overdue = h->find<ui::kit::RecordTable>(QStringLiteral("overdueTasks"));
        // Sets the check state through the model, which is the call a click on the tick box ends
        // in. Row 0 is the only overdue task.
        QVERIFY(overdue->model()->setData(overdue->model()->index(0, 0), Qt::Checked, Qt::CheckStateRole));
        QTRY_VERIFY(stored().tasks.at(0).isDone());
        QTRY_VERIFY(!shown(QStringLiteral("overdueCard")));
        // The ticked task leaves the page and does not move to the open card, so that count stays
        // at 2.
        QCOMPARE(text(QStringLiteral("openTitle")), QStringLiteral("Open tasks (2)"));
    }

    void taskDialogRefusesAndStores() {
        open(QStringLiteral("tasks"));
        h->find<QPushButton>(QStringLiteral("newTaskButton"))->click();
        QWidget* dialog = visible(QStringLiteral("taskDialog"));
        QVERIFY(dialog);
        // Reads the strip's label afresh on each call. It uses the dialog pointer, so it may be
        // called only while the dialog is open.
        auto message = [dialog] { return dialog->findChild<ui::kit::StatusStrip*>()->findChild<QLabel*>()->text(); };
        dialog->findChild<QLineEdit*>(QStringLiteral("taskTitle"))->setText(QStringLiteral("Draft reply"));
        dialog->findChild<QPushButton*>(QStringLiteral("saveButton"))->click();
        // The title is filled in but no case is chosen, so the first save is refused for the case
        // alone.
        QCOMPARE(message(), QStringLiteral("Choose a case."));
        auto* choice = dialog->findChild<QComboBox*>(QStringLiteral("taskCase"));
        // Picks the entry by the case id attached to it, so the test does not depend on its text
        // or position.
        choice->setCurrentIndex(choice->findData(caseId));
        dialog->findChild<QLineEdit*>(QStringLiteral("taskTitle"))->setText(QStringLiteral("   "));
        dialog->findChild<QPushButton*>(QStringLiteral("saveButton"))->click();
        QCOMPARE(message(), QStringLiteral("Enter a task title."));
        // Two refused saves have stored nothing: the four tasks are those from init(). The dialog
        // also stays open, so the next attempt continues in it.
        QCOMPARE(stored().tasks.size(), 4);
        dialog->findChild<QLineEdit*>(QStringLiteral("taskTitle"))->setText(QStringLiteral(" Draft reply "));
        // The due date typed day first is stored as YYYY-MM-DD.
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("taskDue")), QStringLiteral("22/2/2026"));
        dialog->findChild<QPushButton*>(QStringLiteral("saveButton"))->click();
        QTRY_VERIFY(!visible(QStringLiteral("taskDialog")));
        QCOMPARE(stored().tasks.size(), 5);
        // The blanks around the typed title are removed before it is stored.
        QCOMPARE(stored().tasks.last().title, QStringLiteral("Draft reply"));
        QCOMPARE(stored().tasks.last().due, day(5));
        QCOMPARE(text(QStringLiteral("openTitle")), QStringLiteral("Open tasks (3)"));
    }

    void calendarMonthsDaysAndCauseList() {
        open(QStringLiteral("calendar"));
        QCOMPARE(text(QStringLiteral("monthTitle")), QStringLiteral("February 2026"));
        QCOMPARE(text(QStringLiteral("causeListTitle")), QStringLiteral("Today's Cause List \u2014 17 Feb 2026"));
        auto* causeList = h->find<ui::kit::RecordTable>(QStringLiteral("causeList"));
        // Three hearings and one reminder. The tasks due on other days do not belong to today's
        // list.
        QCOMPARE(causeList->model()->rowCount(), 4);
        QCOMPARE(causeList->model()->index(0, 0).data().toString(), QStringLiteral("BA 7/2026"));
        QCOMPARE(text(QStringLiteral("dayTitle")), QStringLiteral("17 Feb 2026"));

        // Clicking the 16th (a Monday: row 3, column 1) selects it; it has the overdue task only.
        auto* grid = h->find<ui::MonthGrid>(QStringLiteral("monthGrid"));
        // February 2026 begins on a Sunday, the grid's first column, so a cell's index is the day
        // minus one: 15 is the 16th, and today's cell below is 16. In most other months the days
        // before the 1st would shift this.
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(15).center());
        QCOMPARE(text(QStringLiteral("dayTitle")), QStringLiteral("16 Feb 2026"));
        QCOMPARE(h->find<ui::kit::RecordTable>(QStringLiteral("dayEntries"))->model()->rowCount(), 1);
        QCOMPARE(grid->view().cells.at(16).dots.size(), 3);  // today: four entries, three dots

        // Two steps back from February pass January and cross into the previous year.
        h->find<QPushButton>(QStringLiteral("previousMonth"))->click();
        h->find<QPushButton>(QStringLiteral("previousMonth"))->click();
        QCOMPARE(text(QStringLiteral("monthTitle")), QStringLiteral("December 2025"));
        QCOMPARE(text(QStringLiteral("dayTitle")), QStringLiteral("16 Feb 2026"));  // the selection stays

        // Leaving the page and coming back starts on today's month again.
        open(QStringLiteral("tasks"));
        open(QStringLiteral("calendar"));
        QCOMPARE(text(QStringLiteral("monthTitle")), QStringLiteral("February 2026"));
        // Coming back resets the selected day as well as the month, whereas stepping through
        // months alone kept the 16th selected.
        QCOMPARE(text(QStringLiteral("dayTitle")), QStringLiteral("17 Feb 2026"));
    }

    // The export asks the desktop where to save, writes the file in the
    // background and offers it in the status strip; a cancelled chooser writes
    // nothing.
    void calendarExportWritesTheChosenFile() {
        open(QStringLiteral("calendar"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("diary.ics"));
        h->desktop.setPickedSaveFile(path);
        h->find<QPushButton>(QStringLiteral("exportCalendarButton"))->click();
        // Looked up by visibility because other pages may hold a strip of the same name.
        auto* status = visible(QStringLiteral("statusStrip"));
        QVERIFY(status);
        auto* strip = qobject_cast<ui::kit::StatusStrip*>(status);
        QVERIFY(strip);
        // The file is written in the background, so it may be read only after the strip reports
        // success.
        QTRY_COMPARE(strip->kind(), ui::kit::StatusStrip::Kind::Ok);
        QCOMPARE(strip->text(), QStringLiteral("Calendar exported: 6 events."));
        const QList<test::RecordingDesktop::Call> calls = h->desktop.calls();
        QCOMPARE(calls.last().service, QStringLiteral("pickSaveFile"));
        QVERIFY(calls.last().arguments.first().endsWith(QStringLiteral("Casevane calendar.ics")));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("BEGIN:VCALENDAR\r\n"));
        // The done task and the undated one are left out. Both kinds of entry are added up, so the
        // total does not depend on whether tasks are written as events or as to-dos.
        QCOMPARE(bytes.count("BEGIN:VEVENT") + bytes.count("BEGIN:VTODO"), 6);  // three hearings, a reminder, two open dated tasks

        // The first export's file is removed, so that finding none at the end proves the cancelled
        // export did not write one.
        QVERIFY(QFile::remove(path));
        h->desktop.setPickedSaveFile(QString());
        // Emptied first, because the success message from the first export would otherwise still
        // be there.
        strip->clear();
        h->find<QPushButton>(QStringLiteral("exportCalendarButton"))->click();
        QCOMPARE(strip->text(), QString());
        QVERIFY(!QFile::exists(path));
    }

    void limitationCalculator() {
        open(QStringLiteral("calendar"));
        QVERIFY(!shown(QStringLiteral("limitationResult")));
        // The entry is chosen by position, so adding or moving a period in the list means changing
        // this number. Choosing it brings up the field for the days.
        h->find<QComboBox>(QStringLiteral("limitationPeriod"))->setCurrentIndex(10);  // "Custom (days)"
        QVERIFY(shown(QStringLiteral("limitationDays")));
        auto* start = h->find<QLineEdit>(QStringLiteral("limitationStart"));
        QTest::keyClicks(start, QStringLiteral("16/02/2026"));  // yesterday, typed day first
        QVERIFY(shown(QStringLiteral("limitationResult")));
        // No days have been entered yet, which counts as zero: the limit is the start date itself,
        // 16 February, one day before today.
        QCOMPARE(text(QStringLiteral("limitationRemaining")), QStringLiteral("Expired 1 days ago"));
        h->find<QLineEdit>(QStringLiteral("limitationDays"))->setText(QStringLiteral("31"));
        // 31 days from 16 February is 19 March, as the month has 28 days. From 17 February that
        // leaves 11 days in February and 19 in March, 30 in all.
        QCOMPARE(text(QStringLiteral("limitationRemaining")), QStringLiteral("30 days remaining"));
        QCOMPARE(h->find<QWidget>(QStringLiteral("limitationResult"))->property("tone").toString(), QStringLiteral("green"));
        start->selectAll();
        // Well formed in the ISO order, but there is no 30 February. An impossible date must hide
        // the result and not roll over into March.
        QTest::keyClicks(start, QStringLiteral("2026-02-30"));
        QVERIFY(!shown(QStringLiteral("limitationResult")));
        start->selectAll();
        // The same for the day-first form, which is also accepted as input and so needs its own
        // check.
        QTest::keyClicks(start, QStringLiteral("31/02/2026"));
        QVERIFY(!shown(QStringLiteral("limitationResult")));
    }
};

QTEST_MAIN(TestCalendarTasksPages)
#include "tst_calendar_tasks_pages.moc"
