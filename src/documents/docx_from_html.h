#pragma once

// A .docx that carries an HTML body as an alternative-format chunk; the word
// processor converts it when the file is opened. Always A4.

#include "host/result.h"

#include <QByteArray>
#include <QString>

namespace casevane::documents {

// The chunk's style sheet for a font and a size in points.
QString chunkStyleSheet(const QString& font, double points);

// The five-part package around the HTML, with the given font and size.
Result<QByteArray> htmlToDocxWith(const QString& html, const QString& font, double points);

// The same with the font and size of the current settings (whether or not the
// document font is forced).
Result<QByteArray> htmlToDocx(const QString& html);

}  // namespace casevane::documents
