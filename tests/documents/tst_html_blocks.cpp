// The shared pieces of every printed paper: escaping, the page style from the
// settings, the whole document, the letterhead, the parties and their sides,
// the cause title and the advocate's signature.

#include "documents/html_blocks.h"
#include "documents/html_escape.h"
#include "documents/html_style.h"
#include "tst_papers_fixtures.h"

#include <QTest>

using namespace casevane;
using namespace casevane::documents;

// Checks the HTML and CSS text built for printed papers by comparing it with strings written out
// in full, so a changed space or reordered declaration fails a test. Qt Test runs a slot once for
// each row of the table filled by the slot with the same name plus "_data"; wholeDocument has no
// table and runs once. Values in a row are streamed in the order of the addColumn calls, and
// QFETCH must repeat a column's name and type. The tables carry project types as well as strings,
// and the metatype declarations let those types travel through QVariant.
Q_DECLARE_METATYPE(casevane::store::Case)
Q_DECLARE_METATYPE(casevane::store::TextMap)
Q_DECLARE_METATYPE(QList<casevane::documents::PartyEntry>)

class TstHtmlBlocks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void escaping_data();
    void escaping();
    void pageStyleFollowsSettings_data();
    void pageStyleFollowsSettings();
    void wholeDocument();
    void letterhead_data();
    void letterhead();
    void parties_data();
    void parties();
    void causeTitleSides_data();
    void causeTitleSides();
    void signature_data();
    void signature();
};

// Two expected columns are needed because text and attribute escaping differ in how they treat
// quotes.
void TstHtmlBlocks::escaping_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("attribute");
    QTest::newRow("plain") << "Ramesh" << "Ramesh" << "Ramesh";
    // The ampersand has to be handled before the angle brackets or in the same pass. Otherwise the
    // "&" of a fresh "&lt;" would be escaped again and come out as "&amp;lt;".
    QTest::newRow("markup") << "<b>A & B</b>" << "&lt;b&gt;A &amp; B&lt;/b&gt;" << "&lt;b&gt;A &amp; B&lt;/b&gt;";
    // The apostrophe stays as it is even in the attribute form, so attribute values built with it
    // must be enclosed in double quotes.
    QTest::newRow("quotes only in attributes") << "say \"hi\" it's" << "say \"hi\" it's" << "say &quot;hi&quot; it's";
    // Input is never taken as already escaped. Text must therefore be escaped exactly once, since
    // a second pass would show the reader a literal "&amp;".
    QTest::newRow("entity stays literal") << "&amp;" << "&amp;amp;" << "&amp;amp;";
    QTest::newRow("empty") << "" << "" << "";
}

void TstHtmlBlocks::escaping() {
    QFETCH(QString, value);
    QFETCH(QString, html);
    QFETCH(QString, attribute);
    QCOMPARE(escapeHtml(value), html);
    QCOMPARE(escapeAttribute(value), attribute);
}

void TstHtmlBlocks::pageStyleFollowsSettings_data() {
    QTest::addColumn<QString>("pageSize");
    QTest::addColumn<QString>("margin");
    QTest::addColumn<QString>("font");
    QTest::addColumn<double>("fontSize");
    QTest::addColumn<QString>("expected");
    // The sheet margin is zero and the visible margin comes from the body padding. The minimum
    // height stays just under the sheet: 295 of A4's 297 mm here, and 352 of 355.6 mm (14in) in
    // the Legal row.
    QTest::newRow("defaults") << "A4" << "normal" << "Times New Roman" << 12.0
                              << "@page{size:A4;margin:0}body{padding:26mm 20mm;min-height:295mm;"
                                 "font-family:\"Times New Roman\",\"Times New Roman\",Georgia,serif;font-size:12pt}";
    // Page size, padding, minimum height and font all change together here, and a fractional size
    // such as 13.5 must keep its decimal.
    QTest::newRow("legal narrow") << "Legal" << "narrow" << "Arial" << 13.5
                                  << "@page{size:8.5in 14in;margin:0}body{padding:16mm 16mm;min-height:352mm;"
                                     "font-family:\"Arial\",\"Times New Roman\",Georgia,serif;font-size:13.5pt}";
    // The double quote, angle brackets and backslash are removed, which turns the input into
    // "Evil}/stylescript". The brace and slash may stay because inside a quoted CSS string they
    // are ordinary characters. This row also covers a font size of 0, which falls back to 12pt.
    QTest::newRow("font cannot break out of the rule")
        << "A4" << "normal" << "Evil\"}</style><script>\\" << 0.0
        << "@page{size:A4;margin:0}body{padding:26mm 20mm;min-height:295mm;"
           "font-family:\"Evil}/stylescript\",\"Times New Roman\",Georgia,serif;font-size:12pt}";
    // An empty font is replaced by the default name, which then appears twice because it is also
    // the first fallback in the list.
    QTest::newRow("empty font") << "A4" << "normal" << "" << 12.0
                                << "@page{size:A4;margin:0}body{padding:26mm 20mm;min-height:295mm;"
                                   "font-family:\"Times New Roman\",\"Times New Roman\",Georgia,serif;font-size:12pt}";
}

