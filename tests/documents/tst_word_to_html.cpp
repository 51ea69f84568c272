// Word-to-HTML conversion: a fixture package with headings, bold/italic/
// underline, nested and mixed lists, a table and an image; paragraph and run
// properties resolved through the styles; page and section breaks; hostile
// content that must not come out as markup; damaged packages; the built-in
// pleadings.

#include "documents/word_to_html.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTest>

#include <zip.h>

#include <map>

using namespace casevane::documents;

namespace {

using Parts = std::map<QString, QByteArray>;

// Packs the parts into a zip archive held in memory and returns its bytes. The map key becomes the
// entry name and the map's order the entry order. The archive is written into a libzip buffer
// source, which is then reopened and read back; if that reopening fails the result is an empty
// array.
QByteArray zipParts(const Parts& parts) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = zip_open_from_source(source, ZIP_TRUNCATE, &error);
    for (const auto& [name, bytes] : parts) {
        // The copy comes from malloc because the last argument of zip_source_buffer (1) hands it
        // to libzip, which releases it with free. It must not be freed here. The extra byte keeps
        // the request above zero for an empty part; the size passed on is still the real one.
        void* copy = malloc(static_cast<size_t>(bytes.size()) + 1);
        memcpy(copy, bytes.constData(), static_cast<size_t>(bytes.size()));
        zip_source_t* part = zip_source_buffer(archive, copy, static_cast<zip_uint64_t>(bytes.size()), 1);
        zip_file_add(archive, name.toUtf8().constData(), part, ZIP_FL_OVERWRITE);
    }
    // zip_close gives up the archive's reference to the source. This extra reference keeps the
    // buffer alive so that the finished bytes can be read afterwards; zip_source_free below
    // balances it.
    zip_source_keep(source);
    // libzip writes the archive on close, so the source holds no finished package before this
    // call.
    zip_close(archive);
    QByteArray out;
    if (zip_source_open(source) == 0) {
        // The size is found by seeking to the end and asking for the position; the second seek
        // goes back to the start, without which the read would begin at the end.
        zip_source_seek(source, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(source);
        zip_source_seek(source, 0, SEEK_SET);
        out.resize(static_cast<qsizetype>(size));
        zip_source_read(source, out.data(), static_cast<zip_uint64_t>(size));
        zip_source_close(source);
    }
    zip_source_free(source);
    zip_error_fini(&error);
    return out;
}

// Loads the unpacked fixture package from disk. Each file's path relative to the root becomes its
// part name, for example word/document.xml. A file that cannot be opened is left out and a missing
// folder gives an empty map, so fixtureDocument checks for two required parts before it converts
// anything.
Parts fixtureParts() {
    Parts parts;
    const QString root = QStringLiteral(CASEVANE_FIXTURES_DIR "/documents/word_to_html");
    // Hidden files have to be asked for: the name of the package part _rels/.rels starts with a
    // dot, and on Unix the iterator would otherwise pass over it.
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) parts[QDir(root).relativeFilePath(path)] = file.readAll();
    }
    return parts;
}

// Encodes a 4 by 4 picture as a real PNG at run time. fixtureDocument puts the same bytes in the
// package and in the expected text, so the test does not depend on the exact output of the
// encoder.
QByteArray pngBytes() {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A package whose body is `body`, with the fixture's styles and numbering and
// an image relationship rId9 pointing at `imageTarget`.
QByteArray packageWithBody(const QString& body, const QString& imageTarget = {}, const QByteArray& image = {}) {
    // Starting from the fixture keeps its other parts in place; the assignments below replace
    // single parts by name.
    Parts parts = fixtureParts();
    // The prefixes w, r, a, wp and v are bound here, so a body fragment may use them without
    // declaring them. A fragment with another prefix would need its own declaration. The body is
    // inserted as raw XML, so text in it must already be escaped.
    parts[QStringLiteral("word/document.xml")] =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
            "<w:document xmlns:w=\"w\" xmlns:r=\"r\" xmlns:a=\"a\" xmlns:wp=\"wp\" xmlns:v=\"v\"><w:body>%1</w:body></w:document>")
            .arg(body)
            .toUtf8();
    // With no target the fixture's own relationships part stays. With one, that part is replaced
    // as a whole and rId9 is the sole relationship left.
    if (!imageTarget.isEmpty()) {
        parts[QStringLiteral("word/_rels/document.xml.rels")] =
            QStringLiteral(
                "<Relationships><Relationship Id=\"rId9\" Type=\"http://x/relationships/image\" Target=\"%1\"/></Relationships>")
                .arg(imageTarget)
                .toUtf8();
        // The bytes go to this fixed name whatever the target says. The target media/payload.bin,
        // taken relative to word/, finds them; a target that points elsewhere does not. The .bin
        // ending gives no hint of the picture format.
        parts[QStringLiteral("word/media/payload.bin")] = image;
    }
    return zipParts(parts);
}

