#pragma once

#include <QStringList>

class QLineEdit;

namespace casevane::ui::kit {

// Offers the names under a line as the user types any part of one, in any letter case.
void suggest(QLineEdit* line, const QStringList& names);

}  // namespace casevane::ui::kit
