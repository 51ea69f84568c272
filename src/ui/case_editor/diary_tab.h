#pragma once

#include "ui/case_editor/case_editor_tab.h"

namespace casevane::ui {

// Stands in for the tab until it is built.
class DiaryTab : public CaseEditorTab {
    Q_OBJECT
public:
    DiaryTab(CaseEditor& editor, QWidget* parent);
    void load() override {}
};

}  // namespace casevane::ui
