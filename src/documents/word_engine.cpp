/*
 * Fills the {name} tags and the {#name} … {/name} sections of a .docx package. renderWordTemplate
 * reads the parts out of the zip and passes the main part, headers and footers through
 * fillWordPart, which parses the XML, has PartFiller edit the tree in place and saves it again. A
 * paragraph's text is joined from its w:t pieces, tags are found in the joined text, and the edits
 * are mapped back to the pieces by offset. Sections that span paragraphs are expanded by copying
 * nodes, those inside one paragraph by cutting text. The first failure stops the walk, and no
 * partly filled part or package is returned.
 */
#include "documents/word_engine.h"

#include "documents/font_forcing.h"
#include "documents/zip_package.h"

#include <pugixml.hpp>

#include <QRegularExpression>

#include <cstring>
#include <optional>
#include <vector>

namespace casevane::documents {

namespace {

// Stands for a line break inside a replaced text until the run is split. U+FFFF
// is not an XML character, so neither a template nor a cleaned value holds it.
constexpr char16_t kBreak = 0xFFFF;

// A name starts with a letter or underscore and goes on with letters, digits, underscores or dots.
// An empty string is no name, so "{}" and "{12}" stay in the document as plain text.
bool isName(const QString& s) {
    if (s.isEmpty()) return false;
    const QChar first = s.front();
    if (!(first.isLetter() || first == QLatin1Char('_'))) return false;
    for (const QChar c : s)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.'))) return false;
    return true;
}

// Keeps only characters XML can carry; every kind of line end becomes the break mark.
QString cleanValue(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t c = value.at(i).unicode();
        if (c == u'\r') {
            // Takes CR LF as one line end: "a\r\nb" yields one break, while "a\r\rb" yields two.
            if (i + 1 < value.size() && value.at(i + 1) == QLatin1Char('\n')) ++i;
            out += QChar(kBreak);
        } else if (c == u'\n') {
            out += QChar(kBreak);
        } else if ((c < 0x20 && c != u'\t') || c == 0xFFFE || c == 0xFFFF) {
            // Dropping U+FFFF here also keeps a value from carrying the break mark itself, so each
            // mark in the result comes from a real line end.
            continue;
        } else {
            out += QChar(c);
        }
    }
    return out;
}

// Where names are looked up while one stretch of the document is filled: the root values and,
// inside a list section, the current entry. It keeps a reference and a pointer, so the WordValues
// must outlive it and stay unchanged.
class Scope {
public:
    Scope(const WordValues& root, const store::TextMap* item) : m_root(root), m_item(item) {}

    std::optional<QString> value(const QString& name) const {
        if (m_item) {
            // The entry's own field hides a root field of the same name; names the entry lacks
            // fall through to the root.
            if (auto v = m_item->find(name)) return v;
        }
        return m_root.fields.find(name);
    }

    // The scopes a section of that name renders with: one per list entry, one
    // when the field is present and not empty, none otherwise.
    QList<const store::TextMap*> sectionItems(const QString& name) const {
        QList<const store::TextMap*> items;
        // A list wins over a field of the same name, and an empty list yields no items, so the
        // section disappears. Lists are looked up in the root alone, even from inside an entry.
        const auto list = m_root.lists.constFind(name);
        if (list != m_root.lists.constEnd()) {
            for (const store::TextMap& entry : *list) items.append(&entry);
            return items;
        }
        const auto v = value(name);
        // m_item is null at the root, so the result may be a list of one null pointer. That still
        // counts as one item and means the section renders in the scope it already has. A value of
        // blanks only counts as empty.
        if (v && !v->trimmed().isEmpty()) items.append(m_item);
        return items;
    }

