#include "ui/case_editor/case_editor.h"

#include "store/store.h"
#include "ui/case_editor/case_summary_dialog.h"

namespace casevane::ui {

kit::OverlayDialog* openCaseEditor(ShellContext& context, const QString& caseId, CaseTab tab) {
    auto* summary = new CaseSummaryDialog(context.dialogHost(), context.store().recordSet(), caseId, tab);
    summary->open();
    return summary;
}

}  // namespace casevane::ui
