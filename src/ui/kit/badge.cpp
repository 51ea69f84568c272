/*
 * A text label that exposes its tone as a dynamic property for styling.
 */
#include "ui/kit/badge.h"

#include "ui/kit/theme.h"

namespace casevane::ui::kit {

Badge::Badge(const QString& text, Tone tone, QWidget* parent) : QLabel(text, parent) {
    setProperty("badge", true);
    setProperty("tone", toneName(tone));
    setAlignment(Qt::AlignCenter);
    // Maximum stops a layout from stretching the pill wider than its size hint.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void Badge::setTone(Tone tone) { setStyleProperty(this, "tone", toneName(tone)); }

}  // namespace casevane::ui::kit
