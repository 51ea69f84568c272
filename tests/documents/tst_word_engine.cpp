/*
 * Fills small Word packages built in memory and checks the resulting XML, or the error text when a
 * package must be refused. The helpers write runs and paragraphs as raw markup, the docx fixture
 * wraps them into a package, and paragraphs() turns a filled part back into one comparable string.
 * The tests cover tags, sections, headers and footers, malformed templates, broken packages and
 * parts that are too large. Most are table-driven, and they check ok() before they touch the value
 * or the error of a result.
 */
#include "docx_fixture.h"
#include "documents/word_engine.h"

#include <pugixml.hpp>

#include <QtTest>

using namespace casevane;
using documents::WordValues;
using store::TextMap;

namespace {

// The paragraphs of a part as text, one per paragraph joined by "|", with each
// w:br written as "[br]".
QString paragraphs(const QByteArray& xml) {
    pugi::xml_document doc;
    // By default pugixml drops text nodes made of whitespace alone. parse_ws_pcdata keeps them, so
    // a run holding just a blank still shows up in the result.
    if (!doc.load_buffer(xml.constData(), size_t(xml.size()), pugi::parse_default | pugi::parse_ws_pcdata))
        return QStringLiteral("<broken xml>");
    QStringList out;
    // The search finds paragraphs at any depth in document order, including those in table cells
    // and text boxes.
    for (const pugi::xpath_node& p : doc.select_nodes("//w:p")) {
        QString text;
        // This also descends into nested paragraphs, so the text of a text box appears in its
        // outer paragraph and again in its own.
        pugi::xpath_node_set nodes = p.node().select_nodes(".//w:t | .//w:br");
        nodes.sort();  // a union comes back in no particular order
        for (const pugi::xpath_node& n : nodes) {
            if (std::strcmp(n.node().name(), "w:br") == 0)
                text += QStringLiteral("[br]");
            else
                text += QString::fromUtf8(n.node().text().get());
        }
        out.append(text);
    }
    return out.join(QLatin1Char('|'));
}

// The text goes in unescaped, so callers must pass valid XML content. xml:space="preserve" keeps
// the blanks at the ends of a run, which many expected strings rely on. With empty props the w:rPr
// element is left out.
QByteArray run(const char* text, const char* props = "") {
    return QByteArray("<w:r>") + (*props ? QByteArray("<w:rPr>") + props + "</w:rPr>" : QByteArray()) +
           "<w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

QByteArray para(const QByteArray& runs) {
    return "<w:p>" + runs + "</w:p>";
}

// A key given with "" is present but empty, which the engine treats differently from a key that
// isn't there. Tests that fetch a column called values hide this helper with their local variable.
TextMap values(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    TextMap map;
    for (const auto& [k, v] : pairs) map.set(QString::fromUtf8(k), QString::fromUtf8(v));
    return map;
}

}  // namespace

// Each _data slot supplies the rows for the test of the same name. The remaining tests build their
// own package or read one from disk.
class TestWordEngine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fillsTags_data();
    void fillsTags();
    void keepsTheFormattingOfTheRunWhereTheTagBegins();
    void repeatsAndDropsStandaloneSections_data();
    void repeatsAndDropsStandaloneSections();
    void fillsHeadersAndFootersAndLeavesOtherPartsAlone();
    void rejectsMalformedTemplates_data();
    void rejectsMalformedTemplates();
    void rejectsPackagesThatAreNotWordDocuments_data();
    void rejectsPackagesThatAreNotWordDocuments();
    void survivesAPackageWhoseHeadersDisagree();
    void refusesPartsThatInflateBeyondTheCap_data();
    void refusesPartsThatInflateBeyondTheCap();
};

