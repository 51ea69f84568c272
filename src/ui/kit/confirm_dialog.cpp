/*
 * Asks a yes/no question over a host widget and hands the answer to a callback. Both buttons and a
 * close request end in answer(), which closes the dialog and then calls back.
 */
#include "ui/kit/confirm_dialog.h"

#include "ui/kit/variant.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace casevane::ui::kit {

// Returns while the question is still open, so code that depends on the answer belongs in the
// callback.
ConfirmDialog* ConfirmDialog::ask(QWidget* host, const QString& question,
                                  std::function<void(bool)> answered) {
    auto* dialog = new ConfirmDialog(host, question, std::move(answered));
    dialog->open();
    return dialog;
}

ConfirmDialog::ConfirmDialog(QWidget* host, const QString& question,
                             std::function<void(bool)> answered)
    : OverlayDialog(host, 420), m_answered(std::move(answered)) {
    setObjectName(QStringLiteral("confirmDialog"));
    auto* text = new QLabel(question, panel());
    text->setObjectName(QStringLiteral("confirmText"));
    text->setWordWrap(true);
    panelLayout()->addWidget(text);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    QPushButton* no = makeButton(QStringLiteral("No"), QStringLiteral("confirmNo"), Variant::Secondary, panel());
    QPushButton* yes = makeButton(QStringLiteral("Yes"), QStringLiteral("confirmYes"), Variant::Primary, panel());
    yes->setDefault(true);
    row->addWidget(no);
    row->addWidget(yes);
    panelLayout()->addLayout(row);
    connect(no, &QPushButton::clicked, this, [this] { answer(false); });
    connect(yes, &QPushButton::clicked, this, [this] { answer(true); });
    yes->setFocus();
}

void ConfirmDialog::answer(bool yes) {
    // Take the callback first: it may open another dialog or delete the asker.
    auto answered = std::move(m_answered);
    // A moved-from std::function may still hold something; clearing it makes a second answer find
    // no callback.
    m_answered = nullptr;
    finish(yes);
    // Runs after finish and uses only locals, so the callback does not rely on the dialog's
    // members.
    if (answered) answered(yes);
}

void ConfirmDialog::onCloseRequested() { answer(false); }

}  // namespace casevane::ui::kit