void TstHtmlBlocks::pageStyleFollowsSettings() {
    QFETCH(QString, pageSize);
    QFETCH(QString, margin);
    QFETCH(QString, font);
    QFETCH(double, fontSize);
    QFETCH(QString, expected);
    store::Settings settings;
    settings.pageSize = pageSize;
    settings.margin = margin;
    settings.docFont = font;
    settings.docFontSize = fontSize;
    QCOMPARE(pageStyle(settings), expected);

    // The printer layout must have no margins of its own, because the body padding already
    // supplies them and the two would add up on paper.
    const QPageLayout layout = printPageLayout(settings);
    QCOMPARE(layout.margins(), QMarginsF(0, 0, 0, 0));
    const QSizeF points = layout.fullRect(QPageLayout::Point).size();
    // Sizes are compared in whole points, at 72 to the inch: Legal is 8.5 x 72 = 612 by 14 x 72 =
    // 1008, and A4's 595.28 by 841.89 rounds to 595 by 842. A row with any other page size would
    // be measured against A4 until this choice is extended.
    QCOMPARE(points.toSize(), pageSize == QLatin1String("Legal") ? QSize(612, 1008) : QSize(595, 842));
}

void TstHtmlBlocks::wholeDocument() {
    store::Settings settings;
    // The title contains every character that attribute escaping changes, while the body is passed
    // as ready markup and must come out untouched. Callers therefore escape their own text before
    // handing over a body.
    const QString html = htmlDocument(QStringLiteral("Receipt-\"1\"<x>&"), QStringLiteral("<p>body</p>"),
                                      QStringLiteral("p{margin:0}"), settings);
    // The order of the style parts matters: shared sheet, then page settings, then the paper's own
    // rules. Between rules of equal weight CSS lets the later one win, so a paper can override
    // what comes before it.
    QCOMPARE(html, QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Receipt-&quot;1&quot;&lt;x&gt;&amp;"
                                  "</title><style>") +
                       documentStyleSheet() + pageStyle(settings) +
                       QStringLiteral("p{margin:0}</style></head><body><p>body</p></body></html>"));
    // The signature block is pushed to the foot of a short page by these rules.
    QVERIFY(documentStyleSheet().contains(QStringLiteral("body{color:#111;line-height:1.55;margin:0;display:flex;flex-direction:column}")));
    // The auto margin takes up free space only because the body is a flex column, and there is
    // free space only because the page style gives the body a minimum height. All three have to
    // stay together.
    QVERIFY(documentStyleSheet().contains(QStringLiteral(".sign{margin-top:auto;padding-top:22px}")));
}