    const WordValues& root() const { return m_root; }

private:
    const WordValues& m_root;
    const store::TextMap* m_item;
};

// One tag, with start and end as offsets into the joined text of its paragraph, not into a single
// piece.
struct Token {
    enum Kind { Value, Open, Close };
    Kind kind;
    qsizetype start;
    qsizetype end;  // one past the closing brace
    QString name;
};

struct Failure {
    QString text;
};

QString malformedTag(const QString& text, qsizetype from) {
    // Quotes at most 30 characters from the opening brace on, enough to find the spot in the
    // template.
    QString shown = text.mid(from, 30);
    shown.replace(QChar(kBreak), QLatin1Char(' '));
    return QStringLiteral("The template is malformed: the tag \"") + shown +
           QStringLiteral("\" has no closing brace.");
}

QString nestedTooDeeply() {
    return QStringLiteral("The template is malformed: its markup is nested too deeply.");
}

QString unmatchedSection(const QString& name) {
    return QStringLiteral("The template is malformed: the section \"") + name +
           QStringLiteral("\" is not opened and closed in the same paragraph.");
}

// Splits a paragraph's text into tags. Braces around anything that is not a
// name stay as text; an opening brace without its closing one is an error.
std::vector<Token> tokenize(const QString& text, std::optional<Failure>& failure) {
    std::vector<Token> tokens;
    qsizetype pos = 0;
    while (true) {
        const qsizetype open = text.indexOf(QLatin1Char('{'), pos);
        if (open < 0) break;
        const qsizetype close = text.indexOf(QLatin1Char('}'), open + 1);
        const qsizetype nextOpen = text.indexOf(QLatin1Char('{'), open + 1);
        // A second opening brace before the closing one means the first was never closed: "{a {b}"
        // fails at its first brace. This holds for braces around plain text too. The empty result
        // is no sign of an error, so callers must look at failure.
        if (close < 0 || (nextOpen >= 0 && nextOpen < close)) {
            failure = Failure{malformedTag(text, open)};
            return {};
        }
        const QString inner = text.mid(open + 1, close - open - 1).trimmed();
        Token token{Token::Value, open, close + 1, inner};
        if (inner.startsWith(QLatin1Char('#'))) {
            token.kind = Token::Open;
            token.name = inner.mid(1).trimmed();
        } else if (inner.startsWith(QLatin1Char('/'))) {
            token.kind = Token::Close;
            token.name = inner.mid(1).trimmed();
        }
        // The name is tested after the mark and blanks are stripped, so "{ # items }" opens the
        // section items. Tokens come out in text order and never overlap, which applyTokens relies
        // on.
        if (isName(token.name)) tokens.push_back(token);
        pos = close + 1;
    }
    return tokens;
}

// Compares the full prefixed name, so an element is recognised only when written with the prefix
// given.
bool isElement(const pugi::xml_node& node, const char* name) {
    return node.type() == pugi::node_element && std::strcmp(node.name(), name) == 0;
}

// A working copy of one w:t element's text. Edits change the copy alone until writePiece puts it
// back into the tree.
struct TextPiece {
    pugi::xml_node node;  // a w:t element
    QString text;
    // Offset of the piece in the joined text before any edit; it is not updated as texts grow or
    // shrink.
    qsizetype start = 0;
    bool changed = false;
};

// Collects the w:t elements that belong to this paragraph (not to paragraphs
// nested in it, such as text boxes) and the nested containers to visit later.
// Walks the tree in document order without recursing, so markup nested however
// deep inside one paragraph cannot exhaust the stack.
void collectPieces(pugi::xml_node paragraph, std::vector<TextPiece>& pieces,
                   std::vector<pugi::xml_node>& nestedContainers) {
    pugi::xml_node child = paragraph.first_child();
    while (child) {
        bool descend = false;
        if (isElement(child, "w:t")) {
            pieces.push_back({child, QString::fromUtf8(child.text().get()), 0, false});
        } else if (isElement(child, "w:txbxContent")) {
            // Not entered here: its paragraphs have tags and offsets of their own and are filled
            // separately.
            nestedContainers.push_back(child);
        } else if (child.type() == pugi::node_element && !isElement(child, "w:p")) {
            descend = !child.first_child().empty();
        }
        if (descend) {
            child = child.first_child();
            continue;
        }
        while (child != paragraph && !child.next_sibling()) child = child.parent();
        // The climb arrives back at the paragraph once its last descendant has been visited.
        if (child == paragraph) break;
        child = child.next_sibling();
    }
}

// Replaces the characters from start up to end, given as offsets in the unedited joined text. With
// pieces "Dear {na" at 0 and "me}!" at 8, the tag {name} is 5 to 11: the first piece becomes "Dear
// " plus the value, the second keeps what follows offset 3, "!".
void replaceRange(std::vector<TextPiece>& pieces, qsizetype start, qsizetype end, const QString& with) {
    // The piece holding the first character of the range, and the one holding the last.
    size_t a = pieces.size(), b = pieces.size();
    for (size_t i = 0; i < pieces.size(); ++i) {
        const qsizetype s = pieces[i].start, e = s + pieces[i].text.size();
        if (a == pieces.size() && start >= s && start < e) a = i;
        // Tests the last character, not end itself, so a tag that finishes exactly at the edge of
        // a piece leaves the next piece alone. Empty pieces cover no character and are never
        // picked.
        if (end - 1 >= s && end - 1 < e) {
            b = i;
            break;
        }
    }
    if (a == pieces.size() || b == pieces.size()) return;
    TextPiece& first = pieces[a];
    if (a == b) {
        first.text = first.text.left(start - first.start) + with + first.text.mid(end - first.start);
        first.changed = true;
        return;
    }
    TextPiece& last = pieces[b];
    last.text = last.text.mid(end - last.start);
    last.changed = true;
    for (size_t i = a + 1; i < b; ++i) {
        // Pieces strictly between the two ends lie wholly inside the tag. They are emptied but
        // their elements stay.
        pieces[i].text.clear();
        pieces[i].changed = true;
    }
    first.text = first.text.left(start - first.start) + with;
    first.changed = true;
}

void writePiece(TextPiece& piece) {
    // The split gives at least one entry even for an empty text, so front() below is valid.
    const QStringList lines = piece.text.split(QChar(kBreak));
    pugi::xml_node node = piece.node;
    // Without this attribute Word drops blanks at the start and end of the text, which would join
    // words across runs.
    if (!node.attribute("xml:space")) node.append_attribute("xml:space") = "preserve";
    node.text().set(lines.front().toUtf8().constData());
    pugi::xml_node parent = node.parent();
    // Every further line goes after the node added last, which keeps the order: "A", break, "B"
    // becomes w:t, w:br, w:t. All are siblings in the same run and so share its formatting.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        pugi::xml_node br = parent.insert_child_after("w:br", node);
        node = parent.insert_child_after("w:t", br);
        node.append_attribute("xml:space") = "preserve";
        node.text().set(lines.at(i).toUtf8().constData());
    }
}

