/*
 * Takes the first space-separated word of the trimmed template title; an empty title gives an
 * empty label.
 */
#include "ui/search/type_word.h"

#include "documents/template_catalogue.h"

namespace casevane::ui {

QString typeWord(const QString& docType) {
    const QString title = documents::findTemplate(docType).title.trimmed();
    return title.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
}

}  // namespace casevane::ui
