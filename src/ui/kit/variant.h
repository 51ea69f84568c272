#pragma once

#include <QColor>
#include <QString>

class QAbstractButton;
class QPushButton;
class QWidget;

namespace casevane::ui::kit {

// How strongly a button asks to be pressed. The style sheet draws each one; a
// screen only says which it wants.
enum class Variant {
    Plain,      // the outlined default
    Primary,    // blue: the action a screen is for (Save, New …)
    Secondary,  // white with a grey outline: No, Cancel
    Purple,     // the parties' own colour
    Amber,      // the highlight colour
    Green,      // filled green: making something new from what is there (Generate)
    Danger,     // red outline: Delete
};

// The colour family of a badge.
enum class Tone { Neutral, Blue, Amber, Green, Red, Purple };

// A tone's pill colours, for what code paints itself (the style sheet has the same).
struct ToneColours {
    QColor background;
    QColor text;
};
ToneColours toneColours(Tone tone);

// The names the style sheet selects on.
QString variantName(Variant variant);
QString toneName(Tone tone);

void setVariant(QAbstractButton* button, Variant variant);

// A push button in a variant, with a pointing-hand cursor and, when iconName is
// given, the icon tinted to suit the variant (white on the filled ones, red on
// Danger).
QPushButton* makeButton(const QString& text, const QString& objectName, Variant variant, QWidget* parent,
                        const QString& iconName = QString(), int iconSize = 16);

}  // namespace casevane::ui::kit
