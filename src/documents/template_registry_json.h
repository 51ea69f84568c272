#pragma once

// The text form of templates.json: one JSON array of template definitions,
// written without indentation, in list order.

#include "documents/template_catalogue.h"

#include <optional>

namespace casevane::documents {

// The entries of a registry text; nothing when it is not a JSON array.
// Entries that are not objects are skipped.
std::optional<QList<TemplateDef>> parseTemplateRegistry(const QByteArray& text);

// Entries read from the file are written back exactly as read (members unknown to
// this program included); entries saved by this program are written with id,
// title, fields, sample and html only.
QByteArray serializeTemplateRegistry(const QList<TemplateDef>& templates);

}  // namespace casevane::documents
