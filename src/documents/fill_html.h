#pragma once

// Filling the {name} tags of an HTML template (the composer's templates).

#include "store/records.h"

#include <QString>

namespace casevane::documents {

// Every {name} (a letter, then letters, digits or underscores) becomes the
// escaped value, newlines as <br/>; a value that is absent or blank after
// trimming prints "________". Braces around anything else stay.
QString fillHtml(const QString& html, const store::TextMap& values);

}  // namespace casevane::documents
