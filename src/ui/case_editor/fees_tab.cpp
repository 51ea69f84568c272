/*
 * Shows and edits the money side of a case: the agreed fee, the figure tiles, the bills issued,
 * the receipts and the expenses. Handlers read the case through editor().working(), write through
 * editor().edit(), then call changed(), which recomputes the figures and tells the editor.
 * Receipts and expenses are drawn by RowLists: a make method builds a row for a kind, a show
 * method fills it for an index, and the row's "rowId" property leads its handlers back to the
 * record. After a record is added or removed, the list must be filled again before changed() runs.
 * Bills are changed in a BillEditor, which needs the working copy stored first and reloaded after
 * a save.
 */
#include "ui/case_editor/fees_tab.h"

#include "documents/bill_pdf.h"
#include "documents/client_letter.h"
#include "documents/papers.h"
#include "format/dates.h"
#include "format/money.h"
#include "host/clock.h"
#include "practice/bills.h"
#include "practice/case_linking.h"
#include "practice/cases.h"
#include "practice/client_messages.h"
#include "practice/editor_save.h"
#include "practice/fee_totals.h"
#include "practice/whatsapp.h"
#include "store/store.h"
#include "ui/billing/amount_field.h"
#include "ui/billing/bill_editor.h"
#include "ui/billing/receipt_modes.h"
#include "ui/case_editor/case_editor.h"
#include "ui/case_editor/row_fields.h"
#include "ui/case_editor/row_list.h"
#include "ui/kit/badge.h"
#include "ui/kit/confirm_dialog.h"
#include "ui/kit/date_field.h"
#include "ui/kit/empty_state.h"
#include "ui/kit/icons.h"
#include "ui/kit/section_bar.h"
#include "ui/kit/theme.h"
#include "ui/kit/while_running.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace casevane::ui {

namespace {

using Kind = kit::StatusStrip::Kind;

const QString kNoMobile = QStringLiteral("Add the client's mobile first.");

// A figure tile: a caption over a value, coloured by its tone.
QFrame* makeTile(const QString& caption, QLabel** captionLabel, QLabel** value, QWidget* parent) {
    // Both label pointers are optional. Without a value pointer the tile holds only its caption,
    // and the caller adds its own widget below it, as the agreed fee does with its amount field.
    auto* tile = new QFrame(parent);
    tile->setProperty("moneyTile", kit::toneName(kit::Tone::Neutral));
    auto* layout = new QVBoxLayout(tile);
    layout->setContentsMargins(12, 8, 12, 10);
    layout->setSpacing(4);
    auto* label = new QLabel(caption, tile);
    label->setProperty("tileCaption", true);
    layout->addWidget(label);
    if (captionLabel) *captionLabel = label;
    if (value) {
        *value = new QLabel(tile);
        (*value)->setProperty("tileValue", true);
        layout->addWidget(*value);
    }
    return tile;
}

// Rewrites the property that makeTile() set, so the name "moneyTile" must stay the same in both.
void setTileTone(QFrame* tile, kit::Tone tone) { kit::setStyleProperty(tile, "moneyTile", kit::toneName(tone)); }

// Gives a pointer into the list itself, or null when no row has the id. Appending to or removing
// from the list can leave the pointer dangling, so use it at once and look the row up again later
// rather than keep it.
template <typename Row>
Row* rowById(QList<Row>& rows, const QString& id) {
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row.id == id; });
    return it == rows.end() ? nullptr : &*it;
}

// "Paid" (green), "Part · ₹ …" (blue) or "Unpaid" (amber).
void showBillStatus(kit::Badge* badge, const store::Case& c, const store::Bill& bill) {
    // Any status other than "paid" and "part" is shown as unpaid.
    const QString status = practice::billStatus(c, bill);
    if (status == QStringLiteral("paid")) {
        badge->setText(QStringLiteral("Paid"));
        badge->setTone(kit::Tone::Green);
    } else if (status == QStringLiteral("part")) {
        // The figure is the sum paid on this bill so far, not what is still owed.
        badge->setText(QStringLiteral("Part \u00B7 ") + format::formatRupees(practice::paidOnBill(c, bill.id)));
        badge->setTone(kit::Tone::Blue);
    } else {
        badge->setText(QStringLiteral("Unpaid"));
        badge->setTone(kit::Tone::Amber);
    }
}