void TstHtmlBlocks::letterhead_data() {
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("firm");
    QTest::addColumn<QString>("enrolment");
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("expected");
    // Every detail is filled in and the result is still empty, so the switch alone decides whether
    // a letterhead is printed.
    QTest::newRow("off") << false << "Asha Rao" << "Rao & Co" << "E1" << "98" << "a@b" << "";
    QTest::newRow("full") << true << "Asha Rao" << "Rao & Co" << "E1" << "98" << "a@b"
                          << "<div class=\"center mb\"><h2 style=\"margin-bottom:2px\">Rao &amp; Co</h2>"
                             "<div>Asha Rao, Advocate (Enrol. E1)</div><div class=\"small muted\">Addr</div>"
                             "<div class=\"small muted\">98 · a@b</div></div><div class=\"rule\"></div>";
    // Without a firm the advocate's name moves up into the heading and is still repeated on the
    // line below. The empty enrolment takes its brackets with it, and a single contact is printed
    // without the dot separator.
    QTest::newRow("no firm, no enrolment, e-mail only") << true << "Asha Rao" << "" << "" << "" << "a@b"
                                                       << "<div class=\"center mb\"><h2 style=\"margin-bottom:2px\">Asha Rao</h2>"
                                                          "<div>Asha Rao, Advocate</div><div class=\"small muted\">Addr</div>"
                                                          "<div class=\"small muted\">a@b</div></div><div class=\"rule\"></div>";
    // With neither firm nor name the heading falls back to "Advocate". The name line and the
    // contact line are dropped whole instead of leaving empty div elements.
    QTest::newRow("no advocate at all") << true << "" << "" << "" << "" << ""
                                        << "<div class=\"center mb\"><h2 style=\"margin-bottom:2px\">Advocate</h2>"
                                           "<div class=\"small muted\">Addr</div></div><div class=\"rule\"></div>";
}

void TstHtmlBlocks::letterhead() {
    QFETCH(bool, on);
    QFETCH(QString, name);
    QFETCH(QString, firm);
    QFETCH(QString, enrolment);
    QFETCH(QString, mobile);
    QFETCH(QString, email);
    QFETCH(QString, expected);
    PaperContext context = test::paperContext(on);
    // Clears the advocate supplied by the fixture, so that a field not set below cannot slip into
    // the expected text.
    context.advocate = {};
    context.advocate.name = name;
    context.advocate.firm = firm;
    context.advocate.enrollmentNo = enrolment;
    context.advocate.mobile = mobile;
    context.advocate.email = email;
    context.advocate.address = QStringLiteral("Addr");
    QCOMPARE(letterheadBlock(context), expected);
}

