/*
 * Pins down the exact text of cleaned names, folder and file names, filled pages and style sheets,
 * and the parts of a .docx built from HTML. The naming tables run from a single cleaned name up to
 * whole paths, and the same replacements show up again in the folders and file names. The HTML
 * tables start with placeholders being filled and end with the page stored inside a package. No
 * test sets up a store or templates of its own, so they do not depend on the order they run in.
 */
#include "docx_fixture.h"
#include "documents/document_names.h"
#include "documents/docx_from_html.h"
#include "documents/fill_html.h"
#include "documents/template_catalogue.h"

#include <QtTest>

using namespace casevane;
using namespace casevane::documents;
using store::TextMap;

class TestDocumentNamesHtml : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sanitizeName_data();
    void sanitizeName();
    void folders_data();
    void folders();
    void fileNames_data();
    void fileNames();
    void fillHtml_data();
    void fillHtml();
    void htmlPackageHasExactlyFiveParts();
    void styleSheetFollowsTheFontSettings_data();
    void styleSheetFollowsTheFontSettings();
};

void TestDocumentNamesHtml::sanitizeName_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // One underscore takes the place of one character, so a\b becomes a_b and the rest of the name
    // keeps its position.
    QTest::newRow("the nine characters") << QStringLiteral("a\\b/c:d*e?f\"g<h>i|j") << QStringLiteral("a_b_c_d_e_f_g_h_i_j");
    QTest::newRow("white space collapsed and trimmed") << QStringLiteral("  Ravi \t\n Kumar  ") << QStringLiteral("Ravi Kumar");
    // Tab and line break are control characters too, but the row above shows them collapsing to a
    // blank, so white space has to be dealt with before the remaining controls turn into
    // underscores. QStringLiteral keeps the embedded NUL because it takes its length from the
    // literal.
    QTest::newRow("control characters") << QStringLiteral("12\u0000 \u0007x\u007f") << QStringLiteral("12_ _x_");
    QTest::newRow("cut to 80") << QString(100, QLatin1Char('x')) << QString(80, QLatin1Char('x'));
    // An emoji takes two QChars, so the input is 83 units long but 81 characters. Cutting at 80
    // units would leave half a pair; counting characters keeps 79 letters and one whole emoji.
    QTest::newRow("cut counts characters, not halves of pairs")
        << QString(79, QLatin1Char('a')) + QStringLiteral("\U0001F600\U0001F600")
        << QString(79, QLatin1Char('a')) + QStringLiteral("\U0001F600");
    QTest::newRow("Indian script kept") << QStringLiteral("రవి కుమార్") << QStringLiteral("రవి కుమార్");
    QTest::newRow("empty") << QString() << QString();
}

void TestDocumentNamesHtml::sanitizeName() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(documents::sanitizeName(text), expected);
}

void TestDocumentNamesHtml::folders_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("caseNo");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("client");
    QTest::addColumn<QString>("folder");
    QTest::newRow("case") << "case" << "1234" << "2026" << "Test Client" << "1234 of 2026";
    QTest::newRow("case without year") << "case" << "1234" << "" << "Test Client" << "1234";
    QTest::newRow("client") << "client" << "1234" << "2026" << "Test: Client" << "Test_ Client";
    // The slash in the result separates two folder levels. A missing number is replaced by the
    // word Case and the year is still appended, giving "Case of 2026".
    QTest::newRow("client-case, nothing entered") << "client-case" << "" << "2026" << "" << "Unknown Client/Case of 2026";
    // Values made of blanks count as not entered, and with no year the " of " goes as well.
    QTest::newRow("client-case, blanks only") << "client-case" << "  " << "" << "   " << "Unknown Client/Case";
    // The slash inside the number must be replaced before the path is put together, or CRL/12
    // would turn into two nested folders.
    QTest::newRow("case number with a slash") << "case" << "CRL/12" << "2026" << "" << "CRL_12 of 2026";
    QTest::newRow("case number with a NUL") << "case" << QStringLiteral("12\u0000") << "2026" << "" << "12_ of 2026";
    QTest::newRow("none") << "none" << "1234" << "2026" << "Test Client" << "";
    // An unrecognised mode gives the same empty folder as none, not an error.
    QTest::newRow("unknown mode") << "by-court" << "1234" << "2026" << "Test Client" << "";
}

void TestDocumentNamesHtml::folders() {
    QFETCH(QString, mode);
    QFETCH(QString, caseNo);
    QFETCH(QString, year);
    QFETCH(QString, client);
    QFETCH(QString, folder);
    QCOMPARE(documentFolderFor(mode, caseNo, year, client), folder);
}