// "Reimbursed" (green) or "Billed" (blue), then " · " and the bill number.
void showExpenseStatus(kit::Badge* badge, const store::Case& c, const store::Expense& expense) {
    // Everything that is not "reimbursed" reads "Billed", an unbilled expense too, so call this
    // only for rows of the billed kind.
    const bool reimbursed = practice::expenseStatus(c, expense) == QStringLiteral("reimbursed");
    // The bill may not be found; the badge then ends after the dot, with no number.
    const store::Bill* bill = expense.billId ? practice::findBill(c, *expense.billId) : nullptr;
    badge->setText((reimbursed ? QStringLiteral("Reimbursed") : QStringLiteral("Billed")) + QStringLiteral(" \u00B7 ") +
                   (bill ? bill->no : QString()));
    badge->setTone(reimbursed ? kit::Tone::Green : kit::Tone::Blue);
}

// Shows an amount in a row's field unless the field already reads it (as
// "1,500.50" typed for 1500.5), so a row shown again keeps what is typed.
void showAmount(AmountField* field, double amount) {
    // Compared in paise rather than as doubles: 1500.5 and a typed "1,500.50" both come to 150050,
    // so the text is left alone.
    if (format::toPaise(field->amount()) != format::toPaise(amount)) field->setAmount(amount);
}

}  // namespace

