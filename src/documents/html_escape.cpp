/*
 * Escapes text for HTML in a single pass over its characters, on which the attribute and
 * line-break variants build.
 */
#include "documents/html_escape.h"

namespace casevane::documents {

QString escapeHtml(const QString& value) {
    QString out;
    out.reserve(value.size() + value.size() / 8);
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        default: out += c;
        }
    }
    return out;
}

QString escapeAttribute(const QString& value) {
    QString out = escapeHtml(value);
    // Must follow escapeHtml, which would otherwise escape the entity's own ampersand.
    out.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return out;
}

QString escapeWithBreaks(const QString& value) {
    QString text = value;
    // Pairs are folded before lone carriage returns, or each would give two breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return escapeHtml(text).replace(QLatin1Char('\n'), QLatin1String("<br/>"));
}

}  // namespace casevane::documents