// A package whose styles part is `styles` (a w:styles body) and whose body is `body`.
QByteArray packageWithStyles(const QString& styles, const QString& body) {
    // The styles part is replaced, not extended, so a row sees none of the fixture's styles, and
    // an empty `styles` gives a w:styles element with nothing in it. Only the w prefix is bound in
    // either part, so these bodies cannot hold pictures the way those of packageWithBody do.
    Parts parts = fixtureParts();
    parts[QStringLiteral("word/styles.xml")] =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:styles xmlns:w=\"w\">%1</w:styles>").arg(styles).toUtf8();
    parts[QStringLiteral("word/document.xml")] =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document xmlns:w=\"w\"><w:body>%1</w:body></w:document>")
            .arg(body)
            .toUtf8();
    return zipParts(parts);
}

// Every tag and attribute the converter may write; anything else in its output
// would be something the package smuggled through.
bool onlyKnownMarkup(const QString& html, QString* offending) {
    // Captures the optional slash, the name and the rest of the tag. On failure `offending`
    // receives at most 120 characters of the first piece refused; on success it is left as it was.
    // The name comparison is case-sensitive, so an upper-case tag is refused too.
    static const QRegularExpression tag(QStringLiteral("<(/?)([a-zA-Z0-9]+)([^>]*)>"));
    static const QStringList tags = {QStringLiteral("p"),  QStringLiteral("h1"), QStringLiteral("h2"),
                                     QStringLiteral("h3"), QStringLiteral("h4"), QStringLiteral("h5"),
                                     QStringLiteral("h6"), QStringLiteral("strong"), QStringLiteral("em"),
                                     QStringLiteral("u"),  QStringLiteral("br"), QStringLiteral("ol"),
                                     QStringLiteral("ul"), QStringLiteral("li"), QStringLiteral("table"),
                                     QStringLiteral("tr"), QStringLiteral("td"), QStringLiteral("img"),
                                     QStringLiteral("span")};
    // Inline styles hold only these declarations, with plain values.
    static const QString declaration = QStringLiteral(
        "(text-align:(left|center|right|justify)|(margin-(top|bottom|left)|text-indent):-?\\d+(\\.\\d+)?pt|"
        "page-break-before:always|text-transform:uppercase)");
    // Anchored at both ends, so one unknown attribute fails the tag. A single arg() call fills
    // both %1 markers, which lets a style hold one declaration or several parted by semicolons:
    // "text-align:center;margin-top:12pt" passes, while a trailing semicolon or a space after the
    // colon does not. An empty string also matches, which covers plain and closing tags, and the
    // optional slash covers <br/>.
    static const QRegularExpression attrs(
        QStringLiteral("^(\\s+(style=\"%1(;%1)*\"|colspan=\"\\d+\"|width=\"\\d+\"|alt=\"\"|"
                       "src=\"data:image/(png|jpeg|gif|bmp);base64,[A-Za-z0-9+/=]+\"))*\\s*/?$")
            .arg(declaration));
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // A known name is not enough. <img src=x onerror=alert(1)> has an allowed name but fails
        // on its attributes, since src must be a quoted data URI and onerror is not in the list.
        if (!tags.contains(m.captured(2)) || !attrs.match(m.captured(3)).hasMatch()) {
            *offending = m.captured(0).left(120);
            return false;
        }
    }
    // No stray angle bracket may survive outside those tags.
    QString rest = html;
    // The tag pattern needs a letter or digit after the bracket and a closing bracket at the end,
    // so a comment opener or an unclosed "<p" never reaches the loop above. Taking out the matched
    // tags leaves such pieces here, where the bracket gives them away. Escaped text such as &lt;
    // holds no bracket and passes.
    rest.remove(tag);
    if (rest.contains(QLatin1Char('<')) || rest.contains(QLatin1Char('>'))) {
        *offending = rest.left(120);
        return false;
    }
    return true;
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table for the
// slot of the same name, which then runs once per row. The conversion tests compare the output
// text exactly, newlines and order of style declarations included, so a change in the converter's
// formatting has to be carried into the expected strings.
class TstWordToHtml : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fixtureDocument();
    void bodyPieces_data();
    void bodyPieces();
    void paragraphLayout_data();
    void paragraphLayout();
    void damagedPackages_data();
    void damagedPackages();
    void builtInPleadingsReadable();
    void bailPleadingKeepsItsLayout();
};

