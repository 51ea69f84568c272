/*
 * Builds the bill form and edits a private list of lines, m_lines, until a save. The constructor
 * loads the existing bill's items or the default lines of the case, and fillLines draws one row
 * per entry, whose edits write straight back into m_lines by index. Saving and deleting look the
 * case up again by id and hand a copy of it to the practice functions, so no pointer into the
 * store is kept between calls. Both end in finish(true), while a refused step leaves the editor
 * open.
 */
#include "ui/billing/bill_editor.h"

#include "documents/papers.h"
#include "format/money.h"
#include "practice/bills.h"
#include "practice/cases.h"
#include "practice/task_edits.h"
#include "store/store.h"
#include "ui/billing/amount_field.h"
#include "ui/case_editor/row_fields.h"
#include "ui/kit/confirm_dialog.h"
#include "ui/kit/empty_state.h"
#include "ui/kit/status_strip.h"
#include "ui/shell/case_choice.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace casevane::ui {

namespace {

constexpr int kWidth = 760;
// A new total may fall short of what was paid on the bill by this much.
constexpr qint64 kBelowPaidTolerancePaise = 1;

using Kind = kit::StatusStrip::Kind;

// The label is made without a parent; the layout it is added to hands it to the panel, which then
// owns it.
QLabel* hint(const QString& text, const QString& name = QString()) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setProperty("hint", true);
    label->setWordWrap(true);
    return label;
}

}  // namespace

BillEditor::BillEditor(QWidget* host, store::Store& store, const QString& caseId, const QString& billId)
    : kit::EditorDialog(host, kWidth, QString()), m_store(store) {
    setObjectName(QStringLiteral("billEditor"));
    const store::Case* c = practice::findCase(store, caseId);
    // A bill is looked for only in a case that was found, so a non-null bill implies a non-null c,
    // and the uses of *c under `bill` below rely on that. An unknown case id leaves both null, and
    // the editor offers the case choice instead.
    const store::Bill* bill = c && !billId.isEmpty() ? practice::findBill(*c, billId) : nullptr;
    if (c) m_fixedCaseId = caseId;
    if (bill) {
        // Set only for a bill that was found. isEditing() reads it, so an unknown bill id is saved
        // as a new bill.
        m_billId = billId;
        m_lines = bill->items;
        m_openedNote = bill->note;
    } else if (c) {
        m_lines = practice::defaultBillLines(*c);
    }
    // Taken after the default lines are in place, so pre-filled lines the user never touched do
    // not count as unsaved changes.
    m_openedLines = m_lines;
    // The base class was given an empty title because the wording depends on the bill looked up
    // above.
    setTitle(bill ? QStringLiteral("Edit Bill ") + bill->no : QStringLiteral("New Bill"));

    const double paid = bill ? practice::paidOnBill(*c, bill->id) : 0.0;
    if (bill) {
        QPushButton* remove = addAction(QStringLiteral("Delete"), QStringLiteral("deleteButton"), kit::Variant::Danger,
                                        QStringLiteral("trash"), 15);
        // This settles only how the button looks when the editor opens. Payments can change while
        // it stays open, so remove() asks again.
        const bool deletable = practice::canDeleteBill(*c, bill->id);
        remove->setEnabled(deletable);
        remove->setToolTip(deletable ? QStringLiteral("Delete bill") : QStringLiteral("Payment allocated \u2014 cannot delete"));
        connect(remove, &QPushButton::clicked, this, &BillEditor::remove);
    }
    QPushButton* cancel = addAction(QStringLiteral("Cancel"), QStringLiteral("cancelButton"), kit::Variant::Secondary);
    connect(cancel, &QPushButton::clicked, this, &BillEditor::requestClose);
    // The doubled ampersand shows as one; a single one would be taken as a keyboard shortcut
    // marker.
    QPushButton* print = addAction(QStringLiteral("Save && print"), QStringLiteral("savePrintButton"), kit::Variant::Plain,
                                   QStringLiteral("print"));
    connect(print, &QPushButton::clicked, this, [this] { save(true); });
    QPushButton* saveButton = addAction(bill ? QStringLiteral("Save") : QStringLiteral("Create bill"),
                                        QStringLiteral("saveButton"), kit::Variant::Primary);
    connect(saveButton, &QPushButton::clicked, this, [this] { save(false); });

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->setHorizontalSpacing(14);
    if (c) {
        auto* name = new QLabel(practice::taskCaseName(*c));
        name->setObjectName(QStringLiteral("billCaseName"));
        form->addRow(QStringLiteral("Case"), name);
    } else {
        m_case = makeCaseChoice(store, QStringLiteral("billCase"));
        // Connected before m_lineRows and m_total exist, both of which fillLines() uses. Nothing
        // in the rest of the constructor may change the selected case.
        connect(m_case, &QComboBox::currentIndexChanged, this, [this] {
            status()->clear();
            const store::Case* chosen = practice::findCase(m_store, chosenCaseId());
            // Choosing another case replaces the whole list, including lines typed by hand,
            // because expense lines belong to the case they came from.
            m_lines = chosen ? practice::defaultBillLines(*chosen) : QList<store::BillItem>();
            fillLines();
        });
        form->addRow(QStringLiteral("Case"), m_case);
    }
    panelLayout()->addLayout(form);

    auto* linesHead = new QHBoxLayout;
    auto* linesLabel = new QLabel(
        QStringLiteral("Line items \u2014 unbilled expenses are pre-filled (tagged exp); add fees/costs as needed"));
    linesLabel->setProperty("muted", true);
    linesLabel->setWordWrap(true);
    QPushButton* addItem = kit::makeButton(QStringLiteral("Add item"), QStringLiteral("addBillLine"), kit::Variant::Plain,
                                           nullptr, QStringLiteral("plus"), 14);
    // Rebuilding the rows loses no typing, since each edit has already been stored in m_lines.
    connect(addItem, &QPushButton::clicked, this, [this] {
        m_lines.append(store::BillItem{});
        fillLines();
    });
    linesHead->addWidget(linesLabel, 1);
    linesHead->addWidget(addItem);
    panelLayout()->addLayout(linesHead);
    m_lineRows = new QVBoxLayout;
    m_lineRows->setSpacing(6);
    panelLayout()->addLayout(m_lineRows);

    auto* totalRow = new QHBoxLayout;
    auto* totalCaption = new QLabel(QStringLiteral("Total"));
    totalCaption->setProperty("totalFigure", true);
    m_total = new QLabel;
    m_total->setObjectName(QStringLiteral("billTotal"));
    m_total->setProperty("totalFigure", true);
    totalRow->addStretch(1);
    totalRow->addWidget(totalCaption);
    totalRow->addSpacing(12);
    totalRow->addWidget(m_total);
    totalRow->addSpacing(38);
    panelLayout()->addLayout(totalRow);

    auto* noteLabel = new QLabel(QStringLiteral("Note (optional, shown on the bill)"));
    noteLabel->setProperty("muted", true);
    panelLayout()->addWidget(noteLabel);
    m_note = new QLineEdit(m_openedNote);
    m_note->setObjectName(QStringLiteral("billNote"));
    panelLayout()->addWidget(m_note);

    panelLayout()->addWidget(hint(QStringLiteral("A unique bill number is assigned automatically.")));
    // Stays 0 for a new bill, so the note appears only when an existing bill has at least one
    // paisa paid on it.
    if (format::toPaise(paid) > 0)
        panelLayout()->addWidget(hint(QStringLiteral(" ") + format::formatRupees(paid) +
                                          QStringLiteral(" has been paid against this bill \u2014 it cannot be deleted "
                                                         "while a payment is allocated."),
                                      QStringLiteral("billPaidNote")));
    // Has to come after the row layout and the total label are created, as it fills both.
    fillLines();
}

