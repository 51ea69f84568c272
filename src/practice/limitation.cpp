/*
 * Works out the day a limitation period ends and how far off it is. limitationResult reads the
 * start date, takes years and days from the chosen table row, adds the years and then the days,
 * and words the outcome against the `today` passed in. An unreadable start, an index outside the
 * table or an expiry outside the writable years gives no result.
 */
#include "practice/limitation.h"

#include "format/dates.h"

#include <cmath>

namespace casevane::practice {

namespace {

// Years a stored date can be written in (YYYY-MM-DD); a period that lands
// outside them has no answer to show.
bool writable(const QDate& date) { return date.isValid() && date.year() >= 1 && date.year() <= 9999; }

// Far beyond any calendar the calculator can show, and well inside qint64.
constexpr double kMaxCustomDays = 1e12;

}  // namespace

// Callers choose a row by its position, so reordering the list changes what a held index means.
// The custom row carries zeros because its days come from the typed text.
const QList<LimitationPeriod>& limitationPeriods() {
    static const QList<LimitationPeriod> periods = {
        {QStringLiteral("Suit \u2014 possession of immovable property (12 yrs)"), 12, 0, false},
        {QStringLiteral("Suit \u2014 based on contract / money (3 yrs)"), 3, 0, false},
        {QStringLiteral("Suit \u2014 declaration (3 yrs)"), 3, 0, false},
        {QStringLiteral("Execution of decree (12 yrs)"), 12, 0, false},
        {QStringLiteral("Appeal to High Court \u2014 decree (90 days)"), 0, 90, false},
        {QStringLiteral("Appeal to District Court \u2014 decree (30 days)"), 0, 30, false},
        {QStringLiteral("Set aside ex-parte decree (30 days)"), 0, 30, false},
        {QStringLiteral("Review of judgment (30 days)"), 0, 30, false},
        {QStringLiteral("Criminal appeal \u2014 conviction (30 days)"), 0, 30, false},
        {QStringLiteral("Criminal revision (90 days)"), 0, 90, false},
        {QStringLiteral("Custom (days)"), 0, 0, true},
    };
    return periods;
}

QString limitationNote() {
    return QStringLiteral("Indicative only (Limitation Act, 1963). Always verify the applicable article and exclusions.");
}

qint64 customLimitationDays(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) return 0;
    // The bound comes before the cast because converting a double outside the range of qint64 is
    // undefined.
    if (std::fabs(value) > kMaxCustomDays) return value < 0 ? -qint64(kMaxCustomDays) : qint64(kMaxCustomDays);
    // Truncation goes towards zero: "30.9" gives 30 and "-2.5" gives -2, which moves the expiry
    // back.
    return static_cast<qint64>(std::trunc(value));
}

// The overflow is counted from the first of the month: 2024-02-29 plus one year starts at
// 2025-02-01 and adds 28 days, giving 2025-03-01.
QDate addYearsRollingOver(const QDate& date, int years) {
    const int year = date.year() + years;
    const QDate same(year, date.month(), date.day());
    if (same.isValid()) return same;
    // Only 29 February can be missing: it becomes the day after 28 February.
    return QDate(year, date.month(), 1).addDays(date.day() - 1);
}

std::optional<LimitationResult> limitationResult(const QString& startDate, int periodIndex,
                                                 const QString& customDays, const QDate& today) {
    const auto start = format::readDate(startDate);
    const QList<LimitationPeriod>& periods = limitationPeriods();
    if (!start || periodIndex < 0 || periodIndex >= periods.size()) return std::nullopt;
    const LimitationPeriod& period = periods.at(periodIndex);

    // A row given in days has 0 years, so this step leaves its start date unchanged.
    QDate expiry = addYearsRollingOver(*start, period.years);
    expiry = expiry.addDays(period.custom ? customLimitationDays(customDays) : period.days);
    // A huge custom entry can still be a valid QDate, but with a year too long for the stored
    // form.
    if (!writable(expiry)) return std::nullopt;

    LimitationResult result;
    result.expiry = expiry;
    result.daysRemaining = today.daysTo(expiry);
    // The negative case must be tested first, as it is also below 30. An expiry today (0) and 29
    // days left are Soon; 30 is Safe.
    result.tone = result.daysRemaining < 0    ? LimitationTone::Expired
                  : result.daysRemaining < 30 ? LimitationTone::Soon
                                              : LimitationTone::Safe;
    result.expiryText = format::displayDate(format::isoDate(expiry));
    result.remainingText = result.daysRemaining < 0
                               ? QStringLiteral("Expired %1 days ago").arg(-result.daysRemaining)
                               : QStringLiteral("%1 days remaining").arg(result.daysRemaining);
    return result;
}

}  // namespace casevane::practice