void TstWordToHtml::fixtureDocument() {
    Parts parts = fixtureParts();
    // Without these two checks, a wrong fixture path would show up later as a confusing conversion
    // error.
    QVERIFY(parts.count(QStringLiteral("word/document.xml")));
    QVERIFY(parts.count(QStringLiteral("_rels/.rels")));
    const QByteArray png = pngBytes();
    // The picture part is supplied here, under the name the fixture's relationship is expected to
    // use, and its base64 form is filled into the expected text below.
    parts[QStringLiteral("word/media/seal.png")] = png;

    const auto html = wordToHtml(zipParts(parts));
    QVERIFY2(html.ok(), qPrintable(html.error()));
    // The inner list is closed before the </li> of the item it belongs to, as HTML nesting
    // requires. The escaped script tag shows that document text cannot become an element.
    const QString expected =
        QStringLiteral(
            "<h1 style=\"text-align:center\">In the Court of the Sessions Judge</h1>\n"
            "<h2>Facts &amp; grounds</h2>\n"
            "<p>The applicant <strong>Ramesh Kumar</strong> is <em>innocent</em> and <u>ready</u> to abide<br/>"
            "by conditions &lt;script&gt;.</p>\n"
            "<ol>\n<li>First ground<ul>\n<li>a detail</li>\n</ul>\n</li>\n<li><strong>Second ground</strong></li>\n</ol>\n"
            "<ul>\n<li>A bullet</li>\n</ul>\n"
            "<table>\n<tr><td colspan=\"2\"><p>Annexure</p></td></tr>\n"
            "<tr><td><p>A-1</p></td><td><p>FIR copy</p></td></tr>\n</table>\n"
            "<p><img src=\"data:image/png;base64,%1\" width=\"100\" alt=\"\"/></p>\n"
            "<p><br/></p>\n")
            .arg(QString::fromLatin1(png.toBase64()));
    QCOMPARE(html.value(), expected);
    QString offending;
    QVERIFY2(onlyKnownMarkup(html.value(), &offending), qPrintable(offending));
}

