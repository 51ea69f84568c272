// The case editor's Diary & Dates and Fees tabs, the Record Payment dialog and
// the bill editor: the one-blank-row rule of every box, statutory deadlines,
// receipt numbering on print, the balance tile, allocation and over-payment,
// bills that cannot shrink below what was paid or be deleted while paid, and
// expenses carried on a paid bill.
#include "format/dates.h"
#include "format/money.h"
#include "host/clock.h"
#include "practice/bills.h"
#include "practice/cases.h"
#include "practice/fee_totals.h"
#include "practice/numbering.h"
#include "recording_printer.h"
#include "shell_harness.h"
#include "ui/billing/amount_field.h"
#include "ui/billing/bill_editor.h"
#include "ui/billing/record_payment_dialog.h"
#include "ui/case_editor/case_editor.h"
#include "ui/case_editor/row_list.h"
#include "ui/kit/status_strip.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QUrl>
#include <QUrlQuery>

using namespace casevane;
using ui::CaseEditor;

namespace {

const QString kRamana = QStringLiteral("c1case000001");  // mobile 9848012345, one hearing

// Tests a widget's own hidden flag, not that of its parents, which is what sets it apart from
// isVisible(). A null pointer counts as not shown, so the result of findChild() can be passed in
// unchecked.
bool shown(const QWidget* w) { return w && !w->isHidden(); }

// Builds a bill with exactly one line, so the line and the total agree from the start. An
// expenseId turns that line into a court fee linked to the expense, but only from the bill's side:
// a test that wants a consistent pair must also give expense() the bill's id.
store::Bill bill(const QString& id, const QString& no, double amount, const QString& expenseId = QString()) {
    store::Bill b;
    b.id = id;
    b.no = no;
    b.date = QStringLiteral("2026-03-05");
    store::BillItem item{QStringLiteral("Professional fees"), amount, std::nullopt};
    if (!expenseId.isEmpty()) item = store::BillItem{QStringLiteral("Court fee"), amount, expenseId};
    b.items = {item};
    b.amount = amount;
    return b;
}

// The number is made from the id, so "r1" becomes RCPT/r1 and uses up nothing from the receipt
// counter. With no billId the field stays unset, which is how an advance is stored.
store::Receipt receipt(const QString& id, double amount, const QString& billId = QString()) {
    store::Receipt r;
    r.id = id;
    r.no = QStringLiteral("RCPT/") + id;
    r.date = QStringLiteral("2026-03-06");
    r.amount = amount;
    r.mode = QStringLiteral("Cash");
    if (!billId.isEmpty()) r.billId = billId;
    return r;
}

// An empty billId leaves the field unset, and that is what makes the expense count as unbilled.
// Setting it does not add a line to the bill.
store::Expense expense(const QString& id, double amount, const QString& billId = QString()) {
    store::Expense e;
    e.id = id;
    e.date = QStringLiteral("2026-03-04");
    e.amount = amount;
    e.head = QStringLiteral("Court fee");
    if (!billId.isEmpty()) e.billId = billId;
    return e;
}

}  // namespace

// The tests share one pattern: storeCase() shapes the record, open() or a dialog built directly
// works on it, and the checks read either the editor's working copy (editor->working()) or the
// store (stored()). The two differ until something is saved, so it matters which one a check
// reads.
class TestCaseFeesDiary : public QObject {
    Q_OBJECT
private:
    // Built anew by init() for every test and data row, so no test sees a record, counter or
    // opened link left by another.
    std::unique_ptr<test::ShellHarness> h;
    // The editor is destroyed when it closes, and the QPointer then turns null by itself. Tests
    // rely on this: QTRY_VERIFY(!editor) waits for the closing to finish, and open() can then fill
    // the pointer again.
    QPointer<CaseEditor> editor;
    // Outlives each harness, since it belongs to the test object. That is why init() has to clear
    // what an earlier test printed.
    test::RecordingPrinter printer;

    // Returns null when no case editor comes back, so callers wrap the call in QVERIFY. The
    // helpers that search the editor by default use the pointer set here and need open() to have
    // succeeded.
    CaseEditor* open(ui::CaseTab tab, const QString& caseId = kRamana) {
        editor = qobject_cast<CaseEditor*>(ui::openCaseEditor(h->shell, caseId, tab));
        return editor;
    }
    // Changes the stored case before the editor opens.
    void storeCase(const std::function<void(store::Case&)>& change) {
        // Works on a copy and puts the whole case back, so fields that the change does not touch
        // keep their fixture values. The lookup is dereferenced unchecked: the fixture must hold
        // this case, and useFixture() must have run.
        store::Case c = *practice::findCase(h->store, kRamana);
        change(c);
        practice::upsertCase(h->store, c);
    }
    // Looks the case up again at each call, so a check made after a save reads the record as it
    // then stands.
    const store::Case& stored() { return *practice::findCase(h->store, kRamana); }
    template <typename T = QWidget>
    T* visible(const QString& name) {
        // Asks for real visibility, because a dialog that has been closed can still be in the
        // object tree for a while. Such a dialog counts as gone here, and tests can poll for null
        // to wait until it has closed.
        for (T* w : h->window.findChildren<T*>(name))
            if (w->isVisible()) return w;
        return nullptr;
    }
    // Counts and picks row fields by object name. Tests take last() for the row just added, which
    // holds as long as new rows are added behind the existing ones. Without a container it
    // searches the open editor, so a test that has only a dialog must pass that dialog.
    template <typename T = QWidget>
    QList<T*> all(const QString& name, QWidget* in = nullptr) {
        // The cast gives both branches of the conditional the same pointer type, which the
        // QPointer would not do by itself.
        return (in ? in : static_cast<QWidget*>(editor.data()))->findChildren<T*>(name);
    }
    // The checks come first because click() on a disabled button silently does nothing, and the
    // test would then fail later in a place that explains little. A failed check leaves only this
    // helper, not the calling test, but it is recorded with the button's name.
    void click(const QString& name, QWidget* in = nullptr) {
        auto* button = (in ? in : static_cast<QWidget*>(editor.data()))->findChild<QAbstractButton*>(name);
        QVERIFY2(shown(button), qPrintable(name));
        QVERIFY2(button->isEnabled(), qPrintable(name));
        button->click();
    }
    // A receipt's or an expense's row has widgets only while open (under the
    // mouse, being typed in, or current): opens row `index` of a list.
    QWidget* row(const QString& list, int index) {
        // Asks the list to open the row and so creates its widgets, unlike openedRow(), which
        // tests use to see whether a row is open already. A list that is not found gives null.
        auto* rows = editor->findChild<ui::RowList*>(list);
        return rows ? rows->openRow(index) : nullptr;
    }
    // Selecting first makes the typed text replace the old one. The text goes in key by key, so
    // the field's input rules and its handlers for each edit run as they would for a user;
    // setText() would bypass part of that.
    static void typeInto(QLineEdit* field, const QString& text) {
        QVERIFY(field);
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    // The receipt counter in the store file on disk.
    int savedReceiptCounter() {
        // Reads the file itself and not the store in memory, to prove that the counter reached the
        // disk. A file that cannot be opened or lacks the counter gives -1, which no expected
        // count matches, so the call can be polled while the write is pending.
        QFile file(h->home.dataFolder() + QStringLiteral("/data.json"));
        if (!file.open(QIODevice::ReadOnly)) return -1;
        return QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("counters")).toObject()
            .value(QStringLiteral("receipt")).toInt(-1);
    }
    // A hidden strip gives an empty string, so text left in it from before is not taken for a
    // current message.
    QString statusOf(ui::kit::EditorDialog* dialog) {
        return dialog->status()->isVisible() ? dialog->status()->text() : QString();
    }

private Q_SLOTS:
    void init() {
        // The clock is set to 10 March 2026. That date separates past from present in
        // pastDatesAreMarked() and supplies the year in RCPT/2026/0001, so moving it means
        // changing those expectations.
        h = std::make_unique<test::ShellHarness>(QDateTime(QDate(2026, 3, 10), QTime(6, 0), Qt::UTC));
        // The fixture has to be in place before start(). If start() fails, the QVERIFY in init()
        // keeps Qt Test from running the test function on a half-built shell.
        h->useFixture();
        QVERIFY(h->start());
        // Keyboard focus needs an active window. Without this line the hasFocus() checks could
        // wait in vain where no window manager activates the window.
        QApplication::setActiveWindow(&h->window);
        documents::setHtmlPrinter(&printer);
        printer.clear();
    }
    void cleanup() {
        // Runs after failed tests as well, when dialogs may still be open. They are finished while
        // the shell and the store still exist, and only then is the harness destroyed.
        for (auto* dialog : h->window.findChildren<ui::kit::OverlayDialog*>()) dialog->finish(false);
        documents::setHtmlPrinter(nullptr);
        h.reset();  // the harness lets the clock go
    }

