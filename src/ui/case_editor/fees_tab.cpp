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
#include "practice/fee_totals.h"
#include "practice/numbering.h"
#include "practice/whatsapp.h"
#include "store/store.h"
#include "ui/billing/amount_field.h"
#include "ui/billing/bill_editor.h"
#include "ui/billing/receipt_modes.h"
#include "ui/case_editor/case_editor.h"
#include "ui/case_editor/row_fields.h"
#include "ui/kit/badge.h"
#include "ui/kit/confirm_dialog.h"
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

void setTileTone(QFrame* tile, kit::Tone tone) { kit::setStyleProperty(tile, "moneyTile", kit::toneName(tone)); }

template <typename Row>
Row* rowById(QList<Row>& rows, const QString& id) {
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row.id == id; });
    return it == rows.end() ? nullptr : &*it;
}

// "Paid" (green), "Part · ₹ …" (blue) or "Unpaid" (amber).
void showBillStatus(kit::Badge* badge, const store::Case& c, const store::Bill& bill) {
    const QString status = practice::billStatus(c, bill);
    if (status == QStringLiteral("paid")) {
        badge->setText(QStringLiteral("Paid"));
        badge->setTone(kit::Tone::Green);
    } else if (status == QStringLiteral("part")) {
        badge->setText(QStringLiteral("Part \u00B7 ") + format::formatRupees(practice::paidOnBill(c, bill.id)));
        badge->setTone(kit::Tone::Blue);
    } else {
        badge->setText(QStringLiteral("Unpaid"));
        badge->setTone(kit::Tone::Amber);
    }
}

// "Reimbursed" (green) or "Billed" (blue), then " · " and the bill number.
void showExpenseStatus(kit::Badge* badge, const store::Case& c, const store::Expense& expense) {
    const bool reimbursed = practice::expenseStatus(c, expense) == QStringLiteral("reimbursed");
    const store::Bill* bill = expense.billId ? practice::findBill(c, *expense.billId) : nullptr;
    badge->setText((reimbursed ? QStringLiteral("Reimbursed") : QStringLiteral("Billed")) + QStringLiteral(" \u00B7 ") +
                   (bill ? bill->no : QString()));
    badge->setTone(reimbursed ? kit::Tone::Green : kit::Tone::Blue);
}

}  // namespace

FeesTab::FeesTab(CaseEditor& editor, QWidget* parent) : RowsTab(editor, parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    // The four tiles.
    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(10);
    QFrame* agreedTile = makeTile(QStringLiteral("Agreed fee (\u20B9)"), nullptr, nullptr, this);
    m_agreed = new AmountField(QStringLiteral("field_feeAgreed"), agreedTile);
    m_agreed->setPlaceholderText(QStringLiteral("0.00"));
    agreedTile->layout()->addWidget(m_agreed);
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
    connect(newBill, &QPushButton::clicked, this, [this] { openBill(QString()); });
    QPushButton* reminder = kit::makeButton(QStringLiteral("WhatsApp reminder"), QStringLiteral("feeReminder"),
                                            kit::Variant::Plain, this, QStringLiteral("chat"));
    connect(reminder, &QPushButton::clicked, this, [this, reminder] { sendReminder(reminder); });
    QPushButton* letter = kit::makeButton(QStringLiteral("Reminder letter"), QStringLiteral("reminderLetter"),
                                          kit::Variant::Plain, this, QStringLiteral("mail"));
    connect(letter, &QPushButton::clicked, this, [this] {
        const store::Case& c = this->editor().working();
        documents::printClientLetter(this->editor().store(), c, QStringLiteral("Outstanding fees"),
                                     practice::feeReminderMessage(this->editor().store(), c));
    });
    actions->addWidget(newBill);
    actions->addWidget(reminder);
    actions->addWidget(letter);
    actions->addStretch(1);
    layout->addLayout(actions);

    kit::SectionBar* bar = nullptr;
    m_billsBox = makeBox(QStringLiteral("billing"), QStringLiteral("Bills issued"), kit::Tone::Blue, &bar, &m_bills, this);
    m_billsBox->setObjectName(QStringLiteral("billsBox"));
    layout->addWidget(m_billsBox);

    QFrame* receipts = makeBox(QStringLiteral("check"), QStringLiteral("Receipts (fees received)"), kit::Tone::Green, &bar,
                               &m_receipts, this);
    receipts->setObjectName(QStringLiteral("receiptsBox"));
    connect(bar->addButton(QStringLiteral("+"), QStringLiteral("addReceipt"), kit::Variant::Plain), &QPushButton::clicked,
            this, [this] {
                store::Receipt receipt;
                receipt.id = store::newId();
                receipt.date = format::isoDate(Clock::today());
                receipt.mode = receiptModes().constFirst();
                this->editor().edit().receipts.append(receipt);
                fillReceipts();
                changed();
            });
    layout->addWidget(receipts);

    QFrame* expenses = makeBox(QStringLiteral("folder"), QStringLiteral("Expenses (court fee, travel, etc.)"),
                               kit::Tone::Amber, &bar, &m_expenseRows, this);
    expenses->setObjectName(QStringLiteral("expensesBox"));
    m_billUnbilled = bar->addButton(QString(), QStringLiteral("billUnbilled"), kit::Variant::Amber);
    connect(m_billUnbilled, &QPushButton::clicked, this, [this] { openBill(QString()); });
    connect(bar->addButton(QStringLiteral("+"), QStringLiteral("addExpense"), kit::Variant::Plain), &QPushButton::clicked,
            this, [this] {
                store::Expense expense;
                expense.id = store::newId();
                expense.date = format::isoDate(Clock::today());
                expense.head = QStringLiteral("Court fee");
                this->editor().edit().expenses.append(expense);
                fillExpenses();
                changed();
            });
    layout->addWidget(expenses);
    layout->addStretch(1);
}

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

