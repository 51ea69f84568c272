/*
 * Turns the stored texts of a case into what a page shows, without keeping state or reading the
 * clock: callers pass in today or now. Statuses are compared by exact text, so another spelling or
 * letter case falls through to the default progress and colour. Dates are picked by comparing
 * their texts and read only when they could win, while ages are worked out in steps from minutes
 * to hours to days.
 */
#include "practice/case_display.h"

#include "format/dates.h"

#include <cmath>

namespace casevane::practice {

QString orDash(const QString& text) { return text.isEmpty() ? QStringLiteral("\u2014") : text; }

int statusProgress(const QString& status) {
    if (status == QLatin1String("Open")) return 55;
    if (status == QLatin1String("Pending")) return 40;
    if (status == QLatin1String("Reserved for Orders")) return 85;
    if (status == QLatin1String("Disposed") || status == QLatin1String("Closed")) return 100;
    if (status == QLatin1String("Appeal")) return 70;
    return 30;
}

StatusColour statusColour(const QString& status) {
    if (status == QLatin1String("Open")) return StatusColour::Green;
    if (status == QLatin1String("Pending")) return StatusColour::Amber;
    if (status == QLatin1String("Disposed") || status == QLatin1String("Closed")) return StatusColour::Grey;
    return StatusColour::Blue;
}

bool isActive(const store::Case& c) {
    return c.status == QLatin1String("Open") || c.status == QLatin1String("Pending");
}

std::optional<QString> nextHearing(const store::Case& c, const QDate& today) {
    // Date texts that read compare as their dates, so only texts from today on
    // need reading (a matter may have hundreds of past hearings).
    const QString from = format::isoDate(today);
    // Points into the case's own hearings, so no text is copied until the final result is
    // returned.
    const QString* next = nullptr;
    for (const store::Hearing& h : c.hearings) {
        // The cheap text comparisons come first and the date is read last. A text that does not
        // read never becomes the candidate, so it cannot hide a later valid date; of equal dates
        // the first stays.
        if (h.date < from || (next && *next <= h.date) || !format::readDate(h.date)) continue;
        next = &h.date;
    }
    if (!next) return std::nullopt;
    return *next;
}

QString courtHeading(const QString& court) {
    const qsizetype comma = court.indexOf(QLatin1Char(','));
    // A text that begins with a comma leaves nothing before it and so gives the dash too.
    return orDash((comma < 0 ? court : court.left(comma)).trimmed());
}

namespace {
// Half up, as people round: 1.5 hours is 2 hours.
qint64 rounded(double value) { return static_cast<qint64>(std::floor(value + 0.5)); }
}  // namespace

QString relativeTime(const QString& timestamp, const QDateTime& now) {
    const auto then = format::readTimestamp(timestamp);
    if (!then) return QString();
    // A timestamp later than now gives a negative count, which reads as "just now".
    const qint64 minutes = rounded(static_cast<double>(then->msecsTo(now)) / 60000.0);
    if (minutes < 60) return minutes <= 1 ? QStringLiteral("just now") : QStringLiteral("%1 min ago").arg(minutes);
    // Each unit is rounded from the one before, not from the exact span: 89 minutes is 1 hour and
    // 90 is 2, while 35 hours 30 minutes becomes 36 hours and then 2 days.
    const qint64 hours = rounded(static_cast<double>(minutes) / 60.0);
    if (hours < 24) return hours == 1 ? QStringLiteral("1 hour ago") : QStringLiteral("%1 hours ago").arg(hours);
    const qint64 days = rounded(static_cast<double>(hours) / 24.0);
    return days == 1 ? QStringLiteral("1 day ago") : QStringLiteral("%1 days ago").arg(days);
}

}  // namespace casevane::practice
