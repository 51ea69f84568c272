/*
 * Shows a small dialog with one field and reports the outcome through a callback. OK, Enter,
 * Cancel and a close request all end in answer, which finishes the dialog first and calls back
 * afterwards.
 */
#include "ui/kit/text_prompt.h"

#include "ui/kit/variant.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace casevane::ui::kit {

TextPrompt* TextPrompt::ask(QWidget* host, const QString& title, const QString& label,
                            const QString& initial,
                            std::function<void(std::optional<QString>)> answered) {
    auto* prompt = new TextPrompt(host, title, label, initial, std::move(answered));
    prompt->open();
    prompt->m_input->setFocus();
    return prompt;
}

TextPrompt::TextPrompt(QWidget* host, const QString& title, const QString& label,
                       const QString& initial,
                       std::function<void(std::optional<QString>)> answered)
    : OverlayDialog(host, 460), m_answered(std::move(answered)) {
    setObjectName(QStringLiteral("textPrompt"));
    addTitleBar(title);
    auto* caption = new QLabel(label, panel());
    caption->setProperty("fieldLabel", true);
    m_input = new QLineEdit(initial, panel());
    m_input->setObjectName(QStringLiteral("promptInput"));
    panelLayout()->addWidget(caption);
    panelLayout()->addWidget(m_input);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    QPushButton* cancel =
        makeButton(QStringLiteral("Cancel"), QStringLiteral("promptCancel"), Variant::Secondary, panel());
    QPushButton* ok = makeButton(QStringLiteral("OK"), QStringLiteral("promptOk"), Variant::Primary, panel());
    row->addWidget(cancel);
    row->addWidget(ok);
    panelLayout()->addLayout(row);
    connect(cancel, &QPushButton::clicked, this, [this] { answer(std::nullopt); });
    // The text goes out exactly as typed, so OK on an empty field gives an empty string, which the
    // callback can tell from the nullopt of Cancel.
    connect(ok, &QPushButton::clicked, this, [this] { answer(m_input->text()); });
    connect(m_input, &QLineEdit::returnPressed, this, [this] { answer(m_input->text()); });
}

// Takes the callback out of the member first, so a second answer finds none and reports nothing,
// and the call after finish no longer reads the prompt's members. The member is set to null by
// hand because a moved-from std::function is left in an unspecified state.
void TextPrompt::answer(std::optional<QString> text) {
    auto answered = std::move(m_answered);
    m_answered = nullptr;
    finish(text.has_value());
    if (answered) answered(std::move(text));
}

void TextPrompt::onCloseRequested() { answer(std::nullopt); }

}  // namespace casevane::ui::kit
