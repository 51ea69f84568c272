/*
 * Puts off fill() while the tab is hidden: load() marks it stale and showEvent() catches up.
 */
#include "ui/case_editor/rows_tab.h"

namespace casevane::ui {

void RowsTab::load() {
    m_stale = true;
    if (!isVisible()) return;
    m_stale = false;
    fill();
}

void RowsTab::showEvent(QShowEvent* event) {
    CaseEditorTab::showEvent(event);
    if (!m_stale) return;
    m_stale = false;
    fill();
}

}  // namespace casevane::ui