// Fills one parsed part in place, recursing through containers and sections. Methods report errors
// through failure and not by return value, so callers check it after each call that may set it.
class PartFiller {
public:
    explicit PartFiller(const WordValues& values) : m_values(values) {}

    // Once set, the tree may be half filled and must not be saved.
    std::optional<Failure> failure;

    void fillContainer(pugi::xml_node container, const Scope& scope) {
        // The null stop node makes the range run to the last child.
        fillRange(container, container.first_child(), pugi::xml_node(), scope);
    }

private:
    // Fills the children of a container from `first` up to (not including) `stop`.
    // Each level of nested markup or sections goes one call deeper; past a depth
    // no real document reaches, the template is refused rather than the stack
    // exhausted.
    void fillRange(pugi::xml_node container, pugi::xml_node first, pugi::xml_node stop,
                   const Scope& scope) {
        if (m_depth == kMaxDepth) {
            failure = Failure{nestedTooDeeply()};
            return;
        }
        ++m_depth;
        pugi::xml_node child = first;
        while (child && child != stop && !failure) {
            // Fetched before the child is handled, because a section removes its own paragraphs
            // from the tree.
            pugi::xml_node next = child.next_sibling();
            if (isElement(child, "w:p")) {
                if (const auto open = standaloneTag(child, Token::Open)) {
                    if (pugi::xml_node close = findClose(child, *open)) {
                        // Must be read before expandSection, which removes the closing paragraph.
                        // The copies it inserts are already filled and are skipped this way.
                        next = close.next_sibling();
                        expandSection(container, child, close, *open, scope);
                        child = next;
                        continue;
                    }
                }
                // An opening tag without a closing paragraph among its siblings also lands here,
                // as does a stray closing one; applyTokens then reports it as unmatched.
                fillParagraph(child, scope);
            } else if (child.type() == pugi::node_element) {
                // Leads into tables, rows, cells and other wrappers with the same scope, so tags
                // there see the current list entry.
                fillContainer(child, scope);
            }
            child = next;
        }
        --m_depth;
    }