void TestWordEngine::fillsTags_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<TextMap>("values");
    QTest::addColumn<QString>("expected");

    QTest::newRow("whole tag in one run")
        << para(run("Crime No. {crimeNo} of {policeStation}"))
        << values({{"crimeNo", "321/2026"}, {"policeStation", "Subedari"}})
        << QStringLiteral("Crime No. 321/2026 of Subedari");
    // The name is spread over "{peti", "tioner" and "Name}", so the tag can be found only by
    // joining the text of the runs in the paragraph.
    QTest::newRow("tag split over three runs")
        << para(run("Petitioner: {peti") + run("tioner") + run("Name} aged"))
        << values({{"petitionerName", "Ravi"}}) << QStringLiteral("Petitioner: Ravi aged");
    QTest::newRow("braces in runs of their own")
        << para(run("{") + run("caseNo") + run("}") + run("/") + run("{caseYear") + run("}"))
        << values({{"caseNo", "1234"}, {"caseYear", "2026"}}) << QStringLiteral("1234/2026");
    // The key "missing" isn't in the map and prints eight underscores; "blank" is there with an
    // empty value and leaves nothing between the brackets.
    QTest::newRow("absent prints the placeholder, empty prints nothing")
        << para(run("[{missing}] [{blank}]")) << values({{"blank", ""}})
        << QStringLiteral("[________] []");
    // The expected text is what a parser reads back. An unescaped & or < in the value would damage
    // the part, and it wouldn't read back like this.
    QTest::newRow("XML special characters are escaped")
        << para(run("M/s {firmName}")) << values({{"firmName", "Rao & Reddy <Advocates> \"Q\""}})
        << QStringLiteral("M/s Rao & Reddy <Advocates> \"Q\"");
    // The \r\n pair must give one break, not two.
    QTest::newRow("newlines become breaks in the same paragraph")
        << para(run("To: {address}.")) << values({{"address", "1. A\n2. B\r\n3. C"}})
        << QStringLiteral("To: 1. A[br]2. B[br]3. C.");
    // XML 1.0 doesn't allow the characters 0x01 and 0x0B, while a tab is legal and stays. The
    // literal is split because the b and c that follow would otherwise be read as further hex
    // digits of the escapes.
    QTest::newRow("control characters are dropped")
        << para(run("{x}")) << values({{"x", "a\x01" "b\x0b" "c\td"}}) << QStringLiteral("abc\td");
    // A digit at the start, a blank between words and empty braces each make the content no name.
    // Such braces are left as text and don't count as a malformed template.
    QTest::newRow("braces around something that is not a name stay")
        << para(run("{ 1st } {two words} {} {ok}")) << values({{"ok", "yes"}})
        << QStringLiteral("{ 1st } {two words} {} yes");
    QTest::newRow("blanks inside the braces are allowed")
        << para(run("{ caseNo }")) << values({{"caseNo", "77"}}) << QStringLiteral("77");
    // The section tags vanish and their content stays. The empty note inside it prints nothing,
    // not the placeholder.
    QTest::newRow("inline section shown")
        << para(run("A{#urgent} (URGENT{note}){/urgent}.")) << values({{"urgent", "yes"}, {"note", ""}})
        << QStringLiteral("A (URGENT).");
    // Here "urgent" is absent, so everything between the tags goes, including the {note} tag and
    // the text in the other runs. The opening tag is itself split over two runs.
    QTest::newRow("inline section over runs dropped")
        << para(run("A{#urg") + run("ent} (URGENT {note}") + run("){/urgent}.")) << values({})
        << QStringLiteral("A.");
    // The result lists the cell, then the outer paragraph "x2" with the text box content in it,
    // then the text box paragraph "2" by itself.
    QTest::newRow("tag in a table cell and a text box")
        << QByteArray("<w:tbl><w:tr><w:tc>") + para(run("{a}")) + "</w:tc></w:tr></w:tbl>" +
               para(run("x") + "<w:r><w:pict><w:txbxContent>" + para(run("{b}")) +
                    "</w:txbxContent></w:pict></w:r>")
        << values({{"a", "1"}, {"b", "2"}}) << QStringLiteral("1|x2|2");
    // Markup nested deeper than Word writes it must neither crash nor be refused
    // while a real document could still nest that far.
    QTest::newRow("inside tables nested forty deep")
        << QByteArray(QByteArray("<w:tbl><w:tr><w:tc>").repeated(40) + para(run("{a}")) +
                      QByteArray("</w:tc></w:tr></w:tbl>").repeated(40))
        << values({{"a", "x"}}) << QStringLiteral("x");
    // Unlike tables nested 5000 deep, which are refused, this depth inside a single paragraph must
    // still be filled. Code that recursed once per level here could run out of stack.
    QTest::newRow("inside content controls nested 200000 deep in the paragraph")
        << QByteArray("<w:p>" + QByteArray("<w:sdt><w:sdtContent>").repeated(200000) + run("{a}") +
                      QByteArray("</w:sdtContent></w:sdt>").repeated(200000) + "</w:p>")
        << values({{"a", "x"}}) << QStringLiteral("x");
}

