/*
 * Pins down how a font and size are forced onto a Word package, from the smallest helper up to the
 * whole file. The value tests cover turning points and a font name into attribute text. The styles
 * tests feed whole XML strings through the rewriting and compare bytes, with the run properties
 * built from one shared constant. The last test packs parts into a package, forces it, and reads
 * the parts back to see which changed and which did not.
 */
#include "docx_fixture.h"
#include "documents/font_forcing.h"
#include "documents/word_engine.h"

#include <QtTest>

using namespace casevane;

namespace {

const QByteArray kForced =
    "<w:rFonts w:ascii=\"Book Antiqua\" w:hAnsi=\"Book Antiqua\" w:cs=\"Book Antiqua\" "
    "w:eastAsia=\"Book Antiqua\"/><w:sz w:val=\"21\"/><w:szCs w:val=\"21\"/>";

// Input and expectation share this wrapper, so a mismatch comes from the inner XML or from a
// damaged declaration or root tag. The namespace is just "x", so the rewriting has to go by the w:
// prefix.
QByteArray styles(const QByteArray& inner) {
    return "<?xml version=\"1.0\"?>\n<w:styles xmlns:w=\"x\">" + inner + "</w:styles>";
}

}  // namespace

class TestFontForcing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sizeValue_data();
    void sizeValue();
    void fontValue_data();
    void fontValue();
    void placesDefaultRunProperties_data();
    void placesDefaultRunProperties();
    void removesOnlySelfClosingRunFontsFromTheDocument();
    void forcesAPackageAndLeavesOtherPartsAlone();
};

void TestFontForcing::sizeValue_data() {
    QTest::addColumn<double>("points");
    QTest::addColumn<QString>("value");
    QTest::newRow("12") << 12.0 << QStringLiteral("24");
    QTest::newRow("10.5") << 10.5 << QStringLiteral("21");
    QTest::newRow("0.2 is at least 1") << 0.2 << QStringLiteral("1");
    QTest::newRow("0") << 0.0 << QStringLiteral("1");
    QTest::newRow("negative") << -4.0 << QStringLiteral("1");
    QTest::newRow("rounds to nearest") << 11.3 << QStringLiteral("23");
    // NaN compares false with everything, so a plain lower bound may let it through; it has to end
    // at the minimum too.
    QTest::newRow("not a number") << std::nan("") << QStringLiteral("1");
}

void TestFontForcing::sizeValue() {
    QFETCH(double, points);
    QFETCH(QString, value);
    QCOMPARE(documents::fontSizeValue(points), value);
}

// The name ends up inside a double-quoted XML attribute, so quotes, angle brackets and ampersands
// are dropped, not escaped. The apostrophe may stay because it cannot end such an attribute. An
// empty name falls back to Times New Roman.
void TestFontForcing::fontValue_data() {
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << QStringLiteral("Book Antiqua") << QStringLiteral("Book Antiqua");
    QTest::newRow("empty") << QString() << QStringLiteral("Times New Roman");
    QTest::newRow("unsafe characters") << QStringLiteral("A\"r<i>a&l'") << QStringLiteral("Arial'");
}

void TestFontForcing::fontValue() {
    QFETCH(QString, font);
    QFETCH(QString, value);
    QCOMPARE(documents::fontNameValue(font), value);
}

