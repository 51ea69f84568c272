/*
 * Builds the cause list as one HTML string: letterhead, heading, subtitle, then a four-column
 * table in the order the rows were given. Nothing is sorted or filtered here, so the caller
 * decides both.
 */
#include "documents/html_blocks.h"
#include "documents/html_escape.h"
#include "documents/papers.h"

namespace casevane::documents {

Paper causeListHtml(const QList<CauseListRow>& rows, const QString& subtitle, const PaperContext& context) {
    QString body = letterheadBlock(context) + QLatin1String("<h1>Cause List</h1><div class=\"center\">") +
                   escapeHtml(subtitle) + QLatin1String("</div>");
    body += QLatin1String(
        "<table><thead><tr><th style=\"width:16%\">Case No.</th><th>Party</th><th>Purpose</th>"
        "<th style=\"width:26%\">Court</th></tr></thead><tbody>");
    if (rows.isEmpty()) {
        // The colspan must equal the number of header columns, or the message no longer spans the
        // table.
        body += QLatin1String("<tr><td colspan=\"4\" class=\"center muted\">No matters listed.</td></tr>");
    }
    for (const CauseListRow& row : rows) {
        // An empty case number or party shows a dash; an empty purpose or court leaves its cell
        // blank.
        body += QLatin1String("<tr><td>") + escapeHtml(row.caseNo.isEmpty() ? QStringLiteral("—") : row.caseNo) +
                QLatin1String("</td><td>") + escapeHtml(row.party.isEmpty() ? QStringLiteral("—") : row.party) +
                QLatin1String("</td><td>") + escapeHtml(row.purpose) + QLatin1String("</td><td>") +
                escapeHtml(row.court) + QLatin1String("</td></tr>");
    }
    body += QLatin1String("</tbody></table>");
    return {QStringLiteral("CauseList"), body};
}

}  // namespace casevane::documents
