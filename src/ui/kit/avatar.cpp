/*
 * Paints a name's initials centred on a filled circle. The initials are worked out once per
 * setName, the colour at each paint, so a fixed colour wins whether it is set before or after the
 * name.
 */
#include "ui/kit/avatar.h"

#include <QPainter>

namespace casevane::ui::kit {

Avatar::Avatar(int diameter, TitleSet titles, QWidget* parent)
    : QWidget(parent), m_diameter(diameter), m_titles(titles) {
    setFixedSize(diameter, diameter);
    setName(QString());
}

void Avatar::setName(const QString& name) {
    m_name = name;
    m_initials = initialsOf(name, m_titles);
    setAccessibleName(m_initials);
    update();
}

void Avatar::setFixedColour(const QColor& colour) {
    m_fixed = colour;
    update();
}

QColor Avatar::colour() const { return m_fixed.isValid() ? m_fixed : avatarColour(m_name); }

QSize Avatar::sizeHint() const { return {m_diameter, m_diameter}; }

void Avatar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour());
    painter.drawEllipse(rect());
    QFont font = painter.font();
    font.setBold(true);
    // Two fifths of the diameter, rounded down, but at least 9 pixels: 32 gives 12, while 20 gives
    // 8 and is raised to 9.
    font.setPixelSize(qMax(9, m_diameter * 2 / 5));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, m_initials);
}

}  // namespace casevane::ui::kit