void TestWordEngine::fillsTags() {
    QFETCH(QByteArray, body);
    QFETCH(TextMap, values);
    QFETCH(QString, expected);
    // Values built from a map alone have no lists, so a section in these rows is shown or dropped
    // by its text value.
    const auto filled = documents::fillWordTemplate(test::makeDocx(body), WordValues(values));
    // A failure ends the test here with the engine's message, before value() is used.
    QVERIFY2(filled.ok(), qPrintable(filled.error()));
    const QByteArray xml = test::readPart(filled.value(), QStringLiteral("word/document.xml"));
    // The text box paragraph is also listed inside its outer paragraph.
    QCOMPARE(paragraphs(xml), expected);
}

void TestWordEngine::keepsTheFormattingOfTheRunWhereTheTagBegins() {
    // The tag opens in the bold run and closes in the underlined one, with italic runs on either
    // side. The value must take the bold formatting.
    const QByteArray body =
        para(run("By ", "<w:i/>") + run("{adv", "<w:b/>") + run("ocateName}", "<w:u w:val=\"single\"/>") +
             run(" Esq.", "<w:i/>"));
    const auto filled =
        documents::fillWordTemplate(test::makeDocx(body), WordValues(values({{"advocateName", "K. Rao\nHNK"}})));
    QVERIFY2(filled.ok(), qPrintable(filled.error()));
    pugi::xml_document doc;
    const QByteArray xml = test::readPart(filled.value(), QStringLiteral("word/document.xml"));
    QVERIFY(doc.load_buffer(xml.constData(), size_t(xml.size())));
    // Both lines of the value and the break between them sit in the bold run.
    const pugi::xpath_node_set bold = doc.select_nodes("//w:r[w:rPr/w:b]");
    // A count of one shows that the value wasn't split over several bold runs: the run holds a
    // w:t, a w:br and a second w:t.
    QCOMPARE(bold.size(), size_t(1));
    QCOMPARE(bold.first().node().select_nodes("w:t").size(), size_t(2));
    QCOMPARE(QString::fromUtf8(bold.first().node().select_node("w:t[1]").node().text().get()), QStringLiteral("K. Rao"));
    QCOMPARE(QString::fromUtf8(bold.first().node().select_node("w:t[2]").node().text().get()), QStringLiteral("HNK"));
    QCOMPARE(bold.first().node().select_nodes("w:br").size(), size_t(1));
    QCOMPARE(paragraphs(xml), QStringLiteral("By K. Rao[br]HNK Esq."));
}

