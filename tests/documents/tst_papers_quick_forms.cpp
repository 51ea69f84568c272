// The four quick forms and the client letter: the texts that depend on what
// was typed, the fallbacks for what was not, and escaping.

#include "documents/client_letter.h"
#include "documents/quick_forms_html.h"
#include "tst_papers_fixtures.h"

#include <QTest>

using namespace casevane;
using namespace casevane::documents;

// Registers TextMap with Qt's meta-type system, through which QTest stores the "entered" column
// and QFETCH gets it back with its type. It stands outside every namespace because the macro
// specialises a Qt template at global scope.
Q_DECLARE_METATYPE(casevane::store::TextMap)

namespace {

// Builds the typed-in values of a row from UTF-8 literals. Keys that a row leaves out are not set
// at all, and that is how the rows describe a field nobody filled in.
store::TextMap values(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    store::TextMap map;
    for (const auto& [key, value] : pairs) map.set(QString::fromUtf8(key), QString::fromUtf8(value));
    return map;
}

}  // namespace

// QTest runs the private slots in the order declared, and forms() once for each row of
// forms_data(). The other two tests carry their own input.
class TstPapersQuickForms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void forms_data();
    void forms();
    void everyFormEscapes();
    void clientLetter();
};

// Each row streams its values in the order of the columns below. "present" lists fragments that
// the page must contain and "absent" those it must not, so wording outside the fragments can
// change without breaking a row. Plain literals become QString on the way in.
void TstPapersQuickForms::forms_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("letterhead");
    QTest::addColumn<store::TextMap>("entered");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");

    // Line breaks typed into the office, the information sought and the address come out as <br/>,
    // while the period is appended as a paragraph of its own. The signature runs name, mobile,
    // address, date. The letterhead is on in this row, and the body must still have no "center mb"
    // block.
    QTest::newRow("rti filled")
        << "rti" << true
        << values({{"pio", "PIO, Municipal Corporation\nPune"}, {"subject", "Road repairs"}, {"info", "1. Tender copies\n2. Bills"},
                   {"period", "2024-25"}, {"applicant", "Meera"}, {"address", "Flat 1\nBaner"}, {"mobile", "98"}})
        << "RTI Application"
        << QStringList{"<div>To,<br/>The Public Information Officer,<br/>PIO, Municipal Corporation<br/>Pune</div>"
                       "<h1 class=\"mt\">Application under the Right to Information Act, 2005</h1>"
                       "<div class=\"field\"><span class=\"label\">Subject:</span>Road repairs</div>",
                       "<p class=\"mt\" style=\"text-align:justify\">1. Tender copies<br/>2. Bills</p><p><b>Period:</b> 2024-25</p>",
                       "The prescribed application fee of ₹10 is enclosed/paid.",
                       "<div class=\"sign right\">Yours faithfully,<br/><b>Meera</b><br/><span class=\"small\">98</span>"
                       "<br/><span class=\"small\">Flat 1<br/>Baner</span><br/><span class=\"small\">Date: 05 March 2026</span></div>"}
        << QStringList{"center mb"};
    // Missing values are handled in three ways here: the office becomes a line to write on, the
    // Subject and Period labels vanish with their values, and the signature goes from an empty
    // bold name straight to the date, without lines for mobile and address.
    QTest::newRow("rti empty")
        << "rti" << false << store::TextMap{} << "RTI Application"
        << QStringList{"The Public Information Officer,<br/>____________________</div>",
                       "<div class=\"sign right\">Yours faithfully,<br/><b></b><br/><span class=\"small\">Date: 05 March 2026</span></div>"}
        << QStringList{"Subject:", "Period:"};

    // The complainant's address is folded into one line within the sentence: "Flat 1,\r\nBaner\n\n
    // Pune " gives "Flat 1, Baner, Pune". The comma already typed is not doubled, the blank line
    // adds nothing and the outer blanks go. The accused, a field on its own, keeps its break as
    // <br/>. Time and place were not entered and show a dash.
    QTest::newRow("police complaint")
        << "police-complaint" << false
        << values({{"station", "Kothrud"}, {"complainant", "Meera"}, {"cAddress", "Flat 1,\r\nBaner\n\n Pune "}, {"facts", "On 1 Jan\nmy bag"},
                   {"accused", "Unknown\nperson"}, {"cMobile", "98"}})
        << "Police Complaint (FIR request)"
        << QStringList{"<div>To,<br/>The Station House Officer,<br/>Kothrud Police Station.</div><h1 class=\"mt\">Complaint</h1>"
                       "<div class=\"field\"><span class=\"label\">Subject:</span>Complaint requesting registration of FIR and investigation.</div>",
                       "<p>I, <b>Meera</b>, resident of Flat 1, Baner, Pune, most respectfully submit as under:</p>",
                       "<div class=\"field\"><span class=\"label\">Date/Time:</span>—</div>"
                       "<div class=\"field\"><span class=\"label\">Place:</span>—</div>"
                       "<div class=\"field\"><span class=\"label\">Accused:</span>Unknown<br/>person</div>",
                       "<div class=\"sign right\">Complainant,<br/><b>Meera</b><br/><span class=\"small\">98</span><br/>Date: 05 March 2026</div>"}
        << QStringList{};
    // Without an address the whole "resident of" clause is dropped, whereas a missing name or
    // station leaves a blank to fill in by hand.
    QTest::newRow("police complaint empty")
        << "police-complaint" << false << store::TextMap{} << "Police Complaint (FIR request)"
        << QStringList{"<br/>____________________ Police Station.</div>", "<p>I, <b>____</b>, most respectfully submit as under:</p>"}
        << QStringList{"resident of"};

    // The legal notice carries the firm's header even with the letterhead off.
    QTest::newRow("legal notice")
        << "legal-notice" << false
        << values({{"noticee", "Suresh\nMumbai"}, {"client", "Meera"}, {"clientAddr", "Flat 1\nBaner"}, {"subject", "Recovery"},
                   {"facts", "Loan given"}, {"demand", "Repay"}, {"days", "7"}})
        << "Legal Notice"
        << QStringList{"<div class=\"center\"><h2>Rao &amp; Associates</h2><div class=\"small muted\">12 Court Road, Pune</div></div>"
                       "<div class=\"rule\"></div><div class=\"right small\">Date: 05 March 2026</div><div>To,<br/>Suresh<br/>Mumbai</div>"
                       "<div class=\"center mt\"><b>LEGAL NOTICE</b></div><div class=\"field\"><span class=\"label\">Subject:</span>Recovery</div>",
                       "Under instructions from and on behalf of my client, <b>Meera</b>, Flat 1, Baner, I hereby serve upon you this legal notice as under:</p>",
                       "<p class=\"mt\"><b>You are hereby called upon to:</b></p><p class=\"mt\" style=\"text-align:justify\">Repay</p>"
                       "<p class=\"mt\">…within <b>7</b> days of receipt of this notice,",
                       "<div class=\"sign right\"><b>Asha Rao</b><br/><span class=\"small\">Advocate for the Noticer · Enrol. MAH/123/2010</span>"
                       "<br/><span class=\"small\">9876543210</span></div>"}
        << QStringList{};
    QTest::newRow("legal notice empty")
        << "legal-notice" << true << store::TextMap{} << "Legal Notice"
        << QStringList{"<div>To,<br/>____________________</div>", "on behalf of my client, <b>____</b>, I hereby serve",
                       "…within <b>15</b> days"}
        << QStringList{"Subject:", "center mb"};

    // Statements are split at line ends, trimmed, and numbered only after the blank lines are
    // dropped. The input has two lines of text among several empty ones, so they become 1 and 2,
    // and "3. " may appear nowhere. The blank after "D/o" is there because this row enters no name
    // for it.
    QTest::newRow("affidavit")
        << "affidavit" << false
        << values({{"deponent", "Meera"}, {"rel", "D/o"}, {"age", "34"}, {"occupation", "Teacher"}, {"address", "Flat 1\nBaner"},
                   {"statements", "I own the flat.\n\n\n  I paid the tax.  \r\n"}, {"place", "Pune"}})
        << "General Affidavit"
        << QStringList{"<h1>Affidavit</h1><p class=\"mt\">I, <b>Meera</b>, D/o ____, aged about <b>34</b> years, Teacher, resident of "
                       "Flat 1, Baner, do hereby solemnly affirm and declare as under:</p>"
                       "<p class=\"mt\" style=\"text-align:justify\">1. I own the flat.</p>"
                       "<p class=\"mt\" style=\"text-align:justify\">2. I paid the tax.</p><p class=\"mt\">I state that",
                       "<div class=\"row\" style=\"margin-top:40px\"><div class=\"small\">Verified at Pune on 05 March 2026.</div>"
                       "<div class=\"center\">______________________<br/><span class=\"small\">Deponent</span></div></div>"}
        << QStringList{"3. "};
    // Statements made of blank lines count as none, yet the page keeps one numbered line to write
    // on. The relation falls back to "S/o", the occupation is left out with its comma, and
    // "resident of" stays with a blank, unlike in the police complaint.
    QTest::newRow("affidavit with only blank statements")
        << "affidavit" << false << values({{"statements", "\n  \n\r\n"}}) << "General Affidavit"
        << QStringList{"I, <b>____</b>, S/o ____, aged about <b>__</b> years, resident of ____, do hereby",
                       "<p class=\"mt\" style=\"text-align:justify\">1. ____________________</p><p class=\"mt\">I state",
                       "Verified at ____ on 05 March 2026."}
        << QStringList{"2. "};
}