// With nothing selected the data converts to an empty id, which save() answers with a request to
// choose a case.
QString BillEditor::chosenCaseId() const { return m_case ? m_case->currentData().toString() : m_fixedCaseId; }

// Throws away every row and builds them anew from m_lines. The row handlers capture their index,
// so any insertion or removal must be followed by this call; otherwise a row would write to the
// wrong line or past the end of the list.
void BillEditor::fillLines() {
    clearLayout(m_lineRows);
    if (m_lines.isEmpty())
        m_lineRows->addWidget(new kit::EmptyState(QStringLiteral("No items. Click \u201cAdd item\u201d.")));
    for (int i = 0; i < m_lines.size(); ++i) {
        auto* row = new QWidget;
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(6);
        // An empty tag keeps the rows aligned when a line carries no expense.
        const bool expense = m_lines[i].expenseId.has_value();
        auto* tag = new QLabel(expense ? QStringLiteral("exp") : QString(), row);
        tag->setObjectName(expense ? QStringLiteral("lineExpenseTag") : QString());
        tag->setProperty("lineTag", expense);
        tag->setFixedWidth(28);
        tag->setAlignment(Qt::AlignCenter);
        QLineEdit* particulars = makeTextField(QStringLiteral("lineParticulars"), m_lines[i].desc,
                                               QStringLiteral("e.g. Court fee / Travel to court / Notary"), row);
        // Typing changes the entry in place without a rebuild, so the field being edited and its
        // cursor survive.
        connect(particulars, &QLineEdit::textEdited, this, [this, i](const QString& text) { m_lines[i].desc = text; });
        auto* amount = new AmountField(QStringLiteral("lineAmount"), row);
        // Must precede setAmount(), which reads the flag at the moment it sets the text.
        amount->setBlankWhenZero(true);
        amount->setAmount(m_lines[i].amount);
        amount->setFixedWidth(140);
        connect(amount, &AmountField::amountEdited, this, [this, i](double value) {
            m_lines[i].amount = value;
            updateTotal();
        });
        QToolButton* remove = makeRowButton(QStringLiteral("removeBillLine"), QStringLiteral("trash"), QStringLiteral("Remove"), row);
        connect(remove, &QToolButton::clicked, this, [this, i] {
            m_lines.removeAt(i);
            fillLines();
        });
        line->addWidget(tag);
        line->addWidget(particulars, 1);
        line->addWidget(amount);
        line->addWidget(remove);
        m_lineRows->addWidget(row);
    }
    updateTotal();
}