// Builds the widgets and their handlers once and puts no case data in them; fill() does that.
// Inside this constructor the parameter hides the editor() method, which is why the handlers spell
// out this->editor().
FeesTab::FeesTab(CaseEditor& editor, QWidget* parent) : RowsTab(editor, parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    // The four tiles.
    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(10);
    // No value label is asked for, because the amount field takes its place in the tile.
    QFrame* agreedTile = makeTile(QStringLiteral("Agreed fee (\u20B9)"), nullptr, nullptr, this);
    m_agreed = new AmountField(QStringLiteral("field_feeAgreed"), agreedTile);
    m_agreed->setPlaceholderText(QStringLiteral("0.00"));
    agreedTile->layout()->addWidget(m_agreed);
    // textEdited comes from typing and not from text set by code, so clearing the field in fill()
    // is not taken for an edit. No agreed fee and a fee of zero are different: an empty field
    // resets the optional, while "0" stores an amount.
    connect(m_agreed, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Emptying the field removes the agreed fee.
        if (text.trimmed().isEmpty())
            this->editor().edit().feeAgreed.reset();
        else
            this->editor().edit().feeAgreed = m_agreed->amount();
        changed();
    });
    m_receivedTile = makeTile(QStringLiteral("Received"), nullptr, &m_received, this);
    m_received->setObjectName(QStringLiteral("feesReceived"));
    setTileTone(m_receivedTile, kit::Tone::Green);
    m_expensesTile = makeTile(QStringLiteral("Expenses"), nullptr, &m_expenses, this);
    m_expenses->setObjectName(QStringLiteral("feesExpenses"));
    setTileTone(m_expensesTile, kit::Tone::Amber);
    // The one tile whose caption label is kept, since updateFigures() changes its wording with the
    // sign of the balance.
    m_balanceTile = makeTile(QStringLiteral("Balance due"), &m_balanceCaption, &m_balance, this);
    m_balanceTile->setObjectName(QStringLiteral("balanceTile"));
    m_balanceCaption->setObjectName(QStringLiteral("balanceCaption"));
    m_balance->setObjectName(QStringLiteral("feesBalance"));
    for (QFrame* tile : {agreedTile, m_receivedTile, m_expensesTile, m_balanceTile}) tiles->addWidget(tile, 1);
    layout->addLayout(tiles);

    // The case's fee actions.
    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    QPushButton* newBill = kit::makeButton(QStringLiteral("New bill"), QStringLiteral("newBill"), kit::Variant::Primary,
                                           this, QStringLiteral("plus"));
    // An empty id stands for a new bill; the bill rows pass their own id to the same method.
    connect(newBill, &QPushButton::clicked, this, [this] { openBill(QString()); });
    QPushButton* reminder = kit::makeButton(QStringLiteral("WhatsApp reminder"), QStringLiteral("feeReminder"),
                                            kit::Variant::Plain, this, QStringLiteral("chat"));
    connect(reminder, &QPushButton::clicked, this, [this, reminder] { sendReminder(reminder); });
    QPushButton* letter = kit::makeButton(QStringLiteral("Reminder letter"), QStringLiteral("reminderLetter"),
                                          kit::Variant::Plain, this, QStringLiteral("mail"));
    connect(letter, &QPushButton::clicked, this, [this] {
        // The letter carries the same text as the WhatsApp reminder, but needs no mobile number,
        // so checkMobile() is not called.
        const store::Case& c = this->editor().working();
        documents::printClientLetter(this->editor().store(), c, QStringLiteral("Outstanding fees"),
                                     practice::feeReminderMessage(this->editor().store(), c));
    });
    actions->addWidget(newBill);
    actions->addWidget(reminder);
    actions->addWidget(letter);
    actions->addStretch(1);
    layout->addLayout(actions);

    // This pointer, like rows below, is reused for one box after another. Add a box's buttons and
    // widgets before the next makeBox() call, or they land in the wrong box.
    kit::SectionBar* bar = nullptr;
    m_billsBox = makeBox(QStringLiteral("billing"), QStringLiteral("Bills issued"), kit::Tone::Blue, &bar, &m_bills, this);
    m_billsBox->setObjectName(QStringLiteral("billsBox"));
    layout->addWidget(m_billsBox);

    QVBoxLayout* rows = nullptr;
    QFrame* receipts = makeBox(QStringLiteral("check"), QStringLiteral("Receipts (fees received)"), kit::Tone::Green, &bar,
                               &rows, this);
    // The last callback picks the kind of row. For receipts it depends on whether the case has any
    // bills, not on the receipt, so the allocation choice belongs to all the rows or to none.
    m_receiptList = new RowList(
        QStringLiteral("receiptList"), [this](int kind, QWidget* parent) { return makeReceiptRow(kind, parent); },
        [this](QWidget* row, int index) { showReceipt(row, index); }, receipts,
        [this](int) { return this->editor().working().bills.isEmpty() ? kWithoutBills : kWithBills; });
    m_noReceipts = new kit::EmptyState(QStringLiteral("No receipts recorded."), receipts);
    rows->addWidget(m_receiptList);
    rows->addWidget(m_noReceipts);
    receipts->setObjectName(QStringLiteral("receiptsBox"));
    connect(bar->addButton(QStringLiteral("+"), QStringLiteral("addReceipt"), kit::Variant::Plain), &QPushButton::clicked,
            this, [this] {
                // The receipt's number is not set here; its row shows a dash until it has one.
                store::Receipt receipt;
                receipt.id = store::newId();
                receipt.date = format::isoDate(Clock::today());
                receipt.mode = receiptModes().constFirst();
                this->editor().edit().receipts.append(receipt);
                fillReceipts();
                // fillReceipts() must come first, as it raises the count to take in the new
                // receipt. With three receipts before, count() is now 4 and row 3 is opened.
                m_receiptList->openRow(m_receiptList->count() - 1);
                changed();
            });
    layout->addWidget(receipts);

    QFrame* expenses = makeBox(QStringLiteral("folder"), QStringLiteral("Expenses (court fee, travel, etc.)"),
                               kit::Tone::Amber, &bar, &rows, this);
    m_expenseList = new RowList(
        QStringLiteral("expenseList"), [this](int kind, QWidget* parent) { return makeExpenseRow(kind, parent); },
        [this](QWidget* row, int index) { showExpense(row, index); }, expenses, [this](int index) {
            // The kind is settled for each expense by itself: "unbilled" gets the editable row,
            // any other status the read-only one.
            const store::Case& c = this->editor().working();
            return practice::expenseStatus(c, c.expenses.at(index)) == QStringLiteral("unbilled") ? kUnbilled : kBilled;
        });
    m_noExpenses = new kit::EmptyState(QStringLiteral("No expenses recorded."), expenses);
    rows->addWidget(m_expenseList);
    rows->addWidget(m_noExpenses);
    expenses->setObjectName(QStringLiteral("expensesBox"));
    // Made without a text because updateFigures() writes the unbilled total into it and hides it
    // when there is nothing to bill.
    m_billUnbilled = bar->addButton(QString(), QStringLiteral("billUnbilled"), kit::Variant::Amber);
    // Takes the same path as "New bill"; no list of expenses is handed over.
    connect(m_billUnbilled, &QPushButton::clicked, this, [this] { openBill(QString()); });
    connect(bar->addButton(QStringLiteral("+"), QStringLiteral("addExpense"), kit::Variant::Plain), &QPushButton::clicked,
            this, [this] {
                store::Expense expense;
                expense.id = store::newId();
                expense.date = format::isoDate(Clock::today());
                expense.head = QStringLiteral("Court fee");
                this->editor().edit().expenses.append(expense);
                fillExpenses();
                // As with receipts, the list must already count the new expense for the last index
                // to be its row.
                m_expenseList->openRow(m_expenseList->count() - 1);
                changed();
            });
    layout->addWidget(expenses);
    layout->addStretch(1);
}

