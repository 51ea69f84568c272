/*
 * Sorts the store's calendar entries by day once, so that the month grid and the day panel can
 * look them up without walking every case again. The constructor makes the single pass and fills
 * one list per day, for a whole month and for some extra days outside it. calendarMonthView and
 * calendarEntries then read those lists through entriesOn. The index keeps pointers to the store's
 * cases, so it must be built anew after the case list changes.
 */
#include "practice/calendar_index.h"

#include "format/dates.h"
#include "practice/calendar_entries.h"
#include "practice/template_titles.h"

namespace casevane::practice {

namespace {

// entriesOn returns a reference, so it needs a list that outlives the call for days without a
// slot.
const QList<DueItem> kNoEntries;
// Every month gets 31 slots whatever its length, so extra days begin at the same place; in a
// shorter month the last slots stay empty.
constexpr qsizetype kMonthSlots = 31;

}  // namespace

CalendarIndex::CalendarIndex(const store::Store& store, YearMonth month, const QList<QDate>& days)
    : m_month(month), m_entries(kMonthSlots) {
    QStringList dayTexts;
    for (const QDate& day : days) {
        // slot() already sees the days added so far, so this skips repeats as well as days inside
        // the month. For June 2025, 15 June belongs to slot 14 and adds nothing, while 1 July
        // becomes the first extra day at slot 31.
        if (!day.isValid() || slot(day) >= 0) continue;
        m_days.append(day);
        dayTexts.append(format::isoDate(day));
    }
    // Must come before the pass below, which indexes m_entries directly with slots up to the last
    // extra day.
    m_entries.resize(kMonthSlots + m_days.size());

    // A text that reads as a day of the month starts with "YYYY-MM-"; checking
    // that first keeps the pass cheap when most dates lie in other months.
    const QString monthPrefix = format::isoDate(QDate(month.year, month.month, 1)).left(8);
    forEachCalendarEntry(store.recordSet(), [&](const store::Case& c, EntrySource source, qsizetype position,
                                                const QString& date) {
        // For June 2025 the prefix is "2025-06-"; extra days must match their whole text. This is
        // only a quick filter, so the date is still read afterwards and its slot looked up.
        if (date.size() != 10 || (!date.startsWith(monthPrefix) && !dayTexts.contains(date))) return;
        const auto day = format::readDate(date);
        const qsizetype at = day ? slot(*day) : -1;
        if (at < 0) return;
        DueItem& item = m_entries[at].emplace_back();
        item.date = date;
        item.day = *day;
        item.kind = entryKind(c, source, position);
        item.label = entryLabel(c, source, position);
        // Points at the case inside the store, not at a copy; calendarEntries follows this pointer
        // later.
        item.caseRecord = &c;
        item.caseId = c.id;
        if (source == EntrySource::Reminder) item.reminderIndex = position;
        if (source == EntrySource::Task) {
            item.taskId = c.tasks.at(position).id;
            item.taskIndex = position;
        }
    });
}

qsizetype CalendarIndex::slot(const QDate& day) const {
    if (day.year() == m_month.year && day.month() == m_month.month) return day.day() - 1;
    const qsizetype extra = m_days.indexOf(day);
    return extra < 0 ? -1 : kMonthSlots + extra;
}

bool CalendarIndex::covers(const QDate& day) const { return day.isValid() && slot(day) >= 0; }

const QList<DueItem>& CalendarIndex::entriesOn(const QDate& day) const {
    const qsizetype at = day.isValid() ? slot(day) : -1;
    return at < 0 ? kNoEntries : m_entries.at(at);
}

CalendarMonthView calendarMonthView(const CalendarIndex& index, YearMonth shown, const QDate& today,
                                    const QDate& selected) {
    constexpr qsizetype kDots = 3;
    CalendarMonthView view;
    view.title = monthTitle(shown);
    for (const QDate& date : monthCells(shown)) {
        CalendarCell cell;
        cell.date = date;
        // Cells without a valid date are still added, so the grid keeps its positions, but they
        // get no marks. Without this test an invalid selected day would equal their invalid date
        // and highlight them.
        if (date.isValid()) {
            cell.today = date == today;
            cell.selected = date == selected;
            const QList<DueItem>& entries = index.entriesOn(date);
            // Dots follow the order in which entries were indexed and stop at three: a day with
            // five entries shows the first three.
            for (qsizetype i = 0; i < entries.size() && i < kDots; ++i) cell.dots.append(entryTone(entries.at(i).kind));
        }
        view.cells.append(cell);
    }
    return view;
}

// Lists all the day's entries, with no limit like that on the dots. The texts come from the case
// as it is now, so the store's cases must still be in place.
QList<CalendarEntry> calendarEntries(const CalendarIndex& index, const QDate& day) {
    QList<CalendarEntry> out;
    for (const DueItem& item : index.entriesOn(day)) {
        const store::Case& c = *item.caseRecord;
        out.append({c.id, item.kind, entryTone(item.kind), item.label, c.caseNo, typeWord(c.docType), c.clientName,
                    c.court});
    }
    return out;
}

QString dayPanelTitle(const QDate& day) { return format::displayDate(format::isoDate(day)); }

QString causeListHeading(const QDate& today) {
    return QStringLiteral("Today's Cause List \u2014 ") + format::displayDate(format::isoDate(today));
}

QString causeListSubtitle(const QDate& today) {
    return QStringLiteral("Cause List \u2014 ") + format::displayDate(format::isoDate(today));
}

}  // namespace casevane::practice