    static QString paragraphText(pugi::xml_node paragraph) {
        std::vector<TextPiece> pieces;
        std::vector<pugi::xml_node> nested;
        collectPieces(paragraph, pieces, nested);
        QString text;
        for (const TextPiece& p : pieces) text += p.text;
        return text;
    }

    // The section name when the paragraph holds nothing but that one section tag.
    static std::optional<QString> standaloneTag(pugi::xml_node paragraph, Token::Kind kind) {
        const QString text = paragraphText(paragraph).trimmed();
        if (!text.startsWith(QLatin1Char('{')) || !text.endsWith(QLatin1Char('}'))) return std::nullopt;
        // More than one opening brace means other tags share the paragraph, as in "{#a}{/a}"; such
        // a section is handled inside the paragraph.
        if (text.count(QLatin1Char('{')) != 1) return std::nullopt;
        QString inner = text.mid(1, text.size() - 2).trimmed();
        const QChar mark = kind == Token::Open ? QLatin1Char('#') : QLatin1Char('/');
        if (!inner.startsWith(mark)) return std::nullopt;
        inner = inner.mid(1).trimmed();
        if (!isName(inner)) return std::nullopt;
        return inner;
    }

    // Finds the closing paragraph among the following siblings, counting nested sections of the
    // same name. For {#a} {#a} {/a} {/a} the second opening raises depth to 1, the first closing
    // lowers it to 0 and the last one is returned. Sections of other names are passed over.
    static pugi::xml_node findClose(pugi::xml_node open, const QString& name) {
        int depth = 0;
        for (pugi::xml_node n = open.next_sibling(); n; n = n.next_sibling()) {
            if (!isElement(n, "w:p")) continue;
            if (const auto o = standaloneTag(n, Token::Open); o && *o == name) {
                ++depth;
            } else if (const auto c = standaloneTag(n, Token::Close); c && *c == name) {
                if (depth == 0) return n;
                --depth;
            }
        }
        return {};
    }

    void expandSection(pugi::xml_node container, pugi::xml_node open, pugi::xml_node close,
                       const QString& name, const Scope& scope) {
        std::vector<pugi::xml_node> body;
        // Collected before any copy is inserted, since the copies also land between the opening
        // and closing paragraphs. The originals stay unfilled, so each entry starts from the
        // template's own text.
        for (pugi::xml_node n = open.next_sibling(); n != close; n = n.next_sibling()) body.push_back(n);
        const QList<const store::TextMap*> items = scope.sectionItems(name);
        for (const store::TextMap* item : items) {
            pugi::xml_node firstCopy;
            for (const pugi::xml_node& n : body) {
                // Inserting before the closing paragraph keeps both the order of the body and the
                // order of the entries.
                pugi::xml_node copy = container.insert_copy_before(n, close);
                // Marks where this entry's copies begin, so that those of earlier entries are not
                // filled again. It stays null when the body is empty.
                if (!firstCopy) firstCopy = copy;
            }
            // The copies are filled as a range of their own, so sections nested
            // in the body expand too.
            if (firstCopy) fillRange(container, firstCopy, close, Scope(m_values, item));
            if (failure) return;
        }
        // Originals and both tag paragraphs go in every case. Two entries over a body of three
        // paragraphs leave six; no entries leave nothing.
        for (const pugi::xml_node& n : body) container.remove_child(n);
        container.remove_child(open);
        container.remove_child(close);
    }

