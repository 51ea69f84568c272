#pragma once

// Hearings and reminders on a case: the row-adding rules of the case editor,
// the statutory-deadline presets, and adding calendar days to a date.

#include "store/records.h"

#include <QList>
#include <QString>

namespace casevane::practice {

// "Add" on the hearings box: appends a hearing with empty date and purpose,
// unless one with neither is already there. True when a row was added.
bool addHearingRow(store::Case& c);

// "Add" on the reminders box: appends a reminder with empty date, kind
// "hearing" and empty note, unless one with neither a date nor a note exists.
bool addReminderRow(store::Case& c);

// The reminder kinds offered for a row, in this order.
const QStringList& reminderKinds();

// Whether a row's date lies before today (local); a date that does not read is
// not in the past.
bool isPastDate(const QString& date);

// The date that many calendar days later ("YYYY-MM-DD"), counted on the local
// calendar; "" when the date does not read.
QString addDays(const QString& date, qint64 days);

struct DeadlinePreset {
    QString label;
    int days;
    QString kind;
};

// The statutory deadlines offered under "Add statutory deadline", in order.
const QList<DeadlinePreset>& deadlinePresets();

struct DeadlineOutcome {
    bool added = false;
    QString message;  // for the editor's status strip
};

// Appends the reminder of a preset counted from a starting date:
// "Deadline added: " + label + " → " + displayDate of the new date; without a
// starting date (or one that does not read) nothing is added and the message is
// "Pick a starting date for the deadline."
DeadlineOutcome addStatutoryDeadline(store::Case& c, const DeadlinePreset& preset, const QString& startDate);

}  // namespace casevane::practice
