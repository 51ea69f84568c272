#pragma once

// The month panel of the calendar page without the drawing: the cells of a
// month's grid, the months before and after, and the colour each kind of
// entry is marked with.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace casevane::practice {

struct YearMonth {
    int year = 0;
    int month = 0;  // 1-12
    friend bool operator==(const YearMonth&, const YearMonth&) = default;
};

// The month `delta` months away; December comes before January of the next year.
YearMonth shiftMonth(YearMonth shown, int delta);

// "February 2026".
QString monthTitle(YearMonth shown);

// The column heads, Sunday first: "Sun" … "Sat".
QStringList weekdayHeads();

// The cells of the grid, seven to a row: an empty cell (an invalid date) for
// each weekday before the 1st (Sunday first), one per day, then empty cells up
// to the end of the last row. Nothing for a month that does not exist.
QList<QDate> monthCells(YearMonth shown);

// How an entry is marked on the calendar: hearings (and reminders of the kind
// "hearing") purple, limitation red, tasks blue, anything else (a follow-up) amber.
enum class EntryTone { Hearing, Task, FollowUp, Limitation };
EntryTone entryTone(const QString& kind);

// The legend under the grid, in its order: "Hearing", "Task", "Follow-up", "Limitation".
struct LegendEntry {
    EntryTone tone;
    QString label;
};
QList<LegendEntry> calendarLegend();

}  // namespace casevane::practice
