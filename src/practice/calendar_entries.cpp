/*
 * Gives the kind and the label of one calendar entry, addressed by its source and its position in
 * that source's list of the case.
 */
#include "practice/calendar_entries.h"

namespace casevane::practice {

QString entryKind(const store::Case& c, EntrySource source, qsizetype position) {
    switch (source) {
    case EntrySource::Hearing:
        return QStringLiteral("hearing");
    case EntrySource::Reminder:
        // The position must be valid in the list that the source names, as the positions from
        // forEachCalendarEntry are; at() does not handle one out of range.
        return c.reminders.at(position).kind;
    case EntrySource::Task:
        break;
    }
    return QStringLiteral("task");
}

QString entryLabel(const store::Case& c, EntrySource source, qsizetype position) {
    switch (source) {
    case EntrySource::Hearing: {
        const QString& purpose = c.hearings.at(position).purpose;
        return purpose.isEmpty() ? QStringLiteral("Hearing") : purpose;
    }
    case EntrySource::Reminder:
        return c.reminders.at(position).note;
    case EntrySource::Task:
        break;
    }
    return c.tasks.at(position).title;
}

}  // namespace casevane::practice
