/*
 * Looks up one case by id and lays out its details as labels, entirely in the constructor. The
 * title and the read-only notice come first; then follows either a message that the case is gone
 * or the rows of the form. The labels hold their own text and the records are not kept, so an open
 * summary does not follow later changes.
 */
#include "ui/search/case_summary_dialog.h"

#include "documents/template_catalogue.h"
#include "practice/template_titles.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace casevane::ui {

namespace {

// An empty text becomes a dash, so callers pass fields unchecked. The text can be selected with
// the mouse for copying.
QLabel* valueLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text.isEmpty() ? QStringLiteral("\u2014") : text, parent);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

CaseSummaryDialog::CaseSummaryDialog(QWidget* host, const store::RecordSet& records,
                                     const QString& caseId)
    : kit::OverlayDialog(host, 600) {
    setObjectName(QStringLiteral("caseSummary"));
    const store::Case* found = nullptr;
    // The search does not stop at a match, so the last of several equal ids would win. The pointer
    // refers into records and is used only within this constructor.
    for (const store::Case& record : records.cases)
        if (record.id == caseId) found = &record;

    addTitleBar(found && !found->caseNo.isEmpty() ? QStringLiteral("Case ") + found->caseNo
                                                  : QStringLiteral("Case summary"));
    auto* mark = new QLabel(QStringLiteral("Read-only summary \u2014 editing cases is not built yet; "
                                           "nothing here can be changed."),
                            panel());
    mark->setObjectName(QStringLiteral("readOnlyMark"));
    mark->setWordWrap(true);
    panelLayout()->addWidget(mark);
    if (!found) {
        panelLayout()->addWidget(new QLabel(QStringLiteral("This case no longer exists."), panel()));
        // The rows below read through found, so a missing case must end here.
        return;
    }
    auto* form = new QFormLayout;
    form->setHorizontalSpacing(18);
    form->setVerticalSpacing(6);
    form->addRow(QStringLiteral("Type"), valueLabel(practice::typeWord(found->docType), panel()));
    form->addRow(QStringLiteral("Case number"), valueLabel(found->caseNo, panel()));
    form->addRow(QStringLiteral("Year"), valueLabel(found->year, panel()));
    form->addRow(QStringLiteral("Court"), valueLabel(found->court, panel()));
    form->addRow(QStringLiteral("Status"), valueLabel(found->status, panel()));
    form->addRow(QStringLiteral("Client"), valueLabel(found->clientName, panel()));
    form->addRow(QStringLiteral("Client mobile"), valueLabel(found->clientMobile, panel()));
    // A blank party value, even one of spaces only, gets no row, whereas the fixed fields above
    // show a dash.
    for (const auto& [key, value] : found->parties)
        if (!value.trimmed().isEmpty()) form->addRow(documents::fieldLabel(key), valueLabel(value, panel()));
    QStringList hearings;
    // Hearings without a date are left out. If none remain, the joined text is empty and the row
    // shows a dash.
    for (const store::Hearing& hearing : found->hearings)
        if (!hearing.date.isEmpty()) hearings.append(hearing.date + QStringLiteral("  ") + hearing.purpose);
    form->addRow(QStringLiteral("Hearings"), valueLabel(hearings.join(QLatin1Char('\n')), panel()));
    panelLayout()->addLayout(form);
}

}  // namespace casevane::ui
