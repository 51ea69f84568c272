#pragma once

// Font forcing: makes a generated document use the user's chosen font and size
// wherever the template did not insist otherwise. The edits are made on the text
// of the parts, so nothing the edit does not aim at changes.

#include "host/result.h"

#include <QByteArray>
#include <QString>

namespace casevane::documents {

// Half-points as text: the larger of 1 and twice the size, rounded (12 → "24").
QString fontSizeValue(double points);
// The font name without double quotes, ampersands and angle brackets;
// "Times New Roman" when empty.
QString fontNameValue(const QString& font);

// Deletes every self-closing w:rFonts element.
QByteArray removeSelfClosingRunFonts(const QByteArray& xml);
// Deletes self-closing w:rFonts, then puts the font and size first in the
// document's default run properties.
QByteArray forceStylesFont(const QByteArray& stylesXml, const QString& font, double points);

// Applies both edits to a .docx package (word/document.xml, word/styles.xml when present).
Result<QByteArray> forceDocumentFont(const QByteArray& docx, const QString& font, double points);

}  // namespace casevane::documents
