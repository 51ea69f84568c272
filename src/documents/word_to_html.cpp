#include "documents/word_to_html.h"

#include "documents/html_escape.h"
#include "documents/zip_package.h"

#include <QHash>
#include <QList>
#include <QMap>

#include <pugixml.hpp>

#include <cstring>
#include <memory>
#include <optional>

namespace casevane::documents {

namespace {

// Limits that keep a hostile or broken package from eating the machine.
constexpr qint64 kMaxPackageBytes = 64ll * 1024 * 1024;
constexpr qint64 kMaxXmlPartBytes = ZipPackage::kMaxPartSize;
constexpr qint64 kMaxImageBytes = 10ll * 1024 * 1024;
constexpr qint64 kMaxImagesTotal = 40ll * 1024 * 1024;
constexpr int kMaxNesting = 24;  // tables inside tables, content controls inside those
constexpr int kMaxListLevel = 8;

QString notAPackage(const QString& why) {
    return QStringLiteral("The document is not a valid Word package (") + why + QStringLiteral(").");
}

// ---- the package ---------------------------------------------------------

// The shared in-memory zip reader, with the part lookups this converter needs.
class Package {
public:
    explicit Package(ZipPackage zip) : m_zip(std::move(zip)) {}

    bool has(const QString& name) const { return m_zip.hasPart(name); }

    // The part's bytes, or nothing when it is missing, damaged or larger than `limit`.
    std::optional<QByteArray> read(const QString& name, qint64 limit) const {
        auto bytes = m_zip.readPart(name);
        if (!bytes || bytes.value().size() > limit) return std::nullopt;
        return std::move(bytes).value();
    }

    Result<QByteArray> readMain(const QString& name) const { return m_zip.readPart(name); }

private:
    ZipPackage m_zip;
};

// ---- XML helpers ---------------------------------------------------------

// Word parts use prefixed names; match on the local part so a package written
// with other prefixes still reads.
const char* localName(const pugi::xml_node& node) {
    const char* name = node.name();
    const char* colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

bool isNamed(const pugi::xml_node& node, const char* local) {
    return node.type() == pugi::node_element && std::strcmp(localName(node), local) == 0;
}

pugi::xml_node child(const pugi::xml_node& node, const char* local) {
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (isNamed(c, local)) return c;
    }
    return {};
}

// The value of an attribute by local name (w:val, r:embed, r:id …).
QString attr(const pugi::xml_node& node, const char* local) {
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        const char* name = a.name();
        const char* colon = std::strrchr(name, ':');
        if (std::strcmp(colon ? colon + 1 : name, local) == 0) return QString::fromUtf8(a.value());
    }
    return {};
}

// An on/off property such as <w:b/>, <w:b w:val="0"/> or <w:u w:val="none"/>.
bool flagOn(const pugi::xml_node& props, const char* local) {
    const pugi::xml_node flag = child(props, local);
    if (!flag) return false;
    const QString val = attr(flag, "val").toLower();
    return !(val == QLatin1String("0") || val == QLatin1String("false") || val == QLatin1String("off") ||
             val == QLatin1String("none"));
}

std::optional<pugi::xml_document*> parseXml(pugi::xml_document& doc, const QByteArray& bytes) {
    // Whitespace-only text matters inside w:t (a lone blank between two runs).
    const pugi::xml_parse_result result =
        doc.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size()), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!result) return std::nullopt;
    return &doc;
}

// ---- styles, numbering, relationships -------------------------------------

struct StyleInfo {
    int heading = 0;  // 1..6, 0 for none
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QString basedOn;
};

int headingFromName(const QString& rawName) {
    const QString name = rawName.toLower().remove(QLatin1Char(' '));
    if (name == QLatin1String("title")) return 1;
    if (name.startsWith(QLatin1String("heading")) && name.size() == 8) {
        const int level = name.at(7).digitValue();
        if (level >= 1 && level <= 6) return level;
    }
    return 0;
}

