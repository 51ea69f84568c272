/*
 * Edits the XML of a .docx as plain bytes: small helpers locate a tag and its end by searching,
 * and the edit functions splice the text there. forceDocumentFont reads the parts, strips the
 * self-closing w:rFonts from the body and passes the styles to forceStylesFont, which strips them
 * too and then writes the font and size at the first suitable place it finds. Positions are byte
 * offsets that an edit can make stale, so forceStylesFont finishes as soon as it has written the
 * defaults.
 */
#include "documents/font_forcing.h"

#include "documents/zip_package.h"

#include <cmath>
#include <cstring>
#include <optional>

namespace casevane::documents {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Where an element's tag named `tag` (e.g. "<w:rPr") begins at or after `from`;
// "<w:rPrDefault" does not count as "<w:rPr".
qsizetype findTag(const QByteArray& xml, const char* tag, qsizetype from) {
    const qsizetype len = qsizetype(std::strlen(tag));
    for (qsizetype at = xml.indexOf(tag, from); at >= 0; at = xml.indexOf(tag, at + 1)) {
        const qsizetype after = at + len;
        // A name that ends exactly at the end of the data has no following byte to check and
        // counts as not found.
        if (after >= xml.size()) return -1;
        const char c = xml.at(after);
        if (isSpace(c) || c == '>' || c == '/') return at;
    }
    return -1;
}

// The end (one past '>') of the tag starting at `at`, or -1.
qsizetype tagEnd(const QByteArray& xml, qsizetype at) {
    const qsizetype gt = xml.indexOf('>', at);
    return gt < 0 ? -1 : gt + 1;
}

// Expects an end returned by tagEnd, so the byte at end - 1 is the closing bracket. For a
// self-closing w:sz without attributes end is 7 and the slash sits at 5.
bool isSelfClosing(const QByteArray& xml, qsizetype end) {
    return end >= 2 && xml.at(end - 2) == '/';
}

qsizetype skipSpace(const QByteArray& xml, qsizetype at) {
    while (at < xml.size() && isSpace(xml.at(at))) ++at;
    return at;
}

// Removes every w:sz and w:szCs element (self-closing or not) between from and to;
// returns the new end.
qsizetype removeSizes(QByteArray& xml, qsizetype from, qsizetype to) {
    // Two passes are needed because findTag wants a space, bracket or slash after the name, so the
    // search for w:sz passes over w:szCs.
    for (const char* tag : {"<w:sz", "<w:szCs"}) {
        qsizetype at = findTag(xml, tag, from);
        while (at >= 0 && at < to) {
            qsizetype end = tagEnd(xml, at);
            if (end < 0) return to;
            if (!isSelfClosing(xml, end)) {
                // tag + 1 skips the opening bracket, leaving the bare element name for the closing
                // tag.
                const QByteArray closing = QByteArray("</") + QByteArray(tag + 1) + '>';
                const qsizetype c = xml.indexOf(closing, end);
                // A closing tag missing or beyond the range ends the removal, so nothing outside
                // from and to is deleted.
                if (c < 0 || c >= to) return to;
                end = c + closing.size();
            }
            xml.remove(at, end - at);
            // The limit shrinks with the text: cutting 20 bytes from a range ending at 100 leaves
            // it ending at 80. The search resumes at the same offset, where the following text has
            // moved up.
            to -= end - at;
            at = findTag(xml, tag, at);
        }
    }
    return to;
}

}  // namespace

// Works in half-points, so 10.5 gives 21 and 11.3 gives 22.6, rounded to 23. NaN, infinities and
// sizes under half a point all give 1.
QString fontSizeValue(double points) {
    const double halfPoints = points * 2;
    if (!std::isfinite(halfPoints) || halfPoints < 1) return QStringLiteral("1");
    if (halfPoints > 1e12) return QStringLiteral("1000000000000");  // keeps llround defined
    return QString::number(qint64(std::llround(halfPoints)));
}

QString fontNameValue(const QString& font) {
    QString name = font.isEmpty() ? QStringLiteral("Times New Roman") : font;
    // These characters could end the attribute or break the markup, since forceStylesFont pastes
    // the name between double quotes without escaping it.
    for (const QChar c : {QLatin1Char('"'), QLatin1Char('&'), QLatin1Char('<'), QLatin1Char('>')})
        name.remove(c);
    return name;
}

// pos marks the end of the input already dealt with. The text before each match is copied, then
// the tag itself only if it is not self-closing, so a w:rFonts with a separate closing tag
// survives whole.
QByteArray removeSelfClosingRunFonts(const QByteArray& xml) {
    QByteArray out;
    out.reserve(xml.size());
    qsizetype pos = 0;
    for (qsizetype at = findTag(xml, "<w:rFonts", 0); at >= 0; at = findTag(xml, "<w:rFonts", pos)) {
        const qsizetype end = tagEnd(xml, at);
        // An unfinished tag stops the loop, and the final append copies it with the rest.
        if (end < 0) break;
        out.append(xml.constData() + pos, at - pos);
        if (!isSelfClosing(xml, end)) out.append(xml.constData() + at, end - at);
        pos = end;
    }
    out.append(xml.constData() + pos, xml.size() - pos);
    return out;
}