void TestWordEngine::repeatsAndDropsStandaloneSections_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<WordValues>("values");
    QTest::addColumn<QString>("expected");

    // Each section tag has a paragraph to itself, so the section works on whole paragraphs: the
    // two between the tags are repeated or dropped, and the tag paragraphs never appear in the
    // output.
    const QByteArray section = para(run("Before")) + para(run("{#witness}")) + para(run("Witness: {name}")) +
                               para(run("Age: {age}")) + para(run("{/witness}")) + para(run("After"));
    WordValues none;
    QTest::newRow("absent: dropped with its tag paragraphs") << section << none << QStringLiteral("Before|After");

    WordValues two;
    // The second entry has no age, so Sita's line falls back to the field of the document,
    // "outer". Ravi's own age, 40, wins over it.
    two.lists.insert(QStringLiteral("witness"), {values({{"name", "Ravi"}, {"age", "40"}}), values({{"name", "Sita"}})});
    two.fields.set(QStringLiteral("age"), QStringLiteral("outer"));
    QTest::newRow("list: repeated per entry, entry values first")
        << section << two << QStringLiteral("Before|Witness: Ravi|Age: 40|Witness: Sita|Age: outer|After");

    // A list that is present but empty counts as nothing to show, just like an absent one.
    WordValues emptyList;
    emptyList.lists.insert(QStringLiteral("witness"), {});
    QTest::newRow("empty list: dropped") << section << emptyList << QStringLiteral("Before|After");

    // A plain text value works as a switch: the paragraphs appear once and their tags are filled
    // from the same fields. There is no age, so the placeholder is printed.
    WordValues flag(values({{"witness", "yes"}, {"name", "Asha"}}));
    QTest::newRow("present text: shown once") << section << flag << QStringLiteral("Before|Witness: Asha|Age: ________|After");

    // Two blanks count as no text, so the section is dropped.
    WordValues blankFlag(values({{"witness", "  "}}));
    QTest::newRow("blank text: dropped") << section << blankFlag << QStringLiteral("Before|After");

    // The blanks around the closing tag don't stop its paragraph from standing alone. With every
    // paragraph removed, the joined result is empty.
    const QByteArray split = para(run("{#wit") + run("ness}")) + para(run("W")) + para(run(" {/witness} "));
    QTest::newRow("tags split over runs still stand alone") << split << none << QString();

    // Section b lies inside a and is switched on by a field of the document, so each entry of a
    // must still see it. The x in b comes from the entry being repeated, giving A1, B1 and then
    // A2, B2.
    const QByteArray nested = para(run("{#a}")) + para(run("A{x}")) + para(run("{#b}")) + para(run("B{x}")) +
                              para(run("{/b}")) + para(run("{/a}"));
    WordValues outer;
    outer.lists.insert(QStringLiteral("a"), {values({{"x", "1"}}), values({{"x", "2"}})});
    outer.fields.set(QStringLiteral("b"), QStringLiteral("on"));
    QTest::newRow("nested sections") << nested << outer << QStringLiteral("A1|B1|A2|B2");
}

void TestWordEngine::repeatsAndDropsStandaloneSections() {
    QFETCH(QByteArray, body);
    QFETCH(WordValues, values);
    QFETCH(QString, expected);
    const auto filled = documents::fillWordTemplate(test::makeDocx(body), values);
    QVERIFY2(filled.ok(), qPrintable(filled.error()));
    const QByteArray xml = test::readPart(filled.value(), QStringLiteral("word/document.xml"));
    QCOMPARE(paragraphs(xml), expected);
}

void TestWordEngine::fillsHeadersAndFootersAndLeavesOtherPartsAlone() {
    const QByteArray header = test::partXml("w:hdr", para(run("Case {caseNo}")));
    const QByteArray footer = test::partXml("w:ftr", para(run("M/s {firmName}")));
    // Footnotes are not filled. The part carries a tag with a known value, so any replacement
    // would show.
    const QByteArray notes = test::partXml("w:footnotes", para(run("{caseNo}")));
    // The length is given explicitly: an eight-byte PNG signature followed by the eight characters
    // of "{caseNo}". The tag would reveal an engine that replaced text in binary parts.
    const QByteArray image("\x89PNG\r\n\x1a\n{caseNo}", 16);
    const QByteArray docx = test::makeDocx(para(run("{caseNo}")),
                                           {{QStringLiteral("word/header1.xml"), header},
                                            {QStringLiteral("word/footer2.xml"), footer},
                                            {QStringLiteral("word/footnotes.xml"), notes},
                                            {QStringLiteral("word/media/image1.png"), image}});
    const auto filled = documents::fillWordTemplate(docx, WordValues(values({{"caseNo", "415"}})));
    QVERIFY2(filled.ok(), qPrintable(filled.error()));
    QCOMPARE(paragraphs(test::readPart(filled.value(), QStringLiteral("word/document.xml"))), QStringLiteral("415"));
    QCOMPARE(paragraphs(test::readPart(filled.value(), QStringLiteral("word/header1.xml"))), QStringLiteral("Case 415"));
    // No firmName is supplied, so the footer shows that placeholders are printed outside the main
    // document as well.
    QCOMPARE(paragraphs(test::readPart(filled.value(), QStringLiteral("word/footer2.xml"))),
             QStringLiteral("M/s ________"));
    // Both untouched parts are compared byte for byte, so even rewriting the XML in another layout
    // would fail.
    QCOMPARE(test::readPart(filled.value(), QStringLiteral("word/footnotes.xml")), notes);
    QCOMPARE(test::readPart(filled.value(), QStringLiteral("word/media/image1.png")), image);
}