void TestFontForcing::placesDefaultRunProperties_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    // The forced properties go first inside w:rPr, ahead of w:lang, and the line break before
    // w:rPr survives. The second w:rPrDefault stands outside w:docDefaults and must stay as it is.
    QTest::newRow("inside the existing default run properties")
        << styles("<w:docDefaults><w:rPrDefault>\n  <w:rPr><w:lang w:val=\"en-IN\"/></w:rPr></w:rPrDefault></w:docDefaults>"
                  "<w:rPrDefault><w:rPr/></w:rPrDefault>")
        << styles("<w:docDefaults><w:rPrDefault>\n  <w:rPr>" + kForced +
                  "<w:lang w:val=\"en-IN\"/></w:rPr></w:rPrDefault></w:docDefaults>"
                  "<w:rPrDefault><w:rPr/></w:rPrDefault>");
    // Old font and size elements go in both spellings, self-closing and with an end tag, as w:szCs
    // shows here; w:lang stays.
    QTest::newRow("an existing size is replaced, not doubled")
        << styles("<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Calibri\"/><w:sz w:val=\"22\"/>"
                  "<w:szCs w:val=\"22\"></w:szCs><w:lang w:val=\"en-IN\"/></w:rPr></w:rPrDefault></w:docDefaults>")
        << styles("<w:docDefaults><w:rPrDefault><w:rPr>" + kForced +
                  "<w:lang w:val=\"en-IN\"/></w:rPr></w:rPrDefault></w:docDefaults>");
    // Only the defaults lose their size. A style's own w:sz, such as 28 for a 14-point heading,
    // has to survive.
    QTest::newRow("sizes of a style stay")
        << styles("<w:docDefaults><w:rPrDefault><w:rPr></w:rPr></w:rPrDefault></w:docDefaults>"
                  "<w:style><w:rPr><w:sz w:val=\"28\"/></w:rPr></w:style>")
        << styles("<w:docDefaults><w:rPrDefault><w:rPr>" + kForced +
                  "</w:rPr></w:rPrDefault></w:docDefaults><w:style><w:rPr><w:sz w:val=\"28\"/></w:rPr></w:style>");
    // A self-closing element has no inside to insert into, so it is opened into a pair and given a
    // w:rPr.
    QTest::newRow("empty default element, self-closing")
        << styles("<w:docDefaults><w:rPrDefault/><w:pPrDefault/></w:docDefaults>")
        << styles("<w:docDefaults><w:rPrDefault><w:rPr>" + kForced +
                  "</w:rPr></w:rPrDefault><w:pPrDefault/></w:docDefaults>");
    // The blank between the tags is replaced along with the empty content.
    QTest::newRow("empty default element, start and end tag")
        << styles("<w:docDefaults><w:rPrDefault> </w:rPrDefault></w:docDefaults>")
        << styles("<w:docDefaults><w:rPrDefault><w:rPr>" + kForced + "</w:rPr></w:rPrDefault></w:docDefaults>");
    QTest::newRow("default element holding an empty w:rPr")
        << styles("<w:docDefaults><w:rPrDefault><w:rPr/></w:rPrDefault></w:docDefaults>")
        << styles("<w:docDefaults><w:rPrDefault><w:rPr>" + kForced + "</w:rPr></w:rPrDefault></w:docDefaults>");
    // The new w:rPrDefault goes before w:pPrDefault, the order the WordprocessingML schema asks
    // for.
    QTest::newRow("document defaults without run defaults")
        << styles("<w:docDefaults><w:pPrDefault/></w:docDefaults><w:style w:styleId=\"a\"/>")
        << styles("<w:docDefaults><w:rPrDefault><w:rPr>" + kForced +
                  "</w:rPr></w:rPrDefault><w:pPrDefault/></w:docDefaults><w:style w:styleId=\"a\"/>");
    // With no defaults at all, the whole block is put in ahead of the first style. The style's own
    // w:rFonts goes as well, even with a space before the slash, since a font set on a style would
    // override the default; w:b stays.
    QTest::newRow("no document defaults")
        << styles("<w:style w:styleId=\"a\"><w:rPr><w:rFonts w:ascii=\"Arial\" /><w:b/></w:rPr></w:style>")
        << styles("<w:docDefaults><w:rPrDefault><w:rPr>" + kForced +
                  "</w:rPr></w:rPrDefault></w:docDefaults><w:style w:styleId=\"a\"><w:rPr><w:b/></w:rPr></w:style>");
}

void TestFontForcing::placesDefaultRunProperties() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QCOMPARE(documents::forceStylesFont(before, QStringLiteral("Book Antiqua"), 10.5), after);
}

