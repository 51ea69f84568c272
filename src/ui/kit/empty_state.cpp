/*
 * A word-wrapped, centred label at least 120 pixels high, so a short text still fills some space.
 */
#include "ui/kit/empty_state.h"

namespace casevane::ui::kit {

EmptyState::EmptyState(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setObjectName(QStringLiteral("emptyState"));
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setMinimumHeight(120);
}

}  // namespace casevane::ui::kit
