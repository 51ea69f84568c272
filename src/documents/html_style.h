#pragma once

#include "store/settings.h"

#include <QPageLayout>
#include <QString>

namespace casevane::documents {

// The one style sheet every printed paper shares. The body is a vertical flex
// column at least one page tall, so a `.sign` block (top margin auto) drops to
// the foot of a page that is not full.
QString documentStyleSheet();

// Paper size, margins, minimum body height and font from the settings of the
// moment; the margins live here, so the printer's own page margins stay zero.
QString pageStyle(const store::Settings& settings);

// The blank above the text at the top of a page: the body's top padding on the
// first page, and what a paper that starts a later page keeps above itself.
QString pageTopMargin(const store::Settings& settings);

// The font family list for the body: the chosen font (quotes, backslashes and
// angle brackets dropped) ahead of the serif fallbacks.
QString documentFontFamily(const QString& docFont);

// The paper the settings choose, with zero margins: A4, or Legal (8.5 x 14 in).
QPageLayout printPageLayout(const store::Settings& settings);

// The whole printable document: doctype, charset, escaped title, one style
// element (style sheet, page style, extra rules) and the body.
QString htmlDocument(const QString& title, const QString& bodyHtml, const QString& extraCss,
                     const store::Settings& settings);

}  // namespace casevane::documents