// Puts the whole working copy into the widgets. updateFigures() has to come after fillBills(),
// which creates the status badges blank and relies on it for their text and colour.
void FeesTab::fill() {
    const std::optional<double>& agreed = editor().working().feeAgreed;
    if (agreed)
        m_agreed->setAmount(*agreed);
    else
        m_agreed->clear();
    fillBills();
    fillReceipts();
    fillExpenses();
    updateFigures();
}

// The usual end of an edit in this tab. Change the record first, since the figures are worked out
// afresh from the working copy.
void FeesTab::changed() {
    updateFigures();
    editor().edited();
}

// Recomputes whatever depends on more than one record: the tiles, the bill badges, the billed
// expenses' badges and the button for unbilled expenses. It runs on each keystroke in an amount or
// a note, so keep it light.
void FeesTab::updateFigures() {
    const store::Case& c = editor().working();
    m_received->setText(format::formatRupees(practice::received(c)));
    m_expenses->setText(format::formatRupees(practice::expensesTotal(c)));
    // The sign is tested in whole paise, so a fraction of a paisa left by double arithmetic does
    // not decide the caption. A balance of -250.00 is -25000 paise and reads "Advance held" with
    // 250.00 in green; above zero is red, and exactly zero keeps "Balance due" in the neutral
    // tone.
    const qint64 balance = format::toPaise(practice::balance(c));
    m_balanceCaption->setText(balance < 0 ? QStringLiteral("Advance held") : QStringLiteral("Balance due"));
    m_balance->setText(format::formatRupees(format::fromPaise(balance < 0 ? -balance : balance)));
    setTileTone(m_balanceTile, balance > 0 ? kit::Tone::Red : balance < 0 ? kit::Tone::Green : kit::Tone::Neutral);

    // The bill is looked up by id each time rather than held by pointer. A badge whose bill is not
    // found keeps what it showed before.
    for (const auto& [billId, badge] : m_billBadges)
        if (const store::Bill* bill = practice::findBill(c, billId)) showBillStatus(badge, c, *bill);
    // A billed expense's badge follows the payments on its bill; with none
    // billed, a keystroke redraws no expense row.
    if (std::any_of(c.expenses.cbegin(), c.expenses.cend(), [](const store::Expense& e) { return e.billId.has_value(); }))
        m_expenseList->refresh();
    const double unbilled = practice::unbilledTotal(c);
    m_billUnbilled->setText(QStringLiteral("Bill ") + format::formatRupees(unbilled) + QStringLiteral(" unbilled"));
    // Also tested in paise, so the button never offers to bill a sum of zero.
    m_billUnbilled->setVisible(format::toPaise(unbilled) > 0);
}

void FeesTab::fillBills() {
    // The badge list holds plain pointers into the rows being cleared, so the two are emptied
    // together; updateFigures() would otherwise go on writing to badges of old rows.
    clearLayout(m_bills);
    m_billBadges.clear();
    const store::Case& c = editor().working();
    // With no bills the whole box goes, heading included; receipts and expenses show an empty note
    // instead.
    m_billsBox->setVisible(!c.bills.isEmpty());
    for (const store::Bill& bill : c.bills) {
        // Copied because the handlers below run long after the loop's reference to the bill has
        // ended.
        const QString id = bill.id;
        QHBoxLayout* row = nullptr;
        QWidget* widget = makeRow(m_bills, &row);
        auto* icon = new QLabel(widget);
        icon->setPixmap(kit::iconPixmap(QStringLiteral("billing"), kit::colours::muted, 16));
        QPushButton* number = kit::makeButton(bill.no, QStringLiteral("billNumber"), kit::Variant::Plain, widget);
        number->setProperty("linkButton", true);
        number->setToolTip(QStringLiteral("Edit bill"));
        connect(number, &QPushButton::clicked, this, [this, id] { openBill(id); });
        auto* date = new QLabel(format::displayDate(bill.date), widget);
        date->setProperty("muted", true);
        auto* badge = new kit::Badge(QString(), kit::Tone::Neutral, widget);
        badge->setObjectName(QStringLiteral("billStatus"));
        // Kept with its bill's id so that a changed receipt can update the status without
        // rebuilding the rows.
        m_billBadges.append({id, badge});
        auto* amount = new QLabel(format::formatRupees(bill.amount), widget);
        amount->setObjectName(QStringLiteral("billAmount"));
        amount->setProperty("totalFigure", true);
        QToolButton* send = makeRowButton(QStringLiteral("sendBill"), QStringLiteral("chat"),
                                          QStringLiteral("Send on WhatsApp (with PDF)"), widget);
        connect(send, &QToolButton::clicked, this, [this, id, send] { sendBillOf(id, send); });
        QPushButton* reprint = kit::makeButton(QStringLiteral("Reprint"), QStringLiteral("reprintBill"), kit::Variant::Plain,
                                               widget, QStringLiteral("print"), 14);
        connect(reprint, &QPushButton::clicked, this, [this, id] {
            // The bill is found again at the click, as the working copy may have changed since the
            // row was built. If it is gone, nothing is printed.
            const store::Case& matter = editor().working();
            if (const store::Bill* b = practice::findBill(matter, id))
                documents::printBillOfCosts(editor().store(), matter, b);
        });
        row->addWidget(icon);
        row->addWidget(number);
        row->addWidget(date);
        row->addWidget(badge);
        row->addStretch(1);
        row->addWidget(amount);
        row->addWidget(send);
        row->addWidget(reprint);
    }
}