// Each row gives a body fragment, an optional picture and the exact HTML. An empty imageTarget
// makes packageWithBody ignore the image column.
void TstWordToHtml::bodyPieces_data() {
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("imageTarget");
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QString>("expected");

    // Refers to rId9, the relationship that packageWithBody writes when it is given a target.
    const QString drawing = QStringLiteral(
        "<w:p><w:r><w:drawing><wp:inline><a:graphic><a:blip r:embed=\"rId9\"/></a:graphic></wp:inline></w:drawing></w:r></w:p>");
    // SVG can carry script, as the onload here does, so the expected result holds no picture at
    // all. The paragraph remains, with a <br/> in place of its content.
    const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" onload=\"alert(1)\"/>";

    QTest::newRow("markup typed as text stays text")
        << "<w:p><w:r><w:t>&lt;img src=x onerror=alert(1)&gt; &amp; \"q\"</w:t></w:r></w:p>" << QString() << QByteArray()
        << "<p>&lt;img src=x onerror=alert(1)&gt; &amp; \"q\"</p>\n";
    QTest::newRow("svg picture is dropped") << drawing << "media/payload.bin" << svg << "<p><br/></p>\n";
    // The hex escape \xe0 ends at the j because j is not a hex digit; a letter from a to f there
    // would be read as part of the escape. The first bytes are the usual start of a JPEG file, and
    // with no size in the drawing the tag carries no width.
    QTest::newRow("jpeg picture kept") << drawing << "media/payload.bin" << QByteArray("\xff\xd8\xff\xe0jpegdata")
                                       << "<p><img src=\"data:image/jpeg;base64,/9j/4GpwZWdkYXRh\" alt=\"\"/></p>\n";
    // Counted from word/, the target climbs above the package root. The bytes themselves are still
    // stored at word/media/payload.bin, so the row shows that the path is not quietly mapped back
    // to them.
    QTest::newRow("picture outside the package root is dropped")
        << drawing << "../../../etc/payload.bin" << QByteArray("GIF89a") << "<p><br/></p>\n";
    // The older picture form names its relationship with r:id on v:imagedata, where the newer one
    // uses r:embed on a:blip. Both have to lead to the same kind of <img>.
    QTest::newRow("old-style picture") << "<w:p><w:r><w:pict><v:shape><v:imagedata r:id=\"rId9\"/></v:shape></w:pict></w:r></w:p>"
                                       << "media/payload.bin" << QByteArray("GIF89a!")
                                       << "<p><img src=\"data:image/gif;base64,R0lGODlhIQ==\" alt=\"\"/></p>\n";
    // Two separate ways for text to be absent: a tracked deletion, whose text sits in w:delText,
    // and a run marked as hidden. Neither may leave a trace in the HTML.
    QTest::newRow("deleted and hidden text left out")
        << "<w:p><w:r><w:t>kept</w:t></w:r><w:del><w:r><w:delText>gone</w:delText></w:r></w:del>"
           "<w:r><w:rPr><w:vanish/></w:rPr><w:t>secret</w:t></w:r></w:p>"
        << QString() << QByteArray() << "<p>kept</p>\n";
    // An <a> tag would fail onlyKnownMarkup as well, since neither the tag nor href is in its
    // lists.
    QTest::newRow("hyperlink keeps its text only")
        << "<w:p><w:hyperlink r:id=\"rId1\"><w:r><w:t>see order</w:t></w:r></w:hyperlink></w:p>" << QString()
        << QByteArray() << "<p>see order</p>\n";
    // The first paragraph becomes <h3> through its style id. The second shows "both" turning into
    // justify and a tab without a leader turning into an em space.
    QTest::newRow("heading from outline level and plain style id")
        << "<w:p><w:pPr><w:pStyle w:val=\"Heading3\"/></w:pPr><w:r><w:t>Prayer</w:t></w:r></w:p>"
           "<w:p><w:pPr><w:jc w:val=\"both\"/></w:pPr><w:r><w:t>It is prayed</w:t></w:r><w:r><w:tab/><w:t>that</w:t></w:r></w:p>"
        << QString() << QByteArray()
        << "<h3>Prayer</h3>\n<p style=\"text-align:justify\">It is prayed&emsp;that</p>\n";
    // The item must not open a list whose kind is unknown, so the text is kept and the numbering
    // dropped.
    QTest::newRow("list numbering that does not exist reads as a paragraph")
        << "<w:p><w:pPr><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"77\"/></w:numPr></w:pPr><w:r><w:t>x</w:t></w:r></w:p>"
        << QString() << QByteArray() << "<p>x</p>\n";
    // Levels count from 0, so this first item is on the second level. The outer <ol> and an <li>
    // with no text of its own are opened to hold the inner <ul>, which keeps the nesting valid.
    QTest::newRow("list level jump opens the levels between")
        << "<w:p><w:pPr><w:numPr><w:ilvl w:val=\"1\"/><w:numId w:val=\"1\"/></w:numPr></w:pPr><w:r><w:t>deep</w:t></w:r></w:p>"
        << QString() << QByteArray() << "<ol>\n<li><ul>\n<li>deep</li>\n</ul>\n</li>\n</ol>\n";
    // A w:vMerge without a value continues the cell above. Its text is left out but an empty <td>
    // stays, so the columns of the row keep their places. The table inside the first cell is
    // written directly into the <td>, with no paragraph around it.
    QTest::newRow("content control and nested table")
        << "<w:sdt><w:sdtContent><w:tbl><w:tr><w:tc><w:tbl><w:tr><w:tc><w:p><w:r><w:t>in</w:t></w:r></w:p></w:tc></w:tr></w:tbl></w:tc>"
           "<w:tc><w:tcPr><w:vMerge/></w:tcPr><w:p><w:r><w:t>merged away</w:t></w:r></w:p></w:tc></w:tr></w:tbl></w:sdtContent></w:sdt>"
        << QString() << QByteArray()
        << "<table>\n<tr><td><table>\n<tr><td><p>in</p></td></tr>\n</table></td><td></td></tr>\n</table>\n";
}

void TstWordToHtml::bodyPieces() {
    QFETCH(QString, body);
    QFETCH(QString, imageTarget);
    QFETCH(QByteArray, image);
    QFETCH(QString, expected);
    const auto html = wordToHtml(packageWithBody(body, imageTarget, image));
    QVERIFY2(html.ok(), qPrintable(html.error()));
    QCOMPARE(html.value(), expected);
    QString offending;
    QVERIFY2(onlyKnownMarkup(html.value(), &offending), qPrintable(offending));
}