// Renders one row and checks its title in full and its body by fragments. The date 05 March 2026
// and the advocate's details are typed in no row; they come by way of test::paperContext().
void TstPapersQuickForms::forms() {
    QFETCH(QString, form);
    QFETCH(bool, letterhead);
    QFETCH(store::TextMap, entered);
    QFETCH(QString, title);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    const Paper paper = quickFormHtml(form, entered, test::paperContext(letterhead));
    QCOMPARE(paper.title, title);
    // A failure prints the missing fragment followed by the whole body, so the two can be compared
    // without a debugger.
    for (const QString& piece : present) QVERIFY2(paper.body.contains(piece), qPrintable(piece + QStringLiteral("\n\n") + paper.body));
    for (const QString& piece : absent) QVERIFY2(!paper.body.contains(piece), qPrintable(piece));
}

// Fills each key with markup and renders all four forms from the same map. A form just ignores the
// keys it does not know.
void TstPapersQuickForms::everyFormEscapes() {
    // Escaped once, this reads "&lt;img src=x&gt;&amp;". Escaped twice it would start with
    // "&amp;lt;" and no longer match, and the final ampersand shows that more than the angle
    // brackets is handled.
    const QString evil = QStringLiteral("<img src=x>&");
    // A key added to a form has to be added here as well, or the escaping of its text goes
    // unchecked.
    const QStringList keys = {"pio", "subject", "info", "period", "applicant", "address", "mobile", "station", "complainant",
                              "cAddress", "cMobile", "accused", "when", "where", "facts", "noticee", "client", "clientAddr",
                              "demand", "days", "deponent", "rel", "age", "occupation", "statements", "place"};
    store::TextMap entered;
    for (const QString& key : keys) entered.set(key, evil);
    PaperContext context = test::paperContext();
    // The advocate's name and firm are printed too, in the header and signature of the legal
    // notice, so they need the same treatment as typed text.
    context.advocate.name = evil;
    context.advocate.firm = evil;
    for (const QString form : {"rti", "police-complaint", "legal-notice", "affidavit"}) {
        const QString body = quickFormHtml(form, entered, context).body;
        // The first check fails if a single value gets through raw. The second makes sure that the
        // text was escaped and not merely dropped.
        QVERIFY2(!body.contains(QStringLiteral("<img")), qPrintable(form));
        QVERIFY2(body.contains(QStringLiteral("&lt;img src=x&gt;&amp;")), qPrintable(form));
    }
    // An unknown form id gives a paper with an empty title, not a fallback to one of the four
    // forms.
    QCOMPARE(quickFormHtml(QStringLiteral("no-such-form"), entered, context).title, QString());
}

