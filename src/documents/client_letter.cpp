#include "documents/client_letter.h"

#include "documents/html_blocks.h"
#include "documents/html_escape.h"
#include "documents/html_printer.h"

namespace casevane::documents {

Paper clientLetterHtml(const store::Case& matter, const QString& subject, const QString& body,
                       const PaperContext& context) {
    QString html = firmHeaderBlock(context);
    html += QLatin1String("<div class=\"right small\">Date: ") + escapeHtml(context.today) + QLatin1String("</div>");
    html += QLatin1String("<div class=\"mt\">To,<br/>") + escapeHtml(matter.clientName);
    if (!matter.clientAddress.isEmpty()) html += QLatin1String("<br/>") + escapeWithBreaks(matter.clientAddress);
    html += QLatin1String("</div><p class=\"mt\"><b>Subject: ") + escapeHtml(subject) + QStringLiteral(" — ") +
            matterLine(matter, context) + QLatin1String("</b></p>");
    html += QLatin1String("<div>") + escapeWithBreaks(body) + QLatin1String("</div>");
    return {QStringLiteral("Letter-") + (matter.caseNo.isEmpty() ? QStringLiteral("draft") : matter.caseNo), html};
}

void printClientLetter(const store::Store& store, const store::Case& matter, const QString& subject,
                       const QString& body) {
    const Paper paper = clientLetterHtml(matter, subject, body, currentPaperContext(store));
    printHtml(paper.title, paper.body);
}

}  // namespace casevane::documents
