#pragma once

// The practice's calendar as an iCalendar file (.ics) that phone and desktop
// calendars import: one all-day event per hearing, open reminder and open task
// whose date reads. An event keeps its identifier from one export to the next
// (case, kind of entry, and the task's id or the entry's position), so
// importing a newer file updates events instead of doubling them.

#include "store/records.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace casevane::practice {

struct CalendarFile {
    QByteArray bytes;
    qsizetype events = 0;  // the file is only worth writing with at least one
};

// `stamp` is the moment of the export (written as each event's DTSTAMP).
CalendarFile calendarIcs(const store::RecordSet& records, const QDateTime& stamp);

// Said instead of writing a file without any event (which the format does not allow).
QString nothingToExportText();

// The name the export proposes: "Casevane calendar.ics".
QString calendarFileName();

}  // namespace casevane::practice