// Paragraph and run properties resolved through the styles, then page and
// section breaks.
void TstWordToHtml::paragraphLayout_data() {
    QTest::addColumn<QString>("styles");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("expected");

    const QString text = QStringLiteral("<w:r><w:t>Text</w:t></w:r>");
    // Builds one paragraph from its properties, with the plain run `text` unless other runs are
    // given. The two-argument arg() fills both places in one pass, so a percent marker inside pPr
    // would not be replaced by the runs.
    const auto p = [&](const QString& pPr, const QString& runs = QString()) {
        return QStringLiteral("<w:p><w:pPr>%1</w:pPr>%2</w:p>").arg(pPr, runs.isEmpty() ? text : runs);
    };
    // Three styles, each based on the one before. Indents and spacing are in twentieths of a
    // point, so 240 is 12pt, 120 is 6pt, 720 is 36pt and 360 is 18pt. The rows below that use the
    // chain rely on these figures.
    const QString chain = QStringLiteral(
        "<w:style w:type=\"paragraph\" w:styleId=\"Base\"><w:pPr><w:spacing w:before=\"240\" w:after=\"120\"/>"
        "<w:ind w:left=\"720\" w:hanging=\"720\"/><w:jc w:val=\"both\"/></w:pPr><w:rPr><w:b/></w:rPr></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"Middle\"><w:basedOn w:val=\"Base\"/><w:pPr><w:jc w:val=\"center\"/>"
        "</w:pPr><w:rPr><w:caps/></w:rPr></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"Top\"><w:basedOn w:val=\"Middle\"/><w:pPr><w:ind w:firstLine=\"360\"/>"
        "</w:pPr></w:style>");

    // The paragraph names no style and none is defined, so the alignment, the 200 / 20 = 10pt
    // below and the italics can come only from the document defaults.
    QTest::newRow("document defaults reach every paragraph")
        << "<w:docDefaults><w:pPrDefault><w:pPr><w:spacing w:after=\"200\"/><w:jc w:val=\"right\"/></w:pPr></w:pPrDefault>"
           "<w:rPrDefault><w:rPr><w:i/></w:rPr></w:rPrDefault></w:docDefaults>"
        << p(QString()) << "<p style=\"text-align:right;margin-bottom:10pt\"><em>Text</em></p>\n";
    QTest::newRow("the default paragraph style stands in for a missing one")
        << "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:pPr><w:jc w:val=\"both\"/></w:pPr></w:style>"
        << p(QString()) << "<p style=\"text-align:justify\">Text</p>\n";
    // Base gives justify, 12pt, 6pt, a 36pt left indent, a hanging indent and bold. Middle
    // replaces the alignment with center and adds capitals. Top's first-line indent of 360
    // displaces the inherited hanging one, giving text-indent 18pt, while the left indent
    // survives. Applying the chain from the top down would leave justify.
    QTest::newRow("basedOn: the root first, then each style down the chain")
        << chain << p(QStringLiteral("<w:pStyle w:val=\"Top\"/>"))
        << "<p style=\"text-align:center;margin-top:12pt;margin-bottom:6pt;margin-left:36pt;text-indent:18pt\">"
           "<strong><span style=\"text-transform:uppercase\">Text</span></strong></p>\n";
    // A zero is a value, not an absence: before="0" has to print as 0pt to beat the style's 12pt.
    // The hanging indent of 360 turns 18pt into -18pt. Bold and capitals are switched off with the
    // two spellings "0" and "false". The 6pt below and the 36pt indent are not mentioned directly
    // and stay as inherited.
    QTest::newRow("direct formatting overrides the style, property by property")
        << chain
        << p(QStringLiteral("<w:pStyle w:val=\"Top\"/><w:spacing w:before=\"0\"/><w:ind w:hanging=\"360\"/><w:jc w:val=\"left\"/>"),
             QStringLiteral("<w:r><w:rPr><w:b w:val=\"0\"/><w:caps w:val=\"false\"/><w:u w:val=\"single\"/></w:rPr><w:t>Text</w:t></w:r>"))
        << "<p style=\"text-align:left;margin-top:0pt;margin-bottom:6pt;margin-left:36pt;text-indent:-18pt\"><u>Text</u></p>\n";
    // The first run is bold through the paragraph style Base. The second gets bold and italics
    // from Quote and Strong, and its direct w:b of 0 takes the bold away. That element stands
    // before w:rStyle in the XML, so direct formatting must win whatever the order of the
    // elements.
    QTest::newRow("character style chain on top of the paragraph's")
        << chain + "<w:style w:type=\"character\" w:styleId=\"Strong\"><w:rPr><w:b/></w:rPr></w:style>"
                   "<w:style w:type=\"character\" w:styleId=\"Quote\"><w:basedOn w:val=\"Strong\"/><w:rPr><w:i/></w:rPr></w:style>"
        << p(QStringLiteral("<w:pStyle w:val=\"Base\"/>"),
             QStringLiteral("<w:r><w:t xml:space=\"preserve\">Plain </w:t></w:r>"
                            "<w:r><w:rPr><w:b w:val=\"0\"/><w:rStyle w:val=\"Quote\"/></w:rPr><w:t>quoted</w:t></w:r>"))
        << "<p style=\"text-align:justify;margin-top:12pt;margin-bottom:6pt;margin-left:36pt;text-indent:-36pt\">"
           "<strong>Plain </strong><em>quoted</em></p>\n";
    // The run has no w:vanish of its own, so the character style must be resolved before deciding
    // whether its text is shown.
    QTest::newRow("a style hidden in the chain hides its runs")
        << "<w:style w:type=\"character\" w:styleId=\"Secret\"><w:rPr><w:vanish/></w:rPr></w:style>"
        << p(QString(), QStringLiteral("<w:r><w:t>kept</w:t></w:r><w:r><w:rPr><w:rStyle w:val=\"Secret\"/></w:rPr><w:t>gone</w:t></w:r>"))
        << "<p>kept</p>\n";
    // A and B name each other as their base. Following the chain has to stop at a style already
    // visited, and the alignment given by A must still apply.
    QTest::newRow("a basedOn loop ends instead of hanging")
        << "<w:style w:type=\"paragraph\" w:styleId=\"A\"><w:basedOn w:val=\"B\"/><w:pPr><w:jc w:val=\"center\"/></w:pPr></w:style>"
           "<w:style w:type=\"paragraph\" w:styleId=\"B\"><w:basedOn w:val=\"A\"/></w:style>"
        << p(QStringLiteral("<w:pStyle w:val=\"A\"/>")) << "<p style=\"text-align:center\">Text</p>\n";
    QTest::newRow("a heading keeps the alignment its style gives it")
        << "<w:style w:type=\"paragraph\" w:styleId=\"Heading2\"><w:name w:val=\"heading 2\"/><w:pPr><w:jc w:val=\"center\"/></w:pPr></w:style>"
        << p(QStringLiteral("<w:pStyle w:val=\"Heading2\"/>")) << "<h2 style=\"text-align:center\">Text</h2>\n";
    // The paragraph has two tabs. The first stays an em space and the last becomes the blank,
    // although it sits in a run of its own, so the choice is made across the paragraph and not per
    // run. The blank is 30 underscores joined by 29 zero-width spaces, which give a long line
    // places to wrap.
    QTest::newRow("the last tab to a leader stop prints as a blank to write on")
        << "<w:style w:type=\"paragraph\" w:styleId=\"Form\"><w:pPr><w:tabs><w:tab w:val=\"right\" w:leader=\"underscore\" "
           "w:pos=\"7560\"/></w:tabs></w:pPr></w:style>"
        << p(QStringLiteral("<w:pStyle w:val=\"Form\"/>"),
             QStringLiteral("<w:r><w:t>5.</w:t><w:tab/><w:t>save:</w:t></w:r><w:r><w:tab/></w:r><w:r><w:t>.</w:t></w:r>"))
        << "<p>5.&emsp;save:" + QStringList(30, QStringLiteral("_")).join(QStringLiteral("&#8203;")) + ".</p>\n";
    // "1e9" would pass a floating-point parse, yet it is refused like the words beside it. With
    // nothing usable left, the paragraph has no style attribute at all.
    QTest::newRow("values that are not numbers are left out")
        << QString() << p(QStringLiteral("<w:spacing w:before=\"auto\" w:after=\"1e9\"/><w:ind w:left=\"x\"/><w:jc w:val=\"sideways\"/>"))
        << "<p>Text</p>\n";

    // Breaks: each starts the next block on a new page, never an empty paragraph.

    const QString pageBreak = QStringLiteral("<w:r><w:br w:type=\"page\"/></w:r>");
    // Takes the text first and the properties second, the reverse of `p` above. The text goes in
    // as raw XML.
    const auto para = [](const QString& text, const QString& pPr = QString()) {
        return QStringLiteral("<w:p><w:pPr>%1</w:pPr><w:r><w:t>%2</w:t></w:r></w:p>").arg(pPr, text);
    };
    // The paragraph that held the break disappears and the break moves to the next block.
    QTest::newRow("a paragraph holding only a break starts the next on a new page")
        << QString() << para("One") + "<w:p>" + pageBreak + "</w:p>" + para("Two")
        << "<p>One</p>\n<p style=\"page-break-before:always\">Two</p>\n";
    // Both halves keep the paragraph's alignment, and only the second carries the break. The break
    // is written ahead of the other declarations.
    QTest::newRow("a break inside a paragraph splits it")
        << QString()
        << "<w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:r><w:t>before</w:t></w:r>" + pageBreak +
               "<w:r><w:t>after</w:t></w:r></w:p>"
        << "<p style=\"text-align:center\">before</p>\n<p style=\"page-break-before:always;text-align:center\">after</p>\n";
    // Nothing stands before the break, so there is no first half to write and the paragraph itself
    // starts the page.
    QTest::newRow("a break that opens a paragraph")
        << QString() << "<w:p>" + pageBreak + "<w:r><w:t>Vakalat</w:t></w:r></w:p>"
        << "<p style=\"page-break-before:always\">Vakalat</p>\n";
    // The third paragraph has the same style but turns the property off directly, so an explicit 0
    // must override the style.
    QTest::newRow("page break before, from the style")
        << "<w:style w:type=\"paragraph\" w:styleId=\"Paper\"><w:pPr><w:pageBreakBefore/></w:pPr></w:style>"
        << para("One") + para("Two", "<w:pStyle w:val=\"Paper\"/>") + para("Three", "<w:pStyle w:val=\"Paper\"/><w:pageBreakBefore w:val=\"0\"/>")
        << "<p>One</p>\n<p style=\"page-break-before:always\">Two</p>\n<p>Three</p>\n";
    QTest::newRow("a section break starts a new page; a continuous one does not")
        << QString()
        << para("One", "<w:sectPr><w:type w:val=\"nextPage\"/></w:sectPr>") + para("Two", "<w:sectPr/>") +
               para("Three", "<w:sectPr><w:type w:val=\"continuous\"/></w:sectPr>") + para("Four")
        << "<p>One</p>\n<p style=\"page-break-before:always\">Two</p>\n<p style=\"page-break-before:always\">Three</p>\n"
           "<p>Four</p>\n";
    // The waiting break goes on the table element, not on the first paragraph inside its cell.
    QTest::newRow("a table after a break starts the page")
        << QString()
        << "<w:p>" + pageBreak + "</w:p><w:tbl><w:tr><w:tc>" + para("cell") + "</w:tc></w:tr></w:tbl>"
        << "<table style=\"page-break-before:always\">\n<tr><td><p>cell</p></td></tr>\n</table>\n";
    // A break with no block after it is dropped, together with the paragraph that held it.
    QTest::newRow("a break at the end of the body leaves nothing behind")
        << QString() << para("Last") + "<w:p>" + pageBreak + "</w:p>" << "<p>Last</p>\n";
}

