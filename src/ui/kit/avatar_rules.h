#pragma once

#include <QColor>
#include <QString>

namespace casevane::ui::kit {

// Which leading titles are dropped before the initials are taken. The header
// knows "sri", "smt" and "m/s"; the directory lists also drop "kum".
enum class TitleSet { Header, Directory };

// One or two upper-case initials of a name, "?" when nothing is left. A title
// alone (e.g. "Sri") is a name, not a title: it must be followed by a blank.
QString initialsOf(const QString& name, TitleSet titles);

// The avatar colour of a name: h = h*31 + code unit (mod 2^32) over the UTF-16
// code units, then entry h mod 8 of the eight avatar colours.
int avatarColourIndex(const QString& name);
QColor avatarColour(const QString& name);

}  // namespace casevane::ui::kit
