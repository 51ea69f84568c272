/*
 * Builds a framed row with a fixed-size icon tile beside a value label and its caption. The value
 * lives only in its label, so setValue and value write and read that text directly.
 */
#include "ui/kit/figure_tile.h"

#include "ui/kit/icon_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace casevane::ui::kit {

FigureTile::FigureTile(const QString& iconName, const QString& caption, QWidget* parent)
    : QFrame(parent) {
    setProperty("card", true);
    setProperty("figure", true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    auto* iconTile = new IconTile(iconName, 40, 20, this);
    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    m_value = new QLabel(QStringLiteral("0"), this);
    m_value->setProperty("figureValue", true);
    auto* captionLabel = new QLabel(caption, this);
    captionLabel->setProperty("muted", true);
    text->addWidget(m_value);
    text->addWidget(captionLabel);
    layout->addWidget(iconTile);
    // The stretch of 1 hands spare width to the texts; the icon tile stays 40 pixels square.
    layout->addLayout(text, 1);
}

void FigureTile::setValue(const QString& value) { m_value->setText(value); }
QString FigureTile::value() const { return m_value->text(); }

}  // namespace casevane::ui::kit