QHash<QString, StyleInfo> readStyles(const Package& package) {
    QHash<QString, StyleInfo> styles;
    const auto bytes = package.read(QStringLiteral("word/styles.xml"), kMaxXmlPartBytes);
    if (!bytes) return styles;
    pugi::xml_document doc;
    if (!parseXml(doc, *bytes)) return styles;
    const pugi::xml_node root = doc.document_element();
    for (pugi::xml_node style = root.first_child(); style; style = style.next_sibling()) {
        if (!isNamed(style, "style")) continue;
        const QString id = attr(style, "styleId");
        if (id.isEmpty()) continue;
        StyleInfo info;
        info.heading = headingFromName(attr(child(style, "name"), "val"));
        if (!info.heading) info.heading = headingFromName(id);
        if (!info.heading) {
            const pugi::xml_node outline = child(child(style, "pPr"), "outlineLvl");
            bool ok = false;
            const int level = attr(outline, "val").toInt(&ok);
            if (outline && ok && level >= 0 && level < 6) info.heading = level + 1;
        }
        const pugi::xml_node rPr = child(style, "rPr");
        info.bold = flagOn(rPr, "b");
        info.italic = flagOn(rPr, "i");
        info.underline = flagOn(rPr, "u");
        info.basedOn = attr(child(style, "basedOn"), "val");
        styles.insert(id, info);
    }
    return styles;
}

// Heading level of a paragraph style, following basedOn a few steps.
int headingOf(const QHash<QString, StyleInfo>& styles, QString id) {
    for (int step = 0; step < 8 && !id.isEmpty(); ++step) {
        const auto it = styles.constFind(id);
        if (it == styles.constEnd()) return headingFromName(id);
        if (it->heading) return it->heading;
        id = it->basedOn;
    }
    return 0;
}

// numId -> per-level "ordered?" flags.
using Numbering = QHash<QString, QMap<int, bool>>;

Numbering readNumbering(const Package& package) {
    Numbering numbering;
    const auto bytes = package.read(QStringLiteral("word/numbering.xml"), kMaxXmlPartBytes);
    if (!bytes) return numbering;
    pugi::xml_document doc;
    if (!parseXml(doc, *bytes)) return numbering;
    const pugi::xml_node root = doc.document_element();
    QHash<QString, QMap<int, bool>> abstracts;
    for (pugi::xml_node node = root.first_child(); node; node = node.next_sibling()) {
        if (!isNamed(node, "abstractNum")) continue;
        QMap<int, bool> levels;
        for (pugi::xml_node lvl = node.first_child(); lvl; lvl = lvl.next_sibling()) {
            if (!isNamed(lvl, "lvl")) continue;
            const QString format = attr(child(lvl, "numFmt"), "val");
            levels.insert(attr(lvl, "ilvl").toInt(),
                          !(format == QLatin1String("bullet") || format == QLatin1String("none")));
        }
        abstracts.insert(attr(node, "abstractNumId"), levels);
    }
    for (pugi::xml_node node = root.first_child(); node; node = node.next_sibling()) {
        if (!isNamed(node, "num")) continue;
        numbering.insert(attr(node, "numId"), abstracts.value(attr(child(node, "abstractNumId"), "val")));
    }
    return numbering;
}

// Relationship id -> package part name, for the images of the main part.
QHash<QString, QString> readImageTargets(const Package& package, const QString& mainPart) {
    QHash<QString, QString> targets;
    const int slash = mainPart.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash >= 0 ? mainPart.left(slash + 1) : QString();
    const QString relsName = folder + QStringLiteral("_rels/") + mainPart.mid(slash + 1) + QStringLiteral(".rels");
    const auto bytes = package.read(relsName, kMaxXmlPartBytes);
    if (!bytes) return targets;
    pugi::xml_document doc;
    if (!parseXml(doc, *bytes)) return targets;
    for (pugi::xml_node rel = doc.document_element().first_child(); rel; rel = rel.next_sibling()) {
        if (!isNamed(rel, "Relationship")) continue;
        if (attr(rel, "TargetMode") == QLatin1String("External")) continue;  // never fetched
        if (!attr(rel, "Type").endsWith(QLatin1String("/image"))) continue;
        QString target = attr(rel, "Target");
        target = target.startsWith(QLatin1Char('/')) ? target.mid(1) : folder + target;
        // Resolve "." and ".." without ever leaving the package root.
        QStringList parts;
        bool escapes = false;
        for (const QString& part : target.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            if (part == QLatin1String(".")) continue;
            if (part == QLatin1String("..")) {
                if (parts.isEmpty()) escapes = true;
                else parts.removeLast();
                continue;
            }
            parts << part;
        }
        if (!escapes && !parts.isEmpty()) targets.insert(attr(rel, "Id"), parts.join(QLatin1Char('/')));
    }
    return targets;
}

