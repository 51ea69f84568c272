#include "documents/word_to_html.h"

#include "documents/html_escape.h"
#include "documents/zip_package.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QStringList>

#include <pugixml.hpp>

#include <array>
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
constexpr int kLeaderLength = 30;  // characters of a leader tab's line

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

// An attribute by local name (w:val, r:embed, r:id …); a null attribute when missing.
pugi::xml_attribute attribute(const pugi::xml_node& node, const char* local) {
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        const char* name = a.name();
        const char* colon = std::strrchr(name, ':');
        if (std::strcmp(colon ? colon + 1 : name, local) == 0) return a;
    }
    return {};
}

QString attr(const pugi::xml_node& node, const char* local) { return QString::fromUtf8(attribute(node, local).value()); }

// The same without a copy: "" when missing. For the values looked at once per
// paragraph or run, where a QString each time would cost more than the rest.
const char* rawAttr(const pugi::xml_node& node, const char* local) { return attribute(node, local).value(); }

bool equals(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

// An on/off property: <w:b/> is on, <w:b w:val="0"/> and <w:u w:val="none"/> are off.
bool isOn(const pugi::xml_node& flag) {
    const pugi::xml_attribute val = attribute(flag, "val");
    if (!val) return true;
    const char* v = val.value();
    return !(std::strcmp(v, "0") == 0 || std::strcmp(v, "false") == 0 || std::strcmp(v, "off") == 0 ||
             std::strcmp(v, "none") == 0);
}

std::optional<pugi::xml_document*> parseXml(pugi::xml_document& doc, const QByteArray& bytes) {
    // Whitespace-only text matters inside w:t (a lone blank between two runs).
    const pugi::xml_parse_result result =
        doc.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size()), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!result) return std::nullopt;
    return &doc;
}

// ---- styles: how paragraphs and runs look ---------------------------------

// A length in twips; nothing when the attribute is missing or not a number.
// Bounded to a page, so no value can throw the layout off.
std::optional<int> twips(const pugi::xml_attribute& a) {
    if (!a) return std::nullopt;
    const char* text = a.value();
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0') return std::nullopt;
    constexpr long kPage = 22 * 1440;
    return int(qBound(-kPage, value, kPage));
}

// The paragraph properties the printed page keeps. Each is known only where some
// level (document defaults, a style, the paragraph itself) sets it; a later
// level overrides an earlier one property by property.
struct ParagraphLook {
    std::optional<QLatin1String> align;  // a CSS text-align value
    std::optional<int> indentLeft;       // twips
    std::optional<int> firstLine;        // twips; negative for a hanging indent
    std::optional<int> spaceBefore;      // twips
    std::optional<int> spaceAfter;       // twips
    std::optional<bool> pageBreakBefore;
    std::optional<QChar> tabLeader;      // what fills a tab to a leader tab stop

    static ParagraphLook read(const pugi::xml_node& pPr) {
        ParagraphLook look;
        for (pugi::xml_node node = pPr.first_child(); node; node = node.next_sibling()) {
            if (node.type() != pugi::node_element) continue;
            const char* name = localName(node);
            if (std::strcmp(name, "jc") == 0) {
                look.align = alignment(rawAttr(node, "val"));
            } else if (std::strcmp(name, "ind") == 0) {
                look.indentLeft = twips(attribute(node, "left"));
                if (!look.indentLeft) look.indentLeft = twips(attribute(node, "start"));
                look.firstLine = twips(attribute(node, "firstLine"));
                // Word never writes both; where both stand, the hanging indent holds.
                if (const auto hanging = twips(attribute(node, "hanging"))) look.firstLine = -*hanging;
            } else if (std::strcmp(name, "spacing") == 0) {
                look.spaceBefore = twips(attribute(node, "before"));
                look.spaceAfter = twips(attribute(node, "after"));
            } else if (std::strcmp(name, "pageBreakBefore") == 0) {
                look.pageBreakBefore = isOn(node);
            } else if (std::strcmp(name, "tabs") == 0) {
                for (pugi::xml_node tab = node.first_child(); tab; tab = tab.next_sibling()) {
                    if (!isNamed(tab, "tab") || equals(rawAttr(tab, "val"), "clear")) continue;
                    if (const auto leader = leaderOf(rawAttr(tab, "leader"))) look.tabLeader = leader;
                }
            }
        }
        return look;
    }

    static std::optional<QChar> leaderOf(const char* leader) {
        if (equals(leader, "underscore") || equals(leader, "heavy")) return QLatin1Char('_');
        if (equals(leader, "dot") || equals(leader, "middleDot")) return QLatin1Char('.');
        if (equals(leader, "hyphen")) return QLatin1Char('-');
        return std::nullopt;
    }