// The first letter is compared in full, so a change to its markup shows up here. The firm's header
// is present although the letterhead is off, as in the legal notice.
void TstPapersQuickForms::clientLetter() {
    store::Case c = test::matter();
    // The message is plain text: its empty line becomes two <br/>, "<soon>" is escaped, and the
    // asterisks stay as typed.
    const Paper letter = clientLetterHtml(c, QStringLiteral("Outstanding fees"),
                                          QStringLiteral("Respected Ramesh Kumar,\n\nKindly pay *₹ 5,000.00* <soon>."),
                                          test::paperContext(false));
    QCOMPARE(letter.title, QStringLiteral("Letter-412"));
    QCOMPARE(letter.body,
             QStringLiteral("<div class=\"center\"><h2>Rao &amp; Associates</h2><div class=\"small muted\">12 Court Road, Pune</div></div>"
                            "<div class=\"rule\"></div><div class=\"right small\">Date: 05 March 2026</div>"
                            "<div class=\"mt\">To,<br/>Ramesh Kumar<br/>Flat 4<br/>Shivaji Nagar</div>"
                            "<p class=\"mt\"><b>Subject: Outstanding fees — Bail Petition No. 412/2025</b></p>"
                            "<div>Respected Ramesh Kumar,<br/><br/>Kindly pay *₹ 5,000.00* &lt;soon&gt;.</div>"));

    PaperContext bare = test::paperContext();
    // Clearing the whole advocate leaves no firm and no address. The header then reads "Advocate"
    // and has no address line under it.
    bare.advocate = {};
    const Paper draft = clientLetterHtml(test::bareMatter(), QStringLiteral("S"), QString(), bare);
    // Without a case number the title ends in "draft", where the first letter had 412.
    QCOMPARE(draft.title, QStringLiteral("Letter-draft"));
    QVERIFY(draft.body.startsWith(QStringLiteral("<div class=\"center\"><h2>Advocate</h2></div><div class=\"rule\"></div>")));
    // The client's block is empty after "To,", and the subject keeps the slash of the number:
    // "____/" has a blank for the number and nothing for the year.
    QVERIFY(draft.body.contains(QStringLiteral("<div class=\"mt\">To,<br/></div><p class=\"mt\"><b>Subject: S — Bail Petition No. ____/</b></p>")));
}

// Starts a QCoreApplication only, so code reached from these tests must not need a GUI
// application. The .moc include that follows is needed because the Q_OBJECT class is defined in a
// .cpp.
QTEST_GUILESS_MAIN(TstPapersQuickForms)
#include "tst_papers_quick_forms.moc"
