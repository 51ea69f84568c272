#pragma once

// What a Word template is filled with: field name → text, where a name that is
// absent prints the placeholder and a name present with empty text prints
// nothing. Sections ({#name}…{/name}) repeat once per entry of the list of that
// name; without a list they show once when the field of that name is present and
// not empty, and are dropped otherwise.

#include "store/records.h"

#include <QHash>
#include <QList>

namespace casevane::documents {

struct WordValues {
    store::TextMap fields;
    QHash<QString, QList<store::TextMap>> lists;

    WordValues() = default;
    WordValues(store::TextMap f) : fields(std::move(f)) {}  // NOLINT: a plain map is the common case
};

// The eight underscores an absent value prints as.
inline QString placeholderText() { return QStringLiteral("________"); }

}  // namespace casevane::documents
