#pragma once

// The user template registry on disk (templates.json, through the host commands).

#include "documents/template_catalogue.h"
#include "host/result.h"

#include <QFuture>

namespace casevane::documents {

// Reads the registry once at start-up. A missing, blank or unreadable registry
// leaves the user list empty; nothing is reported.
void loadUserTemplates();
// Replaces any entry with the same id, appends the definition at the end and
// rewrites the registry whole on the host worker. The list changes at once,
// before the write; the future gives the write's outcome.
QFuture<Status> saveUserTemplate(const TemplateDef& def);
// Deletes the template's document first; only when that succeeds is the
// registry rewritten without the entry and, back on the interface thread, the
// entry taken off the list.
QFuture<Status> deleteUserTemplate(const QString& id);

// The bytes of a template's .docx: the compiled-in package for a built-in, the
// document the host keeps under the id for any other (read through the host,
// so from the interface thread this waits; the host worker may call it freely).
Result<QByteArray> loadTemplateDocument(const QString& id);

}  // namespace casevane::documents
