#include "format/dates.h"

#include "host/clock.h"

#include <array>

namespace casevane::format {

namespace {

// English names regardless of the user's locale: dates go into court papers.
constexpr std::array<const char*, 12> kShortMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<const char*, 12> kLongMonths = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

bool allDigits(QStringView text) {
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    }
    return true;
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

std::optional<QDate> readDate(const QString& text) {
    if (text.size() != 10 || text[4] != QLatin1Char('-') || text[7] != QLatin1Char('-'))
        return std::nullopt;
    const QStringView v(text);
    if (!allDigits(v.mid(0, 4)) || !allDigits(v.mid(5, 2)) || !allDigits(v.mid(8, 2)))
        return std::nullopt;
    const QDate date(v.mid(0, 4).toInt(), v.mid(5, 2).toInt(), v.mid(8, 2).toInt());
    if (!date.isValid()) return std::nullopt;
    return date;
}

QString isoDate(const QDate& date) {
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString longMonthName(int month) {
    if (month < 1 || month > 12) return QString();
    return QLatin1String(kLongMonths[size_t(month - 1)]);
}

QString displayDate(const QString& text) { return shown(text, true); }

QString displayDatePlainDay(const QString& text) { return shown(text, false); }

QString longDate() { return longDate(Clock::today()); }

QString longDate(const QDate& date) {
    return withMonth(date, kLongMonths[size_t(date.month() - 1)], true);
}

}  // namespace casevane::format