void TstWordToHtml::paragraphLayout() {
    QFETCH(QString, styles);
    QFETCH(QString, body);
    QFETCH(QString, expected);
    const auto html = wordToHtml(packageWithStyles(styles, body));
    QVERIFY2(html.ok(), qPrintable(html.error()));
    QCOMPARE(html.value(), expected);
    QString offending;
    QVERIFY2(onlyKnownMarkup(html.value(), &offending), qPrintable(offending));
}

// Packages that must be refused, from bytes that are no zip at all to a proper zip with the wrong
// contents. Where the converter itself words the reason the row is exact.
void TstWordToHtml::damagedPackages_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("exact");  // else the text starts with `error` (the zip library words the rest)
    const QString prefix = QStringLiteral("The document is not a valid Word package (");

    QTest::newRow("empty") << QByteArray() << prefix << false;
    // Begins with the signature of a zip entry, so a check of the first bytes alone would let it
    // through; there is no central directory behind it.
    QTest::newRow("not a zip") << QByteArray("PK\x03\x04 but not really a zip at all") << prefix << false;
    QTest::newRow("zip without document") << zipParts({{QStringLiteral("readme.txt"), "hello"}})
                                          << prefix + "the part word/document.xml is missing)." << true;
    // The elements are never closed. The next row is well-formed but lacks w:body, and the two
    // must give different messages.
    QTest::newRow("document not XML") << zipParts({{QStringLiteral("word/document.xml"), "<w:document><w:body>"}})
                                      << prefix + "the part word/document.xml is not valid XML)." << true;
    QTest::newRow("document without body")
        << zipParts({{QStringLiteral("word/document.xml"), "<w:document xmlns:w=\"w\"><w:other/></w:document>"}})
        << prefix + "the part word/document.xml has no body)." << true;
    // The package names a main part above its own root. The message speaks of word/document.xml,
    // not of the target, so the outside path is neither used nor repeated to the reader.
    QTest::newRow("main part outside the package")
        << zipParts({{QStringLiteral("_rels/.rels"),
                      "<Relationships><Relationship Id=\"r\" Type=\"x/officeDocument\" Target=\"../../etc/passwd\"/></Relationships>"}})
        << prefix + "the part word/document.xml is missing)." << true;

    // A truncated copy of a good package: the central directory is gone.
    const QByteArray good = packageWithBody(QStringLiteral("<w:p><w:r><w:t>x</w:t></w:r></w:p>"));
    QTest::newRow("truncated") << good.left(good.size() / 2) << prefix << false;
}