// The rows give the complete message, since its text names the tag or section that the user has to
// correct.
void TestWordEngine::rejectsMalformedTemplates_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("error");
    // The quoted tag runs from the opening brace to the end of the paragraph, because nothing
    // earlier marks where it stops.
    QTest::newRow("opening brace without closing one")
        << para(run("Crime No. {crimeNo of 2026"))
        << QStringLiteral("The template is malformed: the tag \"{crimeNo of 2026\" has no closing brace.");
    // A tag may span runs but not paragraphs, so the lone brace in the second one doesn't close
    // it.
    QTest::newRow("closing brace only in the next paragraph")
        << para(run("{caseNo")) + para(run("}"))
        << QStringLiteral("The template is malformed: the tag \"{caseNo\" has no closing brace.");
    QTest::newRow("second opening brace before the closing one")
        << para(run("{a {b}"))
        << QStringLiteral("The template is malformed: the tag \"{a {b}\" has no closing brace.");
    // Other text shares the paragraph with the opening tag, so this is an inline section and must
    // close before the paragraph ends.
    QTest::newRow("section never closed")
        << para(run("{#list} item"))
        << QStringLiteral("The template is malformed: the section \"list\" is not opened and closed in the same paragraph.");
    QTest::newRow("closing tag without opening")
        << para(run("item {/list}"))
        << QStringLiteral("The template is malformed: the section \"list\" is not opened and closed in the same paragraph.");
    // The empty body is a signal to the test, which then builds a valid document with the faulty
    // tag in a header.
    QTest::newRow("in a header too") << QByteArray() << QStringLiteral("The template is malformed: the tag \"{x\" has no closing brace.");
    // The counterpart of the forty nested tables that must be filled: at 5000 levels the engine
    // has to return an error instead of crashing.
    QTest::newRow("tables nested past any real document")
        << QByteArray(QByteArray("<w:tbl><w:tr><w:tc>").repeated(5000) + para(run("{a}")) +
                      QByteArray("</w:tc></w:tr></w:tbl>").repeated(5000))
        << QStringLiteral("The template is malformed: its markup is nested too deeply.");
}

void TestWordEngine::rejectsMalformedTemplates() {
    QFETCH(QByteArray, body);
    QFETCH(QString, error);
    // For an empty body the main document is valid, so the error can come only from the header
    // part.
    const QByteArray docx =
        body.isEmpty() ? test::makeDocx(para(run("ok")), {{QStringLiteral("word/header3.xml"),
                                                          test::partXml("w:hdr", para(run("{x")))}})
                       : test::makeDocx(body);
    const auto filled = documents::fillWordTemplate(docx, WordValues());
    QVERIFY(!filled.ok());
    QCOMPARE(filled.error(), error);
}

void TestWordEngine::rejectsPackagesThatAreNotWordDocuments_data() {
    QTest::addColumn<QByteArray>("bytes");
    // Most rows check just the beginning, up to the opening parenthesis, because the reason after
    // it may vary with the zip or XML reader.
    QTest::addColumn<QString>("errorStart");
    QTest::newRow("empty") << QByteArray() << QStringLiteral("The document is not a valid Word package (");
    QTest::newRow("plain text") << QByteArray("{caseNo} is not a zip") << QStringLiteral("The document is not a valid Word package (");
    QTest::newRow("no document part")
        << test::makePackage({{QStringLiteral("word/styles.xml"), "<w:styles/>"}})
        << QStringLiteral("The document is not a valid Word package (the part word/document.xml is missing).");
    QTest::newRow("broken XML")
        << test::makePackage({{QStringLiteral("word/document.xml"), "<w:document><w:body><w:p></w:body>"}})
        << QStringLiteral("The document is not a valid Word package (");
    // A zip keeps its central directory at the end, so cutting off the last third removes it while
    // the start still looks like a zip.
    QByteArray truncated = test::makeDocx(para(run("{a}")));
    truncated.chop(truncated.size() / 3);
    QTest::newRow("truncated zip") << truncated << QStringLiteral("The document is not a valid Word package (");
}

