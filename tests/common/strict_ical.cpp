/*
 * Reads an iCalendar stream and stops at the first breach of the format, returning either the
 * calendar or a message that says what is wrong. readIcalStrictly first has unfold join the
 * physical lines, then has contentLine split each joined line into name, parameters and value. A
 * stack of open components turns BEGIN and END into a tree. Once the calendar is closed, its own
 * properties are checked, and then checkEvent goes through the events with one shared set of UIDs.
 */
#include "strict_ical.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

namespace casevane::test {

namespace {

using Failure = QString;

bool validUtf8(const QByteArray& bytes) {
    // Stateless makes a character cut off at the end an error, instead of holding it back for a
    // next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)decoder.decode(bytes);
    return !decoder.hasError();
}

// Physical lines → content lines, checking line ends, length and folds.
std::variant<QStringList, Failure> unfold(const QByteArray& bytes) {
    // With the last CRLF known to be there, it can be cut off before the split. "A:1\r\nB:2\r\n"
    // becomes "A:1\r" and "B:2", so every piece but the last must still end in CR.
    if (!bytes.endsWith("\r\n")) return Failure(QStringLiteral("the stream does not end with CRLF"));
    const QList<QByteArray> physical = bytes.left(bytes.size() - 2).split('\n');
    QList<QByteArray> logical;
    for (qsizetype n = 0; n < physical.size(); ++n) {
        QByteArray line = physical.at(n);
        const QString where = QStringLiteral("line %1: ").arg(n + 1);
        if (n + 1 < physical.size()) {
            if (!line.endsWith('\r')) return where + QStringLiteral("LF without CR");
            line.chop(1);
        }
        if (line.contains('\r')) return where + QStringLiteral("CR without LF");
        // Counts bytes, not characters, without the line end but with the leading space of a
        // continuation.
        if (line.size() > 75) return where + QStringLiteral("%1 octets, more than 75").arg(line.size());
        // Must be checked before joining: a character split by a fold would be whole again
        // afterwards.
        if (!validUtf8(line)) return where + QStringLiteral("not UTF-8 on its own (a fold split a character?)");
        if (line.startsWith(' ') || line.startsWith('\t')) {
            if (logical.isEmpty()) return where + QStringLiteral("continuation without a line before it");
            // Only one space or tab belongs to the fold; any further ones are part of the content.
            logical.last() += line.mid(1);
        } else {
            if (line.isEmpty()) return where + QStringLiteral("empty line");
            logical.append(line);
        }
    }
    QStringList out;
    for (const QByteArray& l : logical) out.append(QString::fromUtf8(l));
    return out;
}

// A tab is allowed, while the other characters below 0x20 and DEL are not.
bool controlCharacter(QChar c) { return (c.unicode() < 0x20 && c != QLatin1Char('\t')) || c.unicode() == 0x7F; }

// name *(";" param) ":" value, as the grammar has it.
std::variant<IcalProperty, Failure> contentLine(const QString& line) {
    // Anchored by the match option: "^" would only ever match at the line's start.
    static const QRegularExpression nameChars(QStringLiteral("[A-Za-z0-9-]+"));
    IcalProperty p;
    auto m = nameChars.match(line, 0, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
    if (!m.hasMatch()) return Failure(QStringLiteral("no property name"));
    // Names are stored in upper case, so later lookups can compare them directly with names such
    // as "DTSTART".
    p.name = m.captured().toUpper();
    qsizetype i = m.capturedLength();
    // Each pass starts on a ';' and ends just after the parameter's value.
    // "DTSTART;VALUE=DATE:20250102" gives the name DTSTART, the parameter VALUE with DATE, and
    // leaves i on the ':'.
    while (i < line.size() && line.at(i) == QLatin1Char(';')) {
        auto pm = nameChars.match(line, i + 1, QRegularExpression::NormalMatch,
                                  QRegularExpression::AnchorAtOffsetMatchOption);
        if (!pm.hasMatch()) return Failure(QStringLiteral("bad parameter name"));
        i = i + 1 + pm.capturedLength();
        if (i >= line.size() || line.at(i) != QLatin1Char('=')) return Failure(QStringLiteral("parameter without ="));
        ++i;
        QString value;
        // Inside quotes, ';' and ':' are ordinary characters, so the value runs to the closing
        // quote.
        if (i < line.size() && line.at(i) == QLatin1Char('"')) {
            const qsizetype close = line.indexOf(QLatin1Char('"'), i + 1);
            if (close < 0) return Failure(QStringLiteral("unclosed quoted parameter"));
            value = line.mid(i + 1, close - i - 1);
            i = close + 1;
        } else {
            while (i < line.size() && !QStringLiteral(";:,\"").contains(line.at(i))) {
                if (controlCharacter(line.at(i))) return Failure(QStringLiteral("control character in a parameter"));
                value += line.at(i++);
            }
        }
        p.params.append({pm.captured().toUpper(), value});
    }
    if (i >= line.size() || line.at(i) != QLatin1Char(':')) return Failure(QStringLiteral("no ':' after the name"));
    // Everything after the first ':' outside quotes is the value, so later colons, as in a web
    // address, stay in it.
    p.value = line.mid(i + 1);
    for (QChar c : p.value) {
        if (controlCharacter(c)) return Failure(QStringLiteral("control character in the value"));
    }
    return p;
}

// The pattern demands eight digits, and QDate then refuses days that do not exist, such as
// 20250230. When the pattern fails, out is left untouched; when only the day is wrong, it receives
// an invalid date.
bool basicDate(const QString& value, QDate* out = nullptr) {
    static const QRegularExpression form(QStringLiteral("^\\d{8}$"));
    if (!form.match(value).hasMatch()) return false;
    const QDate d = QDate::fromString(value, QStringLiteral("yyyyMMdd"));
    if (out) *out = d;
    return d.isValid();
}

// Only the UTC form with a final Z passes, for example 20250102T093000Z. Hours run to 23, minutes
// and seconds to 59.
bool utcDateTime(const QString& value) {
    static const QRegularExpression form(QStringLiteral("^(\\d{8})T([01]\\d|2[0-3])[0-5]\\d[0-5]\\dZ$"));
    const auto m = form.match(value);
    return m.hasMatch() && basicDate(m.captured(1));
}

// Returns nothing when the event is sound. uids collects the identifiers across calls, so a
// duplicate is found anywhere in the calendar.
std::optional<Failure> checkEvent(const IcalComponent& event, QSet<QString>& uids) {
    // This also guarantees that single() finds these three, which the code below dereferences
    // without a null check.
    for (const char* name : {"UID", "DTSTAMP", "DTSTART"}) {
        if (event.count(QLatin1String(name)) != 1) return QStringLiteral("VEVENT needs exactly one %1").arg(QLatin1String(name));
    }
    for (const char* name : {"SUMMARY", "DESCRIPTION", "DTEND", "CLASS", "LOCATION", "STATUS"}) {
        if (event.count(QLatin1String(name)) > 1) return QStringLiteral("VEVENT repeats %1").arg(QLatin1String(name));
    }
    if (event.count(QStringLiteral("DTEND")) && event.count(QStringLiteral("DURATION"))) {
        return QStringLiteral("VEVENT has both DTEND and DURATION");
    }
    // UIDs are compared after unescaping, so two spellings of the same text count as a duplicate.
    const auto uid = icalTextValue(event.single(QStringLiteral("UID"))->value);
    if (!uid || uid->isEmpty()) return QStringLiteral("bad UID");
    if (uids.contains(*uid)) return QStringLiteral("UID %1 used twice").arg(*uid);
    uids.insert(*uid);
    if (!utcDateTime(event.single(QStringLiteral("DTSTAMP"))->value)) return QStringLiteral("bad DTSTAMP");

    const IcalProperty* start = event.single(QStringLiteral("DTSTART"));
    QDate startDay;
    if (start->param(QStringLiteral("VALUE")) == QLatin1String("DATE")) {
        if (!basicDate(start->value, &startDay)) return QStringLiteral("bad DTSTART date %1").arg(start->value);
    } else if (!utcDateTime(start->value)) {
        return QStringLiteral("bad DTSTART %1").arg(start->value);
    }
    if (const IcalProperty* end = event.single(QStringLiteral("DTEND"))) {
        // A missing VALUE reads as an empty string, so two properties without it agree.
        if (end->param(QStringLiteral("VALUE")) != start->param(QStringLiteral("VALUE"))) {
            return QStringLiteral("DTEND and DTSTART differ in value type");
        }
        QDate endDay;
        // startDay is valid only for an all-day event. Its end is the day after the last one, so
        // an event on 20250102 alone needs DTEND 20250103, and an equal date is refused.
        if (startDay.isValid() && (!basicDate(end->value, &endDay) || endDay <= startDay)) {
            return QStringLiteral("DTEND %1 not after DTSTART").arg(end->value);
        }
    }
    for (const char* name : {"SUMMARY", "DESCRIPTION", "LOCATION", "COMMENT"}) {
        // Goes through all properties rather than using single(), because COMMENT may occur more
        // than once.
        for (const IcalProperty& p : event.properties) {
            if (p.name == QLatin1String(name) && !icalTextValue(p.value)) {
                return QStringLiteral("bad TEXT in %1: %2").arg(p.name, p.value);
            }
        }
    }
    for (const IcalProperty& p : event.properties) {
        if (p.name == QLatin1String("CATEGORIES") && !icalTextList(p.value)) return QStringLiteral("bad CATEGORIES");
    }
    return std::nullopt;
}

// Undoes the backslash escapes of a TEXT value. Without a list, a bare comma is an error; with
// one, it ends an item, so "a\,b,c" gives "a,b" and "c", and the returned string is just the last
// item. A bare semicolon is refused either way.
std::optional<QString> unescape(const QString& raw, QStringList* list) {
    QString out;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c == QLatin1Char(';')) return std::nullopt;
        if (c == QLatin1Char(',')) {
            if (!list) return std::nullopt;
            list->append(out);
            out.clear();
            continue;
        }
        if (c != QLatin1Char('\\')) {
            out += c;
            continue;
        }
        // Steps on to the escaped character; a backslash at the very end has none and is refused.
        if (++i >= raw.size()) return std::nullopt;
        switch (raw.at(i).unicode()) {
        case '\\':
        case ';':
        case ',':
            out += raw.at(i);
            break;
        case 'n':
        case 'N':
            out += QLatin1Char('\n');
            break;
        default:
            return std::nullopt;
        }
    }
    // The last item has no comma after it and is added here, even when empty: "a," gives two
    // items.
    if (list) list->append(out);
    return out;
}

}  // namespace