QString mainPartName(const Package& package) {
    const auto bytes = package.read(QStringLiteral("_rels/.rels"), kMaxXmlPartBytes);
    if (bytes) {
        pugi::xml_document doc;
        if (parseXml(doc, *bytes)) {
            for (pugi::xml_node rel = doc.document_element().first_child(); rel; rel = rel.next_sibling()) {
                if (!isNamed(rel, "Relationship")) continue;
                if (!attr(rel, "Type").endsWith(QLatin1String("/officeDocument"))) continue;
                QString target = attr(rel, "Target");
                if (target.startsWith(QLatin1Char('/'))) target = target.mid(1);
                if (!target.contains(QLatin1String("..")) && package.has(target)) return target;
            }
        }
    }
    return QStringLiteral("word/document.xml");
}

// The image type by its first bytes; only these four ever reach the page.
QString imageMime(const QByteArray& bytes) {
    if (bytes.startsWith("\x89PNG\r\n\x1a\n")) return QStringLiteral("image/png");
    if (bytes.startsWith("\xff\xd8\xff")) return QStringLiteral("image/jpeg");
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a")) return QStringLiteral("image/gif");
    if (bytes.startsWith("BM")) return QStringLiteral("image/bmp");
    return {};
}

// ---- the body ------------------------------------------------------------

struct Format {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    friend bool operator==(const Format&, const Format&) = default;
};

class Converter {
public:
    Converter(const Package& package, QHash<QString, StyleInfo> styles, Numbering numbering,
              QHash<QString, QString> images)
        : m_package(package), m_styles(std::move(styles)), m_numbering(std::move(numbering)),
          m_images(std::move(images)) {}

    QString convertBody(const pugi::xml_node& body) {
        blocks(body, 0);
        closeLists(0);
        return m_out;
    }

private:
    void blocks(const pugi::xml_node& parent, int depth) {
        if (depth > kMaxNesting) return;
        for (pugi::xml_node node = parent.first_child(); node; node = node.next_sibling()) {
            if (isNamed(node, "p")) {
                paragraph(node);
            } else if (isNamed(node, "tbl")) {
                closeLists(0);
                table(node, depth);
            } else if (isNamed(node, "sdt")) {
                blocks(child(node, "sdtContent"), depth + 1);
            } else if (isNamed(node, "customXml") || isNamed(node, "ins") || isNamed(node, "smartTag")) {
                blocks(node, depth + 1);
            }
        }
    }

    void paragraph(const pugi::xml_node& p) {
        const pugi::xml_node pPr = child(p, "pPr");
        const QString style = attr(child(pPr, "pStyle"), "val");
        const int heading = headingOf(m_styles, style);
        Format base;
        if (const auto it = m_styles.constFind(style); it != m_styles.constEnd()) {
            base = Format{it->bold, it->italic, it->underline};
        }
        const QString content = inlineContent(p, base);

        const pugi::xml_node numPr = child(pPr, "numPr");
        const QString numId = attr(child(numPr, "numId"), "val");
        if (!heading && numPr && !numId.isEmpty() && numId != QLatin1String("0") && m_numbering.contains(numId)) {
            const int level = qBound(0, attr(child(numPr, "ilvl"), "val").toInt(), kMaxListLevel);
            listItem(level, m_numbering.value(numId), content);
            return;
        }
        closeLists(0);

        const QString align = alignment(attr(child(pPr, "jc"), "val"));
        const QString open = heading ? QStringLiteral("h%1").arg(heading) : QStringLiteral("p");
        m_out += QLatin1Char('<') + open + align + QLatin1Char('>');
        m_out += content.isEmpty() ? QStringLiteral("<br/>") : content;
        m_out += QLatin1String("</") + open + QLatin1String(">\n");
    }

    static QString alignment(const QString& jc) {
        if (jc == QLatin1String("center")) return QStringLiteral(" style=\"text-align:center\"");
        if (jc == QLatin1String("right") || jc == QLatin1String("end")) return QStringLiteral(" style=\"text-align:right\"");
        if (jc == QLatin1String("both") || jc == QLatin1String("distribute")) return QStringLiteral(" style=\"text-align:justify\"");
        return {};
    }

    // ---- lists: an open list per level; an item's nested list sits inside it.
    struct OpenList {
        bool ordered;
    };

