// The Billing & Fees page on a whole window: the figures, the three views and
// their search, the links to the bill editor and the case editor, the row
// actions that reach WhatsApp, and the CSV export.
#include "shell_harness.h"

#include "host/clock.h"
#include "host/desktop.h"
#include "practice/cases.h"
#include "practice/numbering.h"
#include "recording_printer.h"
#include "ui/billing/bill_editor.h"
#include "ui/billing/fee_table_models.h"
#include "ui/billing/record_payment_dialog.h"
#include "ui/case_editor/case_editor.h"
#include "ui/kit/figure_tile.h"
#include "ui/kit/record_table.h"
#include "ui/kit/status_strip.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

using namespace casevane;
using ui::kit::RecordTable;

namespace {

// Builds a small set of fees in a fresh store for each test, opens the billing page in a real
// window and drives it as a user would, through buttons, cell clicks and typed text. Helpers
// translate a bill or receipt number into its generated id, the id into a table row, and the row
// into a place to click. Results are read back from the page, from the store, or from the
// recording desktop and printer that stand in for the outside world. Fees are added before the
// page is opened, and work that finishes later is awaited with the QTRY macros.
store::Bill bill(const QString& no, const QString& date, double amount) {
    return {store::newId(), no, date, {{QStringLiteral("Professional fees"), amount, std::nullopt}}, amount, {}};
}

// Leaving billId out makes the payment an advance that belongs to the case but to no bill. The
// empty string before it is the note.
store::Receipt receipt(const QString& no, const QString& date, double amount, const QString& mode,
                       std::optional<QString> billId = std::nullopt) {
    return {store::newId(), no, date, amount, mode, QString(), billId};
}

// Accepts null, so a widget that does not exist counts as not shown. isVisible() is also false
// when a parent is hidden, which is how a table in an unselected view reads as not shown.
bool shown(const QWidget* w) { return w && w->isVisible(); }

}  // namespace

