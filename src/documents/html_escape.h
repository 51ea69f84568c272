#pragma once

#include <QString>

namespace casevane::documents {

// Every value that goes into a printed paper passes through one of these.
// Text content: "&", "<" and ">" become entities; quotes stay as typed.
QString escapeHtml(const QString& value);
// Attribute values (and the page title): escapeHtml, then double quotes too.
QString escapeAttribute(const QString& value);
// escapeHtml with every newline written as a <br/> (addresses, typed facts).
QString escapeWithBreaks(const QString& value);

}  // namespace casevane::documents