    void fillParagraph(pugi::xml_node paragraph, const Scope& scope) {
        std::vector<TextPiece> pieces;
        std::vector<pugi::xml_node> nested;
        collectPieces(paragraph, pieces, nested);
        QString text;
        for (TextPiece& p : pieces) {
            // Taken before the append, so each piece starts where the previous one ended.
            p.start = text.size();
            text += p.text;
        }
        // Paragraphs without an opening brace keep their text elements exactly as they were.
        if (text.contains(QLatin1Char('{'))) {
            std::vector<Token> tokens = tokenize(text, failure);
            if (failure) return;
            applyTokens(pieces, tokens, scope);
            if (failure) return;
            // Written back only after all edits, as writing splits a piece into several elements
            // and the offsets no longer apply.
            for (TextPiece& p : pieces)
                if (p.changed) writePiece(p);
        }
        // Text boxes are visited even when the paragraph around them has no tags.
        for (const pugi::xml_node& c : nested) {
            fillContainer(c, scope);
            if (failure) return;
        }
    }

    // Pairs the section tags first, then gathers one edit per tag or dropped section, and applies
    // them last, so a failure leaves the pieces unchanged.
    void applyTokens(std::vector<TextPiece>& pieces, const std::vector<Token>& tokens, const Scope& scope) {
        // Pair the section tags of this paragraph.
        std::vector<qsizetype> partner(tokens.size(), -1);
        std::vector<size_t> stack;
        for (size_t i = 0; i < tokens.size(); ++i) {
            if (tokens[i].kind == Token::Open) {
                stack.push_back(i);
            } else if (tokens[i].kind == Token::Close) {
                // Sections must nest properly: in {#a}{#b}{/a}{/b} the tag {/a} fails because b is
                // the innermost open one.
                if (stack.empty() || tokens[stack.back()].name != tokens[i].name) {
                    failure = Failure{unmatchedSection(tokens[i].name)};
                    return;
                }
                partner[stack.back()] = qsizetype(i);
                partner[i] = qsizetype(stack.back());
                stack.pop_back();
            }
        }
        if (!stack.empty()) {
            failure = Failure{unmatchedSection(tokens[stack.back()].name)};
            return;
        }
        struct Edit {
            qsizetype start, end;
            QString text;
        };
        std::vector<Edit> edits;
        for (size_t i = 0; i < tokens.size(); ++i) {
            const Token& t = tokens[i];
            switch (t.kind) {
            case Token::Value: {
                const auto v = scope.value(t.name);
                // A name found nowhere prints placeholderText(), while a field that is present but
                // empty prints nothing.
                edits.push_back({t.start, t.end, v ? cleanValue(*v) : placeholderText()});
                break;
            }
            case Token::Open: {
                // Pairing succeeded, so every opening tag has a partner and the cast never sees
                // -1.
                const size_t close = size_t(partner[i]);
                if (scope.sectionItems(t.name).isEmpty()) {
                    // One edit removes the section with its tags and text. Jumping to the closing
                    // token skips the tags inside, whose edits would overlap this one.
                    edits.push_back({t.start, tokens[close].end, QString()});
                    i = close;
                } else {
                    // Inside one paragraph a section shows its text once.
                    edits.push_back({t.start, t.end, QString()});
                }
                break;
            }
            case Token::Close:
                edits.push_back({t.start, t.end, QString()});
                break;
            }
        }
        // Applied from the last to the first, because offsets refer to the unedited text. In "{a}
        // {b}" the second tag is 4 to 7; putting "Anna" in for {a} first would move it to 5 to 8.
        for (auto it = edits.rbegin(); it != edits.rend(); ++it) replaceRange(pieces, it->start, it->end, it->text);
    }

    static constexpr int kMaxDepth = 256;
    const WordValues& m_values;
    // Number of fillRange calls now open, raised by nested elements and by sections alike.
    int m_depth = 0;
};

// Gathers the saved XML in memory; pugixml may hand it over in several chunks, so each is
// appended.
struct ByteWriter : pugi::xml_writer {
    QByteArray out;
    void write(const void* data, size_t size) override {
        out.append(static_cast<const char*>(data), qsizetype(size));
    }
};

