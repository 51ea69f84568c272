/*
 * Builds the whole case list in one pass over the cases. One reading of the clock serves every
 * row, so the ages and next hearings on a page agree with each other. Each case's next hearing is
 * found once and used twice, for its row and for the earliest over all cases. The totals are read
 * back from the finished rows where possible, which keeps the figures and the rows in step.
 */
#include "practice/case_list_figures.h"

#include "format/dates.h"
#include "host/clock.h"
#include "practice/cases.h"
#include "practice/template_titles.h"

#include <cmath>

namespace casevane::practice {

namespace {

QString filingText(const store::Case& c) {
    // This test must come first: it guarantees that filedAt holds a value for the read below.
    if (!isFiled(c)) return QStringLiteral("Draft");
    const auto at = format::readTimestamp(*c.filedAt);
    if (!at) return QStringLiteral("Filed");
    // The day is taken after the change to local time. A filing at 20:00 UTC on 4 March shows as 5
    // March where clocks run five and a half hours ahead.
    return QStringLiteral("Filed \u00B7 ") + format::displayDatePlainDay(format::isoDate(at->toLocalTime().date()));
}

CaseRow rowOf(const store::Case& c, const std::optional<QString>& next, const QDateTime& now) {
    CaseRow row;
    row.caseId = c.id;
    row.caseNo = orDash(c.caseNo);
    row.year = c.year;
    row.filed = isFiled(c);
    row.filing = filingText(c);
    row.clientName = c.clientName;
    row.clientMobile = c.clientMobile;
    row.court = orDash(c.court);
    row.typeWord = typeWord(c.docType);
    row.nextHearing = next ? format::displayDatePlainDay(*next) : QStringLiteral("\u2014");
    // An unreadable updatedAt gives an empty age, and the row then shows nothing instead of a bare
    // "Updated".
    const QString ago = relativeTime(c.updatedAt, now);
    if (!ago.isEmpty()) row.updated = QStringLiteral("Updated ") + ago;
    row.progress = statusProgress(c.status);
    row.docs = QString::number(c.documents.size()) + QStringLiteral(" docs");
    row.status = c.status;
    row.statusColour = statusColour(c.status);
    row.searchText = caseSearchText(c);
    return row;
}

}  // namespace

CaseListFigures caseListFigures(const store::Store& store) {
    const QDateTime now = Clock::nowUtc();
    const QDate today = now.toLocalTime().date();
    const auto& cases = store.recordSet().cases;

    CaseListFigures f;
    f.all = static_cast<int>(cases.size());
    f.countLine = QString::number(f.all) + (f.all == 1 ? QStringLiteral(" matter") : QStringLiteral(" matters")) +
                  QStringLiteral(" in your practice");
    int active = 0;
    qint64 progressSum = 0;
    std::optional<QString> earliest;  // date texts that read compare as their dates
    f.rows.reserve(cases.size());
    for (const store::Case& c : cases) {
        const std::optional<QString> next = nextHearing(c, today);
        // Comparing texts is enough here because nextHearing returns only dates that read.
        if (next && (!earliest || *next < *earliest)) earliest = next;
        f.rows.append(rowOf(c, next, now));
        // This reference holds only until the next append, so it is used within the same turn of
        // the loop.
        const CaseRow& row = f.rows.constLast();
        if (row.filed) ++f.filed;
        if (isActive(c)) ++active;
        progressSum += row.progress;
    }
    // Drafts are whatever is not filed, so the two counts always add up to all.
    f.drafts = f.all - f.filed;
    // The check avoids dividing by zero for an empty store. Halves round up: one "Open" case at 55
    // and one "Pending" at 40 average 47.5, shown as 48%.
    const qint64 average = f.all == 0 ? 0 : std::llround(static_cast<double>(progressSum) / f.all);
    f.keyFigures = {
        {QStringLiteral("Total Cases"), QString::number(f.all), QStringLiteral("All matters")},
        {QStringLiteral("Active"), QString::number(active), QStringLiteral("Open / pending")},
        {QStringLiteral("Avg Progress"), QString::number(average) + QStringLiteral("%"), QStringLiteral("Across cases")},
        {QStringLiteral("Next Hearing"),
         earliest ? format::displayDatePlainDay(*earliest) : QStringLiteral("\u2014"), QStringLiteral("Earliest")},
    };
    return f;
}

bool rowMatches(const CaseRow& row, const QString& query, FilingFilter filter) {
    // The switch is tested before the text, so rows it rules out cost no search.
    if (filter == FilingFilter::Filed && !row.filed) return false;
    if (filter == FilingFilter::Drafts && row.filed) return false;
    return matchesSearch(row.searchText, query);
}

}  // namespace casevane::practice
