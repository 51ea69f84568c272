#include "ui/kit/card.h"

#include <QVBoxLayout>

namespace casevane::ui::kit {

Card::Card(QWidget* parent) : QFrame(parent) {
    setProperty("card", true);
    m_body = new QVBoxLayout(this);
    m_body->setContentsMargins(16, 14, 16, 14);
    m_body->setSpacing(6);
}

void Card::addHoverTool(QWidget* tool) {
    m_hoverTools.append(tool);
    // Keep its place in the layout while hidden, so the card does not jump.
    QSizePolicy policy = tool->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    tool->setSizePolicy(policy);
    tool->setVisible(underMouse());
}

void Card::enterEvent(QEnterEvent* event) {
    for (QWidget* tool : std::as_const(m_hoverTools)) tool->show();
    QFrame::enterEvent(event);
}

void Card::leaveEvent(QEvent* event) {
    for (QWidget* tool : std::as_const(m_hoverTools)) tool->hide();
    QFrame::leaveEvent(event);
}

}  // namespace casevane::ui::kit