// Tries the places from the innermost outwards: an existing w:rPrDefault, then w:docDefaults, then
// the w:styles root. Each outer case wraps the properties in the elements that are absent. If none
// fits, the result differs from the input only by the removed w:rFonts.
QByteArray forceStylesFont(const QByteArray& stylesXml, const QString& font, double points) {
    QByteArray xml = removeSelfClosingRunFonts(stylesXml);
    const QByteArray name = fontNameValue(font).toUtf8();
    const QByteArray size = fontSizeValue(points).toUtf8();
    const QByteArray props = "<w:rFonts w:ascii=\"" + name + "\" w:hAnsi=\"" + name + "\" w:cs=\"" +
                             name + "\" w:eastAsia=\"" + name + "\"/><w:sz w:val=\"" + size +
                             "\"/><w:szCs w:val=\"" + size + "\"/>";
    const QByteArray inRPr = "<w:rPr>" + props + "</w:rPr>";
    const QByteArray inDefault = "<w:rPrDefault>" + inRPr + "</w:rPrDefault>";

    const qsizetype rPrDefault = findTag(xml, "<w:rPrDefault", 0);
    if (rPrDefault >= 0) {
        const qsizetype end = tagEnd(xml, rPrDefault);
        if (end > 0 && isSelfClosing(xml, end)) {
            xml.replace(rPrDefault, end - rPrDefault, inDefault);
            return xml;
        }
        if (end > 0) {
            const qsizetype next = skipSpace(xml, end);
            static constexpr char closing[] = "</w:rPrDefault>";
            if (QByteArrayView(xml).sliced(next).startsWith(closing)) {
                // sizeof counts the terminating zero of the literal, hence the minus one. The
                // replacement covers the opening tag, the blanks and the closing tag.
                xml.replace(rPrDefault, next + qsizetype(sizeof closing - 1) - rPrDefault, inDefault);
                return xml;
            }
            // Equality with next means that w:rPr is the first thing inside the defaults, not one
            // found further on in some style.
            if (findTag(xml, "<w:rPr", next) == next) {
                const qsizetype rPrEnd = tagEnd(xml, next);
                if (rPrEnd > 0 && isSelfClosing(xml, rPrEnd)) {
                    // An empty <w:rPr/>: give it the properties rather than adding
                    // a second w:rPr next to it.
                    xml.replace(next, rPrEnd - next, inRPr);
                    return xml;
                }
                if (rPrEnd > 0) {
                    // Sizes already there are replaced, so the element carries one size.
                    const qsizetype close = xml.indexOf("</w:rPr>", rPrEnd);
                    if (close > 0) removeSizes(xml, rPrEnd, close);
                    // rPrEnd is still valid here, because removeSizes only cuts bytes at or after
                    // it.
                    xml.insert(rPrEnd, props);
                    return xml;
                }
            }
        }
    }
    const qsizetype docDefaults = findTag(xml, "<w:docDefaults", 0);
    if (docDefaults >= 0) {
        const qsizetype end = tagEnd(xml, docDefaults);
        if (end > 0 && isSelfClosing(xml, end)) {
            xml.replace(docDefaults, end - docDefaults, QByteArray("<w:docDefaults>" + inDefault + "</w:docDefaults>"));
            return xml;
        }
        if (end > 0) {
            xml.insert(end, inDefault);
            return xml;
        }
    }
    const qsizetype styles = findTag(xml, "<w:styles", 0);
    if (styles >= 0) {
        const qsizetype end = tagEnd(xml, styles);
        if (end > 0 && !isSelfClosing(xml, end)) xml.insert(end, QByteArray("<w:docDefaults>" + inDefault + "</w:docDefaults>"));
    }
    return xml;
}

Result<QByteArray> forceDocumentFont(const QByteArray& docx, const QString& font, double points) {
    auto package = ZipPackage::open(docx);
    if (!package) return Result<QByteArray>::failure(package.error());
    ZipPackage& zip = package.value();
    // Both parts are read before either is replaced.
    const QString documentPart = QStringLiteral("word/document.xml");
    const QString stylesPart = QStringLiteral("word/styles.xml");
    const auto document = zip.readPart(documentPart);
    if (!document) return Result<QByteArray>::failure(document.error());
    // Stays empty when the package has no styles part, which is not an error: only the body is
    // then edited.
    std::optional<QByteArray> styles;
    if (zip.hasPart(stylesPart)) {
        auto read = zip.readPart(stylesPart);
        if (!read) return Result<QByteArray>::failure(read.error());
        styles = std::move(read).value();
    }
    Status written = zip.writePart(documentPart, removeSelfClosingRunFonts(document.value()));
    if (!written) return Result<QByteArray>::failure(written.error());
    if (styles) {
        written = zip.writePart(stylesPart, forceStylesFont(*styles, font, points));
        if (!written) return Result<QByteArray>::failure(written.error());
    }
    // The edited package leaves this function only here. Any earlier failure returns its error,
    // and the caller's docx bytes are untouched.
    return zip.finish();
}

}  // namespace casevane::documents
