/*
 * Builds a row of an icon tile, a title over a subtitle, and a nested button row that starts
 * empty. The subtitle lives only in its label, where setSubtitle writes it and subtitle() reads it
 * back, and addButton appends to the button row in call order.
 */
#include "ui/kit/section_header.h"

#include "ui/kit/icon_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace casevane::ui::kit {

SectionHeader::SectionHeader(const QString& iconName, const QString& title, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto* iconTile = new IconTile(iconName, 40, 22, this);
    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("pageTitle"));
    m_subtitle = new QLabel(this);
    m_subtitle->setObjectName(QStringLiteral("pageSubtitle"));
    m_subtitle->setProperty("muted", true);
    text->addWidget(m_title);
    text->addWidget(m_subtitle);
    m_buttons = new QHBoxLayout;
    m_buttons->setSpacing(8);
    layout->addWidget(iconTile);
    // Only the text column has a stretch, so it takes the spare width and the buttons stay at the
    // right edge.
    layout->addLayout(text, 1);
    layout->addLayout(m_buttons);
}

void SectionHeader::setSubtitle(const QString& text) { m_subtitle->setText(text); }
QString SectionHeader::subtitle() const { return m_subtitle->text(); }

QPushButton* SectionHeader::addButton(const QString& text, const QString& objectName, Variant variant,
                                      const QString& iconName) {
    QPushButton* button = makeButton(text, objectName, variant, this, iconName);
    m_buttons->addWidget(button);
    return button;
}

}  // namespace casevane::ui::kit
