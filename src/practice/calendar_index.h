#pragma once

// What the calendar page shows, worked out from the record set. A draw of the
// page gathers the entries of the days it needs (the shown month, today, the
// selected day) in one pass over the cases; every cell and panel then reads
// its day from that index, so switching months costs one pass and selecting a
// day costs none.

#include "practice/calendar_month.h"
#include "practice/due_items.h"
#include "store/store.h"

#include <QDate>
#include <QList>

namespace casevane::practice {

class CalendarIndex {
public:
    CalendarIndex() = default;
    // The entries of every day of `month`, and of each of `days` outside it.
    CalendarIndex(const store::Store& store, YearMonth month, const QList<QDate>& days = {});

    bool covers(const QDate& day) const;
    // The day's entries in itemsOn order (cases in list order; per case its
    // hearings, open reminders, open tasks); empty for a day not covered.
    const QList<DueItem>& entriesOn(const QDate& day) const;

private:
    // Where a day's entries are kept: 0-30 the days of the month, then one per
    // extra day; -1 for a day not covered.
    qsizetype slot(const QDate& day) const;

    YearMonth m_month;
    QList<QDate> m_days;
    QList<QList<DueItem>> m_entries;
};

// One cell of the month grid.
struct CalendarCell {
    QDate date;  // invalid for an empty cell
    bool today = false;
    bool selected = false;  // drawn over today's outline when both apply
    QList<EntryTone> dots;  // for the day's first three entries
};

struct CalendarMonthView {
    QString title;  // "February 2026"
    QList<CalendarCell> cells;
};

CalendarMonthView calendarMonthView(const CalendarIndex& index, YearMonth shown, const QDate& today,
                                    const QDate& selected);

// One entry of a day as the day panel and today's cause list show it.
struct CalendarEntry {
    QString caseId;
    QString kind;  // the badge
    EntryTone tone;
    QString label;
    QString caseNo;
    QString typeWord;  // the first word of the case's template title
    QString clientName;
    QString court;
};

QList<CalendarEntry> calendarEntries(const CalendarIndex& index, const QDate& day);

// "05 Mar 2026" for the selected-day panel.
QString dayPanelTitle(const QDate& day);
// "Today's Cause List — 05 Mar 2026", over the table on the page.
QString causeListHeading(const QDate& today);
// "Cause List — 05 Mar 2026", under the title of the printed cause list.
QString causeListSubtitle(const QDate& today);

}  // namespace casevane::practice
