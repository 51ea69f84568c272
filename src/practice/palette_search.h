#pragma once

#include "store/records.h"

#include <QList>
#include <QString>

namespace casevane::practice {

// The search palette's results (Ctrl+K): what it finds for a query, in order.

// One line of the search palette.
struct SearchResult {
    enum class Kind { Case, Page };
    Kind kind = Kind::Case;
    QString caseId;  // for a case
    QString pageId;  // for a directory record: its page
    QString title;
    QString sub;
    QString icon;
    friend bool operator==(const SearchResult&, const SearchResult&) = default;
};

inline constexpr int kMaxSearchResults = 40;

// Cases first (number, year, client, court and every particular), then clients,
// parties, courts and advocates by name, each in store order; the first 40.
// The query is trimmed and lower-cased; an empty one matches everything.
QList<SearchResult> paletteSearch(const store::RecordSet& records, const QString& query);

}  // namespace casevane::practice
