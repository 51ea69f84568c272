/*
 * Adds a title row of actions, a status strip and a guarded close to an overlay dialog. Close
 * requests go through closeThen, which closes at once or puts closeQuestion() to the user first.
 */
#include "ui/kit/editor_dialog.h"

#include "ui/kit/confirm_dialog.h"
#include "ui/kit/status_strip.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace casevane::ui::kit {

EditorDialog::EditorDialog(QWidget* host, int panelWidth, const QString& title) : OverlayDialog(host, panelWidth) {
    m_actions = addTitleBar(title);
    m_status = new StatusStrip(panel());
    m_status->setObjectName(QStringLiteral("editorStatus"));
    panelLayout()->addWidget(m_status);
}

QPushButton* EditorDialog::addAction(const QString& text, const QString& objectName, Variant variant,
                                     const QString& iconName, int iconSize) {
    QPushButton* button = makeButton(text, objectName, variant, panel(), iconName, iconSize);
    addActionWidget(button);
    return button;
}

void EditorDialog::addActionWidget(QWidget* widget) {
    // Each call moves the close button behind the widget just added in the tab order.
    m_actions->addWidget(widget);
    // Tab reads the title bar from the left, as it is laid out: the actions, then
    // the close button made before them, then the fields below.
    if (auto* close = panel()->findChild<QWidget*>(QStringLiteral("dialogClose"), Qt::FindDirectChildrenOnly))
        QWidget::setTabOrder(widget, close);
}

void EditorDialog::onCloseRequested() { closeThen({}); }

void EditorDialog::closeThen(std::function<void()> then) {
    const QString question = closeQuestion();
    // An empty question means there is nothing to lose.
    if (question.isEmpty()) {
        finish(false);
        if (then) then();
        return;
    }
    // The answer comes later, when this dialog may already be gone; then neither the close nor
    // `then` runs.
    QPointer<EditorDialog> self(this);
    ConfirmDialog::ask(parentWidget(), question, [self, then](bool yes) {
        if (!self || !yes) return;
        self->finish(false);
        if (then) then();
    });
}

}  // namespace casevane::ui::kit
