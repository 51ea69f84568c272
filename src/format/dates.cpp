#include "format/dates.h"

#include "host/clock.h"

#include <QDateTime>

#include <array>

namespace casevane::format {

namespace {

// English names regardless of the user's locale: dates go into court papers.
constexpr std::array<const char*, 12> kShortMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<const char*, 7> kWeekdays = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                  "Friday", "Saturday", "Sunday"};
constexpr std::array<const char*, 12> kLongMonths = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// The number written by `count` digits at `from`; -1 when any of them is not a digit.
int digitsAt(QStringView text, qsizetype from, qsizetype count) {
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const QChar c = text[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

// The form every timestamp of this program is written in, read without the
// general ISO parser: a large practice has tens of thousands of them.
std::optional<QDateTime> readCanonicalTimestamp(QStringView t) {
    if (t.size() != 24 || t[4] != QLatin1Char('-') || t[7] != QLatin1Char('-') || t[10] != QLatin1Char('T') ||
        t[13] != QLatin1Char(':') || t[16] != QLatin1Char(':') || t[19] != QLatin1Char('.') ||
        t[23] != QLatin1Char('Z')) {
        return std::nullopt;
    }
    const int year = digitsAt(t, 0, 4), month = digitsAt(t, 5, 2), day = digitsAt(t, 8, 2);
    const int hour = digitsAt(t, 11, 2), minute = digitsAt(t, 14, 2), second = digitsAt(t, 17, 2);
    const int ms = digitsAt(t, 20, 3);
    const QDate date(year, month, day);
    const QTime time(hour, minute, second, ms);
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0 || ms < 0 || !date.isValid() ||
        !time.isValid()) {
        return std::nullopt;
    }
    return QDateTime(date, time, Qt::UTC);
}

// Only the ASCII digits and letters: QChar::isDigit takes other scripts' digits too.
bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool isAsciiLetter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// Reads the digits starting at `at` into `value` and moves past them; returns
// how many there were (at most five are taken into the value).
qsizetype digitRun(QStringView text, qsizetype& at, int& value) {
    const qsizetype from = at;
    value = 0;
    while (at < text.size() && isAsciiDigit(text[at])) {
        if (at - from < 5) value = value * 10 + (text[at].unicode() - '0');
        ++at;
    }
    return at - from;
}

void skipBlanks(QStringView text, qsizetype& at) {
    while (at < text.size() && text[at].isSpace()) ++at;
}

// The month (1-12) a name or its abbreviation stands for, in any letter case;
// 0 for none. "Sept" is as common as "Sep".
int monthNamed(QStringView name) {
    if (name.compare(u"sept", Qt::CaseInsensitive) == 0) return 9;
    for (size_t m = 0; m < kShortMonths.size(); ++m) {
        if (name.compare(QLatin1String(kShortMonths[m]), Qt::CaseInsensitive) == 0 ||
            name.compare(QLatin1String(kLongMonths[m]), Qt::CaseInsensitive) == 0)
            return int(m) + 1;
    }
    return 0;
}

bool isOrdinalSuffix(QStringView two) {
    for (const char16_t* suffix : {u"st", u"nd", u"rd", u"th"})
        if (two.compare(suffix, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString withMonth(const QDate& date, const char* month, bool padDay) {
    const QString day = padDay ? QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'))
                               : QString::number(date.day());
    return day + QLatin1Char(' ') + QLatin1String(month) + QLatin1Char(' ') +
           QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString shown(const QString& text, bool padDay) {
    if (text.isEmpty()) return QStringLiteral("\u2014");
    const auto date = readDate(text);
    if (!date) return text;
    return withMonth(*date, kShortMonths[size_t(date->month() - 1)], padDay);
}

}  // namespace

std::optional<qint64> readDayNumber(QStringView text) {
    if (text.size() != 10 || text[4] != QLatin1Char('-') || text[7] != QLatin1Char('-'))
        return std::nullopt;
    const int year = digitsAt(text, 0, 4), month = digitsAt(text, 5, 2), day = digitsAt(text, 8, 2);
    // The calendar has no year 0: the year before 1 is 1 BC.
    if (year < 1 || month < 1 || month > 12 || day < 1) return std::nullopt;
    constexpr std::array<int, 12> kMonthDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    if (day > kMonthDays[size_t(month - 1)] + (month == 2 && leap ? 1 : 0)) return std::nullopt;
    // The Julian day number of a Gregorian date, counting years from March so
    // that the leap day falls at the end of one.
    const int fromMarch = month <= 2 ? 1 : 0;
    const qint64 y = year + 4800 - fromMarch;
    const qint64 m = month + 12 * fromMarch - 3;
    return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

std::optional<QDate> readDate(const QString& text) {
    const auto day = readDayNumber(text);
    if (!day) return std::nullopt;
    return QDate::fromJulianDay(*day);
}

QString isoDate(const QDate& date) {
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

std::optional<QDate> readTypedDate(const QString& typed) {
    const QStringView t = QStringView(typed).trimmed();
    if (t.isEmpty()) return std::nullopt;
    if (const auto stored = readDayNumber(t)) return QDate::fromJulianDay(*stored);

    qsizetype at = 0;
    int day = 0;
    const qsizetype dayDigits = digitRun(t, at, day);
    if (dayDigits < 1 || dayDigits > 2) return std::nullopt;
    // "24th December 2026"
    bool ordinal = false;
    if (at + 2 <= t.size() && isOrdinalSuffix(t.sliced(at, 2)) && (at + 2 == t.size() || !isAsciiLetter(t[at + 2]))) {
        at += 2;
        ordinal = true;
    }
    if (at >= t.size()) return std::nullopt;
    // What stands between the day and the month: a slash, a dash, a dot or blanks.
    QChar mark = t[at];
    if (mark == QLatin1Char('/') || mark == QLatin1Char('-') || mark == QLatin1Char('.')) {
        ++at;
    } else if (mark.isSpace()) {
        mark = QLatin1Char(' ');
        skipBlanks(t, at);
    } else {
        return std::nullopt;
    }
    if (at >= t.size()) return std::nullopt;

    int month = 0;
    if (isAsciiDigit(t[at])) {
        // A month in figures comes between two of the same marks: 24/12/2026.
        if (mark == QLatin1Char(' ') || ordinal) return std::nullopt;
        if (digitRun(t, at, month) > 2) return std::nullopt;
        if (at >= t.size() || t[at] != mark) return std::nullopt;
        ++at;
    } else {
        const qsizetype from = at;
        while (at < t.size() && isAsciiLetter(t[at])) ++at;
        month = monthNamed(t.sliced(from, at - from));
        if (month == 0) return std::nullopt;
        if (mark == QLatin1Char(' ')) {
            // "24 Dec 2026", "24 Dec. 2026", "24 December, 2026"
            if (at < t.size() && (t[at] == QLatin1Char('.') || t[at] == QLatin1Char(','))) ++at;
            const qsizetype before = at;
            skipBlanks(t, at);
            if (at == before) return std::nullopt;
        } else {
            // "24-Dec-2026", "24.Dec.2026"
            if (at >= t.size() || t[at] != mark) return std::nullopt;
            ++at;
        }
    }

    int year = 0;
    const qsizetype yearDigits = digitRun(t, at, year);
    if (at != t.size() || (yearDigits != 2 && yearDigits != 4)) return std::nullopt;
    if (yearDigits == 2) year += 2000;
    const QDate date(year, month, day);
    // There is no year 0: "24/12/0000" names no day.
    if (year < 1 || !date.isValid()) return std::nullopt;
    return date;
}

QString longMonthName(int month) {
    if (month < 1 || month > 12) return QString();
    return QLatin1String(kLongMonths[size_t(month - 1)]);
}

QString displayDate(const QString& text) { return shown(text, true); }

QString displayDatePlainDay(const QString& text) { return shown(text, false); }

QString displayDateTime(const QString& timestamp) {
    const QDateTime instant = QDateTime::fromString(timestamp, Qt::ISODateWithMs);
    if (!instant.isValid()) return timestamp;
    const QDateTime local = instant.toLocalTime();
    return withMonth(local.date(), kShortMonths[size_t(local.date().month() - 1)], true) + QStringLiteral(", ") +
           local.time().toString(QStringLiteral("HH:mm"));
}

QString displayStampDate(const QString& timestamp) {
    const QDateTime instant = QDateTime::fromString(timestamp, Qt::ISODateWithMs);
    if (!instant.isValid()) return timestamp;
    const QDate local = instant.toLocalTime().date();
    return withMonth(local, kShortMonths[size_t(local.month() - 1)], true);
}

QString longDate() { return longDate(Clock::today()); }

QString longDate(const QDate& date) {
    return withMonth(date, kLongMonths[size_t(date.month() - 1)], true);
}

QString weekdayDate(const QDate& date) {
    return weekdayName(date.dayOfWeek()) + QStringLiteral(", ") +
           withMonth(date, kLongMonths[size_t(date.month() - 1)], false);
}

QString shortMonthName(int month) {
    if (month < 1 || month > 12) return QString();
    return QLatin1String(kShortMonths[size_t(month - 1)]);
}

QString weekdayName(int weekday) {
    if (weekday < 1 || weekday > 7) return QString();
    return QLatin1String(kWeekdays[size_t(weekday - 1)]);
}

std::optional<QDateTime> readTimestamp(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    if (auto canonical = readCanonicalTimestamp(text)) return canonical;
    const QDateTime other = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!other.isValid()) return std::nullopt;
    return other;
}

}  // namespace casevane::format