void TstWordToHtml::damagedPackages() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QFETCH(bool, exact);
    const auto html = wordToHtml(bytes);
    QVERIFY(!html.ok());
    // Where the zip library supplies part of the wording, the fixed start and the closing ")." are
    // compared, which still proves that the sentence is complete.
    if (exact) QCOMPARE(html.error(), error);
    else QVERIFY2(html.error().startsWith(error) && html.error().endsWith(QStringLiteral(").")), qPrintable(html.error()));
}

void TstWordToHtml::builtInPleadingsReadable() {
    QDir dir(QStringLiteral(CASEVANE_BUILTIN_TEMPLATE_DIR));
    // entryList sorts by name by default, so the list below must be in alphabetical order. A new
    // template has to be added there, and a missing folder gives an empty list that fails the
    // comparison.
    const QStringList packages = dir.entryList({QStringLiteral("*.template.docx")}, QDir::Files);
    // Every built-in pleading is packaged; one left out is a fault of the build.
    QCOMPARE(packages, (QStringList{"bail.template.docx", "complaint.template.docx", "declaration.template.docx",
                                    "divorce.template.docx", "partition.template.docx"}));
    for (const QString& name : packages) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const auto html = wordToHtml(file.readAll());
        QVERIFY2(html.ok(), qPrintable(name + QStringLiteral(": ") + html.error()));
        QString offending;
        // Counting "<p" takes in paragraphs with and without a style. No other tag allowed by
        // onlyKnownMarkup begins with p, so nothing else is counted.
        QVERIFY2(onlyKnownMarkup(html.value(), &offending), qPrintable(name + QStringLiteral(": ") + offending));
        // Readable: real paragraphs carrying the pleading's words and its tags.
        QVERIFY2(html.value().count(QStringLiteral("<p")) >= 10, qPrintable(name));
        // Tags are removed and blanks collapsed before measuring, so long markup or inline
        // pictures cannot make an almost empty document pass. The last check looks for a
        // placeholder in braces, such as {policeStation}.
        QString text = html.value();
        text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        QVERIFY2(text.simplified().size() > 500, qPrintable(name));
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("\\{[A-Za-z0-9]+\\}"))), qPrintable(name));
    }
}