void TestDocumentNamesHtml::fileNames_data() {
    QTest::addColumn<QString>("naming");
    QTest::addColumn<QString>("caseNo");
    QTest::addColumn<QString>("client");
    QTest::addColumn<QString>("templateId");
    QTest::addColumn<QString>("name");
    QTest::newRow("client and case") << "clientAndCase" << "1234" << "Test Client" << "bail" << "1234 Test Client - Bail Petition.docx";
    QTest::newRow("case number only") << "caseNo" << "1234" << "Test Client" << "bail" << "1234 - Bail Petition.docx";
    // The blank client takes its separating space with it, so the result equals the one for caseNo
    // naming.
    QTest::newRow("blank client falls back") << "clientAndCase" << "1234" << "   " << "bail" << "1234 - Bail Petition.docx";
    QTest::newRow("no case number") << "clientAndCase" << "" << "" << "bail" << "draft - Bail Petition.docx";
    // An id that belongs to no template still yields a usable name, with the bail title standing
    // in.
    QTest::newRow("unknown template named as bail") << "caseNo" << "9" << "" << "gone-1a2b" << "9 - Bail Petition.docx";
    QTest::newRow("NUL in case number and client") << "clientAndCase" << QStringLiteral("12\u0000") << QStringLiteral("A\u0000") << "bail" << "12_ A_ - Bail Petition.docx";
    // The slash in the client is cleaned while the dash in the title stays. The title used here is
    // the short one, without the bracketed part that follows it in the full document type.
    QTest::newRow("divorce short title") << "clientAndCase" << "77" << "A/B" << "divorce" << "77 A_B - Divorce Petition — Cruelty.docx";
}

void TestDocumentNamesHtml::fileNames() {
    QFETCH(QString, naming);
    QFETCH(QString, caseNo);
    QFETCH(QString, client);
    QFETCH(QString, templateId);
    QFETCH(QString, name);
    QCOMPARE(documentFileNameFor(naming, caseNo, client, templateId), name);
}

void TestDocumentNamesHtml::fillHtml_data() {
    QTest::addColumn<QString>("html");
    QTest::addColumn<TextMap>("values");
    QTest::addColumn<QString>("expected");
    TextMap v;
    v.set(QStringLiteral("name"), QStringLiteral("Rao & Sons <Pvt>"));
    v.set(QStringLiteral("empty"), QString());
    v.set(QStringLiteral("blank"), QStringLiteral("  \n "));
    v.set(QStringLiteral("lines"), QStringLiteral("Line 1\nLine 2\r\nLine 3"));
    QTest::newRow("escaped") << QStringLiteral("<p>{name}</p>") << v << QStringLiteral("<p>Rao &amp; Sons &lt;Pvt&gt;</p>");
    // A key that is absent, one set to nothing and one holding white space all give eight
    // underscores, a gap that can be filled in by hand.
    QTest::newRow("absent, empty and blank all print the placeholder")
        << QStringLiteral("{missing}|{empty}|{blank}") << v << QStringLiteral("________|________|________");
    // A \r\n pair must give one break, not two. Values are escaped before the breaks go in;
    // otherwise <br/> would itself be printed as text.
    QTest::newRow("newlines") << QStringLiteral("{lines}") << v << QStringLiteral("Line 1<br/>Line 2<br/>Line 3");
    // A placeholder is a name directly between braces: a leading digit, blanks or a hyphen leave
    // the text as it is. In {{name}} the inner pair is filled and the outer braces remain.
    QTest::newRow("other braces stay") << QStringLiteral("{1x} { name } {} {a-b} {{name}}") << v
                                       << QStringLiteral("{1x} { name } {} {a-b} {Rao &amp; Sons &lt;Pvt&gt;}");
}

void TestDocumentNamesHtml::fillHtml() {
    QFETCH(QString, html);
    QFETCH(TextMap, values);
    QFETCH(QString, expected);
    QCOMPARE(documents::fillHtml(html, values), expected);
}

