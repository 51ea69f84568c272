/*
 * Builds the papers drawn from a matter's own record: list of dates, vakalatnama, memo of
 * appearance, file cover and index. The two lists gather rows from two collections into DatedRow,
 * sort them by raw date and only then format the dates. The other papers are fixed wording with
 * the matter's and advocate's details set in. Missing details become underscores, a default or
 * nothing, depending on the place. The builders keep no state between calls and return a title and
 * body.
 */
#include "documents/html_blocks.h"
#include "documents/html_escape.h"
#include "documents/papers.h"
#include "format/dates.h"

#include <algorithm>

namespace casevane::documents {

namespace {

// Blanks printed where a name, court or signature belongs, so that it can be written in by hand.
const QString kUnderscores14 = QStringLiteral("______________");
const QString kUnderscores22 = QStringLiteral("______________________");

// The prefix brings its own hyphen: "Memo-" with case number "12" gives "Memo-12", and
// "Memo-draft" without a number.
QString titleFor(const char* prefix, const store::Case& matter) {
    return QLatin1String(prefix) + (matter.caseNo.isEmpty() ? QStringLiteral("draft") : matter.caseNo);
}

// The date is kept as stored, not as displayed, because sorting compares it as text.
struct DatedRow {
    QString date;
    QString text;
};

// Sorted by date text; rows of one date keep the order they were gathered in.
void sortByDate(QList<DatedRow>& rows) {
    // Text order equals date order only for year-first dates: "2026-03-05" sorts before
    // "2026-04-01", whereas "05 March 2026" would sort by its day. That is why displayDate is
    // applied after sorting.
    std::stable_sort(rows.begin(), rows.end(), [](const DatedRow& a, const DatedRow& b) { return a.date < b.date; });
}

// "Advocate" with " (Enrolment No. n)" when the advocate has one.
QString advocateWithEnrolment(const PaperContext& context) {
    QString text = QStringLiteral(", Advocate");
    if (!context.advocate.enrollmentNo.isEmpty()) {
        // The number is escaped here, so the returned text is markup and callers append it
        // directly. It opens with a comma because it follows the advocate's name.
        text += QLatin1String(" (Enrolment No. ") + escapeHtml(context.advocate.enrollmentNo) + QLatin1Char(')');
    }
    return text;
}

// Used in running text, where a missing name must leave a visible gap to fill. The result is
// already escaped.
QString advocateOrBlank(const PaperContext& context) {
    const QString name = context.advocateElseFirm();
    return escapeHtml(name.isEmpty() ? kUnderscores14 : name);
}

}  // namespace

QString memoPlace(const QString& court) {
    if (court.trimmed().isEmpty()) return QStringLiteral("____");
    // "District Court, Pune" gives "Pune". With no comma lastIndexOf returns -1, so the cut starts
    // at 0 and the whole court name is used.
    return court.mid(court.lastIndexOf(QLatin1Char(',')) + 1).trimmed();
}

Paper listOfDatesHtml(const store::Case& matter, const PaperContext& context) {
    QList<DatedRow> rows;
    for (const store::DiaryEntry& d : matter.diary) {
        // An entry without a date has no place in a chronology and is left out, as are undated
        // hearings below.
        if (!d.date.isEmpty()) rows.append({d.date, d.business});
    }
    for (const store::Hearing& h : matter.hearings) {
        if (h.date.isEmpty()) continue;
        QString text = h.purpose.isEmpty() ? QStringLiteral("Hearing") : h.purpose;
        // The note may be absent altogether, so its presence is tested before it is read. Purpose
        // "Evidence" and note "Adjourned" give "Evidence — Adjourned".
        if (h.note && !h.note->isEmpty()) text += QStringLiteral(" — ") + *h.note;
        rows.append({h.date, text});
    }
    // Diary entries were gathered before hearings, so on a shared date they come first.
    sortByDate(rows);

    QString body = causeTitleBlock(matter, context) + QLatin1String("<h1>List of Dates &amp; Events</h1>");
    body += QLatin1String("<table><thead><tr><th style=\"width:32%\">Date</th><th>Event / Order</th></tr></thead><tbody>");
    if (rows.isEmpty()) body += QLatin1String("<tr><td colspan=\"2\" class=\"center muted\">No diary entries yet.</td></tr>");
    for (const DatedRow& row : rows) {
        body += QLatin1String("<tr><td style=\"white-space:nowrap\">") + escapeHtml(format::displayDate(row.date)) +
                QLatin1String("</td><td>") + escapeHtml(row.text) + QLatin1String("</td></tr>");
    }
    body += QLatin1String("</tbody></table><div class=\"sign right\">") + escapeHtml(context.advocateElseFirm()) +
            QLatin1String("<br/><span class=\"small\">Advocate for the ") + escapeHtml(firstSideRole(matter)) +
            QLatin1String("</span></div>");
    return {titleFor("ListOfDates-", matter), body};
}

Paper vakalatnamaHtml(const store::Case& matter, const PaperContext& context) {
    QString body = causeTitleBlock(matter, context) + QLatin1String("<h1>Vakalatnama</h1>");
    body += QLatin1String("<p class=\"mt\">Know all to whom these presents shall come that I/We, the ") +
            escapeHtml(firstSideRole(matter)) + QLatin1String(", ") +
            (matter.clientName.isEmpty() ? kUnderscores14
                                         : QLatin1String("<b>") + escapeHtml(matter.clientName) + QLatin1String("</b>"));
    // Without an address the whole "resident of" clause goes, and the next piece starts with its
    // own comma, so the sentence still joins up.
    if (!matter.clientAddress.isEmpty()) body += QLatin1String(", resident of ") + escapeHtml(matter.clientAddress);
    body += QLatin1String(", do hereby appoint and retain <b>") + advocateOrBlank(context) + QLatin1String("</b>") +
            advocateWithEnrolment(context) +
            QLatin1String(", to appear, act and plead on my/our behalf in the above matter and to do all acts necessary "
                          "for the conduct of the said case, including filing and receiving documents, depositing and "
                          "withdrawing money, and engaging other counsel.</p>");
    body += QLatin1String("<p>In witness whereof I/We have set my/our hand this ") + escapeHtml(context.today) +
            QLatin1String(".</p>");
    // A row holds the two signatures side by side: the advocate's acceptance on the left, the
    // client's blank line on the right.
    body += QLatin1String("<div class=\"row sign\"><div>Accepted,<br/><b>") + escapeHtml(context.advocateElseFirm()) +
            QLatin1String("</b><br/><span class=\"small\">Advocate</span></div><div class=\"center\">") + kUnderscores22 +
            QLatin1String("<br/><span class=\"small\">Signature of the Client</span></div></div>");
    return {titleFor("Vakalatnama-", matter), body};
}

Paper memoOfAppearanceHtml(const store::Case& matter, const PaperContext& context) {
    // The role appears in the text and again under the signature; reading it once keeps the two
    // the same.
    const QString role = firstSideRole(matter);
    QString body = causeTitleBlock(matter, context) + QLatin1String("<h1>Memo of Appearance</h1>");
    body += QLatin1String("<p class=\"mt\">Please take notice that I, <b>") + advocateOrBlank(context) +
            QLatin1String("</b>") + advocateWithEnrolment(context) + QLatin1String(" appear on behalf of the <b>") +
            escapeHtml(role) +
            QLatin1String("</b> in the above matter, having been duly instructed and engaged.</p>"
                          "<p>Memo of appearance filed accordingly.</p>");
    // The place is derived from the court name, not from the advocate's address, and becomes
    // "____" when the court is blank.
    body += QLatin1String("<div class=\"row sign\"><div><span class=\"small\">Place:</span> ") +
            escapeHtml(memoPlace(matter.court)) + QLatin1String("<br/><span class=\"small\">Date:</span> ") +
            escapeHtml(context.today) + QLatin1String("</div><div class=\"right\"><b>") +
            escapeHtml(context.advocateElseFirm()) + QLatin1String("</b><br/><span class=\"small\">Advocate for the ") +
            escapeHtml(role) + QLatin1String("</span></div></div>");
    return {titleFor("Memo-", matter), body};
}

Paper fileCoverHtml(const store::Case& matter, const PaperContext& context) {
    const store::Advocate& a = context.advocate;
    // The cover carries no cause title block; it opens with the firm's name, which falls back to
    // "Advocate" so the heading is not empty.
    QString body = QLatin1String("<div class=\"center\"><h1 style=\"font-size:15pt\">") +
                   escapeHtml(context.firmOrAdvocate()) + QLatin1String("</h1><div class=\"rule\"></div></div>");
    body += QLatin1String("<div class=\"center mt\">IN THE COURT OF <b>") +
            escapeHtml(matter.court.isEmpty() ? kUnderscores14 : matter.court) +
            QLatin1String("</b><h1 style=\"margin-top:18px\">") + escapeHtml(context.shortTitleOf(matter.docType)) +
            QLatin1String("<br/>No. ") + escapeHtml(matter.caseNo.isEmpty() ? QStringLiteral("____") : matter.caseNo) +
            QLatin1String(" of ") + escapeHtml(matter.year.isEmpty() ? QStringLiteral("____") : matter.year) +
            QLatin1String("</h1></div>");

    body += QLatin1String("<div style=\"margin-top:40px\">");
    for (const PartyEntry& entry : matterParties(matter)) {
        body += QLatin1String("<div class=\"field\"><span class=\"label\">") + escapeHtml(entry.role) +
                QLatin1String(":</span>") + escapeHtml(entry.full) + QLatin1String("</div>");
    }
    body += QLatin1String("</div><div style=\"margin-top:48px\">");
    body += QLatin1String("<div class=\"field\"><span class=\"label\">Status:</span>") + escapeHtml(matter.status) +
            QLatin1String("</div>");
    // This field is left open so the mobile number can join it; the next append closes it.
    body += QLatin1String("<div class=\"field\"><span class=\"label\">Client:</span>") + escapeHtml(matter.clientName);
    if (!matter.clientMobile.isEmpty()) body += QLatin1String(" (") + escapeHtml(matter.clientMobile) + QLatin1Char(')');
    body += QLatin1String("</div><div class=\"field\"><span class=\"label\">Advocate:</span>") +
            escapeHtml(context.advocateElseFirm());
    if (!a.enrollmentNo.isEmpty()) body += QLatin1String(", Enrol. ") + escapeHtml(a.enrollmentNo);
    body += QLatin1String("</div></div>");

    // Having the "sign" class, this closing block settles at the foot of the cover, with the
    // address only when there is one.
    body += QLatin1String("<div class=\"center sign\"><div class=\"rule\"></div><b>") +
            escapeHtml(context.firmOrAdvocate()) + QLatin1String("</b>");
    if (!a.address.isEmpty()) body += QLatin1String("<div class=\"small muted\">") + escapeHtml(a.address) + QLatin1String("</div>");
    body += QLatin1String("</div>");
    return {titleFor("Cover-", matter), body};
}

Paper indexHtml(const store::Case& matter, const PaperContext& context) {
    QList<DatedRow> rows;
    // Keeps the first ten characters, the day of a timestamp: "2026-03-05T10:15" becomes
    // "2026-03-05". Items of one day therefore count as equal and stay in gathered order,
    // documents before attachments. Unlike the list of dates, undated items are kept, and they
    // sort first.
    for (const store::DocumentEntry& d : matter.documents) rows.append({d.createdAt.left(10), d.name});
    for (const store::Attachment& a : matter.attachments) {
        rows.append({a.addedAt.left(10), a.note.isEmpty() ? a.name : a.name + QStringLiteral(" — ") + a.note});
    }
    sortByDate(rows);

    QString body = causeTitleBlock(matter, context) + QLatin1String("<h1>Index</h1>");
    body += QLatin1String(
        "<table><thead><tr><th class=\"num\" style=\"width:48px\">Sl.</th><th>Particulars of document</th>"
        "<th style=\"width:25%\">Date</th></tr></thead><tbody>");
    if (rows.isEmpty()) body += QLatin1String("<tr><td colspan=\"3\" class=\"center muted\">No documents yet.</td></tr>");
    // Serial numbers are given after sorting, so they follow the printed order and can shift when
    // an earlier item is added.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        body += QLatin1String("<tr><td class=\"num\">") + QString::number(i + 1) + QLatin1String("</td><td>") +
                escapeHtml(rows.at(i).text) + QLatin1String("</td><td style=\"white-space:nowrap\">") +
                escapeHtml(format::displayDate(rows.at(i).date)) + QLatin1String("</td></tr>");
    }
    body += QLatin1String("</tbody></table><div class=\"sign right\">") + escapeHtml(context.advocateElseFirm()) +
            QLatin1String("<br/><span class=\"small\">Advocate</span></div>");
    return {titleFor("Index-", matter), body};
}

}  // namespace casevane::documents