void TestWordEngine::rejectsPackagesThatAreNotWordDocuments() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, errorStart);
    const auto filled = documents::fillWordTemplate(bytes, WordValues());
    QVERIFY(!filled.ok());
    QVERIFY2(filled.error().startsWith(errorStart), qPrintable(filled.error()));
}

void TestWordEngine::survivesAPackageWhoseHeadersDisagree() {
    // Found by fuzzing: local and central headers that disagree once made the zip
    // reader dereference nothing once a part had been replaced.
    QFile file(QStringLiteral(CASEVANE_FIXTURES_DIR "/documents/inconsistent_headers.docx"));
    // Without this check a missing fixture would give empty bytes, which are refused with the same
    // message, and the test would pass without reading the package.
    QVERIFY(file.open(QIODevice::ReadOnly));
    // This goes through renderWordTemplate with a font choice, where the other tests call
    // fillWordTemplate.
    const auto filled = documents::renderWordTemplate(file.readAll(), WordValues(values({{"a", "1"}})),
                                                      documents::FontChoice{QStringLiteral("Arial"), 12});
    // Its styles part does not inflate: the package is refused as broken, not
    // filled with a part missing and not with a crash.
    QVERIFY(!filled.ok());
    QVERIFY2(filled.error().startsWith(QStringLiteral("The document is not a valid Word package (")),
             qPrintable(filled.error()));
}

// Both rows use the same oversized part and differ only in the size its headers announce.
void TestWordEngine::refusesPartsThatInflateBeyondTheCap_data() {
    QTest::addColumn<bool>("lieAboutTheSize");
    QTest::newRow("size in the header") << false;
    QTest::newRow("header claims a small size") << true;
}

void TestWordEngine::refusesPartsThatInflateBeyondTheCap() {
    QFETCH(bool, lieAboutTheSize);
    // A part just over the cap; zeros deflate to a few kilobytes.
    QByteArray huge(documents::ZipPackage::kMaxPartSize + 1, ' ');
    QByteArray docx = test::makePackage({{QStringLiteral("word/document.xml"), huge}});
    // Releases the large buffer, as the package now holds the compressed copy.
    huge.clear();
    if (lieAboutTheSize) {
        // Rewrite the uncompressed size in the local and the central header to 100 bytes.
        const auto patch = [&](const QByteArray& signature, qsizetype offset) {
            // The package has one part, so the first match of each signature is the header
            // belonging to it.
            const qsizetype at = docx.indexOf(signature);
            QVERIFY(at >= 0);
            // The size is a four-byte little-endian number, so 100 followed by three zero bytes
            // reads as 100.
            docx[at + offset] = char(100);
            docx[at + offset + 1] = docx[at + offset + 2] = docx[at + offset + 3] = 0;
        };
        // The uncompressed size sits 22 bytes into a local header and 24 bytes into a central one.
        // Both are changed so that they agree on the small size.
        patch(QByteArray("PK\x03\x04", 4), 22);
        patch(QByteArray("PK\x01\x02", 4), 24);
    }
    const auto filled = documents::fillWordTemplate(docx, WordValues());
    // The refusal must not depend on the announced size: in the second row the headers say 100
    // bytes, yet the package still has to be turned down with the usual message.
    QVERIFY(!filled.ok());
    QVERIFY2(filled.error().startsWith(QStringLiteral("The document is not a valid Word package (")),
             qPrintable(filled.error()));
}

// Runs the tests without a GUI application. The moc file is included below because the Q_OBJECT
// class is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(TestWordEngine)
#include "tst_word_engine.moc"