    void addKeepsOneBlankRow_data() {
        QTest::addColumn<QString>("add");
        // Names a field that occurs once in each row, so counting these fields counts the rows.
        QTest::addColumn<QString>("rowField");
        QTest::newRow("hearings") << "addHearing" << "hearingPurpose";
        QTest::newRow("reminders") << "addReminder" << "reminderNote";
        QTest::newRow("diary") << "addDiaryEntry" << "diaryDate";
        QTest::newRow("tasks") << "addTask" << "taskTitle";
    }
    void addKeepsOneBlankRow() {
        QFETCH(QString, add);
        QFETCH(QString, rowField);
        QVERIFY(open(ui::CaseTab::Diary));
        const qsizetype before = all<QWidget>(rowField).size();
        click(add);
        // The second click finds the row from the first one still blank and must not add another.
        // The count therefore rises by one and not by two, whatever number of rows the fixture
        // starts with.
        click(add);
        QCOMPARE(all<QWidget>(rowField).size(), before + 1);
    }

    void pastDatesAreMarked() {
        QVERIFY(open(ui::CaseTab::Diary));
        click(QStringLiteral("addHearing"));
        // The new hearing is the last row. The two dates typed into it stand on either side of the
        // line: 9 March is yesterday by the test clock and is marked, while 10 March is today and
        // is not.
        QLineEdit* date = all<QLineEdit>(QStringLiteral("hearingDate")).last();
        typeInto(date, QStringLiteral("2026-03-09"));
        QCOMPARE(date->toolTip(), QStringLiteral("This date is in the past"));
        QCOMPARE(editor->working().hearings.last().date, QStringLiteral("2026-03-09"));
        typeInto(date, QStringLiteral("2026-03-10"));
        QCOMPARE(date->toolTip(), QString());
    }

    // Every date of the tab's rows takes a date typed day first and stores it
    // as YYYY-MM-DD; the field then shows it in words.
    void rowDatesTypedDayFirstAreStored_data() {
        QTest::addColumn<QString>("add");
        QTest::addColumn<QString>("field");
        QTest::newRow("hearing") << "addHearing" << "hearingDate";
        QTest::newRow("reminder") << "addReminder" << "reminderDate";
        QTest::newRow("diary date") << "addDiaryEntry" << "diaryDate";
        // A diary entry carries two dates, so the same button appears twice with different fields.
        // The next date is the optional one, which is why the test reads it with value_or().
        QTest::newRow("next date") << "addDiaryEntry" << "diaryNextDate";
        QTest::newRow("task") << "addTask" << "taskDue";
    }
    void rowDatesTypedDayFirstAreStored() {
        QFETCH(QString, add);
        QFETCH(QString, field);
        QVERIFY(open(ui::CaseTab::Diary));
        click(add);
        // A reference to the working copy and not a copy, so the reads further down see what the
        // typing changed.
        const store::Case& c = editor->working();
        const qsizetype rows = field == QLatin1String("hearingDate")    ? c.hearings.size()
                               : field == QLatin1String("reminderDate") ? c.reminders.size()
                               : field == QLatin1String("taskDue")      ? c.tasks.size()
                                                                        : c.diary.size();
        // Rows are built a batch at a time: wait for the new last one.
        QTRY_COMPARE(all<QLineEdit>(field).size(), rows);
        QLineEdit* date = all<QLineEdit>(field).last();
        typeInto(date, QStringLiteral("24/12/2026"));
        // Read before Return is pressed: a complete date must reach the working copy while the
        // field is still being typed in. Only the display waits for the end of the typing.
        const QString stored = field == QLatin1String("hearingDate")    ? c.hearings.last().date
                               : field == QLatin1String("reminderDate") ? c.reminders.last().date
                               : field == QLatin1String("diaryDate")    ? c.diary.last().date
                               : field == QLatin1String("diaryNextDate") ? c.diary.last().nextDate.value_or(QString())
                                                                         : c.tasks.last().due;
        QCOMPARE(stored, QStringLiteral("2026-12-24"));
        // Return ends the typing, and the field changes from the typed text to the date in words.
        QTest::keyClick(date, Qt::Key_Return);
        QCOMPARE(date->text(), QStringLiteral("24 Dec 2026"));
        // The date in words must fit with more than 40 pixels of the field's width to spare, so
        // that it is not cut off in the row.
        QVERIFY(date->fontMetrics().horizontalAdvance(date->text()) < date->width() - 40);
    }

