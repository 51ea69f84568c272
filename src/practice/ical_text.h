#pragma once

// iCalendar text as calendar programs read it: content lines ended by CRLF and
// folded so that no line is longer than 75 octets (a fold never splits a UTF-8
// character), TEXT values escaped.

#include <QByteArray>
#include <QString>

namespace casevane::practice {

// A TEXT value: backslash, semicolon and comma escaped, line breaks as "\n";
// other control characters, which TEXT cannot carry, are dropped.
QString icalText(const QString& value);

// One content line, folded, with its CRLF: continuation lines start with a
// blank, which counts towards their 75 octets.
QByteArray icalLine(const QString& line);

// Builds an iCalendar stream line by line.
class IcalWriter {
public:
    // A property whose value is written as given (dates, identifiers of the format).
    void raw(const QString& name, const QString& value);
    // A TEXT property; nothing is written for an empty value.
    void text(const QString& name, const QString& value);

    const QByteArray& bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

}  // namespace casevane::practice