void FeesTab::changed() {
    updateFigures();
    editor().edited();
}

void FeesTab::updateFigures() {
    const store::Case& c = editor().working();
    m_received->setText(format::formatRupees(practice::received(c)));
    m_expenses->setText(format::formatRupees(practice::expensesTotal(c)));
    const qint64 balance = format::toPaise(practice::balance(c));
    m_balanceCaption->setText(balance < 0 ? QStringLiteral("Advance held") : QStringLiteral("Balance due"));
    m_balance->setText(format::formatRupees(format::fromPaise(balance < 0 ? -balance : balance)));
    setTileTone(m_balanceTile, balance > 0 ? kit::Tone::Red : balance < 0 ? kit::Tone::Green : kit::Tone::Neutral);

    for (const auto& [billId, badge] : m_billBadges)
        if (const store::Bill* bill = practice::findBill(c, billId)) showBillStatus(badge, c, *bill);
    for (const auto& [expenseId, badge] : m_expenseBadges) {
        const auto it = std::find_if(c.expenses.cbegin(), c.expenses.cend(),
                                     [&](const store::Expense& e) { return e.id == expenseId; });
        if (it != c.expenses.cend()) showExpenseStatus(badge, c, *it);
    }
    const double unbilled = practice::unbilledTotal(c);
    m_billUnbilled->setText(QStringLiteral("Bill ") + format::formatRupees(unbilled) + QStringLiteral(" unbilled"));
    m_billUnbilled->setVisible(format::toPaise(unbilled) > 0);
}

