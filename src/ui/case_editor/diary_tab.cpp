#include "ui/case_editor/diary_tab.h"

namespace casevane::ui {

DiaryTab::DiaryTab(CaseEditor& editor, QWidget* parent) : CaseEditorTab(editor, parent) {
    addComingSoonNote(this, QStringLiteral("The diary, hearings, reminders and tasks of this case"));
}

}  // namespace casevane::ui
