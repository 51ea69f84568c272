/*
 * Lets the user enter a payment and writes it to the store. The chosen case decides which bills
 * can be picked, so fillAllocations() runs once at the end of construction and again whenever the
 * case choice changes. Both save buttons go through save(), which checks the case and the amount
 * and asks first when the payment exceeds the bill's due. Only then does record() store the
 * payment, print if asked and finish the dialog. Amounts are compared in whole paise throughout.
 */
#include "ui/billing/record_payment_dialog.h"

#include "documents/papers.h"
#include "format/dates.h"
#include "format/money.h"
#include "host/clock.h"
#include "practice/bills.h"
#include "practice/cases.h"
#include "practice/task_edits.h"
#include "store/store.h"
#include "ui/billing/amount_field.h"
#include "ui/billing/receipt_modes.h"
#include "ui/kit/confirm_dialog.h"
#include "ui/kit/date_field.h"
#include "ui/kit/status_strip.h"
#include "ui/shell/case_choice.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace casevane::ui {

namespace {

constexpr int kWidth = 620;
// A bill is offered for allocation while more than this much is due on it.
constexpr qint64 kDueThresholdPaise = 50;
// A payment may exceed what is due by this much before the user is asked.
constexpr qint64 kOverpaymentTolerancePaise = 1;

// Both sides are turned into paise before subtracting, so fractions of a rupee cannot blur the
// comparisons. A bill of 1000.00 with 400.00 paid gives 100000 - 40000 = 60000. The result is
// negative once a bill is overpaid.
qint64 duePaise(const store::Case& c, const store::Bill& bill) {
    return format::toPaise(bill.amount) - format::toPaise(practice::paidOnBill(c, bill.id));
}

// Created without a parent; the layout it is added to gives it one, and with that an owner.
QLabel* hint(const QString& text) {
    auto* label = new QLabel(text);
    label->setProperty("hint", true);
    label->setWordWrap(true);
    return label;
}

}  // namespace

RecordPaymentDialog::RecordPaymentDialog(QWidget* host, store::Store& store, const QString& caseId)
    : kit::EditorDialog(host, kWidth, QStringLiteral("Record Payment")), m_store(store) {
    setObjectName(QStringLiteral("recordPaymentDialog"));
    QPushButton* cancel = addAction(QStringLiteral("Cancel"), QStringLiteral("cancelButton"), kit::Variant::Secondary);
    connect(cancel, &QPushButton::clicked, this, &RecordPaymentDialog::requestClose);
    // In Qt button text a doubled ampersand shows as one; a single one would mark a shortcut key.
    QPushButton* print = addAction(QStringLiteral("Save && print receipt"), QStringLiteral("savePrintButton"),
                                   kit::Variant::Plain, QStringLiteral("print"));
    connect(print, &QPushButton::clicked, this, [this] { save(true); });
    QPushButton* saveButton = addAction(QStringLiteral("Save"), QStringLiteral("saveButton"), kit::Variant::Primary);
    connect(saveButton, &QPushButton::clicked, this, [this] { save(false); });

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->setHorizontalSpacing(14);
    form->setVerticalSpacing(10);
    // An id that matches no case ends up in the else branch just like an empty one, so m_case is
    // set exactly when m_fixedCaseId stays empty.
    if (const store::Case* fixed = practice::findCase(store, caseId)) {
        m_fixedCaseId = caseId;
        auto* name = new QLabel(practice::taskCaseName(*fixed));
        name->setObjectName(QStringLiteral("paymentCaseName"));
        form->addRow(QStringLiteral("Case"), name);
    } else {
        m_case = makeCaseChoice(store, QStringLiteral("paymentCase"));
        // Connected after the choice is built, so filling it cannot reach fillAllocations() while
        // m_allocateTo is still null.
        connect(m_case, &QComboBox::currentIndexChanged, this, [this] {
            status()->clear();
            fillAllocations();
        });
        form->addRow(QStringLiteral("Case"), m_case);
    }

    m_allocation = new QWidget;
    m_allocation->setObjectName(QStringLiteral("allocationRow"));
    auto* allocation = new QVBoxLayout(m_allocation);
    allocation->setContentsMargins(0, 0, 0, 0);
    allocation->setSpacing(4);
    m_allocateTo = new QComboBox;
    m_allocateTo->setObjectName(QStringLiteral("allocateTo"));
    allocation->addWidget(m_allocateTo);
    allocation->addWidget(hint(QStringLiteral("Allocating to a bill marks its expenses reimbursed once it's fully paid.")));
    form->addRow(QStringLiteral("Allocate to"), m_allocation);

    m_amount = new AmountField(QStringLiteral("paymentAmount"));
    m_amount->setPlaceholderText(QString());
    form->addRow(QStringLiteral("Amount (\u20B9)"), m_amount);
    m_date = new kit::DateField(QStringLiteral("paymentDate"));
    m_date->setIsoDate(format::isoDate(Clock::today()));
    m_date->setAccessibleName(QStringLiteral("Date"));
    form->addRow(QStringLiteral("Date"), m_date);
    m_mode = new QComboBox;
    m_mode->setObjectName(QStringLiteral("paymentMode"));
    m_mode->addItems(receiptModes());
    form->addRow(QStringLiteral("Mode"), m_mode);
    m_note = new QLineEdit;
    m_note->setObjectName(QStringLiteral("paymentNote"));
    form->addRow(QStringLiteral("Note"), m_note);
    form->addRow(QString(), hint(QStringLiteral("A unique receipt number is assigned automatically.")));
    panelLayout()->addLayout(form);
    // Needs m_allocateTo and m_allocation to exist. The explicit call is required because a fixed
    // case has no choice whose signal would fill the list.
    fillAllocations();
    m_amount->setFocus();
}