void FeesTab::fillBills() {
    clearLayout(m_bills);
    m_billBadges.clear();
    const store::Case& c = editor().working();
    m_billsBox->setVisible(!c.bills.isEmpty());
    for (const store::Bill& bill : c.bills) {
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

void FeesTab::fillReceipts() {
    clearLayout(m_receipts);
    const store::Case& c = editor().working();
    if (c.receipts.isEmpty()) m_receipts->addWidget(new kit::EmptyState(QStringLiteral("No receipts recorded.")));
    fillInBatches(this, &m_receiptsFill, c.receipts.size(), [this](qsizetype at) {
        const store::Case& c = editor().working();
        const store::Receipt& receipt = c.receipts.at(at);
        const QString id = receipt.id;
        QHBoxLayout* row = nullptr;
        QWidget* widget = makeRow(m_receipts, &row);
        const auto change = [this, id](auto&& apply) {
            if (store::Receipt* r = rowById(editor().edit().receipts, id)) apply(*r);
            changed();
        };
        auto* number = new QLabel(receipt.no.value_or(QStringLiteral("\u2014")), widget);
        number->setObjectName(QStringLiteral("receiptNumber"));
        number->setProperty("rowNumber", true);
        number->setMinimumWidth(96);
        if (!receipt.no) number->setToolTip(QStringLiteral("number on save"));
        QLineEdit* date = makeDateField(QStringLiteral("receiptDate"), receipt.date, widget);
        connect(date, &QLineEdit::textEdited, this,
                [change](const QString& text) { change([&](store::Receipt& r) { r.date = text.trimmed(); }); });
        auto* amount = new AmountField(QStringLiteral("receiptAmount"), widget);
        amount->setBlankWhenZero(true);
        amount->setAmount(receipt.amount);
        amount->setFixedWidth(120);
        connect(amount, &AmountField::amountEdited, this,
                [change](double value) { change([&](store::Receipt& r) { r.amount = value; }); });
        auto* mode = new QComboBox(widget);
        mode->setObjectName(QStringLiteral("receiptMode"));
        mode->addItems(receiptModes());
        mode->setCurrentIndex(std::max<qsizetype>(0, receiptModes().indexOf(receipt.mode)));
        connect(mode, &QComboBox::activated, this,
                [change](int chosen) { change([&](store::Receipt& r) { r.mode = receiptModes().value(chosen); }); });
        row->addWidget(number);
        row->addWidget(date);
        row->addWidget(amount);
        row->addWidget(mode);
        if (!c.bills.isEmpty()) {
            auto* allocation = new QComboBox(widget);
            allocation->setObjectName(QStringLiteral("receiptAllocation"));
            allocation->setToolTip(QStringLiteral("Allocate to bill"));
            allocation->addItem(QStringLiteral("Advance"), QString());
            for (const store::Bill& bill : c.bills) allocation->addItem(bill.no, bill.id);
            allocation->setCurrentIndex(std::max(0, allocation->findData(receipt.billId.value_or(QString()))));
            connect(allocation, &QComboBox::activated, this, [change, allocation](int chosen) {
                const QString billId = allocation->itemData(chosen).toString();
                change([&](store::Receipt& r) {
                    r.billId = billId.isEmpty() ? std::nullopt : std::optional<QString>(billId);
                });
            });
            row->addWidget(allocation);
        }
        QLineEdit* note = makeTextField(QStringLiteral("receiptNote"), receipt.note, QStringLiteral("Note"), widget);
        connect(note, &QLineEdit::textEdited, this,
                [change](const QString& text) { change([&](store::Receipt& r) { r.note = text; }); });
        QToolButton* print = makeRowButton(QStringLiteral("printReceipt"), QStringLiteral("print"),
                                           QStringLiteral("Print receipt"), widget);
        connect(print, &QToolButton::clicked, this, [this, id] { printReceiptOf(id); });
        QToolButton* remove =
            makeRowButton(QStringLiteral("removeReceipt"), QStringLiteral("trash"), QStringLiteral("Remove"), widget);
        connect(remove, &QToolButton::clicked, this, [this, id] { removeReceipt(id); });
        row->addWidget(note, 1);
        row->addWidget(print);
        row->addWidget(remove);
    });
}

void FeesTab::printReceiptOf(const QString& receiptId) {
    store::Receipt* receipt = rowById(editor().edit().receipts, receiptId);
    if (!receipt) return;
    if (!receipt->no) {
        // The number is taken for good: the counter is saved now, so closing
        // the case unsaved never hands the same number out twice.
        receipt->no = practice::nextNumber(editor().store(), practice::CounterKind::Receipt);
        editor().store().save();
        fillReceipts();
        editor().edited();
    }
    const store::Case& c = editor().working();
    if (const auto it = std::find_if(c.receipts.cbegin(), c.receipts.cend(),
                                     [&](const store::Receipt& r) { return r.id == receiptId; });
        it != c.receipts.cend())
        documents::printReceipt(editor().store(), c, *it);
}

void FeesTab::removeReceipt(const QString& receiptId) {
    const auto takeOut = [this, receiptId] {
        QList<store::Receipt>& receipts = editor().edit().receipts;
        receipts.removeIf([&](const store::Receipt& r) { return r.id == receiptId; });
        fillReceipts();
        changed();
    };
    store::Receipt* receipt = rowById(editor().edit().receipts, receiptId);
    if (!receipt) return;
    if (!receipt->billId) {
        takeOut();
        return;
    }
    QPointer<FeesTab> self(this);
    kit::ConfirmDialog::ask(editor().parentWidget(),
                            QStringLiteral("This payment is allocated to a bill. Removing it will reduce that bill's paid "
                                           "amount (its expenses may revert to unpaid). Remove it?"),
                            [self, takeOut](bool yes) {
                                if (self && yes) takeOut();
                            });
}

void FeesTab::fillExpenses() {
    clearLayout(m_expenseRows);
    m_expenseBadges.clear();
    const store::Case& c = editor().working();
    if (c.expenses.isEmpty()) m_expenseRows->addWidget(new kit::EmptyState(QStringLiteral("No expenses recorded.")));
    fillInBatches(this, &m_expensesFill, c.expenses.size(), [this](qsizetype at) {
        const store::Case& c = editor().working();
        const store::Expense& expense = c.expenses.at(at);
        const QString id = expense.id;
        QHBoxLayout* row = nullptr;
        QWidget* widget = makeRow(m_expenseRows, &row);
        if (practice::expenseStatus(c, expense) != QStringLiteral("unbilled")) {
            // Carried on a bill: the bill is where it changes.
            widget->setObjectName(QStringLiteral("billedExpense"));
            auto* date = new QLabel(format::displayDate(expense.date), widget);
            date->setFixedWidth(112);
            auto* amount = new QLabel(format::formatRupees(expense.amount), widget);
            amount->setFixedWidth(120);
            amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            auto* head = new QLabel(expense.head, widget);
            auto* note = new QLabel(expense.note, widget);
            note->setProperty("muted", true);
            auto* badge = new kit::Badge(QString(), kit::Tone::Blue, widget);
            badge->setObjectName(QStringLiteral("expenseStatus"));
            showExpenseStatus(badge, c, expense);
            m_expenseBadges.append({id, badge});
            row->addWidget(date);
            row->addWidget(amount);
            row->addSpacing(8);
            row->addWidget(head);
            row->addWidget(note, 1);
            row->addWidget(badge);
            return;
        }
        widget->setObjectName(QStringLiteral("unbilledExpense"));
        const auto change = [this, id](auto&& apply) {
            if (store::Expense* e = rowById(editor().edit().expenses, id)) apply(*e);
            changed();
        };
        QLineEdit* date = makeDateField(QStringLiteral("expenseDate"), expense.date, widget);
        connect(date, &QLineEdit::textEdited, this,
                [change](const QString& text) { change([&](store::Expense& e) { e.date = text.trimmed(); }); });
        auto* amount = new AmountField(QStringLiteral("expenseAmount"), widget);
        amount->setBlankWhenZero(true);
        amount->setAmount(expense.amount);
        amount->setFixedWidth(120);
        connect(amount, &AmountField::amountEdited, this,
                [change](double value) { change([&](store::Expense& e) { e.amount = value; }); });
        QLineEdit* head = makeTextField(QStringLiteral("expenseHead"), expense.head, QStringLiteral("Head"), widget);
        connect(head, &QLineEdit::textEdited, this,
                [change](const QString& text) { change([&](store::Expense& e) { e.head = text; }); });
        QLineEdit* note = makeTextField(QStringLiteral("expenseNote"), expense.note, QStringLiteral("Note"), widget);
        connect(note, &QLineEdit::textEdited, this,
                [change](const QString& text) { change([&](store::Expense& e) { e.note = text; }); });
        auto* badge = new kit::Badge(QStringLiteral("Unbilled"), kit::Tone::Amber, widget);
        badge->setObjectName(QStringLiteral("expenseStatus"));
        QToolButton* remove =
            makeRowButton(QStringLiteral("removeExpense"), QStringLiteral("trash"), QStringLiteral("Remove"), widget);
        connect(remove, &QToolButton::clicked, this, [this, id] {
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
    });
}

void FeesTab::openBill(const QString& billId) {
    store::Store& store = editor().store();
    // The bill editor works on the stored case: store the working copy as it
    // stands (linked, nothing dropped or numbered) and take it as the baseline.
    store::Case& c = editor().edit();
    practice::linkCaseToDirectories(store, c);
    practice::upsertCase(store, c);
    store.save();
    editor().reloadFromStore();
    auto* bills = new BillEditor(editor().parentWidget(), store, editor().working().id, billId);
    QPointer<CaseEditor> owner(&editor());
    connect(bills, &kit::OverlayDialog::finished, this, [owner](bool saved) {
        if (owner && saved) owner->reloadFromStore();
    });
    bills->open();
}

bool FeesTab::checkMobile() {
    if (!editor().working().clientMobile.trimmed().isEmpty()) return true;
    editor().showStatus(Kind::Err, kNoMobile);
    return false;
}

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
    if (!bill) return;
    kit::whileRunning(this, qobject_cast<QAbstractButton*>(button), editor().status(), QStringLiteral("Saving the bill PDF\u2026"),
                      documents::sendBill(editor().store(), c, *bill),
                      [this](const Result<documents::SentBill>& sent) {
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
