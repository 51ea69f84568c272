#pragma once

// The Word engine: fills the {name} tags of a .docx package's main part, headers
// and footers. A tag may be split over several runs by the word processor; its
// replacement takes the formatting of the run where the tag begins.

#include "documents/word_values.h"
#include "host/result.h"

#include <QByteArray>

namespace casevane::documents {

// The filled package, or the error text of a package that is not a Word document
// or a template whose tags are malformed.
Result<QByteArray> fillWordTemplate(const QByteArray& templateBytes, const WordValues& values);

// Fills one WordprocessingML part (document, header or footer) in text form.
Result<QByteArray> fillWordPart(const QByteArray& xml, const WordValues& values);

}  // namespace casevane::documents
