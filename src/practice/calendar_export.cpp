/*
 * Writes the calendar entries of all cases as one iCalendar text. calendarIcs opens the calendar,
 * lets forEachCalendarEntry call it back once per entry, writes an event for each entry whose date
 * can be read, and closes the calendar. The helpers above it supply the parts of an event: its
 * date text, its identifier and its wording. The event count is returned beside the bytes, because
 * the bytes hold the calendar's frame even when there are no events.
 */
#include "practice/calendar_export.h"

#include "format/dates.h"
#include "host/app_identity.h"
#include "practice/calendar_entries.h"
#include "practice/calendar_month.h"
#include "practice/ical_text.h"

namespace casevane::practice {

namespace {

QString basicDate(const QDate& day) { return day.toString(QStringLiteral("yyyyMMdd")); }

// Stable across exports: hearings and reminders have no id of their own, so
// their position in the case's list stands in for one.
QString eventUid(const store::Case& c, EntrySource source, qsizetype position) {
    // The kind in the text keeps a case's first hearing and first reminder apart, since both have
    // position 0. Positions count the whole list, finished reminders included, so marking one as
    // done does not change the identifiers of the others.
    QString entry;
    switch (source) {
    case EntrySource::Hearing:
        entry = QStringLiteral("hearing-%1").arg(position);
        break;
    case EntrySource::Reminder:
        entry = QStringLiteral("reminder-%1").arg(position);
        break;
    case EntrySource::Task:
        entry = QStringLiteral("task-") + c.tasks.at(position).id;
        break;
    }
    return c.id + QLatin1Char('-') + entry + QStringLiteral("@casevane.tarvellon.in");
}

// A reminder without a note still needs words in a phone's agenda: the
// legend's name for its kind.
QString summaryLabel(const QString& label, const QString& kind) {
    // A label with any visible text is returned untouched. Otherwise the first legend entry with
    // the kind's tone gives the words, and the bare kind is used if no entry has that tone.
    if (!label.trimmed().isEmpty()) return label;
    const EntryTone tone = entryTone(kind);
    for (const LegendEntry& entry : calendarLegend()) {
        if (entry.tone == tone) return entry.label;
    }
    return kind;
}

}  // namespace

CalendarFile calendarIcs(const store::RecordSet& records, const QDateTime& stamp) {
    // The closing Z marks the time as UTC, so the moment is converted first: 10:00 on 1 May 2025
    // at five and a half hours ahead becomes 20250501T043000Z. All events share this one value.
    const QString dtstamp = stamp.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    IcalWriter ics;
    qsizetype events = 0;
    ics.raw(QStringLiteral("BEGIN"), QStringLiteral("VCALENDAR"));
    ics.raw(QStringLiteral("VERSION"), QStringLiteral("2.0"));
    ics.raw(QStringLiteral("PRODID"), QStringLiteral("-//Tarvellon//Casevane %1//EN").arg(QLatin1String(kVersion)));
    ics.raw(QStringLiteral("CALSCALE"), QStringLiteral("GREGORIAN"));
    ics.raw(QStringLiteral("METHOD"), QStringLiteral("PUBLISH"));
    ics.text(QStringLiteral("X-WR-CALNAME"), QString::fromUtf8(kProductName));

    forEachCalendarEntry(records, [&](const store::Case& c, EntrySource source, qsizetype position,
                                      const QString& date) {
        const auto day = format::readDate(date);
        // An entry with an empty or unreadable date is left out here, before anything of it is
        // written, so no half-finished event can remain and it is not counted.
        if (!day) return;
        const QString kind = entryKind(c, source, position);
        const QString caseNo = c.caseNo.isEmpty() ? QStringLiteral("(no number)") : c.caseNo;
        QStringList description;
        if (!c.clientName.isEmpty()) description.append(QStringLiteral("Client: ") + c.clientName);
        if (!c.court.isEmpty()) description.append(QStringLiteral("Court: ") + c.court);

        ics.raw(QStringLiteral("BEGIN"), QStringLiteral("VEVENT"));
        ics.text(QStringLiteral("UID"), eventUid(c, source, position));
        ics.raw(QStringLiteral("DTSTAMP"), dtstamp);
        ics.raw(QStringLiteral("DTSTART;VALUE=DATE"), basicDate(*day));
        // In iCalendar the end date is exclusive, so a one-day event ends on the next day: 31
        // March 2025 runs from 20250331 to 20250401.
        ics.raw(QStringLiteral("DTEND;VALUE=DATE"), basicDate(day->addDays(1)));
        ics.text(QStringLiteral("SUMMARY"),
                 caseNo + QStringLiteral(" \u00B7 ") + summaryLabel(entryLabel(c, source, position), kind));
        // Client and court each take a line when present; with neither, the description is written
        // empty.
        ics.text(QStringLiteral("DESCRIPTION"), description.join(QLatin1Char('\n')));
        ics.text(QStringLiteral("CATEGORIES"), kind);
        ics.raw(QStringLiteral("END"), QStringLiteral("VEVENT"));
        ++events;
    });

    ics.raw(QStringLiteral("END"), QStringLiteral("VCALENDAR"));
    return {ics.bytes(), events};
}

QString nothingToExportText() { return QStringLiteral("No hearings, reminders or tasks have a date to export."); }

QString calendarFileName() { return QStringLiteral("Casevane calendar.ics"); }

}  // namespace casevane::practice