// A receipt row, with the allocation choice when the case has bills.
QWidget* FeesTab::makeReceiptRow(int kind, QWidget* parent) {
    // The row is built without knowing its receipt. showReceipt() names the children's contents
    // and the receipt's id later, so the handlers must not capture a receipt or an index.
    QHBoxLayout* row = nullptr;
    QFrame* widget = rowFrame(parent, &row);
    // Shared by the row's fields: finds the receipt by the id the row carries at that moment,
    // applies the one change and refreshes the figures. If no receipt has that id the change is
    // skipped, though changed() still runs.
    const auto change = [this, widget](auto&& apply) {
        if (store::Receipt* r = rowById(editor().edit().receipts, widget->property("rowId").toString())) apply(*r);
        changed();
    };
    auto* number = new QLabel(widget);
    number->setObjectName(QStringLiteral("receiptNumber"));
    number->setProperty("rowNumber", true);
    number->setMinimumWidth(96);
    kit::DateField* date = makeDateField(QStringLiteral("receiptDate"), QString(), widget);
    connect(date, &kit::DateField::dateEdited, this,
            [change](const QString& iso) { change([&](store::Receipt& r) { r.date = iso; }); });
    auto* amount = new AmountField(QStringLiteral("receiptAmount"), widget);
    amount->setBlankWhenZero(true);
    amount->setFixedWidth(120);
    connect(amount, &AmountField::amountEdited, this,
            [change](double value) { change([&](store::Receipt& r) { r.amount = value; }); });
    auto* mode = new QComboBox(widget);
    mode->setObjectName(QStringLiteral("receiptMode"));
    mode->addItems(receiptModes());
    // activated is sent when the user picks an entry, not when showReceipt() sets the index, so
    // redrawing a row does not count as an edit.
    connect(mode, &QComboBox::activated, this,
            [change](int chosen) { change([&](store::Receipt& r) { r.mode = receiptModes().value(chosen); }); });
    row->addWidget(number);
    row->addWidget(date);
    row->addWidget(amount);
    row->addWidget(mode);
    // showReceipt() tells the two kinds apart by whether this combo box exists, so it must be left
    // out of the other kind.
    if (kind == kWithBills) {
        auto* allocation = new QComboBox(widget);
        allocation->setObjectName(QStringLiteral("receiptAllocation"));
        allocation->setToolTip(QStringLiteral("Allocate to bill"));
        connect(allocation, &QComboBox::activated, this, [change, allocation](int chosen) {
            // The "Advance" entry carries an empty id, which is stored as no bill at all rather
            // than as an empty bill id.
            const QString billId = allocation->itemData(chosen).toString();
            change([&](store::Receipt& r) {
                r.billId = billId.isEmpty() ? std::nullopt : std::optional<QString>(billId);
            });
        });
        row->addWidget(allocation);
    }
    QLineEdit* note = makeTextField(QStringLiteral("receiptNote"), QString(), QStringLiteral("Note"), widget);
    connect(note, &QLineEdit::textEdited, this,
            [change](const QString& text) { change([&](store::Receipt& r) { r.note = text; }); });
    QToolButton* print = makeRowButton(QStringLiteral("printReceipt"), QStringLiteral("print"),
                                       QStringLiteral("Print receipt"), widget);
    connect(print, &QToolButton::clicked, this,
            [this, widget] { printReceiptOf(widget->property("rowId").toString()); });
    QToolButton* remove =
        makeRowButton(QStringLiteral("removeReceipt"), QStringLiteral("trash"), QStringLiteral("Remove"), widget);
    connect(remove, &QToolButton::clicked, this,
            [this, widget] { removeReceipt(widget->property("rowId").toString()); });
    row->addWidget(note, 1);
    row->addWidget(print);
    row->addWidget(remove);
    return widget;
}