    void overlay(const ParagraphLook& over) {
        if (over.align) align = over.align;
        if (over.indentLeft) indentLeft = over.indentLeft;
        if (over.firstLine) firstLine = over.firstLine;
        if (over.spaceBefore) spaceBefore = over.spaceBefore;
        if (over.spaceAfter) spaceAfter = over.spaceAfter;
        if (over.pageBreakBefore) pageBreakBefore = over.pageBreakBefore;
        if (over.tabLeader) tabLeader = over.tabLeader;
    }

    // The inline CSS declarations, joined by ";". Twips become points.
    QString css() const {
        QString out;
        const auto add = [&out](QLatin1String property, const QString& value) {
            if (!out.isEmpty()) out += QLatin1Char(';');
            out += property + value;
        };
        if (align) add(QLatin1String("text-align:"), *align);
        const auto length = [&add](QLatin1String property, const std::optional<int>& value) {
            if (value) add(property, QString::number(*value / 20.0) + QLatin1String("pt"));
        };
        length(QLatin1String("margin-top:"), spaceBefore);
        length(QLatin1String("margin-bottom:"), spaceAfter);
        length(QLatin1String("margin-left:"), indentLeft);
        length(QLatin1String("text-indent:"), firstLine);
        return out;
    }

    static std::optional<QLatin1String> alignment(const char* jc) {
        if (equals(jc, "center")) return QLatin1String("center");
        if (equals(jc, "right") || equals(jc, "end")) return QLatin1String("right");
        if (equals(jc, "left") || equals(jc, "start")) return QLatin1String("left");
        const size_t length = std::strlen(jc);
        if (equals(jc, "both") || equals(jc, "distribute") || equals(jc, "thaiDistribute") ||
            (length > 7 && equals(jc + length - 7, "Kashida"))) {
            return QLatin1String("justify");
        }
        return std::nullopt;
    }
};

// The run properties the printed page keeps, known where some level sets them.
struct RunLook {
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<bool> caps;
    std::optional<bool> hidden;

    static RunLook read(const pugi::xml_node& rPr) {
        RunLook look;
        for (pugi::xml_node node = rPr.first_child(); node; node = node.next_sibling()) {
            if (node.type() != pugi::node_element) continue;
            const char* name = localName(node);
            if (std::strcmp(name, "b") == 0) look.bold = isOn(node);
            else if (std::strcmp(name, "i") == 0) look.italic = isOn(node);
            else if (std::strcmp(name, "u") == 0) look.underline = isOn(node);
            else if (std::strcmp(name, "caps") == 0) look.caps = isOn(node);
            else if (std::strcmp(name, "vanish") == 0) look.hidden = isOn(node);
        }
        return look;
    }

    void overlay(const RunLook& over) {
        if (over.bold) bold = over.bold;
        if (over.italic) italic = over.italic;
        if (over.underline) underline = over.underline;
        if (over.caps) caps = over.caps;
        if (over.hidden) hidden = over.hidden;
    }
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

// A style with everything it inherits: for paragraph styles the document
// defaults, then its basedOn chain from the root down, then its own properties;
// for character styles the chain alone (a run adds it to its paragraph's look).
struct ResolvedStyle {
    int heading = 0;  // 1..6, 0 for none
    ParagraphLook paragraph;
    RunLook run;
    QString css;  // paragraph.css(), worked out once
};

class Styles {
public:
    static Styles read(const Package& package) {
        Styles styles;
        QHash<QByteArray, pugi::xml_node> nodes;
        QByteArray defaultParagraph;
        QByteArray defaultCharacter;
        ResolvedStyle base;
        pugi::xml_document doc;
        const auto bytes = package.read(QStringLiteral("word/styles.xml"), kMaxXmlPartBytes);
        if (bytes && parseXml(doc, *bytes)) {
            const pugi::xml_node root = doc.document_element();
            const pugi::xml_node defaults = child(root, "docDefaults");
            base.paragraph = ParagraphLook::read(child(child(defaults, "pPrDefault"), "pPr"));
            base.run = RunLook::read(child(child(defaults, "rPrDefault"), "rPr"));
            for (pugi::xml_node style = root.first_child(); style; style = style.next_sibling()) {
                if (!isNamed(style, "style")) continue;
                const QByteArray id(rawAttr(style, "styleId"));
                if (id.isEmpty() || nodes.contains(id)) continue;
                nodes.insert(id, style);
                const char* isDefault = rawAttr(style, "default");
                if (equals(isDefault, "1") || equals(isDefault, "true") || equals(isDefault, "on")) {
                    const char* type = rawAttr(style, "type");
                    if (equals(type, "paragraph")) defaultParagraph = id;
                    else if (equals(type, "character")) defaultCharacter = id;
                }
            }
        }
        base.css = base.paragraph.css();
        QSet<QByteArray> open;
        for (auto it = nodes.cbegin(); it != nodes.cend(); ++it) styles.resolve(it.key(), nodes, base, open);
        // The look of paragraphs and runs that name no style, and of paragraphs
        // that name a heading style the package does not define.
        styles.m_defaultParagraph = styles.m_resolved.value(defaultParagraph, base);
        styles.m_defaultCharacter = styles.m_resolved.value(defaultCharacter).run;
        for (int level = 1; level <= 6; ++level) {
            styles.m_unknownHeadings[level - 1] = styles.m_defaultParagraph;
            styles.m_unknownHeadings[level - 1].heading = level;
        }
        return styles;
    }

