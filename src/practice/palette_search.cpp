/*
 * Collects palette lines for a query by walking the records in store order, cases first and then
 * four directories by name. The query is lower-cased once and matched as a plain substring, and
 * all steps append to one shared list until it reaches kMaxSearchResults.
 */
#include "practice/palette_search.h"

#include "practice/cases.h"
#include "practice/template_titles.h"

namespace casevane::practice {

namespace {

QString orDash(const QString& text) { return text.isEmpty() ? QStringLiteral("\u2014") : text; }

// Returns whether there is room for more results, not whether anything matched. The query must
// arrive lower-cased, since only the record's name is converted here.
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
        // Testing before each append keeps the list from passing the limit.
        if (results.size() >= kMaxSearchResults) return results;
        if (!q.isEmpty() && !caseSearchText(record, CaseSearch::Palette).contains(q)) continue;
        const QString title = (record.caseNo.isEmpty() ? QStringLiteral("(no number)") : record.caseNo) +
                              QStringLiteral(" \u00b7 ") + orDash(record.clientName);
        const QString sub = typeWord(record.docType) + QStringLiteral(" \u00b7 ") + orDash(record.court);
        results.append({SearchResult::Kind::Case, record.id, QString(), title, sub, QStringLiteral("case")});
    }
    // The && chain runs the directories in order and stops at the first one that fills the list.
    // With 38 results and five matching clients, two clients are added and the other directories
    // are not read.
    addNamed(results, records.clients, q, QStringLiteral("clients"), QStringLiteral("Client")) &&
        addNamed(results, records.parties, q, QStringLiteral("parties"), QStringLiteral("Party")) &&
        addNamed(results, records.courts, q, QStringLiteral("courts"), QStringLiteral("Court")) &&
        addNamed(results, records.advocates, q, QStringLiteral("advocates"), QStringLiteral("Advocate"));
    return results;
}

}  // namespace casevane::practice