// m_case being null is the sign of a fixed case. With nothing selected in the choice, the id comes
// back empty.
QString RecordPaymentDialog::chosenCaseId() const { return m_case ? m_case->currentData().toString() : m_fixedCaseId; }

// Rebuilds the list from scratch, so a bill of the previous case cannot stay selected: the first
// item added after clear() becomes the current one, which is the general advance. Its empty id is
// what save() reads as "no bill".
void RecordPaymentDialog::fillAllocations() {
    m_allocateTo->clear();
    m_allocateTo->addItem(QStringLiteral("General advance (against fees/balance)"), QString());
    if (const store::Case* c = practice::findCase(m_store, chosenCaseId())) {
        for (const store::Bill& bill : c->bills) {
            const qint64 due = duePaise(*c, bill);
            // Due of exactly 50 paise is skipped, 51 is offered. Overpaid bills have a negative
            // due and drop out here too.
            if (due <= kDueThresholdPaise) continue;
            m_allocateTo->addItem(bill.no + QStringLiteral(" \u2014 ") + format::formatRupees(bill.amount) +
                                      QStringLiteral(" (due ") + format::formatRupees(format::fromPaise(due)) +
                                      QStringLiteral(")"),
                                  bill.id);
        }
    }
    // With the general advance as the sole item there is nothing to choose, so the row is hidden
    // but still supplies the empty id.
    m_allocation->setVisible(m_allocateTo->count() > 1);
}

// Only typed text counts. A changed date, mode, case or allocation alone does not lead to the
// discard question.
bool RecordPaymentDialog::hasUnsavedChanges() const {
    return !m_amount->text().trimmed().isEmpty() || !m_note->text().trimmed().isEmpty();
}

QString RecordPaymentDialog::closeQuestion() const { return hasUnsavedChanges() ? kDiscardQuestion : QString(); }

// Either records at once, or leaves the recording to the answer of the overpayment question. A
// failed check shows a message and leaves the input as it is.
void RecordPaymentDialog::save(bool print) {
    const QString caseId = chosenCaseId();
    const store::Case* c = practice::findCase(m_store, caseId);
    if (!c) {
        status()->showMessage(kit::StatusStrip::Kind::Err, QStringLiteral("Choose a case."));
        return;
    }
    const double amount = m_amount->amount();
    // Tested after conversion, so whatever comes to zero paise or less stops here.
    if (format::toPaise(amount) <= 0) {
        status()->showMessage(kit::StatusStrip::Kind::Err, QStringLiteral("Enter a valid amount."));
        return;
    }
    const QString billId = m_allocateTo->currentData().toString();
    const store::Bill* bill = billId.isEmpty() ? nullptr : practice::findBill(*c, billId);
    // With 600.00 due, 600.01 is 1 paisa over and passes; 600.02 is 2 over and brings up the
    // question. A general advance has no bill and is not limited.
    if (bill && format::toPaise(amount) - duePaise(*c, *bill) > kOverpaymentTolerancePaise) {
        const QString question = QStringLiteral("This payment (") + format::formatRupees(amount) +
                                 QStringLiteral(") is more than ") + bill->no + QStringLiteral("'s outstanding (") +
                                 format::formatRupees(format::fromPaise(duePaise(*c, *bill))) +
                                 QStringLiteral("). Record it against this bill anyway?");
        // The dialog may be gone by the time the answer comes, in which case the guarded pointer
        // is null. The lambda takes the ids and the amount by value, not c or bill, which point
        // into store data that may have changed by then.
        QPointer<RecordPaymentDialog> self(this);
        kit::ConfirmDialog::ask(parentWidget(), question, [self, caseId, amount, billId, print](bool yes) {
            if (self && yes) self->record(caseId, amount, billId, print);
        });
        // Nothing has been stored yet. On "no" the dialog stays open with its fields untouched.
        return;
    }
    record(caseId, amount, billId, print);
}

// The case is looked up again by id, since time may have passed since save() checked it; if it is
// gone, nothing is recorded. Amount and bill are those save() checked, while date, mode and note
// are read from the fields now.
void RecordPaymentDialog::record(const QString& caseId, double amount, const QString& billId, bool print) {
    std::optional<store::Case> c = practice::findCaseCopy(m_store, caseId);
    if (!c) return;
    const store::Receipt receipt =
        practice::recordPayment(m_store, *c, amount, m_date->isoDate(), m_mode->currentText(),
                                m_note->text(), billId.isEmpty() ? std::nullopt : std::optional<QString>(billId));
    // Has to follow recordPayment(), which returns the receipt being printed.
    if (print) documents::printReceipt(m_store, *c, receipt);
    finish(true);
}

}  // namespace casevane::ui