// Fills a row for the receipt at the index, which must be within the list. Children are found by
// object name and type and, apart from the allocation box, used without a null check, so names
// changed in makeReceiptRow() must be changed here too.
void FeesTab::showReceipt(QWidget* row, int index) {
    const store::Case& c = editor().working();
    const store::Receipt& receipt = c.receipts.at(index);
    // Set before the fields, so that a handler set off while they are being filled would find this
    // receipt and not the one the row showed earlier.
    row->setProperty("rowId", receipt.id);
    auto* number = row->findChild<QLabel*>(QStringLiteral("receiptNumber"));
    number->setText(receipt.no.value_or(QStringLiteral("\u2014")));
    number->setToolTip(receipt.no ? QString() : QStringLiteral("number on save"));
    row->findChild<kit::DateField*>(QStringLiteral("receiptDate"))->setIsoDate(receipt.date);
    showAmount(row->findChild<AmountField*>(QStringLiteral("receiptAmount")), receipt.amount);
    // A mode that is not in the list gives -1, raised to 0, so the first mode is displayed. The
    // stored mode stays as it is until the user picks one.
    row->findChild<QComboBox*>(QStringLiteral("receiptMode"))
        ->setCurrentIndex(int(std::max<qsizetype>(0, receiptModes().indexOf(receipt.mode))));
    if (auto* allocation = row->findChild<QComboBox*>(QStringLiteral("receiptAllocation"))) {
        // The entries are rebuilt only when they no longer match the bills. With two bills there
        // must be three entries, "Advance" at 0 and bills[0] at 1. Numbers are compared as well as
        // ids, so a renumbered bill also leads to a rebuild.
        bool same = allocation->count() == c.bills.size() + 1;
        for (qsizetype i = 0; same && i < c.bills.size(); ++i)
            same = allocation->itemData(int(i + 1)).toString() == c.bills[i].id &&
                   allocation->itemText(int(i + 1)) == c.bills[i].no;
        if (!same) {
            allocation->clear();
            allocation->addItem(QStringLiteral("Advance"), QString());
            for (const store::Bill& bill : c.bills) allocation->addItem(bill.no, bill.id);
        }
        // A receipt without a bill matches the empty id of "Advance". A bill id that is not among
        // the entries gives -1, which is raised to 0 and shows "Advance" too, without touching the
        // receipt.
        allocation->setCurrentIndex(std::max(0, allocation->findData(receipt.billId.value_or(QString()))));
    }
    showText(row->findChild<QLineEdit*>(QStringLiteral("receiptNote")), receipt.note);
}

// Shows either the list or its empty note, for receipts and expenses alike.
void FeesTab::showCounts() {
    const store::Case& c = editor().working();
    m_receiptList->setVisible(!c.receipts.isEmpty());
    m_noReceipts->setVisible(c.receipts.isEmpty());
    m_expenseList->setVisible(!c.expenses.isEmpty());
    m_noExpenses->setVisible(c.expenses.isEmpty());
}

// Leaves the figures alone, so a caller that changed the receipts must still call changed().
void FeesTab::fillReceipts() {
    m_receiptList->setCount(int(editor().working().receipts.size()));
    showCounts();
}

void FeesTab::printReceiptOf(const QString& receiptId) {
    // No receipt goes out on paper without its number.
    if (practice::numberReceiptToPrint(editor().store(), editor().edit(), receiptId)) {
        // The distance from the start of the list is the row to redraw: the third receipt gives 2.
        // Only that row needs to show the new number.
        const QList<store::Receipt>& receipts = editor().working().receipts;
        m_receiptList->refreshRow(int(std::find_if(receipts.cbegin(), receipts.cend(),
                                                   [&](const store::Receipt& r) { return r.id == receiptId; }) -
                                      receipts.cbegin()));
        // Called directly instead of through changed(), so the case counts as edited without the
        // figures being worked out again.
        editor().edited();
    }
    // Read after the numbering above, so the printed copy carries the number just given.
    const store::Case& c = editor().working();
    if (const auto it = std::find_if(c.receipts.cbegin(), c.receipts.cend(),
                                     [&](const store::Receipt& r) { return r.id == receiptId; });
        it != c.receipts.cend())
        documents::printReceipt(editor().store(), c, *it);
}

