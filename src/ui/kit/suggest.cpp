/*
 * Attaches a completer to a line edit; the line is its parent, so the completer goes when the line
 * does.
 */
#include "ui/kit/suggest.h"

#include <QCompleter>
#include <QLineEdit>

namespace casevane::ui::kit {

void suggest(QLineEdit* line, const QStringList& names) {
    auto* completer = new QCompleter(names, line);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    line->setCompleter(completer);
}

}  // namespace casevane::ui::kit
