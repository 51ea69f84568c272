#include "ui/case_editor/case_editor_tab.h"

#include <QLabel>
#include <QVBoxLayout>

namespace casevane::ui {

CaseEditorTab::CaseEditorTab(CaseEditor& editor, QWidget* parent) : QWidget(parent), m_editor(editor) {}

void addComingSoonNote(QWidget* tab, const QString& what) {
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 24, 0, 0);
    auto* note = new QLabel(what + QStringLiteral(" are coming soon."), tab);
    note->setObjectName(QStringLiteral("comingSoon"));
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addStretch(1);
}

}  // namespace casevane::ui