    // Levels the numbering part does not describe count as numbered.
    void listItem(int level, const QMap<int, bool>& levels, const QString& content) {
        const bool ordered = levels.value(level, true);
        closeLists(level + 1);
        if (m_lists.size() == level + 1 && m_lists.last().ordered != ordered) closeLists(level);
        if (m_lists.size() == level + 1) {
            m_out += QLatin1String("</li>\n");
        }
        while (m_lists.size() < level + 1) {
            const bool levelOrdered = m_lists.size() == level ? ordered : levels.value(int(m_lists.size()), true);
            m_out += levelOrdered ? QLatin1String("<ol>\n") : QLatin1String("<ul>\n");
            m_lists.append(OpenList{levelOrdered});
            if (m_lists.size() < level + 1) m_out += QLatin1String("<li>");
        }
        m_out += QLatin1String("<li>") + content;
    }

    void closeLists(int keep) {
        while (m_lists.size() > keep) {
            m_out += m_lists.last().ordered ? QLatin1String("</li>\n</ol>\n") : QLatin1String("</li>\n</ul>\n");
            // The parent's item stays open until its next sibling or its list ends.
            m_lists.removeLast();
        }
    }

    void table(const pugi::xml_node& tbl, int depth) {
        m_out += QLatin1String("<table>\n");
        for (pugi::xml_node tr = tbl.first_child(); tr; tr = tr.next_sibling()) {
            if (!isNamed(tr, "tr")) continue;
            m_out += QLatin1String("<tr>");
            for (pugi::xml_node tc = tr.first_child(); tc; tc = tc.next_sibling()) {
                if (!isNamed(tc, "tc")) continue;
                const pugi::xml_node tcPr = child(tc, "tcPr");
                const int span = qBound(1, attr(child(tcPr, "gridSpan"), "val").toInt(), 64);
                m_out += span > 1 ? QStringLiteral("<td colspan=\"%1\">").arg(span) : QStringLiteral("<td>");
                const pugi::xml_node merge = child(tcPr, "vMerge");
                const bool continued = merge && attr(merge, "val") != QLatin1String("restart");
                if (!continued) {
                    Converter inner(m_package, m_styles, m_numbering, m_images);
                    inner.m_imageBytes = m_imageBytes;
                    inner.blocks(tc, depth + 1);
                    inner.closeLists(0);
                    m_imageBytes = inner.m_imageBytes;
                    m_out += inner.m_out.trimmed();
                }
                m_out += QLatin1String("</td>");
            }
            m_out += QLatin1String("</tr>\n");
        }
        m_out += QLatin1String("</table>\n");
    }

    // ---- runs ----------------------------------------------------------
    struct Piece {
        Format format;
        QString html;
    };

    QString inlineContent(const pugi::xml_node& p, const Format& base) {
        QList<Piece> pieces;
        inlineNodes(p, base, pieces, 0);
        // Adjacent runs of the same look become one element.
        QString out;
        for (qsizetype i = 0; i < pieces.size();) {
            const Format f = pieces.at(i).format;
            QString html;
            while (i < pieces.size() && pieces.at(i).format == f) html += pieces.at(i++).html;
            if (f.underline) html = QLatin1String("<u>") + html + QLatin1String("</u>");
            if (f.italic) html = QLatin1String("<em>") + html + QLatin1String("</em>");
            if (f.bold) html = QLatin1String("<strong>") + html + QLatin1String("</strong>");
            out += html;
        }
        return out;
    }

    void inlineNodes(const pugi::xml_node& parent, const Format& base, QList<Piece>& pieces, int depth) {
        if (depth > kMaxNesting) return;
        for (pugi::xml_node node = parent.first_child(); node; node = node.next_sibling()) {
            if (isNamed(node, "r")) {
                run(node, base, pieces);
            } else if (isNamed(node, "hyperlink") || isNamed(node, "ins") || isNamed(node, "smartTag") ||
                       isNamed(node, "fldSimple") || isNamed(node, "customXml") || isNamed(node, "bdo") ||
                       isNamed(node, "dir")) {
                // Links keep their text only: nothing on a printed page is clickable.
                inlineNodes(node, base, pieces, depth + 1);
            } else if (isNamed(node, "sdt")) {
                inlineNodes(child(node, "sdtContent"), base, pieces, depth + 1);
            }
        }
    }

