#pragma once

#include <QString>

namespace casevane::documents {

// A text of several lines (an office or client address) run into one line: each
// line trimmed, blank lines left out, and the lines joined by ", " — or by a
// blank alone where a line already ends in punctuation, so "12, Main Road,"
// over "Pune" reads "12, Main Road, Pune", never ",,".
QString oneLine(const QString& text);

}  // namespace casevane::documents
