/*
 * Turns property names and values into the bytes of an iCalendar stream. A TEXT value is escaped
 * by icalText, then the whole "name:value" line goes through icalLine for UTF-8 conversion,
 * folding and the CRLF, and IcalWriter appends the result to its buffer. Escaping comes before
 * folding so that the added backslashes count towards the line length.
 */
#include "practice/ical_text.h"

namespace casevane::practice {

namespace {

constexpr qsizetype kMaxOctets = 75;

// UTF-8 continuation bytes have the bit pattern 10xxxxxx, so the top two bits tell them from lead
// bytes.
bool continuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

QString icalText(const QString& value) {
    QString out;
    out.reserve(value.size() + 8);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case ';':
            out += QLatin1String("\\;");
            break;
        case ',':
            out += QLatin1String("\\,");
            break;
        case '\r':
            // CRLF is one line break; a lone CR is one too.
            if (i + 1 < value.size() && value.at(i + 1) == QLatin1Char('\n')) ++i;
            out += QLatin1String("\\n");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        default:
            // A tab is the one control character kept as it is.
            if ((c.unicode() < 0x20 && c != QLatin1Char('\t')) || c.unicode() == 0x7F) break;
            out += c;
        }
    }
    return out;
}

QByteArray icalLine(const QString& line) {
    const QByteArray utf8 = line.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() + utf8.size() / 70 * 3 + 2);
    qsizetype lineOctets = 0;
    qsizetype i = 0;
    while (i < utf8.size()) {
        // One character: its lead byte and the continuation bytes after it.
        qsizetype end = i + 1;
        while (end < utf8.size() && continuationByte(utf8.at(end))) ++end;
        const qsizetype width = end - i;
        // With 74 octets used, a three-byte character would reach 77, so the fold comes first and
        // the new line then stands at 1 + 3 = 4.
        if (lineOctets + width > kMaxOctets) {
            out += "\r\n ";
            lineOctets = 1;
        }
        out.append(utf8.constData() + i, width);
        lineOctets += width;
        i = end;
    }
    out += "\r\n";
    return out;
}

void IcalWriter::raw(const QString& name, const QString& value) {
    m_bytes += icalLine(name + QLatin1Char(':') + value);
}

void IcalWriter::text(const QString& name, const QString& value) {
    if (value.isEmpty()) return;
    raw(name, icalText(value));
}

}  // namespace casevane::practice