// The bail pleading takes every alignment from its paragraph styles: the cause
// title is centred, the party labels right-aligned, the grounds justified, and
// each paper after the first begins a new page.
void TstWordToHtml::bailPleadingKeepsItsLayout() {
    QFile file(QStringLiteral(CASEVANE_BUILTIN_TEMPLATE_DIR "/bail.template.docx"));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName() + QStringLiteral(" is not packaged")));
    const auto html = wordToHtml(file.readAll());
    QVERIFY2(html.ok(), qPrintable(html.error()));
    const QString& out = html.value();
    // Returns the style attribute of the first paragraph that begins with `text`, skipping tags
    // such as <strong> opened before it. The text is escaped, so the dot in "1." matches only a
    // dot. A missing paragraph and one without a style both give an empty string, so the checks
    // below fail in either case.
    const auto paragraphWith = [&](const QString& text) {
        const QRegularExpression re(QStringLiteral("<p( style=\"[^\"]*\")?>(<[^>]*>)*") + QRegularExpression::escape(text));
        return re.match(out).captured(1);
    };
    QVERIFY2(paragraphWith(QStringLiteral("CRL.M.P. NO. ")).contains(QStringLiteral("text-align:center")), qPrintable(out));
    QVERIFY(paragraphWith(QStringLiteral("… PETITIONER / ACCUSED")).contains(QStringLiteral("text-align:right")));
    QVERIFY(paragraphWith(QStringLiteral("1.")).contains(QStringLiteral("text-align:justify")));
    // A 36pt margin with a -36pt indent starts the first line at the outer edge and sets later
    // lines in. The two declarations must stand side by side in this order for the match.
    QVERIFY(paragraphWith(QStringLiteral("1.")).contains(QStringLiteral("margin-left:36pt;text-indent:-36pt")));
    // The police station is set in capitals within a capitals-only line.
    QVERIFY(out.contains(QStringLiteral("<span style=\"text-transform:uppercase\">{policeStation}</span>")));
    // Back sheet, memo of appearance (a new section) and its back sheet.
    QCOMPARE(out.count(QStringLiteral("page-break-before:always")), 3);
}

// Runs without a GUI application object, which encoding the QImage in pngBytes does not need. The
// .moc include has to follow because the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TstWordToHtml)
#include "tst_word_to_html.moc"
