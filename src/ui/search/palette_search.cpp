/*
 * Turns a typed query into a capped list of results, cases first and then clients, parties, courts
 * and advocates. Matching is a plain substring test on lower-case text, and an empty query matches
 * everything until the cap is reached.
 */
#include "ui/search/palette_search.h"

#include "ui/search/type_word.h"

namespace casevane::ui {

namespace {

QString orDash(const QString& text) { return text.isEmpty() ? QStringLiteral("\u2014") : text; }

// Joining with blanks lets a query run across neighbouring fields: number 12 and year 2020 give
// "12 2020", which that same query finds.
QString caseSearchText(const store::Case& record) {
    QStringList parts{record.caseNo, record.year, record.clientName, record.court};
    for (const auto& [key, value] : record.parties) parts.append(value);
    return parts.join(QLatin1Char(' ')).toLower();
}

// Expects q already in lower case. Returns false once the list is full, which tells the caller to
// stop.
template <typename Record>
bool addNamed(QList<SearchResult>& results, const QList<Record>& records, const QString& q,
              const QString& pageId, const QString& sub) {
    for (const Record& record : records) {
        if (results.size() >= kMaxSearchResults) return false;
        if (!q.isEmpty() && !record.name.toLower().contains(q)) continue;
        results.append({SearchResult::Kind::Page, QString(), pageId, record.name, sub, pageId});
    }
    return results.size() < kMaxSearchResults;
}

}  // namespace

QList<SearchResult> paletteSearch(const store::RecordSet& records, const QString& query) {
    const QString q = query.trimmed().toLower();
    QList<SearchResult> results;
    for (const store::Case& record : records.cases) {
        if (results.size() >= kMaxSearchResults) return results;
        if (!q.isEmpty() && !caseSearchText(record).contains(q)) continue;
        const QString title = (record.caseNo.isEmpty() ? QStringLiteral("(no number)") : record.caseNo) +
                              QStringLiteral(" \u00b7 ") + orDash(record.clientName);
        const QString sub = typeWord(record.docType) + QStringLiteral(" \u00b7 ") + orDash(record.court);
        results.append({SearchResult::Kind::Case, record.id, QString(), title, sub, QStringLiteral("case")});
    }
    // The && chain is used for its short circuit: when one group fills the list, the later ones
    // are not searched.
    addNamed(results, records.clients, q, QStringLiteral("clients"), QStringLiteral("Client")) &&
        addNamed(results, records.parties, q, QStringLiteral("parties"), QStringLiteral("Party")) &&
        addNamed(results, records.courts, q, QStringLiteral("courts"), QStringLiteral("Court")) &&
        addNamed(results, records.advocates, q, QStringLiteral("advocates"), QStringLiteral("Advocate"));
    return results;
}

}  // namespace casevane::ui
