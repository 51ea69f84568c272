/*
 * Wraps an HTML body in a Word package. htmlToDocxWith builds a full HTML page with its own style
 * sheet and writes it to a zip beside four fixed XML parts; htmlToDocx does the same with the font
 * and size from the settings. The parts find each other by name: the package relationships lead to
 * the document, its altChunk element to a relationship id, and that id to the HTML part. Renaming
 * one of them means changing the others too.
 */
#include "documents/docx_from_html.h"

#include "documents/zip_package.h"
#include "store/settings.h"

namespace casevane::documents {

namespace {

// The name ends up inside a quoted CSS string in a style element. A quote would end the string, a
// backslash would start an escape and an angle bracket could close the element, so these are
// removed. A name with nothing left falls back to the default font.
QString cssFontName(const QString& font) {
    QString name = font;
    for (const QChar c : {QLatin1Char('"'), QLatin1Char('\\'), QLatin1Char('<'), QLatin1Char('>')})
        name.remove(c);
    return name.isEmpty() ? QStringLiteral("Times New Roman") : name;
}

// The 'g' format drops trailing zeros, so 12 gives "12pt" and 12.5 gives "12.5pt". QString::number
// writes a decimal point whatever the locale, as CSS needs.
QString pt(double points) {
    return QString::number(points, 'g', 10) + QStringLiteral("pt");
}

// Each part needs a content type. The htm default covers the HTML chunk, and the override marks
// document.xml as the main document, which the plain xml default would not.
const char* kContentTypes =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Default Extension=\"htm\" ContentType=\"text/html\"/>"
    "<Override PartName=\"/word/document.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
    "</Types>";

const char* kPackageRels =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"word/document.xml\"/>"
    "</Relationships>";

// The r:id here must equal the Id in kDocumentRels. Page measures are in twentieths of a point, so
// 1440 is a margin of one inch.
const char* kDocument =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<w:body><w:altChunk r:id=\"htmlChunk\"/>"
    "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/>"
    "<w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" "
    "w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>"
    "</w:body></w:document>";

// The target is relative to the word folder, so afchunk.htm means the part written as
// word/afchunk.htm.
const char* kDocumentRels =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"htmlChunk\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/aFChunk\" "
    "Target=\"afchunk.htm\"/>"
    "</Relationships>";

}  // namespace

QString chunkStyleSheet(const QString& font, double points) {
    // A size of zero or below falls back to 12, which makes the headings 17pt and 14pt.
    const double size = points > 0 ? points : 12;
    return QStringLiteral("body{font-family:\"") + cssFontName(font) +
           QStringLiteral("\",\"Times New Roman\",serif;font-size:") + pt(size) +
           QStringLiteral(";line-height:1.5;color:#000}"
                          "p{margin:0 0 8pt}"
                          "h1{font-size:") +
           pt(size + 5) + QStringLiteral(";text-align:center}h2{font-size:") + pt(size + 2) +
           QStringLiteral("}"
                          "table{border-collapse:collapse;width:100%}"
                          "td,th{border:1px solid #444;padding:5px;vertical-align:top}"
                          "ul,ol{margin:0 0 8pt 22pt}");
}

Result<QByteArray> htmlToDocxWith(const QString& html, const QString& font, double points) {
    // The html argument is inserted as markup without escaping, so plain text must be escaped
    // before it gets here.
    const QString chunk =
        QStringLiteral("<!DOCTYPE html>\n<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
                       "xmlns:w=\"urn:schemas-microsoft-com:office:word\" "
                       "xmlns=\"http://www.w3.org/TR/REC-html40\"><head><meta charset=\"utf-8\">"
                       "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"><style>") +
        chunkStyleSheet(font, points) + QStringLiteral("</style></head><body>") + html +
        QStringLiteral("</body></html>");
    auto package = ZipPackage::create();
    if (!package) return Result<QByteArray>::failure(package.error());
    ZipPackage& zip = package.value();
    const std::pair<const char*, QByteArray> parts[] = {
        {"[Content_Types].xml", kContentTypes},
        {"_rels/.rels", kPackageRels},
        {"word/document.xml", kDocument},
        {"word/_rels/document.xml.rels", kDocumentRels},
        {"word/afchunk.htm", chunk.toUtf8()},
    };
    for (const auto& [name, data] : parts) {
        const Status written = zip.writePart(QString::fromLatin1(name), data);
        if (!written) return Result<QByteArray>::failure(written.error());
    }
    return zip.finish();
}

Result<QByteArray> htmlToDocx(const QString& html) {
    const store::Settings settings = store::readSettings();
    return htmlToDocxWith(html, settings.docFont, settings.effectiveFontSize());
}

}  // namespace casevane::documents
