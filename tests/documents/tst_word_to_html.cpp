// Word-to-HTML conversion: a fixture package with headings, bold/italic/
// underline, nested and mixed lists, a table and an image; hostile content that
// must not come out as markup; damaged packages; the built-in pleadings.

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

QByteArray zipParts(const Parts& parts) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = zip_open_from_source(source, ZIP_TRUNCATE, &error);
    for (const auto& [name, bytes] : parts) {
        void* copy = malloc(static_cast<size_t>(bytes.size()) + 1);
        memcpy(copy, bytes.constData(), static_cast<size_t>(bytes.size()));
        zip_source_t* part = zip_source_buffer(archive, copy, static_cast<zip_uint64_t>(bytes.size()), 1);
        zip_file_add(archive, name.toUtf8().constData(), part, ZIP_FL_OVERWRITE);
    }
    zip_source_keep(source);
    zip_close(archive);
    QByteArray out;
    if (zip_source_open(source) == 0) {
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

Parts fixtureParts() {
    Parts parts;
    const QString root = QStringLiteral(CASEVANE_FIXTURES_DIR "/documents/word_to_html");
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) parts[QDir(root).relativeFilePath(path)] = file.readAll();
    }
    return parts;
}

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
    Parts parts = fixtureParts();
    parts[QStringLiteral("word/document.xml")] =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
            "<w:document xmlns:w=\"w\" xmlns:r=\"r\" xmlns:a=\"a\" xmlns:wp=\"wp\" xmlns:v=\"v\"><w:body>%1</w:body></w:document>")
            .arg(body)
            .toUtf8();
    if (!imageTarget.isEmpty()) {
        parts[QStringLiteral("word/_rels/document.xml.rels")] =
            QStringLiteral(
                "<Relationships><Relationship Id=\"rId9\" Type=\"http://x/relationships/image\" Target=\"%1\"/></Relationships>")
                .arg(imageTarget)
                .toUtf8();
        parts[QStringLiteral("word/media/payload.bin")] = image;
    }
    return zipParts(parts);
}

// Every tag and attribute the converter may write; anything else in its output
// would be something the package smuggled through.
bool onlyKnownMarkup(const QString& html, QString* offending) {
    static const QRegularExpression tag(QStringLiteral("<(/?)([a-zA-Z0-9]+)([^>]*)>"));
    static const QStringList tags = {QStringLiteral("p"),  QStringLiteral("h1"), QStringLiteral("h2"),
                                     QStringLiteral("h3"), QStringLiteral("h4"), QStringLiteral("h5"),
                                     QStringLiteral("h6"), QStringLiteral("strong"), QStringLiteral("em"),
                                     QStringLiteral("u"),  QStringLiteral("br"), QStringLiteral("ol"),
                                     QStringLiteral("ul"), QStringLiteral("li"), QStringLiteral("table"),
                                     QStringLiteral("tr"), QStringLiteral("td"), QStringLiteral("img")};
    static const QRegularExpression attrs(QStringLiteral(
        "^(\\s+(style=\"text-align:(center|right|justify)\"|colspan=\"\\d+\"|width=\"\\d+\"|alt=\"\"|"
        "src=\"data:image/(png|jpeg|gif|bmp);base64,[A-Za-z0-9+/=]+\"))*\\s*/?$"));
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (!tags.contains(m.captured(2)) || !attrs.match(m.captured(3)).hasMatch()) {
            *offending = m.captured(0).left(120);
            return false;
        }
    }
    // No stray angle bracket may survive outside those tags.
    QString rest = html;
    rest.remove(tag);
    if (rest.contains(QLatin1Char('<')) || rest.contains(QLatin1Char('>'))) {
        *offending = rest.left(120);
        return false;
    }
    return true;
}

}  // namespace

class TstWordToHtml : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fixtureDocument();
    void bodyPieces_data();
    void bodyPieces();
    void damagedPackages_data();
    void damagedPackages();
    void builtInPleadingsReadable();
};