void TestDocumentNamesHtml::htmlPackageHasExactlyFiveParts() {
    const auto docx = htmlToDocxWith(QStringLiteral("<h1>Notice</h1><p>To ________</p>"), QStringLiteral("Arial"), 12);
    QVERIFY2(docx.ok(), qPrintable(docx.error()));
    auto zip = ZipPackage::open(docx.value());
    QVERIFY(zip.ok());
    // The list comparison fixes the order of the parts as well as their number.
    QCOMPARE(zip.value().partNames(),
             (QStringList{"[Content_Types].xml", "_rels/.rels", "word/document.xml", "word/_rels/document.xml.rels",
                          "word/afchunk.htm"}));
    const QByteArray document = test::readPart(docx.value(), QStringLiteral("word/document.xml"));
    // Three parts must agree for the page to be found: this id matches the relationship htmlChunk,
    // its target names afchunk.htm beside the document, and the content types declare .htm as
    // HTML.
    QVERIFY(document.contains("<w:altChunk r:id=\"htmlChunk\"/>"));
    // Measurements are in twentieths of a point: 11906 by 16838 is A4, and a margin of 1440 is one
    // inch.
    QVERIFY(document.contains("<w:pgSz w:w=\"11906\" w:h=\"16838\"/>"));
    QVERIFY(document.contains("w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" w:left=\"1440\""));
    const QByteArray rels = test::readPart(docx.value(), QStringLiteral("word/_rels/document.xml.rels"));
    QVERIFY(rels.contains("Id=\"htmlChunk\""));
    QVERIFY(rels.contains("relationships/aFChunk\" Target=\"afchunk.htm\""));
    const QByteArray types = test::readPart(docx.value(), QStringLiteral("[Content_Types].xml"));
    QVERIFY(types.contains("Extension=\"htm\" ContentType=\"text/html\""));
    QVERIFY(types.contains("PartName=\"/word/document.xml\""));
    QVERIFY(test::readPart(docx.value(), QStringLiteral("_rels/.rels")).contains("Id=\"rId1\""));
    const QByteArray chunk = test::readPart(docx.value(), QStringLiteral("word/afchunk.htm"));
    QVERIFY(chunk.contains("<body><h1>Notice</h1><p>To ________</p></body>"));
    QVERIFY(chunk.contains("xmlns:w=\"urn:schemas-microsoft-com:office:word\""));
    // The encoding has to be declared in the page itself so that names in Indian scripts are read
    // correctly.
    QVERIFY(chunk.contains("charset=utf-8"));
}

void TestDocumentNamesHtml::styleSheetFollowsTheFontSettings_data() {
    QTest::addColumn<QString>("font");
    QTest::addColumn<double>("size");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("h1");
    // Headings follow the body size: h1 is 5 points larger and h2 is 2, so 12 gives 17 and 14. The
    // fallback font is listed even when it equals the chosen one.
    QTest::newRow("defaults") << QStringLiteral("Times New Roman") << 12.0
                              << QStringLiteral("body{font-family:\"Times New Roman\",\"Times New Roman\",serif;font-size:12pt;line-height:1.5;color:#000}")
                              << QStringLiteral("h1{font-size:17pt;text-align:center}h2{font-size:14pt}");
    // Quotes, backslashes and angle brackets are removed because the name is written inside a
    // quoted CSS string. The half point carries through: 10.5 gives 15.5 and 12.5.
    QTest::newRow("cleaned font, half size") << QStringLiteral("Book \"Antiqua\\<>") << 10.5
                                              << QStringLiteral("body{font-family:\"Book Antiqua\",\"Times New Roman\",serif;font-size:10.5pt;")
                                              << QStringLiteral("h1{font-size:15.5pt;text-align:center}h2{font-size:12.5pt}");
    // An empty font and a size of 0 mean not set, and both fall back to the defaults, here 12 and
    // so 17 for h1.
    QTest::newRow("empty font, unset size") << QString() << 0.0
                                            << QStringLiteral("body{font-family:\"Times New Roman\",\"Times New Roman\",serif;font-size:12pt;")
                                            << QStringLiteral("h1{font-size:17pt;");
}

void TestDocumentNamesHtml::styleSheetFollowsTheFontSettings() {
    QFETCH(QString, font);
    QFETCH(double, size);
    QFETCH(QString, body);
    QFETCH(QString, h1);
    const QString css = chunkStyleSheet(font, size);
    // The body rule must come first in the sheet. Rows may give only its beginning, which is why
    // this is a prefix check.
    QVERIFY2(css.startsWith(body), qPrintable(css));
    QVERIFY2(css.contains(h1), qPrintable(css));
    QVERIFY(css.contains(QStringLiteral("p{margin:0 0 8pt}")));
    QVERIFY(css.contains(QStringLiteral("table{border-collapse:collapse;width:100%}")));
    QVERIFY(css.contains(QStringLiteral("td,th{border:1px solid #444;padding:5px;vertical-align:top}")));
    QVERIFY(css.contains(QStringLiteral("ul,ol{margin:0 0 8pt 22pt}")));
}

QTEST_GUILESS_MAIN(TestDocumentNamesHtml)
#include "tst_document_names_html.moc"
