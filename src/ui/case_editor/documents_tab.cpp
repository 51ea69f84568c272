#include "ui/case_editor/documents_tab.h"

namespace casevane::ui {

DocumentsTab::DocumentsTab(CaseEditor& editor, QWidget* parent) : CaseEditorTab(editor, parent) {
    addComingSoonNote(this, QStringLiteral("The documents, attachments and filing checklist of this case"));
}

}  // namespace casevane::ui
