/*
 * Lays out an icon, a title and then whatever addButton and addWidget append, in call order from
 * left to right.
 */
#include "ui/kit/section_bar.h"

#include "ui/kit/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace casevane::ui::kit {

SectionBar::SectionBar(const QString& iconName, const QString& title, Tone tone, QWidget* parent) : QFrame(parent) {
    setProperty("sectionBar", toneName(tone));
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(10, 5, 6, 5);
    m_layout->setSpacing(6);
    auto* iconLabel = new QLabel(this);
    iconLabel->setPixmap(iconPixmap(iconName, toneColours(tone).text, 16));
    auto* text = new QLabel(title, this);
    text->setProperty("sectionBarTitle", true);
    text->setTextFormat(Qt::PlainText);
    m_layout->addWidget(iconLabel);
    // The stretch of 1 gives the title the spare width, which pushes the buttons to the right
    // edge.
    m_layout->addWidget(text, 1);
}

QPushButton* SectionBar::addButton(const QString& text, const QString& objectName, Variant variant,
                                   const QString& iconName) {
    QPushButton* button = makeButton(text, objectName, variant, this, iconName, 14);
    button->setProperty("compact", true);
    m_layout->addWidget(button);
    return button;
}

// Being laid out here makes the bar the widget's parent, so it is deleted with the bar.
void SectionBar::addWidget(QWidget* widget) { m_layout->addWidget(widget); }

}  // namespace casevane::ui::kit
