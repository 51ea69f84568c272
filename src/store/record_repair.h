#pragma once

// The repairs a loaded record set goes through before the program uses it.

#include "store/records.h"

#include <QList>
#include <QString>

namespace casevane::store {

// A date of a case kept as it was found because it does not read as a date.
struct UnreadableDate {
    QString caseId;
    QString caseNo;
    QString year;
    QString what;  // "hearing", "reminder", "receipt", "expense", "bill", "diary date", "next date", "task"
    QString text;  // as stored
    friend bool operator==(const UnreadableDate&, const UnreadableDate&) = default;
};

// What repairDates did.
struct DateRepair {
    qsizetype converted = 0;
    QList<UnreadableDate> unreadable;
};

// Earlier versions stored dates as they were typed. Every date of a case's rows
// (hearings, reminders, receipts, expenses, bills, diary entries and their next
// dates, tasks) that is not "YYYY-MM-DD" but reads as a date typed day first
// (format::readTypedDate: "24/12/2026", "24 Dec 2026", …) becomes
// "YYYY-MM-DD". Any other text is kept as it is and listed; blank dates are
// unset and stay so. Nothing is dropped; updatedAt and history are left alone.
DateRepair repairDates(RecordSet& records);

// Fills in what every record set must have: a counter that is missing or 0
// becomes 1; and stores every date in its one form (repairDates, logged as a
// count). Returns what the date repair did.
DateRepair normaliseRecordSet(RecordSet& records);

// Links cases that carry client, court and party names only as text to
// directory records, creating the records that are missing. Matching is exact:
// same letters and case, no trimming of the case's text. Returns whether
// anything changed; updatedAt and history are left alone.
bool linkLegacyRecords(RecordSet& records);

// The short name of a party value: the text before the first comma or line
// break, trimmed.
QString partyShortName(const QString& value);

}  // namespace casevane::store
