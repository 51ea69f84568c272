/*
 * Makes text fit to show on one line by replacing control, format, surrogate and line or paragraph
 * separator characters with visible escapes. It walks the UTF-16 units, joins surrogate pairs into
 * one code point, and copies everything else through unchanged.
 */
#include "server/safe_text.h"

namespace casevane::server {

namespace {

bool isUnsafe(char32_t c) {
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return true;
    default: return false;
    }
}

}  // namespace

QString safeText(const QString& text, bool escapeBackslash, bool keepNewlines) {
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text.at(i);
        char32_t c = unit.unicode();
        // A lone surrogate stays as it is and is escaped below.
        if (unit.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            // The extra step of i consumes the low half, so the pair is judged once as a whole.
            c = QChar::surrogateToUcs4(unit, text.at(++i));
        }
        if (c == U'\\' && escapeBackslash) {
            shown += QLatin1String("\\\\");
        } else if (c == U'\n' && keepNewlines) {
            shown += QLatin1Char('\n');
        } else if (isUnsafe(c)) {
            shown += c > 0xffff ? QStringLiteral("\\U%1").arg(uint(c), 8, 16, QLatin1Char('0'))
                                : QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
        } else if (c > 0xffff) {
            shown += QChar(QChar::highSurrogate(c));
            shown += QChar(QChar::lowSurrogate(c));
        } else {
            shown += QChar(char16_t(c));
        }
    }
    return shown;
}

}  // namespace casevane::server
