#pragma once

// A deliberately strict reader of iCalendar streams for the tests: any breach
// of the format's line, folding, escaping or structure rules is an error, where
// calendar programs would quietly make do. It shares no code with the writer.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <variant>

namespace casevane::test {

struct IcalProperty {
    QString name;                                // upper case as written
    QList<std::pair<QString, QString>> params;  // name, value
    QString value;                               // as written (still escaped)
    QString param(const QString& name) const;
};

struct IcalComponent {
    QString name;
    QList<IcalProperty> properties;
    QList<IcalComponent> children;
    // The one property of that name; nothing when absent or repeated.
    const IcalProperty* single(const QString& name) const;
    qsizetype count(const QString& name) const;
};

// The VCALENDAR object of the stream, or what is wrong with it.
std::variant<IcalComponent, QString> readIcalStrictly(const QByteArray& bytes);

// A TEXT value unescaped; nothing for a bad escape, an unescaped ";", or an
// unescaped "," (which only a list may hold: see icalTextList).
std::optional<QString> icalTextValue(const QString& raw);
std::optional<QStringList> icalTextList(const QString& raw);

}  // namespace casevane::test