// An expected entry holds the short name, the role and the full text. The short name is the text
// up to the first comma or line break, so "Vijay, aged 30" gives "Vijay".
void TstHtmlBlocks::parties_data() {
    QTest::addColumn<store::TextMap>("parties");
    QTest::addColumn<QString>("client");
    QTest::addColumn<QList<PartyEntry>>("expected");
    QTest::addColumn<QString>("firstRole");

    // The keys are set in an order that is neither the expected one nor alphabetical, so the
    // result can only come from a fixed order of roles. The unknown key is ignored and the
    // respondent made of spaces is skipped. Outer blanks are trimmed from the petitioner, but the
    // line break inside is kept.
    store::TextMap full;
    full.set(QStringLiteral("accusedName"), QStringLiteral("Vijay, aged 30"));
    full.set(QStringLiteral("notAParty"), QStringLiteral("x"));
    full.set(QStringLiteral("petitionerName"), QStringLiteral("  Ramesh Kumar\nS/o Mohan  "));
    full.set(QStringLiteral("respondentName"), QStringLiteral("   "));
    full.set(QStringLiteral("complainantName"), QStringLiteral("State"));
    QTest::newRow("role order, blanks skipped, client last")
        << full << "Meera Iyer, Pune"
        << QList<PartyEntry>{{QStringLiteral("Ramesh Kumar"), QStringLiteral("Petitioner"), QStringLiteral("Ramesh Kumar\nS/o Mohan")},
                             {QStringLiteral("State"), QStringLiteral("Complainant"), QStringLiteral("State")},
                             {QStringLiteral("Vijay"), QStringLiteral("Accused"), QStringLiteral("Vijay, aged 30")},
                             {QStringLiteral("Meera Iyer"), QStringLiteral("Client"), QStringLiteral("Meera Iyer, Pune")}}
        << "Petitioner";

    // The client who is the first party already is not listed a second time.
    const PartyEntry goud{QStringLiteral("Sri Ramesh Kumar Goud"), QStringLiteral("Petitioner"),
                          QStringLiteral("Sri Ramesh Kumar Goud, S/o Venkataiah Goud, R/o Hanamkonda")};
    store::TextMap petitioner;
    petitioner.set(QStringLiteral("petitionerName"), goud.full);
    // Names are compared without a leading title, so "Sri Ramesh Kumar Goud" and "Ramesh Kumar
    // Goud" count as one person. The entry shown keeps the title.
    QTest::newRow("client named by the petitioner, title dropped") << petitioner << "Ramesh Kumar Goud"
                                                                  << QList<PartyEntry>{goud} << "Petitioner";
    // The client text is cut at the comma, the hyphen counts as a space, and the full stop and
    // letter case are ignored, which leaves the petitioner's name.
    QTest::newRow("case, blanks and punctuation do not matter")
        << petitioner << "  RAMESH KUMAR-GOUD., Hanamkonda" << QList<PartyEntry>{goud} << "Petitioner";
    QTest::newRow("client with a title of his own") << petitioner << "Sri. Ramesh Kumar Goud" << QList<PartyEntry>{goud}
                                                    << "Petitioner";
    // The whole name must match. "Ramesh Kumar" is only the beginning of "Ramesh Kumar Goud", so
    // the client gets an entry of his own.
    QTest::newRow("a different person is still added")
        << petitioner << "Ramesh Kumar"
        << QList<PartyEntry>{goud, {QStringLiteral("Ramesh Kumar"), QStringLiteral("Client"), QStringLiteral("Ramesh Kumar")}}
        << "Petitioner";
    store::TextMap plaintiffs;
    const QString numbered = QStringLiteral("1. Sri Suresh Rao, S/o Late Subba Rao, R/o H.No. 1-46, Jangaon.\n"
                                            "2. Smt. Padmavathi, D/o Late Subba Rao, R/o Kazipet.");
    plaintiffs.set(QStringLiteral("plaintiffName"), numbered);
    // Each numbered line of the first party is checked against the client: "2. Smt. Padmavathi"
    // without number and title matches. The two people remain one entry, whose short name comes
    // from the first line with its number still on it.
    QTest::newRow("client named second in a numbered first party")
        << plaintiffs << "Padmavathi"
        << QList<PartyEntry>{{QStringLiteral("1. Sri Suresh Rao"), QStringLiteral("Plaintiff"), numbered}} << "Plaintiff";
    store::TextMap respondent;
    respondent.set(QStringLiteral("respondentName"), QStringLiteral("Ramesh Kumar"));
    // Only the first side is searched for the client. The respondent of the same name stays
    // opposite, and the client becomes the first side, which is why the role is "Client".
    QTest::newRow("a namesake on the opposite side does not count")
        << respondent << "Ramesh Kumar"
        << QList<PartyEntry>{{QStringLiteral("Ramesh Kumar"), QStringLiteral("Respondent"), QStringLiteral("Ramesh Kumar")},
                             {QStringLiteral("Ramesh Kumar"), QStringLiteral("Client"), QStringLiteral("Ramesh Kumar")}}
        << "Client";

    store::TextMap opposite;
    opposite.set(QStringLiteral("respondentName"), QStringLiteral("State of Maharashtra"));
    // With nobody on the first side and no client, the role falls back to "Petitioner", so the
    // cause title still has a label to print.
    QTest::newRow("only the opposite side") << opposite << ""
                                            << QList<PartyEntry>{{QStringLiteral("State of Maharashtra"), QStringLiteral("Respondent"),
                                                                  QStringLiteral("State of Maharashtra")}}
                                            << "Petitioner";
    QTest::newRow("client alone is the first side")
        << store::TextMap{} << "Meera"
        << QList<PartyEntry>{{QStringLiteral("Meera"), QStringLiteral("Client"), QStringLiteral("Meera")}} << "Client";
    QTest::newRow("nothing") << store::TextMap{} << "" << QList<PartyEntry>{} << "Petitioner";
}

