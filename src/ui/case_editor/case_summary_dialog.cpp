/*
 * Shows one case from a record set as selectable text on four tabs, with nothing to edit. The
 * constructor looks the case up, then hands it to one fill function per tab, and these format its
 * fields into form rows. All text is copied into labels at that point, so later changes to the
 * records do not appear in an open dialog. A case that is not found gets a single tab with a
 * message instead.
 */
#include "ui/case_editor/case_summary_dialog.h"

#include "documents/template_catalogue.h"
#include "format/dates.h"
#include "format/money.h"
#include "practice/template_titles.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace casevane::ui {

namespace {

// The result points into the record set, so it is good only while that set is alive and its case
// list unchanged. It is null when no case has the id.
const store::Case* findIn(const store::RecordSet& records, const QString& caseId) {
    for (const store::Case& record : records.cases)
        if (record.id == caseId) return &record;
    return nullptr;
}

// Accepts null, because the title is worked out before the constructor has checked that the case
// exists.
QString titleOf(const store::Case* found) {
    return found && !found->caseNo.isEmpty() ? QStringLiteral("Case ") + found->caseNo : QStringLiteral("Case summary");
}

QLabel* valueLabel(const QString& text, QWidget* parent) {
    // An empty value becomes a dash, so the row stays visible and reads as not filled in.
    auto* label = new QLabel(text.isEmpty() ? QStringLiteral("\u2014") : text, parent);
    label->setWordWrap(true);
    // Stored text is shown literally; with automatic detection, a name or note containing markup
    // could be rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QFormLayout* formIn(QWidget* tab) {
    // Passing the tab makes the form its layout, and a widget can have just one, so this is called
    // once per tab.
    auto* form = new QFormLayout(tab);
    form->setContentsMargins(0, 8, 0, 0);
    form->setHorizontalSpacing(18);
    form->setVerticalSpacing(6);
    return form;
}

// An empty list joins to an empty string, which valueLabel then shows as a dash.
QString lines(const QStringList& list) { return list.join(QLatin1Char('\n')); }

void fillDetails(QWidget* tab, const store::Case& found) {
    QFormLayout* form = formIn(tab);
    form->addRow(QStringLiteral("Type"), valueLabel(practice::typeWord(found.docType), tab));
    form->addRow(QStringLiteral("Case number"), valueLabel(found.caseNo, tab));
    form->addRow(QStringLiteral("Year"), valueLabel(found.year, tab));
    form->addRow(QStringLiteral("Court"), valueLabel(found.court, tab));
    form->addRow(QStringLiteral("Status"), valueLabel(found.status, tab));
    form->addRow(QStringLiteral("Client"), valueLabel(found.clientName, tab));
    form->addRow(QStringLiteral("Client mobile"), valueLabel(found.clientMobile, tab));
    // Blank party fields are left out altogether, unlike the fixed rows above, which show a dash.
    for (const auto& [key, value] : found.parties)
        if (!value.trimmed().isEmpty()) form->addRow(documents::fieldLabel(key), valueLabel(value, tab));
}

void fillDiary(QWidget* tab, const store::Case& found) {
    QStringList hearings;
    for (const store::Hearing& hearing : found.hearings)
        if (!hearing.date.isEmpty()) hearings.append(format::displayDate(hearing.date) + QStringLiteral("  ") + hearing.purpose);
    QStringList reminders;
    for (const store::Reminder& reminder : found.reminders)
        reminders.append(format::displayDate(reminder.date) + QStringLiteral("  ") + reminder.kind +
                         (reminder.note.isEmpty() ? QString() : QStringLiteral(" \u00b7 ") + reminder.note));
    QStringList diary;
    for (const store::DiaryEntry& entry : found.diary)
        diary.append(format::displayDate(entry.date) + QStringLiteral("  ") + entry.business);
    QFormLayout* form = formIn(tab);
    form->addRow(QStringLiteral("Hearings"), valueLabel(lines(hearings), tab));
    form->addRow(QStringLiteral("Reminders"), valueLabel(lines(reminders), tab));
    form->addRow(QStringLiteral("Diary"), valueLabel(lines(diary), tab));
}

void fillFees(QWidget* tab, const store::Case& found) {
    QStringList bills;
    for (const store::Bill& bill : found.bills)
        bills.append(bill.no + QStringLiteral("  ") + format::formatRupees(bill.amount));
    QStringList receipts;
    for (const store::Receipt& receipt : found.receipts)
        receipts.append(format::displayDate(receipt.date) + QStringLiteral("  ") + format::formatRupees(receipt.amount));
    QFormLayout* form = formIn(tab);
    form->addRow(QStringLiteral("Fee agreed"),
                 valueLabel(found.feeAgreed ? format::formatRupees(*found.feeAgreed) : QString(), tab));
    form->addRow(QStringLiteral("Bills"), valueLabel(lines(bills), tab));
    form->addRow(QStringLiteral("Receipts"), valueLabel(lines(receipts), tab));
}

void fillDocuments(QWidget* tab, const store::Case& found) {
    QStringList documents;
    for (const store::DocumentEntry& entry : found.documents) documents.append(entry.name);
    QStringList attachments;
    for (const store::Attachment& attachment : found.attachments) attachments.append(attachment.name);
    QFormLayout* form = formIn(tab);
    form->addRow(QStringLiteral("Documents"), valueLabel(lines(documents), tab));
    form->addRow(QStringLiteral("Attachments"), valueLabel(lines(attachments), tab));
}

}  // namespace

