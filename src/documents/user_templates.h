#pragma once

// The user template registry on disk (templates.json, through the host commands).

#include "documents/template_catalogue.h"
#include "host/result.h"

namespace casevane::documents {

// Reads the registry once at start-up. A missing, blank or unreadable registry
// leaves the user list empty; nothing is reported.
void loadUserTemplates();
// Replaces any entry with the same id, appends the definition at the end and
// rewrites the registry whole. The list changes before the write; a failed write
// is returned.
Status saveUserTemplate(const TemplateDef& def);
// Deletes the template's document first; only when that succeeds is the entry
// removed and the registry rewritten.
Status deleteUserTemplate(const QString& id);

// The bytes of a template's .docx: the compiled-in package for a built-in, the
// document the host keeps under the id for any other.
Result<QByteArray> loadTemplateDocument(const QString& id);

}  // namespace casevane::documents
