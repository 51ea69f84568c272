#include "ui/kit/figure_tile.h"

#include "ui/kit/icon_tile.h"
#include "ui/kit/theme.h"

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
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("figureNote"));
    m_note->setProperty("figureNote", true);
    m_note->hide();
    text->addWidget(m_value);
    text->addWidget(captionLabel);
    text->addWidget(m_note);
    layout->addWidget(iconTile);
    layout->addLayout(text, 1);
}

void FigureTile::setValue(const QString& value) { m_value->setText(value); }
QString FigureTile::value() const { return m_value->text(); }

void FigureTile::setNote(const QString& text, Tone tone) {
    m_note->setText(text);
    m_note->setVisible(!text.isEmpty());
    setStyleProperty(m_note, "tone", toneName(tone));
}

QString FigureTile::note() const { return m_note->text(); }

}  // namespace casevane::ui::kit
