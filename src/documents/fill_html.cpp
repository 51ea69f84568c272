/*
 * Walks the template once from left to right, copying the text between tags and putting an escaped
 * value or the placeholder in each tag's place, so braces inside an inserted value are not
 * expanded again.
 */
#include "documents/fill_html.h"

#include "documents/word_values.h"

#include <QRegularExpression>

namespace casevane::documents {

namespace {

QString escapedValue(QString text) {
    // The ampersand goes first, or it would escape the ampersands of the entities written below.
    text.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    text.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    text.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    return text;
}

}  // namespace

QString fillHtml(const QString& html, const store::TextMap& values) {
    static const QRegularExpression tag(QStringLiteral("\\{([A-Za-z][A-Za-z0-9_]*)\\}"));
    QString out;
    out.reserve(html.size() + html.size() / 4);
    qsizetype pos = 0;
    auto it = tag.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(html).sliced(pos, m.capturedStart() - pos);
        const auto value = values.find(m.captured(1));
        out += value && !value->trimmed().isEmpty() ? escapedValue(*value) : placeholderText();
        pos = m.capturedEnd();
    }
    // Without a match pos is still 0, so the whole template is copied.
    out += QStringView(html).sliced(pos);
    return out;
}

}  // namespace casevane::documents
