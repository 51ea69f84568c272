#pragma once

#include "ui/case_editor/case_editor_tab.h"

namespace casevane::ui {

// Stands in for the tab until it is built.
class FeesTab : public CaseEditorTab {
    Q_OBJECT
public:
    FeesTab(CaseEditor& editor, QWidget* parent);
    void load() override {}
};

}  // namespace casevane::ui
