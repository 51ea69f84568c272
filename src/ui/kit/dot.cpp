/*
 * Paints a filled circle across a fixed 10 by 10 widget, without an outline, in the colour given
 * at construction.
 */
#include "ui/kit/dot.h"

#include <QPainter>

namespace casevane::ui::kit {

Dot::Dot(const QColor& colour, QWidget* parent) : QWidget(parent), m_colour(colour) { setFixedSize(10, 10); }

void Dot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_colour);
    painter.drawEllipse(rect());
}

}  // namespace casevane::ui::kit
