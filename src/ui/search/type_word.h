#pragma once

#include <QString>

namespace casevane::ui {

// The short label of a case's kind on lists, search results and buttons: the
// first word of its template's title ("Bail" for the bail petition).
QString typeWord(const QString& docType);

}  // namespace casevane::ui
