/*
 * Adds blank hearing and reminder rows to a case, and turns a starting date plus a preset into a
 * dated reminder. Dates travel as text: format::readDate parses them, addDays shifts them and
 * returns ISO text, and an empty string signals a date that did not read. The functions change the
 * case passed in and do not schedule a save themselves.
 */
#include "practice/hearings.h"

#include "format/dates.h"
#include "host/clock.h"

namespace casevane::practice {

bool addHearingRow(store::Case& c) {
    for (const auto& h : c.hearings) {
        // Only date and purpose decide whether a row is blank, so a row holding nothing but other
        // details still stops a second one.
        if (h.date.isEmpty() && h.purpose.isEmpty()) return false;
    }
    c.hearings.append(store::Hearing{});
    return true;
}

bool addReminderRow(store::Case& c) {
    for (const auto& r : c.reminders) {
        // The kind is not looked at: a row whose kind was changed but which has no date or note
        // still counts as blank.
        if (r.date.isEmpty() && r.note.isEmpty()) return false;
    }
    c.reminders.append(store::Reminder{});
    return true;
}

const QStringList& reminderKinds() {
    static const QStringList kinds = {QStringLiteral("hearing"), QStringLiteral("limitation"),
                                      QStringLiteral("followup")};
    return kinds;
}

bool isPastDate(const QString& date) {
    const auto day = format::readDate(date);
    // The comparison is strict, so a row dated today is not past.
    return day && *day < Clock::today();
}

QString addDays(const QString& date, qint64 days) {
    const auto day = format::readDate(date);
    if (!day) return {};
    // QDate counts whole calendar days, so daylight-saving changes cannot shift it.
    return format::isoDate(day->addDays(days));
}

const QList<DeadlinePreset>& deadlinePresets() {
    static const QList<DeadlinePreset> presets = {
        {QStringLiteral("Written Statement (30 days)"), 30, QStringLiteral("limitation")},
        {QStringLiteral("Written Statement \u2014 max (90 days)"), 90, QStringLiteral("limitation")},
        {QStringLiteral("Reply / Rejoinder (15 days)"), 15, QStringLiteral("followup")},
        {QStringLiteral("Appeal \u2014 District Court (30 days)"), 30, QStringLiteral("limitation")},
        {QStringLiteral("Appeal \u2014 High Court (90 days)"), 90, QStringLiteral("limitation")},
        {QStringLiteral("Set aside ex-parte decree (30 days)"), 30, QStringLiteral("limitation")},
        {QStringLiteral("Review of judgment (30 days)"), 30, QStringLiteral("limitation")},
    };
    return presets;
}

DeadlineOutcome addStatutoryDeadline(store::Case& c, const DeadlinePreset& preset, const QString& startDate) {
    // The starting day itself is not counted: 30 days from 2025-01-31 gives 2025-03-02.
    const QString date = addDays(startDate, preset.days);
    if (date.isEmpty()) return {false, QStringLiteral("Pick a starting date for the deadline.")};
    store::Reminder r;
    r.date = date;
    r.kind = preset.kind;
    r.note = preset.label;
    c.reminders.append(r);
    return {true, QStringLiteral("Deadline added: ") + preset.label + QStringLiteral(" \u2192 ") +
                      format::displayDate(date)};
}

}  // namespace casevane::practice