void TstWordToHtml::fixtureDocument() {
    Parts parts = fixtureParts();
    QVERIFY(parts.count(QStringLiteral("word/document.xml")));
    QVERIFY(parts.count(QStringLiteral("_rels/.rels")));
    const QByteArray png = pngBytes();
    parts[QStringLiteral("word/media/seal.png")] = png;

    const auto html = wordToHtml(zipParts(parts));
    QVERIFY2(html.ok(), qPrintable(html.error()));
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

void TstWordToHtml::bodyPieces_data() {
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("imageTarget");
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QString>("expected");

    const QString drawing = QStringLiteral(
        "<w:p><w:r><w:drawing><wp:inline><a:graphic><a:blip r:embed=\"rId9\"/></a:graphic></wp:inline></w:drawing></w:r></w:p>");
    const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" onload=\"alert(1)\"/>";

    QTest::newRow("markup typed as text stays text")
        << "<w:p><w:r><w:t>&lt;img src=x onerror=alert(1)&gt; &amp; \"q\"</w:t></w:r></w:p>" << QString() << QByteArray()
        << "<p>&lt;img src=x onerror=alert(1)&gt; &amp; \"q\"</p>\n";
    QTest::newRow("svg picture is dropped") << drawing << "media/payload.bin" << svg << "<p><br/></p>\n";
    QTest::newRow("jpeg picture kept") << drawing << "media/payload.bin" << QByteArray("\xff\xd8\xff\xe0jpegdata")
                                       << "<p><img src=\"data:image/jpeg;base64,/9j/4GpwZWdkYXRh\" alt=\"\"/></p>\n";
    QTest::newRow("picture outside the package root is dropped")
        << drawing << "../../../etc/payload.bin" << QByteArray("GIF89a") << "<p><br/></p>\n";
    QTest::newRow("old-style picture") << "<w:p><w:r><w:pict><v:shape><v:imagedata r:id=\"rId9\"/></v:shape></w:pict></w:r></w:p>"
                                       << "media/payload.bin" << QByteArray("GIF89a!")
                                       << "<p><img src=\"data:image/gif;base64,R0lGODlhIQ==\" alt=\"\"/></p>\n";
    QTest::newRow("deleted and hidden text left out")
        << "<w:p><w:r><w:t>kept</w:t></w:r><w:del><w:r><w:delText>gone</w:delText></w:r></w:del>"
           "<w:r><w:rPr><w:vanish/></w:rPr><w:t>secret</w:t></w:r></w:p>"
        << QString() << QByteArray() << "<p>kept</p>\n";
    QTest::newRow("hyperlink keeps its text only")
        << "<w:p><w:hyperlink r:id=\"rId1\"><w:r><w:t>see order</w:t></w:r></w:hyperlink></w:p>" << QString()
        << QByteArray() << "<p>see order</p>\n";
    QTest::newRow("heading from outline level and plain style id")
        << "<w:p><w:pPr><w:pStyle w:val=\"Heading3\"/></w:pPr><w:r><w:t>Prayer</w:t></w:r></w:p>"
           "<w:p><w:pPr><w:jc w:val=\"both\"/></w:pPr><w:r><w:t>It is prayed</w:t></w:r><w:r><w:tab/><w:t>that</w:t></w:r></w:p>"
        << QString() << QByteArray()
        << "<h3>Prayer</h3>\n<p style=\"text-align:justify\">It is prayed&emsp;that</p>\n";
    QTest::newRow("list numbering that does not exist reads as a paragraph")
        << "<w:p><w:pPr><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"77\"/></w:numPr></w:pPr><w:r><w:t>x</w:t></w:r></w:p>"
        << QString() << QByteArray() << "<p>x</p>\n";
    QTest::newRow("list level jump opens the levels between")
        << "<w:p><w:pPr><w:numPr><w:ilvl w:val=\"1\"/><w:numId w:val=\"1\"/></w:numPr></w:pPr><w:r><w:t>deep</w:t></w:r></w:p>"
        << QString() << QByteArray() << "<ol>\n<li><ul>\n<li>deep</li>\n</ul>\n</li>\n</ol>\n";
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

void TstWordToHtml::damagedPackages_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("exact");  // else the text starts with `error` (the zip library words the rest)
    const QString prefix = QStringLiteral("The document is not a valid Word package (");

    QTest::newRow("empty") << QByteArray() << prefix << false;
    QTest::newRow("not a zip") << QByteArray("PK\x03\x04 but not really a zip at all") << prefix << false;
    QTest::newRow("zip without document") << zipParts({{QStringLiteral("readme.txt"), "hello"}})
                                          << prefix + "the part word/document.xml is missing)." << true;
    QTest::newRow("document not XML") << zipParts({{QStringLiteral("word/document.xml"), "<w:document><w:body>"}})
                                      << prefix + "the part word/document.xml is not valid XML)." << true;
    QTest::newRow("document without body")
        << zipParts({{QStringLiteral("word/document.xml"), "<w:document xmlns:w=\"w\"><w:other/></w:document>"}})
        << prefix + "the part word/document.xml has no body)." << true;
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
    if (exact) QCOMPARE(html.error(), error);
    else QVERIFY2(html.error().startsWith(error) && html.error().endsWith(QStringLiteral(").")), qPrintable(html.error()));
}

void TstWordToHtml::builtInPleadingsReadable() {
    QDir dir(QStringLiteral(CASEVANE_BUILTIN_TEMPLATE_DIR));
    const QStringList packages = dir.entryList({QStringLiteral("*.template.docx")}, QDir::Files);
    if (packages.isEmpty()) QSKIP("no built-in templates packaged in this build");
    for (const QString& name : packages) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const auto html = wordToHtml(file.readAll());
        QVERIFY2(html.ok(), qPrintable(name + QStringLiteral(": ") + html.error()));
        QString offending;
        QVERIFY2(onlyKnownMarkup(html.value(), &offending), qPrintable(name + QStringLiteral(": ") + offending));
        // Readable: real paragraphs carrying the pleading's words and its tags.
        QVERIFY2(html.value().count(QStringLiteral("<p")) >= 10, qPrintable(name));
        QString text = html.value();
        text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        QVERIFY2(text.simplified().size() > 500, qPrintable(name));
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("\\{[A-Za-z0-9]+\\}"))), qPrintable(name));
    }
}

QTEST_GUILESS_MAIN(TstWordToHtml)
#include "tst_word_to_html.moc"
