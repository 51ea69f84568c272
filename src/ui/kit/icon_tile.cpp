/*
 * Shows a tinted icon centred in a fixed square, with the look choosing both the icon's colour and
 * the iconTile property that style rules can match.
 */
#include "ui/kit/icon_tile.h"

#include "ui/kit/icons.h"
#include "ui/kit/theme.h"

namespace casevane::ui::kit {

IconTile::IconTile(const QString& iconName, int size, int iconSize, QWidget* parent, Look look)
    : QLabel(parent) {
    switch (look) {
    case Look::Soft:
        setProperty("iconTile", true);
        setPixmap(iconPixmap(iconName, colours::amber, iconSize));
        break;
    case Look::Amber:
        setProperty("iconTile", QStringLiteral("amber"));
        setPixmap(iconPixmap(iconName, colours::amberDark, iconSize));
        break;
    case Look::Grey:
        setProperty("iconTile", QStringLiteral("grey"));
        setPixmap(iconPixmap(iconName, colours::muted, iconSize));
        break;
    }
    // The square is independent of the icon: size 40 with iconSize 20 leaves 10 pixels on each
    // side.
    setFixedSize(size, size);
    setAlignment(Qt::AlignCenter);
}

}  // namespace casevane::ui::kit
