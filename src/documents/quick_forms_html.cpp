/*
 * Builds the printed text of four quick forms by joining fixed HTML with the user's typed values.
 * quickFormHtml picks a builder by form id, and the builder reads the values through Values, which
 * trims them and tells a given value from a blank one. Typed text is escaped once, either by the
 * builder or by justified and inline_, while field, bold and small take a value that is already
 * HTML and pass it on unchanged. printQuickForm runs the whole path, from the current paper
 * context to the printer.
 */
#include "documents/quick_forms_html.h"

#include "documents/html_blocks.h"
#include "documents/html_escape.h"
#include "documents/html_printer.h"
#include "documents/one_line.h"
#include "documents/quick_form_definitions.h"

#include <QRegularExpression>

namespace casevane::documents {

namespace {

// These blanks go into the page without escaping, which works because underscores mean nothing to
// HTML.
const QString kUnderscores20 = QStringLiteral("____________________");
const QString kUnderscores22 = QStringLiteral("______________________");

// The typed values of one form; a value that is only blanks counts as not given.
class Values {
public:
    explicit Values(const store::TextMap& map) : m_map(map) {}
    // A key that is not in the map reads as an empty string, the same as one typed as blanks only,
    // so callers need no separate check for a missing key.
    QString operator[](const char* key) const { return m_map.value(QLatin1String(key)).trimmed(); }
    bool has(const char* key) const { return !(*this)[key].isEmpty(); }
    // The fallback comes back as plain text and the builders escape it together with the typed
    // value, so it must not contain markup.
    QString orElse(const char* key, const QString& fallback) const { return has(key) ? (*this)[key] : fallback; }

private:
    // Held by reference, so the map must outlive this object; quickFormHtml keeps its Values on
    // the stack for the length of one call.
    const store::TextMap& m_map;
};

// A value justified between the margins, its newlines kept as line breaks.
QString justified(const QString& value) {
    // Takes plain text and escapes it here. Passing text that is already escaped would show the
    // entities on paper, for example &amp;amp; for a single ampersand.
    return QLatin1String("<p class=\"mt\" style=\"text-align:justify\">") + escapeWithBreaks(value) + QLatin1String("</p>");
}

// An address run into one line.
QString inline_(const QString& value) { return escapeHtml(oneLine(value)); }

// The label is plain text and is escaped here, but the value must arrive as finished HTML, since
// it may already hold line breaks.
QString field(const QString& label, const QString& valueHtml) {
    return QLatin1String("<div class=\"field\"><span class=\"label\">") + escapeHtml(label) + QLatin1String("</span>") +
           valueHtml + QLatin1String("</div>");
}

QString bold(const QString& valueHtml) { return QLatin1String("<b>") + valueHtml + QLatin1String("</b>"); }

QString small(const QString& valueHtml) { return QLatin1String("<span class=\"small\">") + valueHtml + QLatin1String("</span>"); }

QString rti(const Values& v, const PaperContext& context) {
    // The officer's address may span lines, so its newlines become breaks; without one, a row of
    // underscores leaves room to write it in by hand.
    QString body = QLatin1String("<div>To,<br/>The Public Information Officer,<br/>") +
                   (v.has("pio") ? escapeWithBreaks(v["pio"]) : kUnderscores20) + QLatin1String("</div>");
    body += QLatin1String("<h1 class=\"mt\">Application under the Right to Information Act, 2005</h1>");
    if (v.has("subject")) body += field(QStringLiteral("Subject:"), escapeHtml(v["subject"]));
    body += QLatin1String(
        "<p class=\"mt\">Respected Sir/Madam,</p>"
        "<p>Under the provisions of the Right to Information Act, 2005, I request the following information:</p>");
    // The request is printed even when blank, which leaves an empty paragraph; the optional parts
    // around it are left out whole, label included.
    body += justified(v["info"]);
    if (v.has("period")) body += QLatin1String("<p><b>Period:</b> ") + escapeHtml(v["period"]) + QLatin1String("</p>");
    // QStringLiteral is needed here because of the rupee sign, which lies outside Latin-1 and
    // would be garbled by QLatin1String.
    body += QStringLiteral(
        "<p class=\"mt\">I am a citizen of India. The prescribed application fee of ₹10 is enclosed/paid. I belong/do not "
        "belong to the BPL category. If the information sought does not pertain to your office, kindly transfer this "
        "application under Section 6(3) of the Act to the appropriate Public Authority and inform me.</p>");
    body += QLatin1String("<div class=\"sign right\">Yours faithfully,<br/>") + bold(escapeHtml(v["applicant"]));
    // Each optional line brings its own leading break, so leaving one out does not leave a gap in
    // the signature block.
    if (v.has("mobile")) body += QLatin1String("<br/>") + small(escapeHtml(v["mobile"]));
    if (v.has("address")) body += QLatin1String("<br/>") + small(escapeWithBreaks(v["address"]));
    body += QLatin1String("<br/>") + small(QLatin1String("Date: ") + escapeHtml(context.today)) + QLatin1String("</div>");
    return body;
}

QString policeComplaint(const Values& v, const PaperContext& context) {
    QString body = QLatin1String("<div>To,<br/>The Station House Officer,<br/>") +
                   escapeHtml(v.orElse("station", kUnderscores20)) + QLatin1String(" Police Station.</div>");
    body += QLatin1String("<h1 class=\"mt\">Complaint</h1>");
    body += field(QStringLiteral("Subject:"), QStringLiteral("Complaint requesting registration of FIR and investigation."));
    // The opening sentence is put together from pieces that each end in a comma and a space. With
    // an address it reads "I, A, resident of B, most respectfully submit as under:"; without one
    // the middle piece drops out and the sentence still holds.
    body += QLatin1String("<p class=\"mt\">Respected Sir/Madam,</p><p>I, ") +
            bold(escapeHtml(v.orElse("complainant", QStringLiteral("____")))) + QLatin1String(", ");
    if (v.has("cAddress")) body += QLatin1String("resident of ") + inline_(v["cAddress"]) + QLatin1String(", ");
    body += QLatin1String("most respectfully submit as under:</p>");
    body += justified(v["facts"]);
    // Date, place and accused keep their rows when nothing was typed and show a dash, unlike the
    // optional lines of the other forms, which disappear.
    body += field(QStringLiteral("Date/Time:"), escapeHtml(v.orElse("when", QStringLiteral("—"))));
    body += field(QStringLiteral("Place:"), escapeHtml(v.orElse("where", QStringLiteral("—"))));
    body += field(QStringLiteral("Accused:"), escapeWithBreaks(v.orElse("accused", QStringLiteral("—"))));
    body += QLatin1String(
        "<p class=\"mt\">I therefore request that an FIR be registered against the above person(s) for the offences "
        "disclosed and the matter be investigated in accordance with law. I undertake to extend full cooperation.</p>");
    // No fallback here: without a name the signature block shows only the word Complainant, while
    // the opening sentence above shows underscores.
    body += QLatin1String("<div class=\"sign right\">Complainant,<br/>") + bold(escapeHtml(v["complainant"]));
    if (v.has("cMobile")) body += QLatin1String("<br/>") + small(escapeHtml(v["cMobile"]));
    body += QLatin1String("<br/>Date: ") + escapeHtml(context.today) + QLatin1String("</div>");
    return body;
}

QString legalNotice(const Values& v, const PaperContext& context) {
    // This form alone starts with the firm's header and ends with the advocate's signature, both
    // built from the paper context and not from the typed values.
    QString body = firmHeaderBlock(context);
    body += QLatin1String("<div class=\"right small\">Date: ") + escapeHtml(context.today) + QLatin1String("</div>");
    body += QLatin1String("<div>To,<br/>") + (v.has("noticee") ? escapeWithBreaks(v["noticee"]) : kUnderscores20) +
            QLatin1String("</div>");
    body += QLatin1String("<div class=\"center mt\"><b>LEGAL NOTICE</b></div>");
    if (v.has("subject")) body += field(QStringLiteral("Subject:"), escapeHtml(v["subject"]));
    body += QLatin1String("<p class=\"mt\">Under instructions from and on behalf of my client, ") +
            bold(escapeHtml(v.orElse("client", QStringLiteral("____"))));
    if (v.has("clientAddr")) body += QLatin1String(", ") + inline_(v["clientAddr"]);
    body += QLatin1String(", I hereby serve upon you this legal notice as under:</p>");
    body += justified(v["facts"]);
    body += QLatin1String("<p class=\"mt\"><b>You are hereby called upon to:</b></p>");
    body += justified(v["demand"]);
    // The period is free text and is not checked to be a number. Left blank, the sentence reads
    // "…within 15 days of receipt of this notice". The ellipsis is outside Latin-1, hence
    // QStringLiteral for this piece.
    body += QStringLiteral("<p class=\"mt\">…within ") + bold(escapeHtml(v.orElse("days", QStringLiteral("15")))) +
            QLatin1String(
                " days of receipt of this notice, failing which my client shall be constrained to initiate appropriate "
                "legal proceedings against you, civil and/or criminal, entirely at your risk as to costs and "
                "consequences.</p>"
                "<p>A copy of this notice is retained in my office for record and further necessary action.</p>");
    body += advocateSignature(context, QStringLiteral("Advocate for the Noticer"));
    return body;
}

QString affidavit(const Values& v, const PaperContext& context) {
    // With nothing typed this reads "I, ____, S/o ____, aged about __ years, ". The underscores
    // after the relation are fixed text and appear whatever was typed.
    QString body = QLatin1String("<h1>Affidavit</h1><p class=\"mt\">I, ") +
                   bold(escapeHtml(v.orElse("deponent", QStringLiteral("____")))) + QLatin1String(", ") +
                   escapeHtml(v.orElse("rel", QStringLiteral("S/o"))) + QLatin1String(" ____, aged about ") +
                   bold(escapeHtml(v.orElse("age", QStringLiteral("__")))) + QLatin1String(" years, ");
    if (v.has("occupation")) body += escapeHtml(v["occupation"]) + QLatin1String(", ");
    body += QLatin1String("resident of ") + (v.has("address") ? inline_(v["address"]) : QStringLiteral("____")) +
            QLatin1String(", do hereby solemnly affirm and declare as under:</p>");

    QStringList statements;
    // A run of line ends counts as one separator, so Windows line ends and empty lines do not
    // produce empty statements.
    static const QRegularExpression newlines(QStringLiteral("[\\r\\n]+"));
    for (const QString& line : v["statements"].split(newlines)) {
        // Lines holding only blanks still come out of the split, and so does one empty piece when
        // nothing was typed; both are dropped before numbering so the numbers have no gaps. "A", a
        // blank line, then "B" gives "1. A" and "2. B".
        if (!line.trimmed().isEmpty()) statements << line.trimmed();
    }
    // With no statements the affidavit still prints one numbered line, "1." followed by
    // underscores.
    if (statements.isEmpty()) statements << kUnderscores20;
    for (qsizetype i = 0; i < statements.size(); ++i) {
        body += justified(QString::number(i + 1) + QLatin1String(". ") + statements.at(i));
    }
    body += QLatin1String(
        "<p class=\"mt\">I state that the contents of the above affidavit are true and correct to the best of my "
        "knowledge and belief and nothing material has been concealed therefrom.</p>");
    body += QLatin1String("<div class=\"row\" style=\"margin-top:40px\"><div class=\"small\">Verified at ") +
            escapeHtml(v.orElse("place", QStringLiteral("____"))) + QLatin1String(" on ") + escapeHtml(context.today) +
            QLatin1String(".</div><div class=\"center\">") + kUnderscores22 + QLatin1String("<br/>") +
            small(QStringLiteral("Deponent")) + QLatin1String("</div></div>");
    return body;
}

}  // namespace

Paper quickFormHtml(const QString& formId, const store::TextMap& values, const PaperContext& context) {
    const QuickFormDef* form = findQuickForm(formId);
    // An id unknown to the form definitions ends here with an empty title, which printQuickForm
    // takes as the sign to print nothing.
    if (!form) return {};
    const Values v(values);
    QString body;
    // The ids must match those in the form definitions exactly. A form that is defined there but
    // has no branch here would get its title and an empty body, so a new form needs an entry in
    // both places.
    if (formId == QLatin1String("rti")) body = rti(v, context);
    else if (formId == QLatin1String("police-complaint")) body = policeComplaint(v, context);
    else if (formId == QLatin1String("legal-notice")) body = legalNotice(v, context);
    else if (formId == QLatin1String("affidavit")) body = affidavit(v, context);
    return {form->title, body};
}

void printQuickForm(const store::Store& store, const QString& formId, const store::TextMap& values) {
    const Paper paper = quickFormHtml(formId, values, currentPaperContext(store));
    // Only the title is tested, so a blank body does not stop the printing.
    if (paper.title.isEmpty()) return;
    printHtml(paper.title, paper.body);
}

}  // namespace casevane::documents