void FeesTab::removeReceipt(const QString& receiptId) {
    // Captures the id by value because it may run from the dialog's answer, after this method has
    // returned and its argument is gone. The list is fetched again inside for the same reason.
    const auto takeOut = [this, receiptId] {
        QList<store::Receipt>& receipts = editor().edit().receipts;
        receipts.removeIf([&](const store::Receipt& r) { return r.id == receiptId; });
        fillReceipts();
        changed();
    };
    store::Receipt* receipt = rowById(editor().edit().receipts, receiptId);
    if (!receipt) return;
    // A payment not allocated to a bill lowers no bill's paid amount, so it is removed without
    // asking.
    if (!receipt->billId) {
        takeOut();
        return;
    }
    // The answer can come after the tab has been destroyed. takeOut holds a bare this, so self has
    // to be tested before it is called.
    QPointer<FeesTab> self(this);
    kit::ConfirmDialog::ask(editor().parentWidget(),
                            QStringLiteral("This payment is allocated to a bill. Removing it will reduce that bill's paid "
                                           "amount (its expenses may revert to unpaid). Remove it?"),
                            [self, takeOut](bool yes) {
                                if (self && yes) takeOut();
                            });
}

// An expense row: fields while unbilled; read-only with its bill's badge once
// carried on a bill, for the bill is where it changes then.
QWidget* FeesTab::makeExpenseRow(int kind, QWidget* parent) {
    QHBoxLayout* row = nullptr;
    QFrame* widget = rowFrame(parent, &row);
    if (kind == kBilled) {
        // This name is more than a label: showExpense() reads it to decide which kind of row it
        // has been given.
        widget->setObjectName(QStringLiteral("billedExpense"));
        auto* date = new QLabel(widget);
        date->setObjectName(QStringLiteral("expenseDate"));
        // The date and amount widths are fixed so that the columns keep their place from row to
        // row.
        date->setFixedWidth(kDateFieldWidth);
        auto* amount = new QLabel(widget);
        amount->setObjectName(QStringLiteral("expenseAmount"));
        amount->setFixedWidth(120);
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* head = new QLabel(widget);
        head->setObjectName(QStringLiteral("expenseHead"));
        auto* note = new QLabel(widget);
        note->setObjectName(QStringLiteral("expenseNote"));
        note->setProperty("muted", true);
        auto* badge = new kit::Badge(QString(), kit::Tone::Blue, widget);
        badge->setObjectName(QStringLiteral("expenseStatus"));
        row->addWidget(date);
        row->addWidget(amount);
        row->addSpacing(8);
        row->addWidget(head);
        row->addWidget(note, 1);
        row->addWidget(badge);
        return widget;
    }
    widget->setObjectName(QStringLiteral("unbilledExpense"));
    // Works like the receipt row's helper: the expense is found by the row's current id at the
    // moment of the edit.
    const auto change = [this, widget](auto&& apply) {
        if (store::Expense* e = rowById(editor().edit().expenses, widget->property("rowId").toString())) apply(*e);
        changed();
    };
    kit::DateField* date = makeDateField(QStringLiteral("expenseDate"), QString(), widget);
    connect(date, &kit::DateField::dateEdited, this,
            [change](const QString& iso) { change([&](store::Expense& e) { e.date = iso; }); });
    auto* amount = new AmountField(QStringLiteral("expenseAmount"), widget);
    amount->setBlankWhenZero(true);
    amount->setFixedWidth(120);
    connect(amount, &AmountField::amountEdited, this,
            [change](double value) { change([&](store::Expense& e) { e.amount = value; }); });
    QLineEdit* head = makeTextField(QStringLiteral("expenseHead"), QString(), QStringLiteral("Head"), widget);
    connect(head, &QLineEdit::textEdited, this,
            [change](const QString& text) { change([&](store::Expense& e) { e.head = text; }); });
    QLineEdit* note = makeTextField(QStringLiteral("expenseNote"), QString(), QStringLiteral("Note"), widget);
    connect(note, &QLineEdit::textEdited, this,
            [change](const QString& text) { change([&](store::Expense& e) { e.note = text; }); });
    // The text never changes in this kind of row, so showExpense() does not touch it.
    auto* badge = new kit::Badge(QStringLiteral("Unbilled"), kit::Tone::Amber, widget);
    badge->setObjectName(QStringLiteral("expenseStatus"));
    QToolButton* remove =
        makeRowButton(QStringLiteral("removeExpense"), QStringLiteral("trash"), QStringLiteral("Remove"), widget);
    connect(remove, &QToolButton::clicked, this, [this, widget] {
        // Taken as a copy before the removal, because filling the list again may give this row
        // another expense's id. Billed rows have no such button, so no bill is affected and no
        // question is asked.
        const QString id = widget->property("rowId").toString();
        editor().edit().expenses.removeIf([&](const store::Expense& e) { return e.id == id; });
        fillExpenses();
        changed();
    });
    row->addWidget(date);
    row->addWidget(amount);
    row->addWidget(head, 1);
    row->addWidget(note, 1);
    row->addWidget(badge);
    row->addWidget(remove);
    return widget;
}