// The harness is rebuilt for each test, while the printer is one object shared by all of them and
// has to be cleared. The QVERIFY and QFAIL calls inside the void helpers return from the helper
// only: the failure is recorded, but the calling test carries on.
class TestBillingPage : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<test::ShellHarness> h;
    test::RecordingPrinter printer;
    QString lakshmi;  // bills BILL/0001 (paid) and BILL/0002 (part paid), a mobile
    QString meera;    // no number, no mobile, 500 received in advance

    // Two cases with fees: 10,000 billed, 8,500 received, 2,000 outstanding (the
    // advance does not offset it) and 350.50 spent.
    void addFees() {
        // The tests quote totals, order and texts from this data, so changing an amount or a date
        // here means working out their expected values again.
        store::Case a = practice::newCase();
        a.caseNo = QStringLiteral("O.S. 256/2024");
        a.docType = QStringLiteral("declaration");
        a.clientName = QStringLiteral("Smt. Lakshmi Devi");
        a.clientMobile = QStringLiteral("9000012345");
        // The bills are built before the receipts because the receipts point to them by id.
        const store::Bill paid = bill(QStringLiteral("BILL/0001"), QStringLiteral("2025-03-05"), 5000);
        const store::Bill part = bill(QStringLiteral("BILL/0002"), QStringLiteral("2025-04-12"), 3000);
        a.bills = {part, paid};
        a.receipts = {receipt(QStringLiteral("RCPT/0001"), QStringLiteral("2025-03-06"), 5000, QStringLiteral("UPI"), paid.id),
                      receipt(QStringLiteral("RCPT/0002"), QStringLiteral("2025-04-13"), 1000, QStringLiteral("Cheque"),
                              part.id)};
        a.expenses = {{store::newId(), QStringLiteral("2025-03-01"), 350.50, QStringLiteral("Court fee"), {}, {}}};
        // The id is taken from the record that upsertCase returns. The tests use it to look the
        // case up again and as its key in the outstanding table.
        lakshmi = practice::upsertCase(h->store, a).id;
        store::Case b = practice::newCase();
        // With no case number or mobile set, this case covers the "(no number)" text and the
        // refusals to send or remind.
        b.clientName = QStringLiteral("Meera Nair");
        b.bills = {bill(QStringLiteral("BILL/0003"), QStringLiteral("2025-02-01"), 2000)};
        // Pays 2,500 against a bill of 2,000 without naming that bill, so the case is 500 in
        // advance while the bill itself still counts as unpaid.
        b.receipts = {receipt(QStringLiteral("RCPT/0003"), QStringLiteral("2025-02-02"), 2500, QStringLiteral("Cash"))};
        meera = practice::upsertCase(h->store, b).id;
    }

    // The page becomes visible only once the event loop has run, hence the waiting check. Clicks
    // aimed at screen positions need the page to be shown first.
    void openPage() {
        h->shell.navigate(QStringLiteral("billing"));
        QTRY_VERIFY(shown(h->find<QWidget>(QStringLiteral("page_billing"))));
    }
    // Takes the plain view name, so "bills" finds "billsTable". showView() takes the button's name
    // instead, such as "viewBills".
    RecordTable* table(const QString& view) { return h->find<RecordTable>(view + QStringLiteral("Table")); }
    QString figure(const QString& name) { return h->find<ui::kit::FigureTile>(name)->value(); }
    // The pending events are run so that the newly shown table is laid out before a test clicks at
    // a position in it.
    void showView(const QString& button) {
        h->find<QPushButton>(button)->click();
        QApplication::processEvents();
    }
    void search(const QString& text) { h->find<QLineEdit>(QStringLiteral("billingSearch"))->setText(text); }
    // The row of a key in a view's table, as shown.
    int rowOf(RecordTable* t, const QString& key) { return int(t->filter()->keys().indexOf(key)); }
    // The row is looked up in filter() but used on model(), so both must number rows alike. An
    // unknown key gives row -1 and an empty value, so a comparison with expected text fails
    // instead of reading another row.
    QVariant cell(RecordTable* t, const QString& key, int column, int role = Qt::DisplayRole) {
        return t->model()->index(rowOf(t, key), column).data(role);
    }
    void clickCell(RecordTable* t, const QString& key, int column) {
        const QModelIndex index = t->model()->index(rowOf(t, key), column);
        QVERIFY(index.isValid());
        // visualRect() is relative to what is scrolled into view, so a row below the edge has to
        // be brought in before its centre is clicked.
        t->scrollTo(index);
        // The click goes to the viewport, the child widget that receives a table's mouse events.
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(index).center());
    }
    // Clicks the row's action button: found where the table itself finds it.
    void clickAction(RecordTable* t, const QString& key, int column, const QString& action) {
        // Unlike clickCell() this does not scroll, so the row must already be in view.
        const QModelIndex index = t->model()->index(rowOf(t, key), column);
        QVERIFY(index.isValid());
        const QRect rect = t->visualRect(index);
        // Walks along the middle of the cell one pixel at a time until the table reports the
        // wanted action there. The button is thus found wherever it is drawn, with no positions
        // written into the test.
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QPoint point(x, rect.center().y());
            if (t->actionAt(point) == action) {
                QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, point);
                return;
            }
        }
        // Reached when no pixel of the cell belongs to the action, for example when the row does
        // not offer it.
        QFAIL(qPrintable(QStringLiteral("no %1 button").arg(action)));
    }
    // Ids are generated on each run, so tests name a bill by its number and get the id here. The
    // case must exist, because the lookup result is used without a null check. An unknown number
    // gives an empty string.
    QString billId(const QString& caseId, const QString& no) {
        for (const store::Bill& b : practice::findCase(h->store, caseId)->bills)
            if (b.no == no) return b.id;
        return QString();
    }
    QString receiptId(const QString& caseId, const QString& no) {
        for (const store::Receipt& r : practice::findCase(h->store, caseId)->receipts)
            if (r.no == no) return r.id;
        return QString();
    }
    ui::kit::StatusStrip* status() { return h->find<ui::kit::StatusStrip>(QStringLiteral("billingStatus")); }

