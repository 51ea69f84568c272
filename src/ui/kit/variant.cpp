/*
 * Turns the variant and tone enums into the names the style sheet selects on and into the colours
 * that code paints with itself. makeButton and setVariant both go through variantName, so a button
 * built in a variant and one switched to it later carry the same property value. The icon's tint
 * is chosen in makeButton; setVariant leaves the icon as it was.
 */
#include "ui/kit/variant.h"

#include "ui/kit/icons.h"
#include "ui/kit/theme.h"

#include <QPushButton>
#include <QVariant>

namespace casevane::ui::kit {

QString variantName(Variant variant) {
    switch (variant) {
    case Variant::Plain: return QString();
    case Variant::Primary: return QStringLiteral("primary");
    case Variant::Secondary: return QStringLiteral("secondary");
    case Variant::Purple: return QStringLiteral("purple");
    case Variant::Amber: return QStringLiteral("amber");
    case Variant::Green: return QStringLiteral("green");
    case Variant::Danger: return QStringLiteral("danger");
    }
    // Reached only by a value outside the enum; with no default case above, compilers can warn
    // when a new variant has no name here.
    return QString();
}

QString toneName(Tone tone) {
    switch (tone) {
    case Tone::Neutral: return QStringLiteral("neutral");
    case Tone::Blue: return QStringLiteral("blue");
    case Tone::Amber: return QStringLiteral("amber");
    case Tone::Green: return QStringLiteral("green");
    case Tone::Red: return QStringLiteral("red");
    case Tone::Purple: return QStringLiteral("purple");
    }
    return QStringLiteral("neutral");
}

ToneColours toneColours(Tone tone) {
    switch (tone) {
    // Neutral shares the return below the switch, so a value outside the enum gets the same grey
    // pair.
    case Tone::Neutral: break;
    case Tone::Blue: return {QColor(0xdb, 0xea, 0xfe), QColor(0x1d, 0x4e, 0xd8)};
    case Tone::Amber: return {QColor(0xfe, 0xf3, 0xc7), QColor(0xb4, 0x53, 0x09)};
    case Tone::Green: return {QColor(0xdc, 0xfc, 0xe7), QColor(0x15, 0x80, 0x3d)};
    case Tone::Red: return {QColor(0xfe, 0xe2, 0xe2), QColor(0xb9, 0x1c, 0x1c)};
    case Tone::Purple: return {QColor(0xed, 0xe9, 0xfe), QColor(0x6d, 0x28, 0xd9)};
    }
    return {QColor(0xf1, 0xf5, 0xf9), QColor(0x47, 0x55, 0x69)};
}

void setVariant(QAbstractButton* button, Variant variant) {
    const QString name = variantName(variant);
    // An invalid QVariant removes a dynamic property, so a button set back to Plain has no variant
    // left for the style sheet to match.
    setStyleProperty(button, "variant", name.isEmpty() ? QVariant() : QVariant(name));
}

namespace {

QColor iconTint(Variant variant) {
    switch (variant) {
    case Variant::Primary:
    case Variant::Purple:
    case Variant::Green: return colours::white;
    case Variant::Amber: return colours::navy;
    case Variant::Danger: return colours::red;
    case Variant::Plain:
    case Variant::Secondary: break;
    }
    return colours::ink;
}

}  // namespace

QPushButton* makeButton(const QString& text, const QString& objectName, Variant variant, QWidget* parent,
                        const QString& iconName, int iconSize) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    const QString name = variantName(variant);
    // Set directly, without setStyleProperty: the new button has not been polished yet, so the
    // style sees the property when it first does so.
    if (!name.isEmpty()) button->setProperty("variant", name);
    button->setCursor(Qt::PointingHandCursor);
    if (!iconName.isEmpty()) button->setIcon(icon(iconName, iconTint(variant), iconSize));
    return button;
}

}  // namespace casevane::ui::kit
