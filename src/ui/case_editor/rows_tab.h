#pragma once

#include "ui/case_editor/case_editor_tab.h"

namespace casevane::ui {

// A tab of row lists. Its rows are built when the tab is first shown after a
// load, so opening a case on another tab does not wait for them.
class RowsTab : public CaseEditorTab {
    Q_OBJECT
public:
    using CaseEditorTab::CaseEditorTab;
    void load() final;

protected:
    void showEvent(QShowEvent* event) override;
    // Fills every control from the working copy.
    virtual void fill() = 0;

private:
    bool m_stale = true;
};

}  // namespace casevane::ui