void TstHtmlBlocks::parties() {
    QFETCH(store::TextMap, parties);
    QFETCH(QString, client);
    QFETCH(QList<PartyEntry>, expected);
    QFETCH(QString, firstRole);
    store::Case c;
    c.parties = parties;
    c.clientName = client;
    // Both functions get the same case, so a row also ties the list of parties to the role
    // reported for its first side.
    QCOMPARE(matterParties(c), expected);
    QCOMPARE(firstSideRole(c), firstRole);
}

void TstHtmlBlocks::causeTitleSides_data() {
    QTest::addColumn<store::Case>("matter");
    QTest::addColumn<QStringList>("fragments");

    // Empty sides print a dash without a number and keep the default roles in the singular.
    // Missing court and case numbers become blanks to fill in by hand.
    QTest::newRow("no parties and no client")
        << test::bareMatter()
        << QStringList{QStringLiteral("<div class=\"center\"><div>IN THE COURT OF ______________</div>"
                                      "<div><b>Bail Petition No. ____ of ____</b></div></div>"),
                       QStringLiteral("<div class=\"row mt\"><div>—</div><div class=\"right\" style=\"white-space:nowrap\">… Petitioner</div></div>"
                                      "<div class=\"center\"><b>versus</b></div>"
                                      "<div class=\"row\"><div>—</div><div class=\"right\" style=\"white-space:nowrap\">… Respondent</div></div>"
                                      "<div class=\"rule\"></div>")};

    // The added "<minor>" keeps the petitioner from matching the fixture's client, so the client
    // follows as number 2 under the petitioner's role. The accused joins the respondent's side.
    // Two people on a side make its role plural.
    store::Case both = test::matter();
    both.parties.set(QStringLiteral("petitionerName"), QStringLiteral("Ramesh Kumar <minor>"));
    both.parties.set(QStringLiteral("respondentName"), QStringLiteral("State"));
    both.parties.set(QStringLiteral("accusedName"), QStringLiteral("Vijay"));
    QTest::newRow("petitioner plus client; two on the opposite side")
        << both
        << QStringList{QStringLiteral("IN THE COURT OF Court of Sessions, Pune"),
                       QStringLiteral("<b>Bail Petition No. 412 of 2025</b>"),
                       QStringLiteral("<div class=\"row mt\"><div>1. Ramesh Kumar &lt;minor&gt;<br/>2. Ramesh Kumar</div>"
                                      "<div class=\"right\" style=\"white-space:nowrap\">… Petitioners</div></div>"),
                       QStringLiteral("<div class=\"row\"><div>1. State<br/>2. Vijay</div><div class=\"right\" style=\"white-space:nowrap\">… Respondents</div></div>")};

    // The defendant is set first and still prints second, since the role decides the side. A lone
    // entry is numbered too, but its role stays singular.
    store::Case plaintiff = test::bareMatter();
    plaintiff.docType = QStringLiteral("declaration");
    plaintiff.parties.set(QStringLiteral("defendantName"), QStringLiteral("Suresh"));
    plaintiff.parties.set(QStringLiteral("plaintiffName"), QStringLiteral("Anita"));
    QTest::newRow("sides take the role of their first entry")
        << plaintiff
        << QStringList{QStringLiteral("<b>Suit No. ____ of ____</b>"),
                       QStringLiteral("<div>1. Anita</div><div class=\"right\" style=\"white-space:nowrap\">… Plaintiff</div>"),
                       QStringLiteral("<div>1. Suresh</div><div class=\"right\" style=\"white-space:nowrap\">… Defendant</div>")};

    store::Case same = test::matter();  // client Ramesh Kumar
    same.parties.set(QStringLiteral("petitionerName"), QStringLiteral("Sri Ramesh Kumar, S/o Mohan Rao"));
    QTest::newRow("the client who is the petitioner is listed once")
        << same
        << QStringList{QStringLiteral("<div class=\"row mt\"><div>1. Sri Ramesh Kumar, S/o Mohan Rao</div>"
                                      "<div class=\"right\" style=\"white-space:nowrap\">… Petitioner</div></div>")};

    store::Case numbered = test::bareMatter();
    numbered.docType = QStringLiteral("declaration");
    numbered.parties.set(QStringLiteral("plaintiffName"), QStringLiteral("Anita"));
    numbered.parties.set(QStringLiteral("defendantName"),
                         QStringLiteral("1. Sri Suresh Rao, S/o Subba Rao.\n2. Smt. Padmavathi & another, D/o Subba Rao."));
    // No second "1." is put before an entry that brings its own numbers. Its two numbered lines
    // count as two people, hence "Defendants". The text has to be escaped before line breaks
    // become <br/>, or those tags would be escaped as well.
    QTest::newRow("an entry numbered by the user keeps its own numbers and counts its people")
        << numbered
        << QStringList{QStringLiteral("<div class=\"row\"><div>1. Sri Suresh Rao, S/o Subba Rao.<br/>2. Smt. Padmavathi &amp; another, "
                                      "D/o Subba Rao.</div><div class=\"right\" style=\"white-space:nowrap\">… Defendants</div></div>"),
                       QStringLiteral("<div>1. Anita</div><div class=\"right\" style=\"white-space:nowrap\">… Plaintiff</div>")};

    // Starts from a copy, so the row above keeps its values. "1)" is recognised as a number just
    // like "1.", and the two people counted there make the added client number 3.
    store::Case after = numbered;
    after.parties.set(QStringLiteral("plaintiffName"), QStringLiteral("1) Anita\n2) Sunita"));
    after.clientName = QStringLiteral("Kavya");
    QTest::newRow("numbering runs on after a numbered entry")
        << after
        << QStringList{QStringLiteral("<div class=\"row mt\"><div>1) Anita<br/>2) Sunita<br/>3. Kavya</div>"
                                      "<div class=\"right\" style=\"white-space:nowrap\">… Plaintiffs</div></div>")};
}

