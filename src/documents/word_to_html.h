#pragma once

#include "host/result.h"

#include <QByteArray>
#include <QString>

namespace casevane::documents {

// Turns the body of a Word (.docx) package into simple semantic HTML: paragraphs,
// headings from the heading styles, bold / italic / underlined text, line breaks,
// lists (ordered or bulleted as the numbering part says), tables and inline
// images as data addresses (PNG, JPEG, GIF and BMP only). Page layout, fonts,
// sizes, headers and footers are left behind: the printed page takes those from
// its own style sheet.
//
// Only tags this converter writes come out, and every piece of text is escaped,
// so nothing in the package can become markup or script. A damaged or oversized
// package gives an error text, never a crash.
Result<QString> wordToHtml(const QByteArray& docx);

}  // namespace casevane::documents
