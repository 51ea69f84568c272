#pragma once

// The HTML a user template may hold. The composer's page comes from stored
// templates, drafts and converted Word files, and what it saves is later filled,
// printed and wrapped into Word documents, so it passes through one filter on the
// way in and on the way out.

#include <QString>

namespace casevane::documents {

// The body of `html` (a fragment or a whole document) with only plain document
// markup left: paragraphs, headings, inline emphasis, lists, tables, links and
// embedded pictures. Scripts, style sheets, frames and their content go; so do
// event attributes, pictures that are not embedded PNG/JPEG/GIF/BMP data, links
// other than http(s), mailto and in-page ones, and style rules that could load
// anything. Text is kept, with every stray "<", ">" and "&" escaped. Applying it
// twice gives the same text as applying it once.
QString sanitizeComposerHtml(const QString& html);

// Whether any text is left once every tag is removed and the rest (entities
// read) is trimmed.
bool hasVisibleText(const QString& html);

}  // namespace casevane::documents