// The ids match those of CaseEditor::tabId. Details leaves the switch to share the final return,
// which also catches a value outside the enumeration.
QString CaseSummaryDialog::tabId(CaseTab tab) {
    switch (tab) {
    case CaseTab::Details: break;
    case CaseTab::Diary: return QStringLiteral("diary");
    case CaseTab::Fees: return QStringLiteral("fees");
    case CaseTab::Documents: return QStringLiteral("docs");
    }
    return QStringLiteral("details");
}

CaseSummaryDialog::CaseSummaryDialog(QWidget* host, const store::RecordSet& records, const QString& caseId,
                                     CaseTab tab)
    : kit::TabbedDialog(host, 600, titleOf(findIn(records, caseId))) {
    setObjectName(QStringLiteral("caseSummary"));
    // Looked up a second time because the base class needed the title before any local variable
    // could exist.
    const store::Case* found = findIn(records, caseId);
    auto* mark = new QLabel(QStringLiteral("Read-only summary \u2014 editing cases is not built yet; "
                                           "nothing here can be changed."),
                            panel());
    mark->setObjectName(QStringLiteral("readOnlyMark"));
    mark->setWordWrap(true);
    // Under the title, above the tabs.
    panelLayout()->insertWidget(1, mark);
    QWidget* details = addTab(tabId(CaseTab::Details), QStringLiteral("Details"), QStringLiteral("case"));
    if (!found) {
        auto* layout = new QVBoxLayout(details);
        layout->addWidget(new QLabel(QStringLiteral("This case no longer exists."), details));
        // Leaves before the other tabs are added, so the requested tab is not selected: it may not
        // exist here.
        return;
    }
    fillDetails(details, *found);
    fillDiary(addTab(tabId(CaseTab::Diary), QStringLiteral("Diary & Dates"), QStringLiteral("calendar")), *found);
    fillFees(addTab(tabId(CaseTab::Fees), QStringLiteral("Fees"), QStringLiteral("billing")), *found);
    fillDocuments(addTab(tabId(CaseTab::Documents), QStringLiteral("Documents"), QStringLiteral("templates")), *found);
    // Has to follow the addTab calls, since the requested tab may be the last one added.
    setCurrentTab(tabId(tab));
}

}  // namespace casevane::ui
