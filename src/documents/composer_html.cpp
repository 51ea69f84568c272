#include "documents/composer_html.h"

#include "documents/html_escape.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace casevane::documents {

namespace {

// Elements kept, with whether they are void (no end tag, written as <x/>).
const QHash<QString, bool>& keptElements() {
    static const QHash<QString, bool> elements = [] {
        QHash<QString, bool> e;
        for (const char* name :
             {"p",     "div",   "span",  "b",       "strong", "i",    "em",    "u",     "s",     "strike", "del",
              "ins",   "sub",   "sup",   "small",   "big",    "code", "pre",   "tt",    "kbd",   "samp",   "blockquote",
              "center", "font", "h1",    "h2",      "h3",     "h4",   "h5",    "h6",    "ul",    "ol",     "li",
              "dl",    "dt",    "dd",    "table",   "thead",  "tbody", "tfoot", "tr",    "td",    "th",     "caption",
              "colgroup", "a",  "q",     "cite",    "abbr",   "address"})
            e.insert(QString::fromLatin1(name), false);
        for (const char* name : {"br", "hr", "img", "col"}) e.insert(QString::fromLatin1(name), true);
        return e;
    }();
    return elements;
}

// Elements dropped together with everything up to their end tag. Their content
// is script, style or text a browser never shows as part of the page.
bool dropsContent(const QString& name) {
    static const QSet<QString> names = {QStringLiteral("script"),   QStringLiteral("style"),
                                        QStringLiteral("textarea"), QStringLiteral("title"),
                                        QStringLiteral("xmp"),      QStringLiteral("iframe"),
                                        QStringLiteral("noembed"),  QStringLiteral("noframes"),
                                        QStringLiteral("noscript"), QStringLiteral("plaintext")};
    return names.contains(name);
}

// Attributes an element may keep besides the ones every kept element may have.
bool attributeAllowed(const QString& element, const QString& attribute) {
    static const QSet<QString> everywhere = {QStringLiteral("style"), QStringLiteral("align"), QStringLiteral("dir")};
    static const QHash<QString, QSet<QString>> perElement = {
        {QStringLiteral("a"), {QStringLiteral("href"), QStringLiteral("name")}},
        {QStringLiteral("img"),
         {QStringLiteral("src"), QStringLiteral("width"), QStringLiteral("height"), QStringLiteral("alt")}},
        {QStringLiteral("font"), {QStringLiteral("color"), QStringLiteral("size"), QStringLiteral("face")}},
        {QStringLiteral("ol"), {QStringLiteral("type"), QStringLiteral("start")}},
        {QStringLiteral("ul"), {QStringLiteral("type")}},
        {QStringLiteral("li"), {QStringLiteral("type"), QStringLiteral("value")}},
        {QStringLiteral("table"),
         {QStringLiteral("border"), QStringLiteral("cellspacing"), QStringLiteral("cellpadding"),
          QStringLiteral("width"), QStringLiteral("bgcolor")}},
        {QStringLiteral("tr"), {QStringLiteral("bgcolor"), QStringLiteral("valign")}},
        {QStringLiteral("td"),
         {QStringLiteral("colspan"), QStringLiteral("rowspan"), QStringLiteral("width"), QStringLiteral("height"),
          QStringLiteral("bgcolor"), QStringLiteral("valign")}},
        {QStringLiteral("th"),
         {QStringLiteral("colspan"), QStringLiteral("rowspan"), QStringLiteral("width"), QStringLiteral("height"),
          QStringLiteral("bgcolor"), QStringLiteral("valign")}},
        {QStringLiteral("col"), {QStringLiteral("span"), QStringLiteral("width")}},
        {QStringLiteral("colgroup"), {QStringLiteral("span"), QStringLiteral("width")}},
    };
    if (everywhere.contains(attribute)) return true;
    const auto it = perElement.constFind(element);
    return it != perElement.constEnd() && it->contains(attribute);
}

bool isAsciiLetter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// The value of an ASCII digit (hexadecimal when asked), or -1.
int digitValue(QChar c, bool hex) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (hex && u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (hex && u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

bool isHtmlSpace(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r') ||
           c == QLatin1Char('\f');
}

// Control characters other than tab, newline and carriage return never belong
// in a document; a NUL can hide a word from a naive filter.
bool isStrayControl(QChar c) {
    const char16_t u = c.unicode();
    return (u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0x7f;
}

// The character references a value is decoded with before it is checked:
// numeric ones (a browser reads those even without the ";") and the few named
// ones a document commonly uses. Others stay as typed.
QString decodeEntities(QStringView s) {
    static const QHash<QString, QChar> named = {
        {QStringLiteral("amp"), QLatin1Char('&')},  {QStringLiteral("lt"), QLatin1Char('<')},
        {QStringLiteral("gt"), QLatin1Char('>')},   {QStringLiteral("quot"), QLatin1Char('"')},
        {QStringLiteral("apos"), QLatin1Char('\'')}, {QStringLiteral("nbsp"), QChar(0x00a0)},
        {QStringLiteral("ensp"), QChar(0x2002)},    {QStringLiteral("emsp"), QChar(0x2003)},
        {QStringLiteral("thinsp"), QChar(0x2009)},
    };
    QString out;
    out.reserve(s.size());
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s[i];
        if (c != QLatin1Char('&') || i + 1 >= s.size()) {
            out += c;
            ++i;
            continue;
        }
        if (s[i + 1] == QLatin1Char('#')) {
            qsizetype j = i + 2;
            const bool hex = j < s.size() && (s[j] == QLatin1Char('x') || s[j] == QLatin1Char('X'));
            if (hex) ++j;
            const qsizetype digitsStart = j;
            char32_t code = 0;
            while (j < s.size() && j - digitsStart < 8) {
                const int d = digitValue(s[j], hex);
                if (d < 0) break;
                code = code * (hex ? 16 : 10) + char32_t(d);
                ++j;
            }
            if (j == digitsStart) {
                out += c;
                ++i;
                continue;
            }
            if (j < s.size() && s[j] == QLatin1Char(';')) ++j;
            if (code == 0 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) code = 0xfffd;
            out += QString::fromUcs4(&code, 1);
            i = j;
            continue;
        }
        const qsizetype semicolon = s.indexOf(QLatin1Char(';'), i + 1);
        if (semicolon > i + 1 && semicolon - i <= 8) {
            const auto it = named.constFind(s.sliced(i + 1, semicolon - i - 1).toString());
            if (it != named.constEnd()) {
                out += *it;
                i = semicolon + 1;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

QString withoutControls(QString text) {
    text.removeIf(isStrayControl);
    return text;
}

// ---- attribute values -------------------------------------------------------

QRegularExpression whole(const char* pattern) {
    return QRegularExpression(QStringLiteral("\\A(?:") + QString::fromLatin1(pattern) + QStringLiteral(")\\z"),
                              QRegularExpression::UseUnicodePropertiesOption);
}

// Style properties that lay text out and can load nothing.
bool styleProperty(const QString& property) {
    static const QSet<QString> properties = [] {
        QSet<QString> p;
        for (const char* name :
             {"font-weight", "font-style", "font-size", "font-family", "font-variant", "text-decoration",
              "text-decoration-line", "text-align", "text-indent", "text-transform", "letter-spacing", "word-spacing",
              "line-height", "vertical-align", "white-space", "color", "background-color", "direction", "float",
              "margin", "margin-top", "margin-right", "margin-bottom", "margin-left", "padding", "padding-top",
              "padding-right", "padding-bottom", "padding-left", "width", "height", "min-width", "max-width", "border",
              "border-top", "border-right", "border-bottom", "border-left", "border-width", "border-style",
              "border-color", "border-collapse", "border-spacing", "list-style-type", "page-break-before",
              "page-break-after", "page-break-inside", "break-before", "break-after",
              // The rich-text editor's own notes on indents and empty paragraphs.
              "-qt-block-indent", "-qt-list-indent", "-qt-paragraph-type", "-qt-list-number-prefix",
              "-qt-list-number-suffix"})
            p.insert(QString::fromLatin1(name));
        return p;
    }();
    return properties.contains(property);
}

bool safeStyleValue(const QString& value) {
    if (value.isEmpty() || value.size() > 200) return false;
    for (const QChar c : value) {
        if (c.isLetterOrNumber()) continue;
        if (!QStringView(u" #%.,'\"()+-_!").contains(c)) return false;
    }
    const QString lower = value.toLower();
    return !lower.contains(QLatin1String("url(")) && !lower.contains(QLatin1String("expression")) &&
           !lower.contains(QLatin1String("image"));
}

// The declarations of a style attribute that pass, as "name:value; name:value".
QString cleanStyle(const QString& style) {
    QStringList declarations;
    QString current;
    QChar quote;
    int depth = 0;
    for (const QChar c : style) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            depth = qMax(0, depth - 1);
        } else if (c == QLatin1Char(';') && depth == 0) {
            declarations << current;
            current.clear();
            continue;
        }
        current += c;
    }
    declarations << current;

    QStringList kept;
    for (const QString& declaration : std::as_const(declarations)) {
        const qsizetype colon = declaration.indexOf(QLatin1Char(':'));
        if (colon < 0) continue;
        const QString property = declaration.left(colon).trimmed().toLower();
        const QString value = declaration.mid(colon + 1).trimmed();
        if (styleProperty(property) && safeStyleValue(value)) kept << property + QLatin1Char(':') + value;
    }
    return kept.join(QStringLiteral("; "));
}

// Only links that open a web page, a mail or a place in the same page.
std::optional<QString> cleanHref(const QString& value) {
    QString address = value.trimmed();
    QString squeezed = address;
    squeezed.removeIf([](QChar c) { return c.unicode() <= 0x20; });
    const QString lower = squeezed.toLower();
    if (lower.startsWith(QLatin1String("http://")) || lower.startsWith(QLatin1String("https://")) ||
        lower.startsWith(QLatin1String("mailto:")) || lower.startsWith(QLatin1Char('#')))
        return address;
    return std::nullopt;
}

// Only pictures carried inside the page itself; nothing is ever fetched.
std::optional<QString> cleanImageSource(const QString& value) {
    QString source = value;
    source.removeIf([](QChar c) { return c.unicode() <= 0x20; });
    static const QRegularExpression embedded = whole("data:image/(?:png|jpeg|jpg|gif|bmp);base64,[A-Za-z0-9+/]+=*");
    if (embedded.match(source).hasMatch()) return source;
    return std::nullopt;
}

// The value an attribute keeps (already decoded), or nothing when it goes.
std::optional<QString> cleanAttributeValue(const QString& attribute, const QString& raw) {
    const QString value = withoutControls(raw);
    const QString trimmed = value.trimmed();
    static const QRegularExpression alignment = whole("(?i)left|right|center|justify|middle|top|bottom");
    static const QRegularExpression verticalAlignment = whole("(?i)top|middle|bottom|baseline");
    static const QRegularExpression direction = whole("(?i)ltr|rtl|auto");
    static const QRegularExpression length = whole("\\d{1,5}(?:\\.\\d{1,3})?(?:%|px)?");
    static const QRegularExpression colour = whole("#[0-9A-Fa-f]{3,8}|[A-Za-z]{1,20}");
    static const QRegularExpression fontSize = whole("[+-]?[1-7]");
    static const QRegularExpression fontFace = whole("[\\p{L}\\p{N} ,'_-]{1,100}");
    static const QRegularExpression listType = whole("1|a|A|i|I|disc|circle|square");
    static const QRegularExpression anchorName = whole("[A-Za-z0-9_.:-]{1,100}");
    static const QRegularExpression count = whole("\\d{1,4}");
    auto keepIf = [&](const QRegularExpression& pattern) -> std::optional<QString> {
        if (pattern.match(trimmed).hasMatch()) return trimmed;
        return std::nullopt;
    };
    if (attribute == QLatin1String("style")) {
        const QString style = cleanStyle(value);
        return style.isEmpty() ? std::nullopt : std::optional<QString>(style);
    }
    if (attribute == QLatin1String("href")) return cleanHref(value);
    if (attribute == QLatin1String("src")) return cleanImageSource(value);
    if (attribute == QLatin1String("align")) return keepIf(alignment);
    if (attribute == QLatin1String("valign")) return keepIf(verticalAlignment);
    if (attribute == QLatin1String("dir")) return keepIf(direction);
    if (attribute == QLatin1String("width") || attribute == QLatin1String("height"))
        return keepIf(length);
    if (attribute == QLatin1String("color") || attribute == QLatin1String("bgcolor"))
        return keepIf(colour);
    if (attribute == QLatin1String("size")) return keepIf(fontSize);
    if (attribute == QLatin1String("face")) return keepIf(fontFace);
    if (attribute == QLatin1String("type")) return keepIf(listType);
    if (attribute == QLatin1String("name")) return keepIf(anchorName);
    if (attribute == QLatin1String("alt")) return value.left(500);
    // border, cellspacing, cellpadding, colspan, rowspan, span, start, value
    return keepIf(count);
}

// ---- the tokenizer ----------------------------------------------------------

struct Tag {
    QString name;
    bool end = false;
    QList<std::pair<QString, QString>> attributes;  // first occurrence of each name, decoded
};

class Sanitizer {
public:
    explicit Sanitizer(QStringView in) : m_in(in) { m_out.reserve(in.size()); }

    QString run() {
        while (m_pos < m_in.size()) {
            const qsizetype lt = m_in.indexOf(QLatin1Char('<'), m_pos);
            const qsizetype textEnd = lt < 0 ? m_in.size() : lt;
            appendText(m_in.sliced(m_pos, textEnd - m_pos));
            m_pos = textEnd;
            if (lt < 0) break;
            markup();
        }
        return m_out;
    }

private:
    // Text outside tags: stray angle brackets and ampersands that start no
    // character reference are escaped; references are kept as written.
    void appendText(QStringView text) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c == QLatin1Char('<')) {
                m_out += QLatin1String("&lt;");
            } else if (c == QLatin1Char('>')) {
                m_out += QLatin1String("&gt;");
            } else if (c == QLatin1Char('&')) {
                const qsizetype length = referenceLength(text, i);
                if (length > 0) {
                    m_out += text.sliced(i, length);
                    i += length - 1;
                } else {
                    m_out += QLatin1String("&amp;");
                }
            } else if (!isStrayControl(c)) {
                m_out += c;
            }
        }
    }

    // The length of a well-formed character reference at `i`, or 0.
    static qsizetype referenceLength(QStringView text, qsizetype i) {
        qsizetype j = i + 1;
        if (j < text.size() && text[j] == QLatin1Char('#')) {
            ++j;
            const bool hex = j < text.size() && (text[j] == QLatin1Char('x') || text[j] == QLatin1Char('X'));
            if (hex) ++j;
            const qsizetype start = j;
            while (j < text.size() && j - start < 7 && digitValue(text[j], hex) >= 0) ++j;
            if (j == start) return 0;
        } else {
            const qsizetype start = j;
            while (j < text.size() && j - start < 32 &&
                   (isAsciiLetter(text[j]) || (j > start && digitValue(text[j], false) >= 0)))
                ++j;
            if (j == start) return 0;
        }
        return j < text.size() && text[j] == QLatin1Char(';') ? j + 1 - i : 0;
    }

    // At a "<": a comment, a declaration, a tag, or a plain character.
    void markup() {
        const QStringView rest = m_in.sliced(m_pos);
        if (rest.startsWith(QLatin1String("<!--"))) {
            const qsizetype end = m_in.indexOf(QLatin1String("-->"), m_pos + 4);
            m_pos = end < 0 ? m_in.size() : end + 3;
            return;
        }
        if (rest.size() > 1 && (rest[1] == QLatin1Char('!') || rest[1] == QLatin1Char('?'))) {
            skipPast(QLatin1Char('>'));
            return;
        }
        const bool end = rest.size() > 1 && rest[1] == QLatin1Char('/');
        const qsizetype nameAt = m_pos + (end ? 2 : 1);
        if (nameAt >= m_in.size() || !isAsciiLetter(m_in[nameAt])) {
            if (end) {
                skipPast(QLatin1Char('>'));  // "</>" and "</ x>" show nothing in a browser either
            } else {
                m_out += QLatin1String("&lt;");
                ++m_pos;
            }
            return;
        }
        const std::optional<Tag> tag = readTag(nameAt, end);
        if (!tag) {
            m_pos = m_in.size();  // a tag cut off by the end of the text is dropped with it
            return;
        }
        if (!tag->end && dropsContent(tag->name)) {
            skipToEndTag(tag->name);
            return;
        }
        const auto kept = keptElements().constFind(tag->name);
        if (kept == keptElements().constEnd()) return;
        const bool isVoid = *kept;
        if (!tag->end) writeStartTag(*tag, isVoid);
        else if (!isVoid) m_out += QLatin1String("</") + tag->name + QLatin1Char('>');
    }

    void skipPast(QChar c) {
        const qsizetype at = m_in.indexOf(c, m_pos);
        m_pos = at < 0 ? m_in.size() : at + 1;
    }

    // Skips the content of a dropped element and its end tag.
    void skipToEndTag(const QString& name) {
        const QString closing = QLatin1String("</") + name;
        qsizetype at = m_pos;
        while ((at = m_in.indexOf(closing, at, Qt::CaseInsensitive)) >= 0) {
            const qsizetype after = at + closing.size();
            if (after >= m_in.size() || isHtmlSpace(m_in[after]) || m_in[after] == QLatin1Char('/') ||
                m_in[after] == QLatin1Char('>')) {
                m_pos = after;
                skipPast(QLatin1Char('>'));
                return;
            }
            at = after;
        }
        m_pos = m_in.size();
    }

    // Reads the tag whose name starts at `at`; nothing when the text ends inside it.
    std::optional<Tag> readTag(qsizetype at, bool end) {
        Tag tag;
        tag.end = end;
        qsizetype i = at;
        const qsizetype n = m_in.size();
        while (i < n && !isHtmlSpace(m_in[i]) && m_in[i] != QLatin1Char('/') && m_in[i] != QLatin1Char('>'))
            tag.name += m_in[i++].toLower();
        while (true) {
            while (i < n && (isHtmlSpace(m_in[i]) || m_in[i] == QLatin1Char('/'))) ++i;
            if (i >= n) return std::nullopt;
            if (m_in[i] == QLatin1Char('>')) {
                m_pos = i + 1;
                return tag;
            }
            QString name(m_in[i++].toLower());
            while (i < n && !isHtmlSpace(m_in[i]) && m_in[i] != QLatin1Char('/') && m_in[i] != QLatin1Char('>') &&
                   m_in[i] != QLatin1Char('='))
                name += m_in[i++].toLower();
            while (i < n && isHtmlSpace(m_in[i])) ++i;
            QString value;
            if (i < n && m_in[i] == QLatin1Char('=')) {
                ++i;
                while (i < n && isHtmlSpace(m_in[i])) ++i;
                if (i >= n) return std::nullopt;
                if (m_in[i] == QLatin1Char('"') || m_in[i] == QLatin1Char('\'')) {
                    const qsizetype close = m_in.indexOf(m_in[i], i + 1);
                    if (close < 0) return std::nullopt;
                    value = decodeEntities(m_in.sliced(i + 1, close - i - 1));
                    i = close + 1;
                } else {
                    const qsizetype start = i;
                    while (i < n && !isHtmlSpace(m_in[i]) && m_in[i] != QLatin1Char('>')) ++i;
                    value = decodeEntities(m_in.sliced(start, i - start));
                }
            }
            const bool seen = std::any_of(tag.attributes.cbegin(), tag.attributes.cend(),
                                          [&](const auto& a) { return a.first == name; });
            if (!seen) tag.attributes.append({name, value});
        }
    }

    void writeStartTag(const Tag& tag, bool isVoid) {
        QString attributes;
        bool hasSource = false;
        for (const auto& [name, raw] : tag.attributes) {
            if (!attributeAllowed(tag.name, name)) continue;
            const std::optional<QString> value = cleanAttributeValue(name, raw);
            if (!value) continue;
            if (name == QLatin1String("src")) hasSource = true;
            attributes += QLatin1Char(' ') + name + QLatin1String("=\"") + escapeAttribute(*value) + QLatin1Char('"');
        }
        // A picture that would have to be fetched is left out whole.
        if (tag.name == QLatin1String("img") && !hasSource) return;
        m_out += QLatin1Char('<') + tag.name + attributes + (isVoid ? QLatin1String("/>") : QLatin1String(">"));
    }

    QStringView m_in;
    qsizetype m_pos = 0;
    QString m_out;
};

}  // namespace

QString sanitizeComposerHtml(const QString& html) { return Sanitizer(html).run(); }

bool hasVisibleText(const QString& html) {
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    QString text = html;
    text.remove(tags);
    return !decodeEntities(text).trimmed().isEmpty();
}

}  // namespace casevane::documents