    // A hearing typed as "24/12/2026" is saved as 2026-12-24, even by Ctrl+S
    // before the typing ends; a text that is not a date never reaches the
    // record, and one half typed saves the date from before.
    void hearingTypedDayFirstIsSaved() {
        QVERIFY(open(ui::CaseTab::Diary));
        QLineEdit* date = all<QLineEdit>(QStringLiteral("hearingDate")).first();
        QCOMPARE(date->text(), QStringLiteral("10 Jan 2026"));
        // Checked twice, during the typing and after Return. Both times the working copy must keep
        // the old date; Return also puts the old text back and shows the message below the field.
        typeInto(date, QStringLiteral("tomorrow"));
        QCOMPARE(editor->working().hearings.first().date, QStringLiteral("2026-01-10"));
        QTest::keyClick(date, Qt::Key_Return);
        QCOMPARE(editor->working().hearings.first().date, QStringLiteral("2026-01-10"));
        QCOMPARE(date->text(), QStringLiteral("10 Jan 2026"));
        QVERIFY(visible(QStringLiteral("hearingDateMessage")));
        // Not yet a complete date. Ctrl+S must still save and close the editor, with the date from
        // before in place of the fragment.
        typeInto(date, QStringLiteral("24/12/2"));
        QTest::keyClick(date, Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY(!editor);
        QCOMPARE(stored().hearings.first().date, QStringLiteral("2026-01-10"));

        QVERIFY(open(ui::CaseTab::Diary));
        // Looked up again because the earlier field was destroyed with the first editor.
        date = all<QLineEdit>(QStringLiteral("hearingDate")).first();
        typeInto(date, QStringLiteral("24/12/2026"));
        QTest::keyClick(date, Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY(!editor);
        QCOMPARE(stored().hearings.first().date, QStringLiteral("2026-12-24"));
    }

    void deadlineAddsBesideBlankReminder() {
        QVERIFY(open(ui::CaseTab::Diary));
        click(QStringLiteral("addReminder"));
        // No starting date has been given yet, so the click only reports that. The count of one
        // checked next is the blank reminder, which shows that nothing was added.
        click(QStringLiteral("addDeadline"));
        QCOMPARE(editor->status()->text(), QStringLiteral("Pick a starting date for the deadline."));
        QCOMPARE(editor->working().reminders.size(), 1);
        auto* preset = editor->findChild<QComboBox*>(QStringLiteral("deadlinePreset"));
        preset->setCurrentIndex(2);  // Reply / Rejoinder (15 days)
        // Typed day first, as an advocate writes it.
        typeInto(editor->findChild<QLineEdit*>(QStringLiteral("deadlineStart")), QStringLiteral("01/03/2025"));
        click(QStringLiteral("addDeadline"));
        // 1 March plus 15 days is 16 March. Reading 01/03 as month first would give 16 January
        // plus nothing of March, so the result also proves the day-first reading.
        QCOMPARE(editor->status()->text(),
                 QStringLiteral("Deadline added: Reply / Rejoinder (15 days) \u2192 16 Mar 2025"));
        // The blank reminder stays, and the deadline is added after it. The one-blank-row rule
        // limits the Add button and must not swallow a computed deadline.
        QCOMPARE(editor->working().reminders.size(), 2);
        QCOMPARE(editor->working().reminders.last().kind, QStringLiteral("followup"));
        QCOMPARE(all<QLineEdit>(QStringLiteral("reminderNote")).size(), 2);
    }

    void hearingWhatsAppNeedsMobile() {
        storeCase([](store::Case& c) { c.clientMobile.clear(); });
        QVERIFY(open(ui::CaseTab::Diary));
        click(QStringLiteral("hearingWhatsApp"));
        QCOMPARE(editor->status()->text(), QStringLiteral("Add the client's mobile first."));
        // The message alone would not prove that the sending stopped, so the test also checks that
        // no link was opened.
        QVERIFY(h->desktop.opened().isEmpty());
    }

    void printedReceiptKeepsItsNumber() {
        QVERIFY(open(ui::CaseTab::Fees));
        click(QStringLiteral("addReceipt"));
        auto* number = editor->findChild<QLabel*>(QStringLiteral("receiptNumber"));
        // A new receipt has no number yet, only a dash. Handing one out here would use up a number
        // for a row that may never be kept.
        QCOMPARE(number->text(), QStringLiteral("\u2014"));
        QCOMPARE(number->toolTip(), QStringLiteral("number on save"));
        typeInto(editor->findChild<QLineEdit*>(QStringLiteral("receiptAmount")), QStringLiteral("1,500.50"));
        // The typed thousands comma is accepted, and the tile follows the typing without a save.
        // The fixture case has no receipts of its own, so the total is just this one.
        QCOMPARE(editor->findChild<QLabel*>(QStringLiteral("feesReceived"))->text(), QStringLiteral("\u20B9 1,500.50"));
        click(QStringLiteral("printReceipt"));
        QCOMPARE(printer.titles.size(), 1);
        // Printing is what assigns the number, since paper that has left the office must carry a
        // final one. The label is looked up anew because the row may have been rebuilt meanwhile.
        QCOMPARE(editor->findChild<QLabel*>(QStringLiteral("receiptNumber"))->text(), QStringLiteral("RCPT/2026/0001"));
        // Closed without saving: the receipt is gone, the number is not handed out again.
        editor->requestClose();
        QCOMPARE(h->question(), CaseEditor::kUnsavedQuestion);
        h->answer(true);
        QTRY_VERIFY(!editor);
        QVERIFY(stored().receipts.isEmpty());
        // The counter holds the next number to give out. After 0001 it stands at 2, and it stays
        // there although the receipt was discarded with the editor.
        QCOMPARE(practice::counters(h->store).receipt, 2);
        // Polled because the write to disk may come later than the change in memory.
        QTRY_COMPARE(savedReceiptCounter(), 2);
    }

    void allocationOnlyWithBills() {
        storeCase([](store::Case& c) { c.receipts = {receipt(QStringLiteral("r1"), 100)}; });
        QVERIFY(open(ui::CaseTab::Fees));
        QVERIFY(row(QStringLiteral("receiptList"), 0));
        // With no bills the allocation box must not exist at all. The bills box may be either
        // missing or hidden, and shown() accepts both.
        QVERIFY(!editor->findChild<QComboBox*>(QStringLiteral("receiptAllocation")));
        QVERIFY(!shown(editor->findChild<QWidget*>(QStringLiteral("billsBox"))));
        // Closes the first editor without saving. The bill is then added to the stored case and r1
        // is still there, so the second half differs only in having a bill.
        editor->finish(false);
        storeCase([](store::Case& c) { c.bills = {bill(QStringLiteral("b1"), QStringLiteral("BILL/0001"), 500)}; });
        QVERIFY(open(ui::CaseTab::Fees));
        QVERIFY(row(QStringLiteral("receiptList"), 0));
        auto* allocation = editor->findChild<QComboBox*>(QStringLiteral("receiptAllocation"));
        QVERIFY(allocation);
        QCOMPARE(allocation->itemText(0), QStringLiteral("Advance"));
        QCOMPARE(allocation->itemText(1), QStringLiteral("BILL/0001"));
        QVERIFY(shown(editor->findChild<QWidget*>(QStringLiteral("billsBox"))));
        QCOMPARE(editor->findChild<QLabel*>(QStringLiteral("billStatus"))->text(), QStringLiteral("Unpaid"));
        // Allocating the receipt changes the bill's badge, not the rows.
        allocation->setCurrentIndex(1);
        // QComboBox emits activated() only when a user chooses, not on setCurrentIndex(), so the
        // test emits it by hand to stand in for that choice.
        Q_EMIT allocation->activated(1);
        // The badge names what has been paid, 100 of the 500, and not the 400 still due.
        QCOMPARE(editor->findChild<QLabel*>(QStringLiteral("billStatus"))->text(), QStringLiteral("Part \u00B7 \u20B9 100.00"));
        QCOMPARE(editor->working().receipts.first().billId.value_or(QString()), QStringLiteral("b1"));
    }

    // 200 receipts open without a field per row; the row under the mouse gets
    // fields, typing in them changes that receipt and the tiles without
    // rebuilding the row, and the row holding the focus stays open when the
    // mouse moves on.
    void longListOpensRowsOnDemand() {
        storeCase([](store::Case& c) {
            c.receipts.clear();
            for (int i = 0; i < 200; ++i) c.receipts.append(receipt(QStringLiteral("r%1").arg(i), 100));
        });
        QVERIFY(open(ui::CaseTab::Fees));
        auto* list = editor->findChild<ui::RowList*>(QStringLiteral("receiptList"));
        QVERIFY(list);
        QCOMPARE(list->count(), 200);
        // Waits until the list has laid out its rows. Before that the rectangles are empty and
        // hover() would aim at no row.
        QTRY_VERIFY(list->visualRect(list->model()->index(6, 0)).isValid());
        QVERIFY(all<QLineEdit>(QStringLiteral("receiptAmount")).isEmpty());

        // Sends a mouse move straight to the viewport, so the real pointer plays no part.
        // sendEvent() returns only after the event is handled, and the row can be checked at once.
        const auto hover = [list](int row) {
            const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
            QMouseEvent move(QEvent::MouseMove, at, list->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(list->viewport(), &move);
        };
        hover(5);
        // Held in a QPointer so that a rebuild of the row would show as null. Typing must leave
        // this very widget in place, or the cursor and focus would be lost in the middle of an
        // amount.
        QPointer<QWidget> fifth = list->openedRow(5);
        QVERIFY(fifth);
        auto* amount = fifth->findChild<QLineEdit*>(QStringLiteral("receiptAmount"));
        QCOMPARE(amount->text(), QStringLiteral("100"));
        amount->setFocus();
        QTRY_VERIFY(amount->hasFocus());
        typeInto(amount, QStringLiteral("250.75"));
        // Compared in whole paise, which avoids comparing doubles: 250.75 becomes 25075.
        QCOMPARE(format::toPaise(editor->working().receipts.at(5).amount), qint64(25075));
        // The other 199 receipts of 100 make 19,900, and 250.75 brings the total to 20,150.75.
        QCOMPARE(editor->findChild<QLabel*>(QStringLiteral("feesReceived"))->text(), QStringLiteral("\u20B9 20,150.75"));
        QVERIFY(fifth);
        QCOMPARE(amount->text(), QStringLiteral("250.75"));

        hover(6);
        QVERIFY(list->openedRow(6));
        QCOMPARE(list->openedRow(5), fifth.data());
        // At most three rows can be open for different reasons: the one under the mouse, the one
        // with the focus and the current one. The list of 200 therefore never needs 200 sets of
        // fields.
        QVERIFY(all<QLineEdit>(QStringLiteral("receiptAmount")).size() <= 3);
        QVERIFY(editor->hasUnsavedChanges());

        // A screen reader reads a drawn row from its values, and an open row
        // as it stands, with what was just typed.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(list);
        QVERIFY(face);
        // Makes sure that row 150 is only drawn, so the name read next cannot come from widgets.
        // Asking for openRow() here would spoil the test.
        QVERIFY(!list->openedRow(150));
        const QString drawn = face->child(150)->text(QAccessible::Name);
        QVERIFY2(drawn.contains(QStringLiteral("Date: 06 Mar 2026")), qPrintable(drawn));
        QVERIFY2(drawn.contains(QStringLiteral("Amount: 100")), qPrintable(drawn));
        QVERIFY2(drawn.contains(QStringLiteral("Cash")), qPrintable(drawn));
        QVERIFY2(face->child(5)->text(QAccessible::Name).contains(QStringLiteral("250.75")),
                 qPrintable(face->child(5)->text(QAccessible::Name)));
    }

    // Tab walks a row's fields and then on into the next row, which opens for
    // it; Shift+Tab walks back into the row before; past the last row the
    // focus leaves the list.
    void tabStepsFromRowToRow() {
        storeCase([](store::Case& c) {
            c.receipts.clear();
            for (int i = 0; i < 40; ++i) c.receipts.append(receipt(QStringLiteral("r%1").arg(i), 100));
        });
        QVERIFY(open(ui::CaseTab::Fees));
        auto* list = editor->findChild<ui::RowList*>(QStringLiteral("receiptList"));
        QVERIFY(list);
        // Finds the open row that contains a widget. It gives -1 for a null widget and for one
        // outside the list, which is how the test recognises that the focus has left.
        const auto rowOf = [list](QWidget* w) {
            for (int i = 0; i < list->count(); ++i)
                if (QWidget* row = list->openedRow(i); row && w && row->isAncestorOf(w)) return i;
            return -1;
        };
        // Sends the key to whatever has the focus now and returns what has it afterwards.
        // Shift+Tab arrives in Qt as Key_Backtab with the Shift modifier, so both are given.
        const auto tab = [](bool back) {
            QWidget* now = QApplication::focusWidget();
            QTest::keyClick(now, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            return QApplication::focusWidget();
        };
        QWidget* third = list->openRow(3);
        QVERIFY(third);
        auto* date = third->findChild<QLineEdit*>(QStringLiteral("receiptDate"));
        date->setFocus();
        QTRY_VERIFY(date->hasFocus());
        QWidget* at = date;
        // The number of stops in a row is not fixed here, so the loop goes on until the row
        // changes. The limit of 20 keeps it from running forever if Tab never leaves row 3, and
        // the next check then fails.
        int steps = 0;
        while (rowOf(at) == 3 && steps++ < 20) at = tab(false);
        QCOMPARE(rowOf(at), 4);
        QCOMPARE(at->objectName(), QStringLiteral("receiptDate"));
        // Going back from the first field of row 4 must land on the last stop of row 3, its remove
        // button, and not on that row's first field.
        QCOMPARE(tab(true)->objectName(), QStringLiteral("removeReceipt"));
        QCOMPARE(rowOf(QApplication::focusWidget()), 3);

        // From the last row's last stop the focus goes on out of the list.
        QWidget* last = list->openRow(39);
        QList<QToolButton*> removes = last->findChildren<QToolButton*>(QStringLiteral("removeReceipt"));
        QCOMPARE(removes.size(), 1);
        removes.first()->setFocus();
        QTRY_VERIFY(removes.first()->hasFocus());
        QCOMPARE(rowOf(tab(false)), -1);
    }

    // The fee reminder as a letter through the print pipeline and as a message
    // to the client's mobile, both with the balance to the paisa.
    void feeRemindersCarryTheBalance() {
        storeCase([](store::Case& c) {
            // Bills and expenses are cleared because they would change what is due. What remains
            // is 10,000 less 2,499.50, which is 7,500.50 in both the letter and the message.
            c.feeAgreed = 10000;
            c.bills.clear();
            c.expenses.clear();
            c.receipts = {receipt(QStringLiteral("r1"), 2499.5)};
        });
        QVERIFY(open(ui::CaseTab::Fees));
        click(QStringLiteral("reminderLetter"));
        QCOMPARE(printer.pages.size(), 1);
        const QString letter = printer.pages.first();
        QVERIFY(letter.contains(QStringLiteral("Outstanding fees")));
        QVERIFY(letter.contains(QStringLiteral("7,500.50")));
        QVERIFY(letter.contains(QStringLiteral("Sri K. Venkata Ramana")));

        click(QStringLiteral("feeReminder"));
        QTRY_COMPARE(h->desktop.opened().size(), 1);
        const QUrl link(h->desktop.opened().first());
        QCOMPARE(link.host(), QStringLiteral("wa.me"));
        // The stored ten-digit mobile gets the country code 91 in front, without a plus sign.
        QCOMPARE(link.path(), QStringLiteral("/919848012345"));
        // The text is percent-encoded in the link, so it is fully decoded before the rupee sign
        // can be compared. The asterisks are WhatsApp's mark for bold.
        QVERIFY(QUrlQuery(link)
                    .queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded)
                    .contains(QStringLiteral("outstanding professional fees of *\u20B9 7,500.50*")));
    }

    void hearingWhatsAppToTheClient() {
        QVERIFY(open(ui::CaseTab::Diary));
        // A copy taken before the click, so the expected date does not depend on what the click
        // does to the working copy.
        const store::Hearing hearing = editor->working().hearings.first();
        click(QStringLiteral("hearingWhatsApp"));
        QTRY_COMPARE(h->desktop.opened().size(), 1);
        const QUrl link(h->desktop.opened().first());
        QCOMPARE(link.path(), QStringLiteral("/919848012345"));
        QVERIFY(QUrlQuery(link)
                    .queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded)
                    .contains(QStringLiteral("is listed for hearing on *") + format::displayDate(hearing.date) +
                              QLatin1Char('*')));
    }

    // "Save & print" prints what was stored: the receipt's number and amount,
    // the bill's number and total.
    void saveAndPrintPrintsWhatWasStored() {
        storeCase([](store::Case& c) {
            c.receipts.clear();
            c.bills.clear();
        });
        // The dialog works on the store directly and no editor is open. For that reason click()
        // and all() are given the dialog: their default container would be null here.
        auto* payment = new ui::RecordPaymentDialog(h->shell.dialogHost(), h->store, kRamana);
        payment->open();
        typeInto(payment->findChild<QLineEdit*>(QStringLiteral("paymentAmount")), QStringLiteral("1,500.50"));
        click(QStringLiteral("savePrintButton"), payment);
        QCOMPARE(printer.pages.size(), 1);
        QCOMPARE(stored().receipts.size(), 1);
        // The number is read from the stored receipt and looked for on the page, which ties the
        // print to the record. A page made from the form before saving would have no number to
        // show.
        QVERIFY(printer.pages.first().contains(*stored().receipts.first().no));
        QVERIFY(printer.pages.first().contains(QStringLiteral("1,500.50")));

        auto* bills = new ui::BillEditor(h->shell.dialogHost(), h->store, kRamana);
        bills->open();
        click(QStringLiteral("addBillLine"), bills);
        typeInto(all<QLineEdit>(QStringLiteral("lineParticulars"), bills).last(), QStringLiteral("Drafting"));
        // The added line is the last one. The bill may begin with default lines for the case, so
        // its total need not be 2,000.25; the last check uses the stored amount for that reason.
        typeInto(all<QLineEdit>(QStringLiteral("lineAmount"), bills).last(), QStringLiteral("2,000.25"));
        click(QStringLiteral("savePrintButton"), bills);
        QCOMPARE(printer.pages.size(), 2);
        QCOMPARE(stored().bills.size(), 1);
        const store::Bill made = stored().bills.first();
        QVERIFY(printer.pages.last().contains(made.no));
        QVERIFY(printer.pages.last().contains(QStringLiteral("Drafting")));
        // Drops the rupee sign and the space after it, so only the digits have to appear on the
        // page and the markup around the sign does not matter.
        QVERIFY(printer.pages.last().contains(format::formatRupees(made.amount).mid(2)));
    }

    // Another case chosen: the payment's allocation and the bill's lines start
    // afresh from that case.
    void anotherCaseResetsAllocationAndLines() {
        storeCase([](store::Case& c) {
            c.feeAgreed = 10000;
            c.bills = {bill(QStringLiteral("b1"), QStringLiteral("BILL/0001"), 5000)};
            c.receipts.clear();
        });
        const QString other = QStringLiteral("c2case000002");
        // The pointer is used again at the end of the test. Nothing is saved in between, so the
        // record behind it stays as it is.
        const store::Case* otherCase = practice::findCase(h->store, other);
        QVERIFY(otherCase && otherCase->bills.isEmpty());

        auto* payment = new ui::RecordPaymentDialog(h->shell.dialogHost(), h->store);
        payment->open();
        auto* chosen = payment->findChild<QComboBox*>(QStringLiteral("paymentCase"));
        auto* allocateTo = payment->findChild<QComboBox*>(QStringLiteral("allocateTo"));
        chosen->setCurrentIndex(chosen->findData(kRamana));
        // One entry for an advance and one for BILL/0001, which still has 5,000 due.
        QCOMPARE(allocateTo->count(), 2);
        allocateTo->setCurrentIndex(1);
        chosen->setCurrentIndex(chosen->findData(other));
        QCOMPARE(allocateTo->count(), 1);
        QCOMPARE(allocateTo->currentData().toString(), QString());
        QVERIFY(!shown(payment->findChild<QWidget*>(QStringLiteral("allocationRow"))));
        // Back to the first case: the bill chosen before must not come back. A remembered choice
        // could allocate a payment to a bill the user did not pick this time.
        chosen->setCurrentIndex(chosen->findData(kRamana));
        QCOMPARE(allocateTo->currentIndex(), 0);
        payment->finish(false);

        auto* bills = new ui::BillEditor(h->shell.dialogHost(), h->store);
        bills->open();
        auto* billCase = bills->findChild<QComboBox*>(QStringLiteral("billCase"));
        billCase->setCurrentIndex(billCase->findData(kRamana));
        QCOMPARE(all<QLineEdit>(QStringLiteral("lineParticulars"), bills).size(),
                 practice::defaultBillLines(stored()).size());
        // An extra line with an amount that neither case has. If it survived the change of case,
        // both the line count and the total below would differ.
        click(QStringLiteral("addBillLine"), bills);
        typeInto(all<QLineEdit>(QStringLiteral("lineAmount"), bills).last(), QStringLiteral("750"));
        billCase->setCurrentIndex(billCase->findData(other));
        const QList<store::BillItem> fresh = practice::defaultBillLines(*otherCase);
        QCOMPARE(all<QLineEdit>(QStringLiteral("lineParticulars"), bills).size(), fresh.size());
        QCOMPARE(bills->findChild<QLabel*>(QStringLiteral("billTotal"))->text(),
                 format::formatRupees(practice::linesTotal(fresh)));
    }

    void balanceTile_data() {
        QTest::addColumn<double>("agreed");
        QTest::addColumn<bool>("withBill");
        QTest::addColumn<double>("paid");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("tone");
        // Agreed 10,000 and an expense of 500 without bills; a bill of 4,000 replaces both.
        QTest::newRow("due without bills") << 10000.0 << false << 2500.0 << "Balance due" << "\u20B9 8,000.00" << "red";
        QTest::newRow("due with a bill") << 10000.0 << true << 2500.0 << "Balance due" << "\u20B9 1,500.00" << "red";
        // A payment of 4,000.30 against the bill of 4,000 leaves 0.30 over. The tile then changes
        // its caption and shows the amount without a minus sign.
        QTest::newRow("advance") << 10000.0 << true << 4000.3 << "Advance held" << "\u20B9 0.30" << "green";
        // 0.10 and the expense of 500 against 500.10 paid come to exactly zero. Such decimals have
        // no exact double value, so the row proves that no tiny remainder turns the tile red or
        // green.
        QTest::newRow("settled") << 0.1 << false << 500.1 << "Balance due" << "\u20B9 0.00" << "neutral";
    }
    void balanceTile() {
        QFETCH(double, agreed);
        QFETCH(bool, withBill);
        QFETCH(double, paid);
        QFETCH(QString, caption);
        QFETCH(QString, amount);
        QFETCH(QString, tone);
        storeCase([&](store::Case& c) {
            c.feeAgreed = agreed;
            c.expenses = {expense(QStringLiteral("e1"), 500)};
            if (withBill) c.bills = {bill(QStringLiteral("b1"), QStringLiteral("BILL/0001"), 4000)};
            c.receipts = {receipt(QStringLiteral("r1"), paid)};
        });
        QVERIFY(open(ui::CaseTab::Fees));
        QCOMPARE(editor->findChild<QLabel*>(QStringLiteral("balanceCaption"))->text(), caption);
        QCOMPARE(editor->findChild<QLabel*>(QStringLiteral("feesBalance"))->text(), amount);
        QCOMPARE(editor->findChild<QWidget*>(QStringLiteral("balanceTile"))->property("moneyTile").toString(), tone);
    }

    void agreedFeeField() {
        storeCase([](store::Case& c) { c.feeAgreed = 1000; });
        QVERIFY(open(ui::CaseTab::Fees));
        auto* agreed = editor->findChild<QLineEdit*>(QStringLiteral("field_feeAgreed"));
        QCOMPARE(agreed->text(), QStringLiteral("1000"));
        typeInto(agreed, QStringLiteral("-25"));  // the minus sign is refused
        QCOMPARE(agreed->text(), QStringLiteral("25"));
        QCOMPARE(*editor->working().feeAgreed, 25.0);
        agreed->selectAll();
        QTest::keyClick(agreed, Qt::Key_Delete);
        // An emptied field means that no fee was agreed, which is kept apart from a fee of zero.
        // The balance then shows 0.00.
        QVERIFY(!editor->working().feeAgreed.has_value());
        QCOMPARE(editor->findChild<QLabel*>(QStringLiteral("feesBalance"))->text(), QStringLiteral("\u20B9 0.00"));
    }

    void overpaymentIsAsked_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("asked");
        // BILL/0001 is 8,000 with 3,000 paid, so 5,000 is due. The second row goes over by a
        // single paisa, which is within the rounding the dialog tolerates, so it is recorded
        // without a question.
        QTest::newRow("6,000 against 5,000") << "6,000" << true;
        QTest::newRow("5,000.01") << "5000.01" << false;
    }
    void overpaymentIsAsked() {
        QFETCH(QString, typed);
        QFETCH(bool, asked);
        storeCase([](store::Case& c) {
            c.bills = {bill(QStringLiteral("b1"), QStringLiteral("BILL/0001"), 8000),
                       bill(QStringLiteral("b2"), QStringLiteral("BILL/0002"), 300)};
            c.receipts = {receipt(QStringLiteral("r1"), 3000, QStringLiteral("b1")),
                          receipt(QStringLiteral("r2"), 299.6, QStringLiteral("b2"))};
        });
        auto* dialog = new ui::RecordPaymentDialog(h->shell.dialogHost(), h->store);
        dialog->open();
        QSignalSpy finished(dialog, &ui::kit::OverlayDialog::finished);
        // Nothing is filled in, and the missing case is reported first. The missing amount comes
        // up only once a case is chosen, so the messages lead the user through the form in order.
        dialog->save(false);
        QCOMPARE(statusOf(dialog), QStringLiteral("Choose a case."));
        auto* chosen = dialog->findChild<QComboBox*>(QStringLiteral("paymentCase"));
        chosen->setCurrentIndex(chosen->findData(kRamana));
        // BILL/0002 has 0.40 due: not offered.
        auto* allocateTo = dialog->findChild<QComboBox*>(QStringLiteral("allocateTo"));
        QVERIFY(shown(dialog->findChild<QWidget*>(QStringLiteral("allocationRow"))));
        QCOMPARE(allocateTo->count(), 2);
        QCOMPARE(allocateTo->itemText(1), QStringLiteral("BILL/0001 \u2014 \u20B9 8,000.00 (due \u20B9 5,000.00)"));
        dialog->save(false);
        QCOMPARE(statusOf(dialog), QStringLiteral("Enter a valid amount."));
        allocateTo->setCurrentIndex(1);
        typeInto(dialog->findChild<QLineEdit*>(QStringLiteral("paymentAmount")), typed);
        dialog->save(false);
        if (asked) {
            QCOMPARE(h->question(), QStringLiteral("This payment (\u20B9 6,000.00) is more than BILL/0001's outstanding "
                                                "(\u20B9 5,000.00). Record it against this bill anyway?"));
            h->answer(false);
            // Answering no must leave the two receipts alone and keep the dialog open with its
            // entries, so the second save() asks the same question again.
            QCOMPARE(stored().receipts.size(), 2);
            QCOMPARE(finished.count(), 0);
            dialog->save(false);
            h->answer(true);
        }
        QCOMPARE(finished.count(), 1);
        QCOMPARE(stored().receipts.size(), 3);
        QCOMPARE(stored().receipts.last().billId.value_or(QString()), QStringLiteral("b1"));
        // An overpayment is recorded whole against the bill; it is neither cut to the amount due
        // nor split into an advance.
        QCOMPARE(format::toPaise(stored().receipts.last().amount), asked ? qint64(600000) : qint64(500001));
    }

    void paymentDiscardQuestion() {
        auto* dialog = new ui::RecordPaymentDialog(h->shell.dialogHost(), h->store, kRamana);
        dialog->open();
        QVERIFY(!shown(dialog->findChild<QWidget*>(QStringLiteral("allocationRow"))));
        QSignalSpy finished(dialog, &ui::kit::OverlayDialog::finished);
        // A note without an amount is already enough to count as unsaved input.
        typeInto(dialog->findChild<QLineEdit*>(QStringLiteral("paymentNote")), QStringLiteral("cheque 221"));
        click(QStringLiteral("cancelButton"), dialog);
        QCOMPARE(h->question(), QStringLiteral("Discard this unsaved payment?"));
        h->answer(true);
        QCOMPARE(finished.count(), 1);
        // The signal's argument is false because the dialog was closed without recording anything.
        QCOMPARE(finished.first().first().toBool(), false);
    }

    void billCannotShrinkBelowPaid_data() {
        QTest::addColumn<QString>("total");
        QTest::addColumn<bool>("accepted");
        // The two receipts add up to 3,000.00. A total one paisa below that passes as rounding,
        // while one a full rupee below is refused.
        QTest::newRow("2,999.99") << "2,999.99" << true;
        QTest::newRow("2,999") << "2999" << false;
    }
    void billCannotShrinkBelowPaid() {
        QFETCH(QString, total);
        QFETCH(bool, accepted);
        storeCase([](store::Case& c) {
            c.bills = {bill(QStringLiteral("b1"), QStringLiteral("BILL/0001"), 5000)};
            c.receipts = {receipt(QStringLiteral("r1"), 1000.5, QStringLiteral("b1")),
                          receipt(QStringLiteral("r2"), 1999.5, QStringLiteral("b1"))};
        });
        auto* dialog = new ui::BillEditor(h->shell.dialogHost(), h->store, kRamana, QStringLiteral("b1"));
        dialog->open();
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("dialogTitle"))->text(), QStringLiteral("Edit Bill BILL/0001"));
        QSignalSpy finished(dialog, &ui::kit::OverlayDialog::finished);
        // The bill has a single line, so this field is the only amount and what is typed becomes
        // the whole total.
        typeInto(dialog->findChild<QLineEdit*>(QStringLiteral("lineAmount")), total);
        dialog->save(false);
        if (accepted) {
            QCOMPARE(finished.count(), 1);
            QCOMPARE(format::toPaise(stored().bills.first().amount), qint64(299999));
        } else {
            QCOMPARE(finished.count(), 0);
            QCOMPARE(statusOf(dialog), QStringLiteral("\u20B9 3,000.00 has already been paid against this bill \u2014 "
                                                      "its total cannot be reduced below that. Re-allocate the payment "
                                                      "first."));
            // The refusal must leave the stored bill untouched as well as keep the dialog open.
            QCOMPARE(stored().bills.first().amount, 5000.0);
        }
    }

    void newBillLinesAndChecks() {
        storeCase([](store::Case& c) {
            c.feeAgreed = 10000;
            c.expenses = {expense(QStringLiteral("e1"), 250.5)};
        });
        auto* dialog = new ui::BillEditor(h->shell.dialogHost(), h->store, kRamana);
        dialog->open();
        // One line comes from the agreed fee and one from the unbilled expense. Only the second
        // carries the expense tag, and together they make 10,250.50.
        QCOMPARE(all<QLineEdit>(QStringLiteral("lineParticulars"), dialog).size(), 2);
        QCOMPARE(all<QLabel>(QStringLiteral("lineExpenseTag"), dialog).size(), 1);
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("billTotal"))->text(), QStringLiteral("\u20B9 10,250.50"));
        click(QStringLiteral("addBillLine"), dialog);
        typeInto(all<QLineEdit>(QStringLiteral("lineAmount"), dialog).last(), QStringLiteral("0.1"));
        typeInto(all<QLineEdit>(QStringLiteral("lineAmount"), dialog).first(), QStringLiteral("0.2"));
        // The first line is now 0.20, the expense line keeps 250.50 and the added line is 0.10,
        // which makes 250.80. In doubles 0.1 and 0.2 do not add up exactly, so the total has to be
        // rounded to the paisa.
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("billTotal"))->text(), QStringLiteral("\u20B9 250.80"));
        while (auto* remove = dialog->findChild<QToolButton*>(QStringLiteral("removeBillLine"))) remove->click();
        // The loop above has removed every line, including the one from the expense, and a bill
        // without lines cannot be saved.
        dialog->save(false);
        QCOMPARE(statusOf(dialog), QStringLiteral("Add at least one line item."));
        click(QStringLiteral("cancelButton"), dialog);
        QCOMPARE(h->question(), QStringLiteral("Discard this unsaved bill?"));
        h->answer(true);
        QVERIFY(stored().bills.isEmpty());
    }

    void paidBillDeletesOnceReceiptRemoved() {
        storeCase([](store::Case& c) {
            // The expense and the bill's line point at each other, and the receipt covers all 700.
            // The expense therefore counts as reimbursed, not merely as billed.
            c.expenses = {expense(QStringLiteral("e1"), 700, QStringLiteral("b1"))};
            c.bills = {bill(QStringLiteral("b1"), QStringLiteral("BILL/0001"), 700, QStringLiteral("e1"))};
            c.receipts = {receipt(QStringLiteral("r1"), 700, QStringLiteral("b1"))};
        });
        QVERIFY(open(ui::CaseTab::Fees));
        // A paid bill's expense is a read-only row.
        QVERIFY(row(QStringLiteral("expenseList"), 0));
        QVERIFY(!editor->findChild<QWidget*>(QStringLiteral("unbilledExpense")));
        QWidget* billed = editor->findChild<QWidget*>(QStringLiteral("billedExpense"));
        QVERIFY(billed);
        QVERIFY(billed->findChildren<QLineEdit*>().isEmpty());
        QVERIFY(!billed->findChild<QToolButton*>(QStringLiteral("removeExpense")));
        QCOMPARE(billed->findChild<QLabel*>(QStringLiteral("expenseStatus"))->text(),
                 QStringLiteral("Reimbursed \u00B7 BILL/0001"));

        click(QStringLiteral("billNumber"));
        auto* bills = visible<ui::BillEditor>(QStringLiteral("billEditor"));
        QVERIFY(bills);
        auto* remove = bills->findChild<QPushButton*>(QStringLiteral("deleteButton"));
        // A bill with a payment allocated to it cannot be deleted, since the receipt would then
        // point at a bill that no longer exists.
        QVERIFY(!remove->isEnabled());
        QCOMPARE(remove->toolTip(), QStringLiteral("Payment allocated \u2014 cannot delete"));
        click(QStringLiteral("cancelButton"), bills);
        QTRY_VERIFY(!visible<ui::BillEditor>(QStringLiteral("billEditor")));

        // Both rows are opened again because their widgets exist only while the rows are open, and
        // the next steps need the receipt's remove button and the expense's status label.
        QVERIFY(row(QStringLiteral("receiptList"), 0));
        QVERIFY(row(QStringLiteral("expenseList"), 0));
        click(QStringLiteral("removeReceipt"));
        QCOMPARE(h->question(), QStringLiteral("This payment is allocated to a bill. Removing it will reduce that bill's "
                                            "paid amount (its expenses may revert to unpaid). Remove it?"));
        h->answer(true);
        // Without its payment the bill is unpaid, so its expense falls back from reimbursed to
        // billed. This already shows in the working copy before anything is saved.
        QCOMPARE(editor->findChild<QLabel*>(QStringLiteral("expenseStatus"))->text(),
                 QStringLiteral("Billed \u00B7 BILL/0001"));
        // The bill editor opened next reads the store, so the removal of the receipt must be saved
        // first or the bill would still count as paid.
        click(QStringLiteral("caseSave"));
        QTRY_VERIFY(!editor);

        auto* again = new ui::BillEditor(h->shell.dialogHost(), h->store, kRamana, QStringLiteral("b1"));
        again->open();
        QSignalSpy finished(again, &ui::kit::OverlayDialog::finished);
        click(QStringLiteral("deleteButton"), again);
        QCOMPARE(h->question(),
                 QStringLiteral("Delete this bill? Its number will not be reused. Any expenses on it return to Unbilled."));
        h->answer(true);
        QCOMPARE(finished.count(), 1);
        QVERIFY(stored().bills.isEmpty());
        // Deleting the bill releases its expense, which can then go on another bill.
        QVERIFY(!stored().expenses.first().billId.has_value());
    }

    void newBillFromTabReloadsWorkingCopy() {
        storeCase([](store::Case& c) { c.expenses = {expense(QStringLiteral("e1"), 400)}; });
        QVERIFY(open(ui::CaseTab::Fees));
        auto* unbilled = editor->findChild<QPushButton*>(QStringLiteral("billUnbilled"));
        QVERIFY(shown(unbilled));
        QCOMPARE(unbilled->text(), QStringLiteral("Bill \u20B9 400.00 unbilled"));
        // An unsaved row goes into the store as it is when a bill is raised.
        click(QStringLiteral("addReceipt"));
        click(QStringLiteral("billUnbilled"));
        QCOMPARE(stored().receipts.size(), 1);
        // The receipt is still blank and is stored without a number. Raising a bill saves the case
        // first, but it must not use up a receipt number for an unfinished row.
        QVERIFY(!stored().receipts.first().no.has_value());
        QVERIFY(!editor->hasUnsavedChanges());
        auto* bills = visible<ui::BillEditor>(QStringLiteral("billEditor"));
        QVERIFY(bills);
        click(QStringLiteral("saveButton"), bills);
        QTRY_VERIFY(!visible<ui::BillEditor>(QStringLiteral("billEditor")));
        // The dialog wrote the bill to the store, and the editor must take it over into its
        // working copy. It counts as no unsaved change, because the two are equal again.
        QCOMPARE(editor->working().bills.size(), 1);
        QVERIFY(!editor->hasUnsavedChanges());
        QVERIFY(!shown(editor->findChild<QPushButton*>(QStringLiteral("billUnbilled"))));
        QVERIFY(row(QStringLiteral("expenseList"), 0));
        QVERIFY(row(QStringLiteral("receiptList"), 0));
        QCOMPARE(editor->findChild<QLabel*>(QStringLiteral("expenseStatus"))->text(),
                 QStringLiteral("Billed \u00B7 ") + editor->working().bills.first().no);
        // The receipt now has a bill it can be allocated to, so the box that
        // allocationOnlyWithBills() finds missing has appeared.
        QVERIFY(editor->findChild<QComboBox*>(QStringLiteral("receiptAllocation")));
    }

    void sendingBillRevealsAndOpensChat() {
        storeCase([](store::Case& c) { c.bills = {bill(QStringLiteral("b1"), QStringLiteral("BILL/0001"), 900)}; });
        QVERIFY(open(ui::CaseTab::Fees));
        click(QStringLiteral("sendBill"));
        QTRY_COMPARE(h->desktop.revealed().size(), 1);
        // The slash in BILL/0001 would separate folders in a path, so the file name has a dash in
        // its place.
        QVERIFY(h->desktop.revealed().first().endsWith(QStringLiteral("BILL-0001.pdf")));
        QTRY_COMPARE(h->desktop.opened().size(), 1);
        // Only the start of the link is compared: the client's number and the presence of a text.
        // The PDF cannot travel in such a link, which is why its file is revealed as well.
        QVERIFY(h->desktop.opened().first().startsWith(QStringLiteral("https://wa.me/919848012345?text=")));
        QTRY_COMPARE(editor->status()->kind(), ui::kit::StatusStrip::Kind::Ok);
    }
};

// Creates the QApplication that widgets need and runs the slots. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestCaseFeesDiary)
#include "tst_case_fees_diary.moc"