void TstHtmlBlocks::causeTitleSides() {
    QFETCH(store::Case, matter);
    QFETCH(QStringList, fragments);
    const QString html = causeTitleBlock(matter, test::paperContext());
    // Only the presence of each fragment is checked, not their order or any extra text around
    // them. A failure prints the whole block, as the missing fragment alone would not show what
    // was produced.
    for (const QString& fragment : fragments) QVERIFY2(html.contains(fragment), qPrintable(html));
}

void TstHtmlBlocks::signature_data() {
    QTest::addColumn<QString>("enrolment");
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QString>("expected");
    QTest::newRow("enrolled with mobile") << "E/1" << "98"
                                          << "<div class=\"sign right\"><b>Asha Rao</b><br/><span class=\"small\">"
                                             "Advocate for the Noticer · Enrol. E/1</span><br/><span class=\"small\">98</span></div>";
    // An empty enrolment removes its dot separator as well, and an empty mobile removes its line
    // break and span.
    QTest::newRow("neither") << "" << ""
                             << "<div class=\"sign right\"><b>Asha Rao</b><br/><span class=\"small\">Advocate for the Noticer</span></div>";
}

void TstHtmlBlocks::signature() {
    QFETCH(QString, enrolment);
    QFETCH(QString, mobile);
    QFETCH(QString, expected);
    // The name in the expected text comes from the fixture; only the two fields that vary by row
    // are replaced.
    PaperContext context = test::paperContext();
    context.advocate.enrollmentNo = enrolment;
    context.advocate.mobile = mobile;
    QCOMPARE(advocateSignature(context, QStringLiteral("Advocate for the Noticer")), expected);
    // Called without a label, the signature uses a default one. The fragment is left open after
    // "Advocate", so only the beginning of that default is fixed here.
    QVERIFY(advocateSignature(context).contains(QStringLiteral("<span class=\"small\">Advocate")));
}

// Runs with a core application and no GUI application, so the functions tested here must not come
// to need one. The moc include after it is required because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_GUILESS_MAIN(TstHtmlBlocks)
#include "tst_html_blocks.moc"
