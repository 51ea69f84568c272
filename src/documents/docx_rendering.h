#pragma once

// Rendering a template by id into .docx bytes, with the current settings.

#include "documents/word_values.h"
#include "host/result.h"

#include <QByteArray>

namespace casevane::documents {

// The Word engine on the template's document, then font forcing when the
// settings ask for it.
Result<QByteArray> renderDocx(const QString& templateId, const WordValues& values);

// An HTML template (one with html) is filled as HTML and wrapped; any other
// goes through renderDocx.
Result<QByteArray> renderByType(const QString& templateId, const store::TextMap& values);

}  // namespace casevane::documents
