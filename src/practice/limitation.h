#pragma once

// The limitation calculator of the calendar page: from a cause of action and a
// kind of proceeding, the day the limitation period runs out and how far away
// that is. Indicative only; it stores nothing.

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace casevane::practice {

struct LimitationPeriod {
    QString label;
    int years = 0;
    int days = 0;
    bool custom = false;  // the user types the number of days
};

// The proceedings offered, in order; the first is chosen at start and the last
// is "Custom (days)".
const QList<LimitationPeriod>& limitationPeriods();

// The note under the calculator.
QString limitationNote();

// The number typed for "Custom (days)": whole days, fractions cut off; an empty
// text, or one that is not a number, counts as 0.
qint64 customLimitationDays(const QString& text);

// The date `years` later with the same month and day; where that day does not
// exist (29 February) it rolls into the next month, so 2024-02-29 + 3 years is
// 2027-03-01.
QDate addYearsRollingOver(const QDate& date, int years);

// Red once expired, amber under 30 days left, green from 30 days on.
enum class LimitationTone { Expired, Soon, Safe };

struct LimitationResult {
    QDate expiry;
    qint64 daysRemaining = 0;  // negative once expired
    LimitationTone tone = LimitationTone::Safe;
    QString expiryText;     // displayDate of the expiry
    QString remainingText;  // "N days remaining" or "Expired N days ago"
};

// Nothing until the start date reads as a date (or when the period lands
// outside the calendar). The days remaining count calendar days from today, so
// the answer does not change with the hour of the day.
std::optional<LimitationResult> limitationResult(const QString& startDate, int periodIndex,
                                                 const QString& customDays, const QDate& today);

}  // namespace casevane::practice
