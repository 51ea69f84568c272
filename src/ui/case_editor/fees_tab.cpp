#include "ui/case_editor/fees_tab.h"

namespace casevane::ui {

FeesTab::FeesTab(CaseEditor& editor, QWidget* parent) : CaseEditorTab(editor, parent) {
    addComingSoonNote(this, QStringLiteral("The fees, receipts, expenses and bills of this case"));
}

}  // namespace casevane::ui
