#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace casevane::ui::kit {

// Our icons are single-colour line drawings (assets/icons/<name>.svg, drawn in
// black); they are tinted here so one drawing serves the dark header, the white
// cards and the amber highlights alike.
QPixmap iconPixmap(const QString& name, const QColor& colour, int size = 18);
QIcon icon(const QString& name, const QColor& colour, int size = 18);

}  // namespace casevane::ui::kit