// Fills either kind of row. Both use the same object names for their children but different widget
// types, labels in one and input fields in the other, so the kind must be settled before any child
// is looked up.
void FeesTab::showExpense(QWidget* row, int index) {
    const store::Case& c = editor().working();
    const store::Expense& expense = c.expenses.at(index);
    row->setProperty("rowId", expense.id);
    if (row->objectName() == QStringLiteral("billedExpense")) {
        row->findChild<QLabel*>(QStringLiteral("expenseDate"))->setText(format::displayDate(expense.date));
        row->findChild<QLabel*>(QStringLiteral("expenseAmount"))->setText(format::formatRupees(expense.amount));
        row->findChild<QLabel*>(QStringLiteral("expenseHead"))->setText(expense.head);
        row->findChild<QLabel*>(QStringLiteral("expenseNote"))->setText(expense.note);
        showExpenseStatus(row->findChild<kit::Badge*>(QStringLiteral("expenseStatus")), c, expense);
        return;
    }
    row->findChild<kit::DateField*>(QStringLiteral("expenseDate"))->setIsoDate(expense.date);
    showAmount(row->findChild<AmountField*>(QStringLiteral("expenseAmount")), expense.amount);
    showText(row->findChild<QLineEdit*>(QStringLiteral("expenseHead")), expense.head);
    showText(row->findChild<QLineEdit*>(QStringLiteral("expenseNote")), expense.note);
}

// Like fillReceipts(), it only matches the rows to the records; the figures are left to the
// caller.
void FeesTab::fillExpenses() {
    m_expenseList->setCount(int(editor().working().expenses.size()));
    showCounts();
}

void FeesTab::openBill(const QString& billId) {
    // The bill editor works on the stored case.
    editor().storeWorkingCopy();
    // Placed on the case editor's parent, not on this tab, so the dialog is not confined to the
    // tab's area.
    auto* bills = new BillEditor(editor().parentWidget(), editor().store(), editor().working().id, billId);
    // The case editor may be gone by the time the dialog finishes, hence the guarded pointer.
    // After a save the stored case is newer than the working copy, so it is read again; after a
    // cancel nothing is reloaded.
    QPointer<CaseEditor> owner(&editor());
    connect(bills, &kit::OverlayDialog::finished, this, [owner](bool saved) {
        if (owner && saved) owner->reloadFromStore();
    });
    bills->open();
}

// A number made only of spaces counts as missing. The message is shown here, so a caller just
// returns on false.
bool FeesTab::checkMobile() {
    if (!editor().working().clientMobile.trimmed().isEmpty()) return true;
    editor().showStatus(Kind::Err, kNoMobile);
    return false;
}

// Only a failure is reported; after a successful send the status strip is left as it was.
void FeesTab::sendReminder(QPushButton* button) {
    if (!checkMobile()) return;
    const store::Case& c = editor().working();
    kit::whileRunning(this, button, nullptr, QString(),
                      practice::sendWhatsApp(c.clientMobile, practice::feeReminderMessage(editor().store(), c)),
                      [this](const Status& sent) {
                          if (!sent) editor().showStatus(Kind::Err, sent.error());
                      });
}

void FeesTab::sendBillOf(const QString& billId, QWidget* button) {
    if (!checkMobile()) return;
    const store::Case& c = editor().working();
    const store::Bill* bill = practice::findBill(c, billId);
    // A bill no longer in the working copy ends the request without a message.
    if (!bill) return;
    kit::whileRunning(this, qobject_cast<QAbstractButton*>(button), editor().status(), QStringLiteral("Saving the bill PDF\u2026"),
                      documents::sendBill(editor().store(), c, *bill),
                      [this](const Result<documents::SentBill>& sent) {
                          // There are two results to check. The outer one fails when no bill PDF
                          // came about; the inner one when the PDF was saved but the message did
                          // not go. In the second case the path is still passed on, so the saved
                          // file can be reached from the status strip.
                          if (!sent) {
                              editor().showStatus(Kind::Err, sent.error());
                          } else if (!sent.value().message) {
                              editor().showStatus(Kind::Err, sent.value().message.error(), sent.value().path);
                          } else {
                              editor().showStatus(Kind::Ok,
                                                  QStringLiteral("Bill PDF saved and shown in its folder \u2014 attach "
                                                                 "it in the WhatsApp chat."),
                                                  sent.value().path);
                          }
                      });
}

}  // namespace casevane::ui