// The name must be given in upper case. A missing parameter and an empty one compare equal in the
// result.
QString IcalProperty::param(const QString& name) const {
    for (const auto& p : params) {
        if (p.first == name) return p.second;
    }
    return QString();
}

// Null means either none or more than one; count() tells them apart. The pointer leads into this
// component's own list, so it must not outlive the component or a change to that list.
const IcalProperty* IcalComponent::single(const QString& name) const {
    const IcalProperty* found = nullptr;
    for (const IcalProperty& p : properties) {
        if (p.name != name) continue;
        if (found) return nullptr;
        found = &p;
    }
    return found;
}

qsizetype IcalComponent::count(const QString& name) const {
    qsizetype n = 0;
    for (const IcalProperty& p : properties) n += p.name == name ? 1 : 0;
    return n;
}

std::optional<QString> icalTextValue(const QString& raw) { return unescape(raw, nullptr); }

std::optional<QStringList> icalTextList(const QString& raw) {
    QStringList list;
    // Tests whether there is a result, not whether it has text, so an empty last item is no
    // failure.
    if (!unescape(raw, &list)) return std::nullopt;
    return list;
}

std::variant<IcalComponent, QString> readIcalStrictly(const QByteArray& bytes) {
    auto unfolded = unfold(bytes);
    if (auto* failure = std::get_if<Failure>(&unfolded)) return *failure;
    const QStringList& lines = std::get<QStringList>(unfolded);

    // The components begun but not yet ended, outermost first; properties go to the last one.
    QList<IcalComponent> open;
    std::optional<IcalComponent> calendar;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString where = QStringLiteral("content line %1: ").arg(n + 1);
        // calendar is set only when the outermost component closes, so a second calendar in the
        // same stream is refused too.
        if (calendar) return where + QStringLiteral("something after END:VCALENDAR");
        auto parsed = contentLine(lines.at(n));
        if (auto* failure = std::get_if<Failure>(&parsed)) return where + *failure;
        IcalProperty p = std::get<IcalProperty>(std::move(parsed));
        if (p.name == QLatin1String("BEGIN")) {
            if (open.isEmpty() && p.value != QLatin1String("VCALENDAR")) return where + QStringLiteral("not a VCALENDAR");
            if (!open.isEmpty() && p.value == QLatin1String("VCALENDAR")) return where + QStringLiteral("nested VCALENDAR");
            open.append(IcalComponent{p.value, {}, {}});
        } else if (p.name == QLatin1String("END")) {
            // END must name the innermost open component, so overlapping components are refused.
            if (open.isEmpty() || open.last().name != p.value) return where + QStringLiteral("END:%1 unmatched").arg(p.value);
            // A component joins its parent only when it is complete, with its own children already
            // inside.
            IcalComponent done = open.takeLast();
            if (open.isEmpty()) {
                calendar = std::move(done);
            } else {
                open.last().children.append(std::move(done));
            }
        } else {
            if (open.isEmpty()) return where + QStringLiteral("property outside VCALENDAR");
            open.last().properties.append(std::move(p));
        }
    }
    // Reached when the stream ends with components still open.
    if (!calendar) return QStringLiteral("no complete VCALENDAR");
    if (calendar->count(QStringLiteral("PRODID")) != 1) return QStringLiteral("VCALENDAR needs exactly one PRODID");
    const IcalProperty* version = calendar->single(QStringLiteral("VERSION"));
    // A missing VERSION and a repeated one both give null here.
    if (!version || version->value != QLatin1String("2.0")) return QStringLiteral("VCALENDAR needs VERSION:2.0");
    if (calendar->count(QStringLiteral("CALSCALE")) > 1 || calendar->count(QStringLiteral("METHOD")) > 1) {
        return QStringLiteral("VCALENDAR repeats CALSCALE or METHOD");
    }
    if (calendar->children.isEmpty()) return QStringLiteral("VCALENDAR without any component");
    QSet<QString> uids;
    for (const IcalComponent& child : calendar->children) {
        // Other components directly under the calendar only need to parse, and do not go through
        // checkEvent.
        if (child.name != QLatin1String("VEVENT")) continue;
        if (auto failure = checkEvent(child, uids)) return *failure;
    }
    return *calendar;
}

}  // namespace casevane::test
