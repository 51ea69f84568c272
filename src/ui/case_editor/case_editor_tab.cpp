/*
 * Holds the tab base class's constructor and builds the heading row that tabs place above their
 * sections.
 */
#include "ui/case_editor/case_editor_tab.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace casevane::ui {

CaseEditorTab::CaseEditorTab(CaseEditor& editor, QWidget* parent) : QWidget(parent), m_editor(editor) {}

QWidget* sectionHead(QWidget* parent, const QString& title, const QList<QWidget*>& right, QLabel** titleLabel) {
    auto* head = new QWidget(parent);
    auto* column = new QVBoxLayout(head);
    column->setContentsMargins(0, 6, 0, 0);
    column->setSpacing(6);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(title, head);
    label->setProperty("sectionTitle", true);
    label->setTextFormat(Qt::PlainText);
    // The stretch lets the title take the spare width, which pushes the other widgets to the right
    // edge.
    row->addWidget(label, 1);
    for (QWidget* widget : right) {
        // Moves the widget under the head, which from then on owns and deletes it.
        widget->setParent(head);
        row->addWidget(widget);
    }
    column->addLayout(row);
    auto* line = new QFrame(head);
    line->setProperty("sectionLine", true);
    column->addWidget(line);
    if (titleLabel) *titleLabel = label;
    return head;
}

}  // namespace casevane::ui
