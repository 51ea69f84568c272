/*
 * Builds the HTML fragments that papers are put together from: headers, signature, matter numbers
 * and cause title. matterParties turns a case's party texts and client name into ordered entries,
 * and isFirstSide sorts them by role. causeTitleBlock passes each side to sideRow, which uses
 * peopleIn to count the persons named, as one entry may hold several. Entries carry raw text,
 * which is escaped when it is put into a fragment, so callers must not escape the returned HTML
 * again.
 */
#include "documents/html_blocks.h"

#include "documents/html_escape.h"
#include "documents/papers_context.h"

#include "practice/party_roles.h"

#include <QRegularExpression>

namespace casevane::documents {

namespace {

const QString kUnderscores14 = QStringLiteral("______________");

// The people one party text names. A text written as a numbered list
// ("1. Sri Suresh Rao, …\n2. Smt. Padmavathi, …") names each numbered person;
// any other text names one, its first segment.
struct NamedPeople {
    bool numbered = false;
    QStringList names;
};

// For "1. A, Guntur" and "2. B, Nellore" on two lines, the opening match skips "1. ", the search
// for 2 ends the first person at the line break, and the rest becomes the second. The names are
// then A and B.
NamedPeople peopleIn(const QString& text) {
    // "1." or "1)" opens the text; "2.", "3." … follow, each after a blank or a line break.
    static const QRegularExpression first(QStringLiteral("^\\s*1[.)]\\s+"));
    const QRegularExpressionMatch opening = first.match(text);
    if (!opening.hasMatch()) return {false, {practice::shortName(text)}};
    NamedPeople people{true, {}};
    qsizetype start = opening.capturedEnd();
    for (int next = 2;; ++next) {
        // The pattern is rebuilt for each number because only the next expected one may split the
        // text. While 2 is sought, a "5. " inside an address is left alone, and a list that jumps
        // from 1 to 3 stays one person.
        const QRegularExpression marker(QStringLiteral("\\s%1[.)]\\s+").arg(next));
        const QRegularExpressionMatch found = marker.match(text, start);
        // A length of -1 makes mid take everything to the end, which is the last person's text.
        people.names.append(practice::shortName(text.mid(start, found.hasMatch() ? found.capturedStart() - start : -1)));
        if (!found.hasMatch()) break;
        start = found.capturedEnd();
    }
    return people;
}

// One side of the cause title: numbered entries on the left, "… Role(s)" on the
// right, on one line. An entry the user numbered keeps its own numbers, and each
// of its people counts for the plural.
QString sideRow(const QList<PartyEntry>& side, const QString& fallbackRole, const QString& extraClass) {
    QString left;
    qsizetype people = 0;
    for (const PartyEntry& entry : side) {
        if (!left.isEmpty()) left += QLatin1String("<br/>");
        const NamedPeople named = peopleIn(entry.full);
        // The user's list may span several lines, so its line breaks are kept.
        if (named.numbered) left += escapeWithBreaks(entry.full);
        else left += QString::number(people + 1) + QLatin1String(". ") + escapeHtml(entry.full);
        // Counts persons, not entries: after an entry naming two people, the next unnumbered entry
        // starts with "3. ".
        people += named.names.size();
    }
    if (side.isEmpty()) left = QStringLiteral("—");
    // The first entry's role labels the whole side. One entry naming two petitioners already gives
    // "Petitioners", while an empty side keeps the singular fallback.
    QString role = side.isEmpty() ? fallbackRole : side.first().role;
    if (people > 1) role += QLatin1Char('s');
    // extraClass is joined directly to "row", so it must begin with a space, as " mt" does, or be
    // empty.
    return QLatin1String("<div class=\"row") + extraClass + QLatin1String("\"><div>") + left +
           QStringLiteral("</div><div class=\"right\" style=\"white-space:nowrap\">… ") + escapeHtml(role) +
           QLatin1String("</div></div>");
}

}  // namespace

QList<PartyEntry> matterParties(const store::Case& matter) {
    QList<PartyEntry> entries;
    for (const practice::PartyRole& role : practice::partyRoles()) {
        // Trimming first makes a particular of nothing but blanks count as not filled.
        const QString full = matter.parties.value(role.key).trimmed();
        if (full.isEmpty()) continue;
        entries.append({practice::shortName(full), role.label, full});
    }
    if (matter.clientName.trimmed().isEmpty()) return entries;
    // A client who is already one of the first side's people is not listed again.
    const QString client = practice::personKey(practice::shortName(matter.clientName));
    for (const PartyEntry& entry : entries) {
        if (!isFirstSide(entry.role)) continue;
        for (const QString& name : peopleIn(entry.full).names) {
            // An empty key must not match, or a client name that yields no key could equal another
            // such name and be dropped.
            if (!client.isEmpty() && practice::personKey(name) == client) return entries;
        }
    }
    entries.append({practice::shortName(matter.clientName), QStringLiteral("Client"), matter.clientName});
    return entries;
}

// Roles are compared as exact text, so these must equal the labels that matterParties puts in its
// entries. "Client" is the one it adds itself for the client.
const QStringList& firstSideRoles() {
    static const QStringList roles = {QStringLiteral("Petitioner"), QStringLiteral("Plaintiff"),
                                      QStringLiteral("Complainant"), QStringLiteral("Client"),
                                      QStringLiteral("Appellant")};
    return roles;
}

bool isFirstSide(const QString& role) { return firstSideRoles().contains(role); }

// Follows the order of matterParties, where the client comes last, so "Client" is returned only
// when no earlier party stands on the first side.
QString firstSideRole(const store::Case& matter) {
    for (const PartyEntry& entry : matterParties(matter)) {
        if (isFirstSide(entry.role)) return entry.role;
    }
    return QStringLiteral("Petitioner");
}

QString letterheadBlock(const PaperContext& context) {
    if (!context.settings.letterhead) return {};
    const store::Advocate& a = context.advocate;
    QString html = QLatin1String("<div class=\"center mb\"><h2 style=\"margin-bottom:2px\">") +
                   escapeHtml(context.firmOrAdvocate()) + QLatin1String("</h2>");
    if (!a.name.isEmpty()) {
        html += QLatin1String("<div>") + escapeHtml(a.name);
        // With enrolment number 12 the line ends ", Advocate (Enrol. 12)"; without one it ends ",
        // Advocate".
        html += a.enrollmentNo.isEmpty()
                    ? QStringLiteral(", Advocate")
                    : QLatin1String(", Advocate (Enrol. ") + escapeHtml(a.enrollmentNo) + QLatin1Char(')');
        html += QLatin1String("</div>");
    }
    if (!a.address.isEmpty()) html += QLatin1String("<div class=\"small muted\">") + escapeHtml(a.address) + QLatin1String("</div>");
    // Collected in a list so that the dot appears only when both mobile and email are present, and
    // no empty line is printed when neither is.
    QStringList contact;
    if (!a.mobile.isEmpty()) contact << escapeHtml(a.mobile);
    if (!a.email.isEmpty()) contact << escapeHtml(a.email);
    if (!contact.isEmpty()) {
        html += QLatin1String("<div class=\"small muted\">") + contact.join(QStringLiteral(" · ")) + QLatin1String("</div>");
    }
    return html + QLatin1String("</div><div class=\"rule\"></div>");
}

// Does not consult the letterhead setting, and leaves out the advocate and contact lines that
// letterheadBlock adds.
QString firmHeaderBlock(const PaperContext& context) {
    QString html = QLatin1String("<div class=\"center\"><h2>") + escapeHtml(context.firmOrAdvocate()) + QLatin1String("</h2>");
    if (!context.advocate.address.isEmpty()) {
        html += QLatin1String("<div class=\"small muted\">") + escapeHtml(context.advocate.address) + QLatin1String("</div>");
    }
    return html + QLatin1String("</div><div class=\"rule\"></div>");
}

// The enrolment number continues the role's line inside the same span, while the mobile number
// gets a line of its own.
QString advocateSignature(const PaperContext& context, const QString& role) {
    const store::Advocate& a = context.advocate;
    QString html = QLatin1String("<div class=\"sign right\"><b>") + escapeHtml(context.advocateElseFirm()) +
                   QLatin1String("</b><br/><span class=\"small\">") + escapeHtml(role);
    if (!a.enrollmentNo.isEmpty()) html += QStringLiteral(" · Enrol. ") + escapeHtml(a.enrollmentNo);
    html += QLatin1String("</span>");
    if (!a.mobile.isEmpty()) html += QLatin1String("<br/><span class=\"small\">") + escapeHtml(a.mobile) + QLatin1String("</span>");
    return html + QLatin1String("</div>");
}

// Number 12 and year 2024 end in "No. 12/2024"; without a number it is "No. ____/2024".
QString matterLine(const store::Case& matter, const PaperContext& context) {
    return escapeHtml(context.shortTitleOf(matter.docType)) + QLatin1String(" No. ") +
           escapeHtml(matter.caseNo.isEmpty() ? QStringLiteral("____") : matter.caseNo) + QLatin1Char('/') +
           escapeHtml(matter.year);
}

QString matterNumberLine(const store::Case& matter, const PaperContext& context) {
    return escapeHtml(context.shortTitleOf(matter.docType)) + QLatin1String(" No. ") +
           escapeHtml(matter.caseNo.isEmpty() ? QStringLiteral("____") : matter.caseNo) + QLatin1String(" of ") +
           escapeHtml(matter.year.isEmpty() ? QStringLiteral("____") : matter.year);
}

QString causeTitleBlock(const store::Case& matter, const PaperContext& context) {
    QList<PartyEntry> first;
    QList<PartyEntry> opposite;
    // Each side keeps the order of matterParties, which decides the numbering and which role
    // sideRow prints.
    for (const PartyEntry& entry : matterParties(matter)) (isFirstSide(entry.role) ? first : opposite).append(entry);

    QString html = QLatin1String("<div class=\"center\"><div>IN THE COURT OF ") +
                   escapeHtml(matter.court.isEmpty() ? kUnderscores14 : matter.court) +
                   QLatin1String("</div><div><b>") + matterNumberLine(matter, context) + QLatin1String("</b></div></div>");
    // The role given here is used only if the side has no entries; the row then shows a dash
    // beside it.
    html += sideRow(first, QStringLiteral("Petitioner"), QStringLiteral(" mt"));
    html += QLatin1String("<div class=\"center\"><b>versus</b></div>");
    html += sideRow(opposite, QStringLiteral("Respondent"), QString());
    return html + QLatin1String("<div class=\"rule\"></div>");
}

}  // namespace casevane::documents
