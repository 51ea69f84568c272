#pragma once

#include "host/result.h"

#include <QByteArray>
#include <QString>

namespace casevane::documents {

// Turns the body of a Word (.docx) package into simple semantic HTML: paragraphs,
// headings from the heading styles, bold / italic / underlined / capitalised
// text, line breaks, lists (ordered or bulleted as the numbering part says),
// tables and inline images as data addresses (PNG, JPEG, GIF and BMP only).
// Paragraph and run properties are resolved through the styles part (document
// defaults, the basedOn chain of the paragraph style, the character style, then
// direct formatting), and a paragraph keeps its alignment, first-line and left
// indents and spacing before and after as inline CSS. Page breaks, pages that a
// section break starts and paragraphs set to start a page become CSS page
// breaks. Page size and margins, fonts, sizes, headers and footers are left
// behind: the printed page takes those from its own style sheet.
//
// Only tags this converter writes come out, and every piece of text is escaped,
// so nothing in the package can become markup or script. A damaged or oversized
// package gives an error text, never a crash.
Result<QString> wordToHtml(const QByteArray& docx);

}  // namespace casevane::documents
