#pragma once

// The Word engine: fills the {name} tags of a .docx package's main part, headers
// and footers. A tag may be split over several runs by the word processor; its
// replacement takes the formatting of the run where the tag begins.

#include "documents/word_values.h"
#include "host/result.h"

#include <QByteArray>

#include <optional>

namespace casevane::documents {

// The font and size font forcing applies.
struct FontChoice {
    QString font;
    double points = 12;
};

// The filled package, or the error text of a package that is not a Word document
// or a template whose tags are malformed.
Result<QByteArray> fillWordTemplate(const QByteArray& templateBytes, const WordValues& values);
// Fills the template and, given a font, forces it in the same pass over the
// package (each part is inflated and deflated once).
Result<QByteArray> renderWordTemplate(const QByteArray& templateBytes, const WordValues& values,
                                      const std::optional<FontChoice>& force);

// Fills one WordprocessingML part (document, header or footer) in text form.
Result<QByteArray> fillWordPart(const QByteArray& xml, const WordValues& values);

}  // namespace casevane::documents