private Q_SLOTS:
    void init() {
        // The clock is set to 2 May 2025, after all the dates in the test data, so the outcome
        // does not depend on the day the tests run.
        h = std::make_unique<test::ShellHarness>(QDateTime(QDate(2025, 5, 2), QTime(10, 0)));
        QVERIFY(h->start(1280, 800));
        // Pages printed by an earlier test would otherwise upset the page counts.
        printer.clear();
        documents::setHtmlPrinter(&printer);
    }
    void cleanup() {
        // The document code holds a plain pointer to the printer, so it is taken back at the end
        // of each test and never outlives this object.
        documents::setHtmlPrinter(nullptr);
        h.reset();
    }

    void showsFiguresAndTheBillsFirst() {
        addFees();
        openPage();
        // Billed is 5,000 + 3,000 + 2,000 and received is 5,000 + 1,000 + 2,500. Outstanding is
        // the 3,000 bill less the 1,000 paid on it: the other case's 500 advance is not taken off,
        // or this would read 1,500.
        QCOMPARE(figure(QStringLiteral("figureBilled")), QStringLiteral("\u20B9 10,000.00"));
        QCOMPARE(figure(QStringLiteral("figureReceived")), QStringLiteral("\u20B9 8,500.00"));
        QCOMPARE(figure(QStringLiteral("figureOutstanding")), QStringLiteral("\u20B9 2,000.00"));
        QCOMPARE(figure(QStringLiteral("figureExpenses")), QStringLiteral("\u20B9 350.50"));
        QVERIFY(h->find<QPushButton>(QStringLiteral("viewBills"))->isChecked());
        QCOMPARE(h->find<QLineEdit>(QStringLiteral("billingSearch"))->placeholderText(),
                 QStringLiteral("Search by bill no, case or client\u2026"));
        RecordTable* bills = table(QStringLiteral("bills"));
        QVERIFY(shown(bills));
        const QString part = billId(lakshmi, QStringLiteral("BILL/0002"));
        const QString other = billId(meera, QStringLiteral("BILL/0003"));
        // Newest first across both cases: 12 April, 5 March, 1 February.
        QCOMPARE(bills->filter()->keys(), (QStringList{part, billId(lakshmi, QStringLiteral("BILL/0001")), other}));
        using C = ui::BillTableModel::Column;
        QCOMPARE(cell(bills, part, C::Date).toString(), QStringLiteral("12 Apr 2025"));
        QCOMPARE(cell(bills, part, C::Case).toString(), QStringLiteral("O.S. 256/2024"));
        // The second line of the cell shows the kind of matter, "Suit", worked out from the stored
        // document type "declaration".
        QCOMPARE(cell(bills, part, C::Case, ui::kit::DetailRole).toString(), QStringLiteral("Suit"));
        QCOMPARE(cell(bills, part, C::Amount).toString(), QStringLiteral("\u20B9 3,000.00"));
        QCOMPARE(cell(bills, part, C::Amount, ui::kit::DetailRole).toString(), QStringLiteral("Part \u20B9 1,000.00"));
        QCOMPARE(cell(bills, other, C::Case).toString(), QStringLiteral("(no number)"));
        // Still unpaid although the client has paid 2,500, because only receipts that carry the
        // bill's id count towards a bill.
        QCOMPARE(cell(bills, other, C::Amount, ui::kit::DetailRole).toString(), QStringLiteral("Unpaid"));

        // One search box serves all three views, and its hint changes to name the fields that the
        // current view searches.
        showView(QStringLiteral("viewReceipts"));
        QCOMPARE(h->find<QLineEdit>(QStringLiteral("billingSearch"))->placeholderText(),
                 QStringLiteral("Search by receipt no, case, client or mode\u2026"));
        QCOMPARE(table(QStringLiteral("receipts"))->filter()->rowCount(), 3);
        showView(QStringLiteral("viewOutstanding"));
        QCOMPARE(h->find<QLineEdit>(QStringLiteral("billingSearch"))->placeholderText(),
                 QStringLiteral("Search by case or client\u2026"));
        // This table has one row per case, keyed by case id, where the other two have one row per
        // bill or receipt.
        QCOMPARE(table(QStringLiteral("outstanding"))->filter()->keys(), (QStringList{lakshmi, meera}));
    }

    void searchKeepsMatchingRows_data() {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("numbers");  // the bill or receipt numbers kept, in order
        // Case is ignored in both directions: a lower-case query finds "UPI", and the upper-case
        // one below finds "Lakshmi".
        QTest::newRow("mode in lower case") << "viewReceipts" << "upi" << QStringList{"RCPT/0001"};
        QTest::newRow("client") << "viewBills" << "LAKSHMI" << QStringList{"BILL/0002", "BILL/0001"};
        // A receipt's text goes on after the client's name, a bill's ends there.
        QTest::newRow("trailing blank, receipts") << "viewReceipts" << "devi " << QStringList{"RCPT/0002", "RCPT/0001"};
        QTest::newRow("trailing blank, bills") << "viewBills" << "devi " << QStringList{};
        // A query of blanks counts as no query, yet a blank typed after a word is significant, as
        // the two rows above show. Trimming every query would keep this row passing but break the
        // bills one.
        QTest::newRow("blanks only show all") << "viewBills" << "   " << QStringList{"BILL/0002", "BILL/0001", "BILL/0003"};
    }

    void searchKeepsMatchingRows() {
        QFETCH(QString, view);
        QFETCH(QString, query);
        QFETCH(QStringList, numbers);
        addFees();
        openPage();
        showView(view);
        search(query);
        const bool bills = view == QStringLiteral("viewBills");
        RecordTable* t = table(bills ? QStringLiteral("bills") : QStringLiteral("receipts"));
        // Column 0 holds the bill or receipt number in either table. The numbers are collected top
        // to bottom, so the comparison checks the order as well as the selection.
        QStringList kept;
        for (int row = 0; row < t->filter()->rowCount(); ++row)
            kept.append(t->model()->index(row, 0).data().toString());
        QCOMPARE(kept, numbers);
        // The table and its empty label take turns: exactly one of them is shown, depending on
        // whether any row is left.
        QCOMPARE(shown(t), !numbers.isEmpty());
        auto* empty = h->find<QLabel>(bills ? QStringLiteral("billsEmpty") : QStringLiteral("receiptsEmpty"));
        QCOMPARE(shown(empty), numbers.isEmpty());
        // The message repeats the query as typed, so for "devi " the blank stays inside the
        // quotation marks.
        if (numbers.isEmpty()) QCOMPARE(empty->text(), QStringLiteral("Nothing matches \u201c%1\u201d.").arg(query));
    }

    void outstandingShowsAdvancesInGreen() {
        addFees();
        openPage();
        showView(QStringLiteral("viewOutstanding"));
        RecordTable* t = table(QStringLiteral("outstanding"));
        using C = ui::OutstandingTableModel::Column;
        // 2,000 billed less 2,500 received is -500. It is shown as a positive amount with "adv."
        // after it, and in green, so no minus sign appears.
        QCOMPARE(cell(t, meera, C::Balance).toString(), QStringLiteral("\u20B9 500.00 adv."));
        QCOMPARE(cell(t, meera, C::Balance, Qt::ForegroundRole).value<QColor>(),
                 ui::kit::toneColours(ui::kit::Tone::Green).text);
        QCOMPARE(cell(t, lakshmi, C::Balance).toString(), QStringLiteral("\u20B9 2,000.00"));
        QCOMPARE(cell(t, lakshmi, C::Balance, Qt::ForegroundRole).value<QColor>(),
                 ui::kit::toneColours(ui::kit::Tone::Red).text);
        // Counts all bills of the case, including the one already paid in full.
        QCOMPARE(cell(t, lakshmi, C::Bills).toString(), QStringLiteral("2"));
    }

    void emptyViewsShowTheirTexts_data() {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("text");
        QTest::newRow("bills") << "bills" << "No bills yet. Click \u201cNew Bill\u201d to raise one with your own line items.";
        QTest::newRow("receipts") << "receipts" << "No payments recorded yet. Click \u201cRecord Payment\u201d to add one.";
        QTest::newRow("outstanding") << "outstanding"
                                     << "No fees recorded yet. Set an agreed fee on a case or record a payment.";
    }

    void emptyViewsShowTheirTexts() {
        QFETCH(QString, view);
        QFETCH(QString, text);
        // No fees are added first, so the page opens on an empty store.
        openPage();
        // Builds the button name from the view name: "bills" becomes "view" + "B" + "ills".
        showView(QStringLiteral("view") + view.front().toUpper() + view.mid(1));
        auto* empty = h->find<QLabel>(view + QStringLiteral("Empty"));
        QVERIFY(shown(empty));
        QCOMPARE(empty->text(), text);
        QVERIFY(!shown(table(view)));
        // With no rows there is nothing to write, so the export button is disabled in each of the
        // three views.
        QVERIFY(!h->find<QPushButton>(QStringLiteral("exportButton"))->isEnabled());
        QCOMPARE(figure(QStringLiteral("figureBilled")), QStringLiteral("\u20B9 0.00"));
    }

    void billLinkOpensTheBillAndASaveRedraws() {
        addFees();
        openPage();
        RecordTable* bills = table(QStringLiteral("bills"));
        const QString part = billId(lakshmi, QStringLiteral("BILL/0002"));
        clickCell(bills, part, ui::BillTableModel::BillNo);
        ui::BillEditor* editor = nullptr;
        // The assignment sits inside the condition so that the lookup is repeated on every retry.
        // The editor may not exist at first, and the && keeps a null result from being used.
        QTRY_VERIFY((editor = h->find<ui::BillEditor>(QStringLiteral("billEditor"))) && editor->isVisible());
        QVERIFY(editor->isEditing());
        auto* amount = editor->findChild<QLineEdit*>(QStringLiteral("lineAmount"));
        QVERIFY(amount);
        // The old amount is selected so that typing replaces it. Without this the digits would be
        // added to the existing text.
        amount->selectAll();
        QTest::keyClicks(amount, QStringLiteral("4000"));
        editor->findChild<QPushButton*>(QStringLiteral("saveButton"))->click();
        // Closing has finished only when the lookup finds nothing, and by then the save has
        // reached the page.
        QTRY_VERIFY(!h->find<ui::BillEditor>(QStringLiteral("billEditor")));
        // The bill went from 3,000 to 4,000, so billed rises from 10,000 to 11,000. The 1,000
        // already paid still counts, which leaves 3,000 outstanding.
        QCOMPARE(figure(QStringLiteral("figureBilled")), QStringLiteral("\u20B9 11,000.00"));
        QCOMPARE(figure(QStringLiteral("figureOutstanding")), QStringLiteral("\u20B9 3,000.00"));
        // The same table pointer and bill id still work after the save: the edit updates the bill
        // in place and the page refreshes its table instead of replacing it.
        QCOMPARE(cell(bills, part, ui::BillTableModel::Amount).toString(), QStringLiteral("\u20B9 4,000.00"));
    }

    void caseLinkAndButtonsOpenTheirEditors() {
        addFees();
        openPage();
        clickCell(table(QStringLiteral("bills")), billId(meera, QStringLiteral("BILL/0003")), ui::BillTableModel::Case);
        ui::CaseEditor* editor = nullptr;
        QTRY_VERIFY((editor = h->find<ui::CaseEditor>(QStringLiteral("caseEditor"))) && editor->isVisible());
        QCOMPARE(editor->working().id, meera);
        editor->requestClose();
        // Waits until the editor is really gone before the next dialog is opened. The dialogs
        // below are awaited in the same way, so that a later lookup by the same name can't find
        // the old one.
        QTRY_VERIFY(!h->find<ui::CaseEditor>(QStringLiteral("caseEditor")));

        // Without a case, both dialogs offer every case.
        h->find<QPushButton>(QStringLiteral("recordPaymentButton"))->click();
        auto* payment = h->find<ui::RecordPaymentDialog>(QStringLiteral("recordPaymentDialog"));
        QTRY_VERIFY(shown(payment));
        // The case chooser exists only when the dialog was opened without a case. Opened from a
        // row, as further down, the dialog has a plain label with the case name instead.
        QVERIFY(payment->findChild<QComboBox*>(QStringLiteral("paymentCase")));
        payment->requestClose();
        QTRY_VERIFY(!h->find<ui::RecordPaymentDialog>(QStringLiteral("recordPaymentDialog")));
        h->find<QPushButton>(QStringLiteral("newBillButton"))->click();
        auto* bill = h->find<ui::BillEditor>(QStringLiteral("billEditor"));
        QTRY_VERIFY(shown(bill));
        QVERIFY(bill->findChild<QComboBox*>(QStringLiteral("billCase")));
        bill->requestClose();
        QTRY_VERIFY(!h->find<ui::BillEditor>(QStringLiteral("billEditor")));

        // A row's "Record payment" opens the dialog on that case.
        showView(QStringLiteral("viewOutstanding"));
        clickAction(table(QStringLiteral("outstanding")), meera, ui::OutstandingTableModel::Actions, QStringLiteral("pay"));
        payment = h->find<ui::RecordPaymentDialog>(QStringLiteral("recordPaymentDialog"));
        QTRY_VERIFY(shown(payment));
        QVERIFY(!payment->findChild<QComboBox*>(QStringLiteral("paymentCase")));
        QCOMPARE(payment->findChild<QLabel*>(QStringLiteral("paymentCaseName"))->text(),
                 QStringLiteral("(no number) \u00B7 Meera Nair"));
    }

    void whatsappWantsTheClientsMobile() {
        addFees();
        openPage();
        clickAction(table(QStringLiteral("bills")), billId(meera, QStringLiteral("BILL/0003")),
                    ui::BillTableModel::Actions, QStringLiteral("send"));
        QVERIFY(shown(status()));
        QCOMPARE(status()->kind(), ui::kit::StatusStrip::Kind::Err);
        QCOMPARE(status()->text(), QStringLiteral("Add the client's mobile on the case first."));
        showView(QStringLiteral("viewOutstanding"));
        // The old message is cleared because the reminder produces the same text. Left in place,
        // it would satisfy the next check even if the reminder did nothing.
        status()->clear();
        clickAction(table(QStringLiteral("outstanding")), meera, ui::OutstandingTableModel::Actions,
                    QStringLiteral("remind"));
        QCOMPARE(status()->text(), QStringLiteral("Add the client's mobile on the case first."));
        // The mobile is checked before anything leaves the program: no chat was opened and no file
        // was shown in the file manager.
        QVERIFY(h->desktop.opened().isEmpty());
        QVERIFY(h->desktop.revealed().isEmpty());
    }

    void sendingABillShowsTheAttachHint() {
        addFees();
        openPage();
        clickAction(table(QStringLiteral("bills")), billId(lakshmi, QStringLiteral("BILL/0002")),
                    ui::BillTableModel::Actions, QStringLiteral("send"));
        // The PDF and the chat are not ready when the click returns, so the first result is
        // awaited.
        QTRY_COMPARE(h->desktop.opened().size(), 1);
        // The stored ten-digit mobile gets the country code 91 in front: 9000012345 becomes
        // 919000012345.
        QVERIFY(h->desktop.opened().first().startsWith(QStringLiteral("https://wa.me/919000012345?text=")));
        QCOMPARE(h->desktop.revealed().size(), 1);
        // The slash in BILL/0002 can't be part of a file name, so it becomes a hyphen.
        QVERIFY(h->desktop.revealed().first().endsWith(QStringLiteral("BILL-0002.pdf")));
        QTRY_COMPARE(status()->kind(), ui::kit::StatusStrip::Kind::Ok);
        QCOMPARE(status()->text(), QStringLiteral("Invoice PDF saved and highlighted in ") + host::fileManagerName() +
                                       QStringLiteral(". In the WhatsApp chat, click the \U0001F4CE attach icon and pick "
                                                      "that PDF \u2014 the message text is already filled in."));
#ifndef Q_OS_WIN
        // Checks the finished sentence with the literal name, since the comparison above takes the
        // name from the same function as the page and could not notice a wrong one.
        QVERIFY(status()->text().contains(QStringLiteral("highlighted in the file manager.")));
#endif
        auto* timer = h->find<QTimer>(QStringLiteral("sendHintTimer"));
        QVERIFY(timer->isActive());
        // In milliseconds, so the hint has 14 seconds to be read.
        QCOMPARE(timer->interval(), 14000);

        // The reminder goes to the same chat.
        showView(QStringLiteral("viewOutstanding"));
        clickAction(table(QStringLiteral("outstanding")), lakshmi, ui::OutstandingTableModel::Actions,
                    QStringLiteral("remind"));
        // The recorded list is not cleared, so the bill sent earlier is entry one and the reminder
        // is entry two. Blanks in the message appear as %20 because the text travels in the
        // address.
        QTRY_COMPARE(h->desktop.opened().size(), 2);
        QVERIFY(h->desktop.opened().last().contains(QStringLiteral("outstanding%20professional%20fees")));
    }

    void printedReceiptIsNumberedFirst() {
        addFees();
        // Works on a copy and stores it again, because changes to the copy alone would not reach
        // the store.
        store::Case c = *practice::findCaseCopy(h->store, meera);
        store::Receipt unnumbered = receipt(QString(), QStringLiteral("2025-04-20"), 750, QStringLiteral("Cash"));
        // The helper sets the number to an empty string, which is still a value. Resetting it
        // makes the receipt one that has no number at all.
        unnumbered.no.reset();
        c.receipts.append(unnumbered);
        practice::upsertCase(h->store, c);
        // Read after the case is stored and before anything is printed, so any later increase
        // comes from printing.
        const qint64 counter = practice::counters(h->store).receipt;
        openPage();
        showView(QStringLiteral("viewReceipts"));
        RecordTable* t = table(QStringLiteral("receipts"));
        using C = ui::ReceiptTableModel::Column;
        QCOMPARE(cell(t, unnumbered.id, C::ReceiptNo).toString(), QStringLiteral("—"));

        clickAction(t, unnumbered.id, C::Actions, QStringLiteral("print"));
        QCOMPARE(printer.pages.size(), 1);
        // Looks the receipt up again on each call, so every check sees the store as it is then. If
        // the receipt were gone, an empty one comes back and the checks fail.
        const auto stored = [&] {
            for (const store::Receipt& r : practice::findCase(h->store, meera)->receipts)
                if (r.id == unnumbered.id) return r;
            return store::Receipt();
        };
        const QString number = stored().no.value_or(QString());
        // The receipt gets the number the counter stood at before printing, and the counter then
        // moves on by one.
        QCOMPARE(number, practice::formatNumber(practice::CounterKind::Receipt, counter));
        QCOMPARE(practice::counters(h->store).receipt, counter + 1);
        // The new number is already on the page, so it was assigned before the page was made.
        QVERIFY(printer.pages.first().contains(number));
        QCOMPARE(cell(t, unnumbered.id, C::ReceiptNo).toString(), number);
        // Giving the receipt its number must leave the rest of it as it was.
        QCOMPARE(stored().amount, 750.0);

        // Printed again, or a receipt that had its number: no number is taken.
        clickAction(t, unnumbered.id, C::Actions, QStringLiteral("print"));
        const QString numbered = receiptId(lakshmi, QStringLiteral("RCPT/0002"));
        clickAction(t, numbered, C::Actions, QStringLiteral("print"));
        // The first print, the repeat and the other receipt make three pages, while the counter
        // has moved only once.
        QCOMPARE(printer.pages.size(), 3);
        QVERIFY(printer.pages[1].contains(number));
        QVERIFY(printer.pages[2].contains(QStringLiteral("RCPT/0002")));
        QCOMPARE(practice::counters(h->store).receipt, counter + 1);
        QCOMPARE(stored().no, number);
    }

    void exportWritesTheRowsShown() {
        addFees();
        openPage();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("receipts.csv"));
        // The chooser's answer is prepared before the click, because the recording desktop replies
        // with it instead of showing a dialog.
        h->desktop.setPickedSaveFile(path);
        showView(QStringLiteral("viewReceipts"));
        search(QStringLiteral("devi"));
        h->find<QPushButton>(QStringLiteral("exportButton"))->click();
        QTRY_COMPARE(status()->kind(), ui::kit::StatusStrip::Kind::Ok);
        // The search keeps two of the three receipts, and the export follows the search, not the
        // whole table.
        QCOMPARE(status()->text(), QStringLiteral("Receipts exported: 2 rows."));
        const QList<test::RecordingDesktop::Call> calls = h->desktop.calls();
        QCOMPARE(calls.last().service, QStringLiteral("pickSaveFile"));
        QVERIFY(calls.last().arguments.first().endsWith(QStringLiteral("Casevane receipts.csv")));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The file starts with the UTF-8 byte order mark, which lets spreadsheet programs
        // recognise the encoding. The literal ends in a line break, so an extra column at the end
        // would fail too.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF" "Receipt No.,Date,Client,Case No.,Type,Mode,Note,Amount,Bill No.\r\n"));
        // The file uses ISO dates and plain amounts, 2025-04-13 and 1000.00, where the screen
        // shows a rupee sign and a grouping comma. The comma would split the field in two.
        QVERIFY(bytes.contains("RCPT/0002,2025-04-13,Smt. Lakshmi Devi,O.S. 256/2024,Suit,Cheque,,1000.00,BILL/0002\r\n"));
        // One line end for the header and one for each of the two rows, the last row included.
        QCOMPARE(bytes.count("\r\n"), 3);

        // Cancelling the chooser writes nothing.
        h->desktop.setPickedSaveFile(QString());
        // Clears the earlier success message, so that an empty status afterwards shows the
        // cancelled export reported nothing.
        status()->clear();
        h->find<QPushButton>(QStringLiteral("exportButton"))->click();
        QCOMPARE(status()->text(), QString());
    }
};

QTEST_MAIN(TestBillingPage)
#include "tst_billing_page.moc"
