#pragma once

#include "ui/kit/overlay_dialog.h"

#include <functional>

namespace casevane::ui::kit {

// A yes/no question in the in-window style. The answer arrives through the
// callback; closing it any other way (backdrop, Escape) answers No.
class ConfirmDialog : public OverlayDialog {
    Q_OBJECT
public:
    static ConfirmDialog* ask(QWidget* host, const QString& question,
                              std::function<void(bool)> answered);

private:
    ConfirmDialog(QWidget* host, const QString& question, std::function<void(bool)> answered);
    void answer(bool yes);
    void onCloseRequested() override;

    std::function<void(bool)> m_answered;
};

}  // namespace casevane::ui::kit
