#pragma once

#include "ui/kit/overlay_dialog.h"

#include <functional>
#include <optional>

class QLineEdit;

namespace casevane::ui::kit {

// Asks for one line of text in the in-window style. The callback gets the text
// on OK (or Enter) and nothing when the prompt is cancelled.
class TextPrompt : public OverlayDialog {
    Q_OBJECT
public:
    static TextPrompt* ask(QWidget* host, const QString& title, const QString& label,
                           const QString& initial,
                           std::function<void(std::optional<QString>)> answered);

private:
    TextPrompt(QWidget* host, const QString& title, const QString& label, const QString& initial,
               std::function<void(std::optional<QString>)> answered);
    void answer(std::optional<QString> text);
    void onCloseRequested() override;

    QLineEdit* m_input;
    std::function<void(std::optional<QString>)> m_answered;
};

}  // namespace casevane::ui::kit
