#include "ui/kit/badge.h"

#include "ui/kit/theme.h"

namespace casevane::ui::kit {

Badge::Badge(const QString& text, const QString& tone, QWidget* parent) : QLabel(text, parent) {
    setProperty("badge", true);
    setProperty("tone", tone);
    setAlignment(Qt::AlignCenter);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void Badge::setTone(const QString& tone) { setStyleProperty(this, "tone", tone); }

}  // namespace casevane::ui::kit