// Matches names such as word/header1.xml or word/footer.xml. The anchors keep out related parts
// like word/_rels/header1.xml.rels.
QRegularExpression headerOrFooter() {
    return QRegularExpression(QStringLiteral("^word/(header|footer)[0-9]*\\.xml$"),
                              QRegularExpression::CaseInsensitiveOption);
}

}  // namespace

Result<QByteArray> fillWordPart(const QByteArray& xml, const WordValues& values) {
    pugi::xml_document doc;
    // Whitespace-only text is kept because a w:t may hold a single blank between two words. The
    // XML declaration is kept as a node so that it is saved again.
    const pugi::xml_parse_result parsed =
        doc.load_buffer(xml.constData(), size_t(xml.size()),
                        pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_declaration,
                        pugi::encoding_auto);
    if (!parsed)
        return Result<QByteArray>::failure(QStringLiteral("The document is not a valid Word package (") +
                                           QString::fromUtf8(parsed.description()) +
                                           QStringLiteral(")."));
    PartFiller filler(values);
    // Starts at the document node with no list entry, so names resolve against the root fields.
    filler.fillContainer(doc, Scope(values, nullptr));
    if (filler.failure) return Result<QByteArray>::failure(filler.failure->text);
    ByteWriter writer;
    // Raw format adds no indentation, which could turn into text. The no-declaration flag only
    // stops pugixml from adding a default declaration; one read from the part is still written.
    doc.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return writer.out;
}

Result<QByteArray> fillWordTemplate(const QByteArray& templateBytes, const WordValues& values) {
    // Without a font choice, styles and run fonts are left as the template has them.
    return renderWordTemplate(templateBytes, values, std::nullopt);
}

Result<QByteArray> renderWordTemplate(const QByteArray& templateBytes, const WordValues& values,
                                      const std::optional<FontChoice>& force) {
    auto package = ZipPackage::open(templateBytes);
    if (!package) return Result<QByteArray>::failure(package.error());
    ZipPackage& zip = package.value();

    // The main part has to stay first: the loop below recognises it by index 0 when it removes run
    // fonts.
    QStringList parts{QStringLiteral("word/document.xml")};
    const QRegularExpression extra = headerOrFooter();
    for (const QString& name : zip.partNames())
        if (extra.match(name).hasMatch()) parts.append(name);

    // Every part is read before any is replaced, so the reader only ever looks at
    // the archive as it came in.
    const QString stylesPart = QStringLiteral("word/styles.xml");
    // A package without a styles part is still accepted; then only the run fonts of the main part
    // are removed.
    const bool forceStyles = force && zip.hasPart(stylesPart);
    QList<QByteArray> contents;
    for (const QString& name : parts) {
        auto xml = zip.readPart(name);
        if (!xml) return Result<QByteArray>::failure(xml.error());
        contents.append(std::move(xml).value());
    }
    QByteArray styles;
    if (forceStyles) {
        auto read = zip.readPart(stylesPart);
        if (!read) return Result<QByteArray>::failure(read.error());
        styles = std::move(read).value();
    }
    for (qsizetype i = 0; i < parts.size(); ++i) {
        auto filled = fillWordPart(contents.at(i), values);
        // One part with a malformed tag fails the whole call, even if earlier parts were filled.
        if (!filled) return filled;
        // Only the main part loses its run fonts; headers and footers keep theirs.
        const QByteArray out = force && i == 0 ? removeSelfClosingRunFonts(filled.value()) : filled.value();
        const Status written = zip.writePart(parts.at(i), out);
        if (!written) return Result<QByteArray>::failure(written.error());
    }
    if (forceStyles) {
        // The styles part goes through font forcing only, never through the tag filler.
        const Status written = zip.writePart(stylesPart, forceStylesFont(styles, force->font, force->points));
        if (!written) return Result<QByteArray>::failure(written.error());
    }
    return zip.finish();
}

}  // namespace casevane::documents