void BillEditor::updateTotal() { m_total->setText(format::formatRupees(practice::linesTotal(m_lines))); }

// Compares values rather than tracking edits, so typing something and then undoing it counts as
// unchanged. The order of the lines matters too.
bool BillEditor::hasUnsavedChanges() const {
    return m_lines != m_openedLines || m_note->text() != m_openedNote;
}

QString BillEditor::closeQuestion() const { return hasUnsavedChanges() ? kDiscardQuestion : QString(); }

void BillEditor::save(bool print) {
    // The case is fetched afresh, so the checks below see payments recorded since the editor
    // opened.
    std::optional<store::Case> c = practice::findCaseCopy(m_store, chosenCaseId());
    if (!c) {
        status()->showMessage(Kind::Err, QStringLiteral("Choose a case."));
        return;
    }
    // The checks and the stored bill use the cleaned lines, whereas the total on screen is summed
    // from the raw ones.
    const QList<store::BillItem> lines = practice::cleanBillLines(m_lines);
    if (lines.isEmpty()) {
        status()->showMessage(Kind::Err, QStringLiteral("Add at least one line item."));
        return;
    }
    const QString note = m_note->text();
    store::Bill saved;
    if (isEditing()) {
        const double paid = practice::paidOnBill(*c, m_billId);
        // Compares whole paise. With 1000.00 paid, a total of 999.99 leaves 100000 - 99999 = 1 and
        // passes; 999.98 leaves 2 and is refused. A total above what was paid gives a negative
        // difference and passes.
        if (format::toPaise(paid) - format::toPaise(practice::linesTotal(lines)) > kBelowPaidTolerancePaise) {
            status()->showMessage(Kind::Err, format::formatRupees(paid) +
                                                 QStringLiteral(" has already been paid against this bill \u2014 its "
                                                                "total cannot be reduced below that. Re-allocate the "
                                                                "payment first."));
            return;
        }
        // A refused update returns before printing and finishing, so the typed lines stay in the
        // editor.
        if (!practice::updateBill(m_store, *c, m_billId, lines, note)) return;
        // Read back from the same copy that updateBill was given, so that the print below shows
        // the bill as stored.
        saved = *practice::findBill(*c, m_billId);
    } else {
        saved = practice::createBill(m_store, *c, lines, note);
    }
    // Printing comes only after the bill is stored, so a new bill already has its number, and
    // before finish() ends the editor.
    if (print) documents::printBillOfCosts(m_store, *c, &saved);
    finish(true);
}

void BillEditor::remove() {
    if (!isEditing()) return;
    const store::Case* c = practice::findCase(m_store, m_fixedCaseId);
    if (!c) return;
    // Checked before asking, so the user is not made to confirm a deletion that would be refused.
    if (!practice::canDeleteBill(*c, m_billId)) {
        status()->showMessage(Kind::Err, QStringLiteral("This bill has payment(s) allocated to it and cannot be deleted. "
                                                        "Remove or re-allocate the payment(s) first."));
        return;
    }
    // The answer arrives through a callback, and the editor may be gone by then. The guarded
    // pointer turns null in that case, which the callback tests before touching anything.
    QPointer<BillEditor> self(this);
    kit::ConfirmDialog::ask(
        parentWidget(),
        QStringLiteral("Delete this bill? Its number will not be reused. Any expenses on it return to Unbilled."),
        [self](bool yes) {
            if (!self || !yes) return;
            // Looks the case up again instead of capturing c, whose pointer may be stale once the
            // question is answered. A payment allocated in the meantime is caught by deleteBill's
            // result.
            std::optional<store::Case> copy = practice::findCaseCopy(self->m_store, self->m_fixedCaseId);
            if (!copy || !practice::deleteBill(self->m_store, *copy, self->m_billId)) {
                self->status()->showMessage(Kind::Err,
                                            QStringLiteral("This bill cannot be deleted \u2014 a payment is allocated to it."));
                return;
            }
            self->finish(true);
        });
}

}  // namespace casevane::ui