void TestFontForcing::removesOnlySelfClosingRunFontsFromTheDocument() {
    // Holds the near misses: w:rFontsX only begins with the same name, and the last w:rFonts has a
    // separate end tag, so both stay. The bare w:rFonts without attributes goes.
    const QByteArray before =
        "<w:r><w:rPr><w:rFonts w:ascii=\"Book Antiqua\" w:hAnsi=\"Book Antiqua\"/><w:rFontsX/><w:sz w:val=\"28\"/></w:rPr>"
        "<w:t>a</w:t></w:r><w:r><w:rPr><w:rFonts/><w:rFonts w:ascii=\"A\"></w:rFonts></w:rPr><w:t>b</w:t></w:r>";
    const QByteArray after =
        "<w:r><w:rPr><w:rFontsX/><w:sz w:val=\"28\"/></w:rPr>"
        "<w:t>a</w:t></w:r><w:r><w:rPr><w:rFonts w:ascii=\"A\"></w:rFonts></w:rPr><w:t>b</w:t></w:r>";
    QCOMPARE(documents::removeSelfClosingRunFonts(before), after);
}

void TestFontForcing::forcesAPackageAndLeavesOtherPartsAlone() {
    const QByteArray body =
        "<w:p><w:r><w:rPr><w:rFonts w:ascii=\"Book Antiqua\"/></w:rPr><w:t>x</w:t></w:r></w:p>";
    const QByteArray header = "<w:hdr><w:p><w:r><w:rPr><w:rFonts w:ascii=\"Tahoma\"/></w:rPr></w:r></w:p></w:hdr>";
    const QByteArray styleXml = styles("<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Calibri\"/>"
                                       "</w:rPr></w:rPrDefault></w:docDefaults>");
    const QByteArray docx = test::makeDocx(body, {{QStringLiteral("word/styles.xml"), styleXml},
                                                  {QStringLiteral("word/header1.xml"), header}});
    const auto forced = documents::forceDocumentFont(docx, QStringLiteral("Book Antiqua"), 10.5);
    QVERIFY2(forced.ok(), qPrintable(forced.error()));
    const QByteArray document = test::readPart(forced.value(), QStringLiteral("word/document.xml"));
    QVERIFY(!document.contains("w:rFonts"));
    // The emptied w:rPr pair is left in place; only the font element is cut out.
    QCOMPARE(document, test::documentXml("<w:p><w:r><w:rPr></w:rPr><w:t>x</w:t></w:r></w:p>"));
    QCOMPARE(test::readPart(forced.value(), QStringLiteral("word/styles.xml")),
             styles("<w:docDefaults><w:rPrDefault><w:rPr>" + kForced + "</w:rPr></w:rPrDefault></w:docDefaults>"));
    // Headers are not rewritten, so Tahoma stays there byte for byte.
    QCOMPARE(test::readPart(forced.value(), QStringLiteral("word/header1.xml")), header);

    // Rendering with forcing in one pass gives the same parts as the two steps.
    const auto onePass = documents::renderWordTemplate(docx, documents::WordValues(),
                                                       documents::FontChoice{QStringLiteral("Book Antiqua"), 10.5});
    QVERIFY2(onePass.ok(), qPrintable(onePass.error()));
    const auto twoSteps = documents::forceDocumentFont(
        documents::fillWordTemplate(docx, documents::WordValues()).value(), QStringLiteral("Book Antiqua"), 10.5);
    QVERIFY(twoSteps.ok());
    // Compares part contents, not the packages, so differences in how the archive is written do
    // not matter.
    for (const char* part : {"word/document.xml", "word/styles.xml"})
        QCOMPARE(test::readPart(onePass.value(), QString::fromLatin1(part)),
                 test::readPart(twoSteps.value(), QString::fromLatin1(part)));
    QVERIFY(test::readPart(onePass.value(), QStringLiteral("word/header1.xml")).contains("w:rFonts w:ascii=\"Tahoma\""));

    // Without a styles part only the document changes.
    const auto noStyles = documents::forceDocumentFont(test::makeDocx(body), QString(), 12);
    QVERIFY2(noStyles.ok(), qPrintable(noStyles.error()));
    QVERIFY(!test::readPart(noStyles.value(), QStringLiteral("word/document.xml")).contains("w:rFonts"));
    // readPart gives this text for an absent part, so the check shows that forcing adds no styles
    // part of its own.
    QCOMPARE(test::readPart(noStyles.value(), QStringLiteral("word/styles.xml")), QByteArray("<missing part>"));

    // Unreadable input has to come back as a failed result.
    QVERIFY(!documents::forceDocumentFont("not a zip", QString(), 12).ok());
}

// Runs on a QCoreApplication, so no display is needed. The moc include below is required because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestFontForcing)
#include "tst_font_forcing.moc"