    // A paragraph's style by id: the default paragraph style when it names none.
    // An unknown id still makes a heading when it is named like one.
    const ResolvedStyle& paragraph(const char* id) const {
        if (!*id) return m_defaultParagraph;
        const auto it = m_resolved.constFind(QByteArray::fromRawData(id, qsizetype(std::strlen(id))));
        if (it != m_resolved.constEnd()) return *it;
        if (const int level = headingFromName(QString::fromUtf8(id))) return m_unknownHeadings[level - 1];
        return m_defaultParagraph;
    }

    // A run's character style by id: the default character style when it names none.
    const RunLook& character(const char* id) const {
        if (!*id) return m_defaultCharacter;
        const auto it = m_resolved.constFind(QByteArray::fromRawData(id, qsizetype(std::strlen(id))));
        static const RunLook none;
        return it == m_resolved.constEnd() ? none : it->run;
    }

private:
    // Works out one style, and on the way the styles it is based on. A chain that
    // loops or runs deeper than Word allows stops where it is.
    ResolvedStyle resolve(const QByteArray& id, const QHash<QByteArray, pugi::xml_node>& nodes, const ResolvedStyle& base,
                          QSet<QByteArray>& open) {
        if (const auto done = m_resolved.constFind(id); done != m_resolved.constEnd()) return *done;
        const pugi::xml_node node = nodes.value(id);
        const bool character = equals(rawAttr(node, "type"), "character");
        ResolvedStyle entry = character ? ResolvedStyle{} : base;
        const QByteArray parentId(rawAttr(child(node, "basedOn"), "val"));
        int parentHeading = 0;
        open.insert(id);
        if (!parentId.isEmpty() && !open.contains(parentId) && open.size() < kMaxStyleDepth) {
            if (nodes.contains(parentId)) {
                const ResolvedStyle parent = resolve(parentId, nodes, base, open);
                entry.paragraph = parent.paragraph;
                entry.run = parent.run;
                parentHeading = parent.heading;
            } else {
                parentHeading = headingFromName(QString::fromUtf8(parentId));
            }
        }
        open.remove(id);
        const pugi::xml_node pPr = child(node, "pPr");
        entry.paragraph.overlay(ParagraphLook::read(pPr));
        entry.run.overlay(RunLook::read(child(node, "rPr")));
        entry.heading = headingFromName(attr(child(node, "name"), "val"));
        if (!entry.heading) entry.heading = headingFromName(QString::fromUtf8(id));
        if (!entry.heading) {
            bool ok = false;
            const pugi::xml_node outline = child(pPr, "outlineLvl");
            const int level = attr(outline, "val").toInt(&ok);
            if (outline && ok && level >= 0 && level < 6) entry.heading = level + 1;
        }
        if (!entry.heading) entry.heading = parentHeading;
        entry.css = entry.paragraph.css();
        m_resolved.insert(id, entry);
        return entry;
    }

    static constexpr int kMaxStyleDepth = 16;

    QHash<QByteArray, ResolvedStyle> m_resolved;
    ResolvedStyle m_defaultParagraph;
    RunLook m_defaultCharacter;
    std::array<ResolvedStyle, 6> m_unknownHeadings;
};

// ---- numbering, relationships ----------------------------------------------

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
    bool caps = false;
    friend bool operator==(const Format&, const Format&) = default;
};

// Whether a paragraph that ends a section makes the next one start on a new
// page: every kind of section break does but a continuous one or a new column.
bool endsSectionOnPage(const pugi::xml_node& pPr) {
    const pugi::xml_node sectPr = child(pPr, "sectPr");
    if (!sectPr) return false;
    const QString type = attr(child(sectPr, "type"), "val");
    return type != QLatin1String("continuous") && type != QLatin1String("nextColumn");
}

