/*
 * Month arithmetic and grid layout on plain values, with neither the clock nor the store read
 * here. The grid and its column heads agree only because both put Sunday first, so a change to one
 * needs the same change in the other. Entry kinds turn into tones by exact text, and the legend
 * names those same tones.
 */
#include "practice/calendar_month.h"

#include "format/dates.h"

namespace casevane::practice {

YearMonth shiftMonth(YearMonth shown, int delta) {
    // Count months from year 0 so that negative steps cross year ends too.
    const int index = shown.year * 12 + (shown.month - 1) + delta;
    // Rounds down where plain division would round toward zero: index -1 gives (-1 - 11) / 12 =
    // -1, and the month becomes -1 + 12 + 1 = 12.
    const int year = index >= 0 ? index / 12 : (index - 11) / 12;
    return {year, index - year * 12 + 1};
}

QString monthTitle(YearMonth shown) {
    return format::longMonthName(shown.month) + QLatin1Char(' ') + QString::number(shown.year);
}

QStringList weekdayHeads() {
    return {QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
            QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat")};
}

QList<QDate> monthCells(YearMonth shown) {
    const QDate first(shown.year, shown.month, 1);
    if (!first.isValid()) return {};
    // The remainder turns Sunday's 7 into 0, so a month that starts on a Sunday gets no empty
    // cells before it, and one that starts on a Wednesday gets three.
    const int leading = first.dayOfWeek() % 7;  // Qt counts Monday 1 … Sunday 7
    const int days = first.daysInMonth();
    QList<QDate> cells;
    // Six rows of seven are enough: at most 6 leading cells and 31 days make 37, filled up to 42.
    cells.reserve(42);
    cells.resize(leading);
    for (int day = 0; day < days; ++day) cells.append(first.addDays(day));
    while (cells.size() % 7 != 0) cells.append(QDate());
    return cells;
}

EntryTone entryTone(const QString& kind) {
    if (kind == QLatin1String("hearing")) return EntryTone::Hearing;
    if (kind == QLatin1String("task")) return EntryTone::Task;
    if (kind == QLatin1String("limitation")) return EntryTone::Limitation;
    return EntryTone::FollowUp;
}

QList<LegendEntry> calendarLegend() {
    return {{EntryTone::Hearing, QStringLiteral("Hearing")},
            {EntryTone::Task, QStringLiteral("Task")},
            {EntryTone::FollowUp, QStringLiteral("Follow-up")},
            {EntryTone::Limitation, QStringLiteral("Limitation")}};
}

}  // namespace casevane::practice
