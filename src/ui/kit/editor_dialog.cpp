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
    m_actions->addWidget(button);
    return button;
}

void EditorDialog::onCloseRequested() {
    if (!hasUnsavedChanges()) {
        finish(false);
        return;
    }
    QPointer<EditorDialog> self(this);
    ConfirmDialog::ask(parentWidget(), kDiscardQuestion, [self](bool yes) {
        if (self && yes) self->finish(false);
    });
}

}  // namespace casevane::ui::kit