class Converter {
public:
    Converter(const Package& package, const Styles& styles, const Numbering& numbering,
              const QHash<QString, QString>& images)
        : m_package(package), m_styles(styles), m_numbering(numbering), m_images(images) {}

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
        const ResolvedStyle& style = m_styles.paragraph(rawAttr(child(pPr, "pStyle"), "val"));
        // Most paragraphs take everything from their style; only direct formatting
        // needs a look of their own.
        const ParagraphLook direct = ParagraphLook::read(pPr);
        ParagraphLook look = style.paragraph;
        look.overlay(direct);
        const QString css = hasAny(direct) ? look.css() : style.css;
        if (look.pageBreakBefore.value_or(false)) m_pageBreakPending = true;

        const QStringList segments = inlineContent(p, style.run, look.tabLeader);
        const pugi::xml_node numPr = child(pPr, "numPr");
        const QString numId = attr(child(numPr, "numId"), "val");
        if (!style.heading && numPr && !numId.isEmpty() && numId != QLatin1String("0") && m_numbering.contains(numId)) {
            const int level = qBound(0, attr(child(numPr, "ilvl"), "val").toInt(), kMaxListLevel);
            listItem(level, m_numbering.value(numId), segments.join(QString()));
            if (segments.size() > 1) m_pageBreakPending = true;
        } else {
            closeLists(0);
            static const QLatin1String tags[] = {QLatin1String("p"),  QLatin1String("h1"), QLatin1String("h2"),
                                                 QLatin1String("h3"), QLatin1String("h4"), QLatin1String("h5"),
                                                 QLatin1String("h6")};
            const QLatin1String tag = tags[style.heading];
            for (qsizetype i = 0; i < segments.size(); ++i) {
                // Each page break inside the paragraph starts the rest on a new page;
                // a paragraph that holds only a break leaves nothing of its own.
                if (i > 0) m_pageBreakPending = true;
                const QString& content = segments.at(i);
                if (content.isEmpty() && segments.size() > 1) continue;
                openBlock(tag, css);
                m_out += content.isEmpty() ? QStringLiteral("<br/>") : content;
                m_out += QLatin1String("</") + tag + QLatin1String(">\n");
            }
        }
        if (endsSectionOnPage(pPr)) m_pageBreakPending = true;
    }

    static bool hasAny(const ParagraphLook& look) {
        return look.align || look.indentLeft || look.firstLine || look.spaceBefore || look.spaceAfter;
    }

    // The opening tag of a block, its declarations in a style attribute led by a
    // page break when one is waiting for this block.
    void openBlock(QLatin1String tag, const QString& css = {}) {
        m_out += QLatin1Char('<') + tag;
        if (m_pageBreakPending || !css.isEmpty()) {
            m_out += QLatin1String(" style=\"");
            if (m_pageBreakPending) m_out += css.isEmpty() ? QLatin1String("page-break-before:always") : QLatin1String("page-break-before:always;");
            m_out += css + QLatin1Char('"');
            m_pageBreakPending = false;
        }
        m_out += QLatin1Char('>');
    }

    // ---- lists: an open list per level; an item's nested list sits inside it.
    struct OpenList {
        bool ordered;
    };

    // Levels the numbering part does not describe count as numbered.
    void listItem(int level, const QMap<int, bool>& levels, const QString& content) {
        const bool ordered = levels.value(level, true);
        if (m_pageBreakPending) closeLists(0);  // the list goes on after the break
        closeLists(level + 1);
        if (m_lists.size() == level + 1 && m_lists.last().ordered != ordered) closeLists(level);
        if (m_lists.size() == level + 1) {
            m_out += QLatin1String("</li>\n");
        }
        while (m_lists.size() < level + 1) {
            const bool levelOrdered = m_lists.size() == level ? ordered : levels.value(int(m_lists.size()), true);
            const QLatin1String tag = levelOrdered ? QLatin1String("ol") : QLatin1String("ul");
            if (m_lists.isEmpty()) openBlock(tag);
            else m_out += QLatin1Char('<') + tag + QLatin1Char('>');
            m_out += QLatin1Char('\n');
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
        openBlock(QLatin1String("table"));
        m_out += QLatin1Char('\n');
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
        bool pageBreak = false;
        bool tab = false;
    };

    // The paragraph's inline HTML, cut where it holds page breaks: one text per
    // stretch between breaks (a paragraph without any gives exactly one).
    QStringList inlineContent(const pugi::xml_node& p, const RunLook& paragraphRun, std::optional<QChar> tabLeader) {
        QList<Piece> pieces;
        inlineNodes(p, paragraphRun, pieces, 0);
        // A blank drawn as a tab to a leader tab stop ("save: ____.") must stay a
        // blank to write in. The page has no tab stops, so the paragraph's last tab
        // is taken to be the one that reaches the leader, and prints as a line. The
        // line may break anywhere, so it fills out the text line it starts on
        // instead of dropping whole to the next and leaving a justified line
        // stretched behind it.
        if (tabLeader) {
            for (qsizetype i = pieces.size() - 1; i >= 0; --i) {
                if (!pieces.at(i).tab) continue;
                QString line = QString(*tabLeader);
                for (int n = 1; n < kLeaderLength; ++n) line += QLatin1String("&#8203;") + *tabLeader;
                pieces[i].html = line;
                break;
            }
        }
        // Adjacent runs of the same look become one element.
        QStringList segments(QString{});
        for (qsizetype i = 0; i < pieces.size();) {
            if (pieces.at(i).pageBreak) {
                segments.append(QString{});
                ++i;
                continue;
            }
            const Format f = pieces.at(i).format;
            QString html;
            while (i < pieces.size() && !pieces.at(i).pageBreak && pieces.at(i).format == f) html += pieces.at(i++).html;
            if (f.caps) html = QLatin1String("<span style=\"text-transform:uppercase\">") + html + QLatin1String("</span>");
            if (f.underline) html = QLatin1String("<u>") + html + QLatin1String("</u>");
            if (f.italic) html = QLatin1String("<em>") + html + QLatin1String("</em>");
            if (f.bold) html = QLatin1String("<strong>") + html + QLatin1String("</strong>");
            segments.last() += html;
        }
        return segments;
    }

    void inlineNodes(const pugi::xml_node& parent, const RunLook& paragraphRun, QList<Piece>& pieces, int depth) {
        if (depth > kMaxNesting) return;
        for (pugi::xml_node node = parent.first_child(); node; node = node.next_sibling()) {
            if (isNamed(node, "r")) {
                run(node, paragraphRun, pieces);
            } else if (isNamed(node, "hyperlink") || isNamed(node, "ins") || isNamed(node, "smartTag") ||
                       isNamed(node, "fldSimple") || isNamed(node, "customXml") || isNamed(node, "bdo") ||
                       isNamed(node, "dir")) {
                // Links keep their text only: nothing on a printed page is clickable.
                inlineNodes(node, paragraphRun, pieces, depth + 1);
            } else if (isNamed(node, "sdt")) {
                inlineNodes(child(node, "sdtContent"), paragraphRun, pieces, depth + 1);
            }
        }
    }

    // A run looks like its paragraph's style, then its character style, then its
    // own direct formatting.
    void run(const pugi::xml_node& r, const RunLook& paragraphRun, QList<Piece>& pieces) {
        const pugi::xml_node rPr = child(r, "rPr");
        RunLook look = paragraphRun;
        look.overlay(m_styles.character(rawAttr(child(rPr, "rStyle"), "val")));
        look.overlay(RunLook::read(rPr));
        if (look.hidden.value_or(false)) return;
        const Format f{look.bold.value_or(false), look.italic.value_or(false), look.underline.value_or(false),
                       look.caps.value_or(false)};

        for (pugi::xml_node node = r.first_child(); node; node = node.next_sibling()) {
            if (isNamed(node, "t")) {
                pieces.append({f, escapeHtml(QString::fromUtf8(node.text().get()))});
            } else if (isNamed(node, "tab") || isNamed(node, "ptab")) {
                pieces.append({f, QStringLiteral("&emsp;"), false, true});
            } else if (isNamed(node, "br") || isNamed(node, "cr")) {
                if (attr(node, "type") == QLatin1String("page")) pieces.append({Format{}, QString(), true});
                else pieces.append({Format{}, QStringLiteral("<br/>")});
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
    const Styles& m_styles;
    const Numbering& m_numbering;
    const QHash<QString, QString>& m_images;
    QList<OpenList> m_lists;
    QString m_out;
    qint64 m_imageBytes = 0;
    bool m_pageBreakPending = false;  // the next block starts a new page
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
    const Styles styles = Styles::read(package);
    const Numbering numbering = readNumbering(package);
    const QHash<QString, QString> images = readImageTargets(package, mainPart);
    Converter converter(package, styles, numbering, images);
    return converter.convertBody(body);
}

}  // namespace casevane::documents
