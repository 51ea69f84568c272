#pragma once

// The entries a calendar shows: every hearing, every open reminder and every
// open task of every case, visited in the order the day lists use (cases in
// list order; per case its hearings, then its reminders, then its tasks). The
// date is handed over as stored, so a visitor can skip most entries by their
// text before reading any date.

#include "store/records.h"

#include <QString>

namespace casevane::practice {

enum class EntrySource { Hearing, Reminder, Task };

// Calls visit(case, source, position in its list, date text) for each entry.
template <typename Visit>
void forEachCalendarEntry(const store::RecordSet& records, Visit&& visit) {
    for (const store::Case& c : records.cases) {
        for (qsizetype i = 0; i < c.hearings.size(); ++i) visit(c, EntrySource::Hearing, i, c.hearings.at(i).date);
        for (qsizetype i = 0; i < c.reminders.size(); ++i) {
            if (!c.reminders.at(i).isDone()) visit(c, EntrySource::Reminder, i, c.reminders.at(i).date);
        }
        for (qsizetype i = 0; i < c.tasks.size(); ++i) {
            if (!c.tasks.at(i).isDone()) visit(c, EntrySource::Task, i, c.tasks.at(i).due);
        }
    }
}

// "hearing", the reminder's own kind, or "task".
QString entryKind(const store::Case& c, EntrySource source, qsizetype position);
// The hearing's purpose (or "Hearing"), the reminder's note, the task's title.
QString entryLabel(const store::Case& c, EntrySource source, qsizetype position);

}  // namespace casevane::practice