    void run(const pugi::xml_node& r, const Format& base, QList<Piece>& pieces) {
        const pugi::xml_node rPr = child(r, "rPr");
        Format f = base;
        if (const auto it = m_styles.constFind(attr(child(rPr, "rStyle"), "val")); it != m_styles.constEnd()) {
            f.bold = f.bold || it->bold;
            f.italic = f.italic || it->italic;
            f.underline = f.underline || it->underline;
        }
        if (child(rPr, "b")) f.bold = flagOn(rPr, "b");
        if (child(rPr, "i")) f.italic = flagOn(rPr, "i");
        if (child(rPr, "u")) f.underline = flagOn(rPr, "u");
        const bool hidden = flagOn(rPr, "vanish");
        if (hidden) return;

        for (pugi::xml_node node = r.first_child(); node; node = node.next_sibling()) {
            if (isNamed(node, "t")) {
                pieces.append({f, escapeHtml(QString::fromUtf8(node.text().get()))});
            } else if (isNamed(node, "tab") || isNamed(node, "ptab")) {
                pieces.append({f, QStringLiteral("&emsp;")});
            } else if (isNamed(node, "br") || isNamed(node, "cr")) {
                pieces.append({Format{}, QStringLiteral("<br/>")});
            } else if (isNamed(node, "noBreakHyphen")) {
                pieces.append({f, QStringLiteral("-")});
            } else if (isNamed(node, "drawing") || isNamed(node, "pict") || isNamed(node, "object")) {
                const QString img = image(node);
                if (!img.isEmpty()) pieces.append({Format{}, img});
            }
        }
    }

    // The first picture inside a drawing: a:blip r:embed, or v:imagedata r:id.
    QString image(const pugi::xml_node& drawing) {
        // Walk the subtree by hand; drawings are small.
        struct Walker : pugi::xml_tree_walker {
            QString rid;
            qint64 cx = 0;
            bool for_each(pugi::xml_node& node) override {
                if (isNamed(node, "extent") && !cx) cx = attr(node, "cx").toLongLong();
                if (isNamed(node, "blip")) rid = attr(node, "embed");
                if (isNamed(node, "imagedata")) rid = attr(node, "id");
                return rid.isEmpty() && depth() < 64;
            }
        } walker;
        pugi::xml_node root = drawing;
        root.traverse(walker);
        const QString part = m_images.value(walker.rid);
        const qint64 cx = walker.cx;
        if (part.isEmpty()) return {};
        const auto bytes = m_package.read(part, kMaxImageBytes);
        if (!bytes || m_imageBytes + bytes->size() > kMaxImagesTotal) return {};
        const QString mime = imageMime(*bytes);
        if (mime.isEmpty()) return {};
        m_imageBytes += bytes->size();
        QString html = QLatin1String("<img src=\"data:") + mime + QLatin1String(";base64,") +
                       QString::fromLatin1(bytes->toBase64()) + QLatin1Char('"');
        // EMU to CSS pixels (96 per inch, 914400 EMU per inch).
        const qint64 width = cx / 9525;
        if (width > 0 && width < 4000) html += QStringLiteral(" width=\"%1\"").arg(width);
        return html + QLatin1String(" alt=\"\"/>");
    }

    const Package& m_package;
    QHash<QString, StyleInfo> m_styles;
    Numbering m_numbering;
    QHash<QString, QString> m_images;
    QList<OpenList> m_lists;
    QString m_out;
    qint64 m_imageBytes = 0;
};

}  // namespace

Result<QString> wordToHtml(const QByteArray& docx) {
    if (docx.size() > kMaxPackageBytes) return Result<QString>::failure(notAPackage(QStringLiteral("the file is too large")));
    auto zip = ZipPackage::open(docx);
    if (!zip) return Result<QString>::failure(zip.error());
    const Package package(std::move(zip).value());
    const QString mainPart = mainPartName(package);
    const auto bytes = package.readMain(mainPart);
    if (!bytes) return Result<QString>::failure(bytes.error());
    pugi::xml_document doc;
    if (!parseXml(doc, bytes.value())) {
        return Result<QString>::failure(notAPackage(QStringLiteral("the part ") + mainPart + QStringLiteral(" is not valid XML")));
    }
    const pugi::xml_node body = child(doc.document_element(), "body");
    if (!isNamed(doc.document_element(), "document") || !body) {
        return Result<QString>::failure(notAPackage(QStringLiteral("the part ") + mainPart + QStringLiteral(" has no body")));
    }
    Converter converter(package, readStyles(package), readNumbering(package), readImageTargets(package, mainPart));
    return converter.convertBody(body);
}

}  // namespace casevane::documents
