/*
 * Works out everything the dashboard draws in one call, mostly by separate passes over the cases.
 * dashboardFigures takes the time and the due items first, then passes them to helpers that each
 * build one panel, and practiceTotals gives the counts that the key figures and the drafts pill
 * share. Dates of hearings are compared as texts, while timestamps are compared as instants
 * against local month limits. The helpers keep pointers into the store while they work, so the
 * store must not change during the call, but the rows they build hold texts and ids.
 */
#include "practice/dashboard_figures.h"

#include "format/dates.h"
#include "format/money.h"
#include "host/clock.h"
#include "practice/case_display.h"
#include "practice/cases.h"
#include "practice/template_titles.h"

#include <QHash>

#include <algorithm>
#include <limits>
#include <vector>

namespace casevane::practice {

namespace {

constexpr int kTrendMonths = 6;
constexpr int kStripDays = 9;
constexpr qsizetype kUpcomingRows = 3;
constexpr qsizetype kOverdueRows = 4;
constexpr qsizetype kActivityRows = 5;
constexpr qsizetype kHearingRows = 4;
constexpr qsizetype kPaymentRows = 4;
constexpr qsizetype kCourtBars = 5;
// Colours are handed out as numbers from 0 to 4 and start again after the fifth.
constexpr int kTypeColours = 5;

// Adds a plain "s" for every count but 1, also for 0, so it suits only words that form their
// plural that way.
QString plural(qsizetype n, const char* word) {
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(word) + (n == 1 ? QString() : QStringLiteral("s"));
}

QString capitalised(const QString& word) {
    return word.isEmpty() ? word : word.left(1).toUpper() + word.mid(1);
}

// Consecutive local calendar months, told apart by the instants they begin at,
// so a timestamp is placed without converting it to local time.
class LocalMonths {
public:
    // Expects the first day of a month. The loop runs one step past the count to add the end of
    // the last month, without which that month would have no upper limit.
    LocalMonths(const QDate& firstMonth, int count) {
        // Midnight is taken in local time for each month separately, so a change of clocks between
        // two months is already in the limits.
        for (int i = 0; i <= count; ++i) m_starts.append(QDateTime(firstMonth.addMonths(i), QTime(0, 0)).toMSecsSinceEpoch());
    }
    // The month (from 0) a timestamp falls in; -1 when it is outside or does not read.
    int indexOf(const QString& timestamp) const {
        const auto instant = format::readTimestamp(timestamp);
        if (!instant) return -1;
        const qint64 at = instant->toMSecsSinceEpoch();
        for (qsizetype i = 0; i + 1 < m_starts.size(); ++i) {
            // The start belongs to the month and the end does not, so an instant at exactly
            // midnight on the 1st falls in one month only.
            if (at >= m_starts[i] && at < m_starts[i + 1]) return static_cast<int>(i);
        }
        return -1;
    }

private:
    QList<qint64> m_starts;  // one more than the months: the last is where the last month ends
};

QDate monthStart(const QDate& day) { return QDate(day.year(), day.month(), 1); }

QList<MonthTrend> trends(const store::Store& store, const QDate& today) {
    // The current month is the last of the six: for any day in March 2026 the range starts on 1
    // October 2025.
    const QDate first = monthStart(today).addMonths(-(kTrendMonths - 1));
    const LocalMonths local(first, kTrendMonths);
    QList<MonthTrend> months;
    for (int i = 0; i < kTrendMonths; ++i) months.append({format::shortMonthName(first.addMonths(i).month()), 0, 0});
    // Date texts compare as dates, so most hearings are passed over without
    // being read; what falls in the range is read, which drops impossible days.
    const QString from = format::isoDate(first);
    // The first day after the range, which is left out itself. Hearings later in the current month
    // are therefore counted although they have not taken place yet.
    const QString until = format::isoDate(monthStart(today).addMonths(1));
    for (const store::Case& c : store.recordSet().cases) {
        // A case with an unreadable or older createdAt gets -1 and adds nothing here, but its
        // hearings are still counted below.
        if (const int at = local.indexOf(c.createdAt); at >= 0) ++months[at].casesFiled;
        for (const store::Hearing& h : c.hearings) {
            if (h.date < from || h.date >= until) continue;
            if (const auto day = format::readDate(h.date)) {
                // Whole months since the first one: with a range from October 2025, a hearing in
                // March 2026 gives 12 + 3 - 10 = 5, the last place.
                ++months[(day->year() - first.year()) * 12 + day->month() - first.month()].hearings;
            }
        }
    }
    return months;
}

QList<TypeSlice> typeSlices(const store::Store& store, const QStringList& catalogue) {
    QHash<QString, int> counts;
    QStringList seen;  // document types in order of first appearance
    for (const store::Case& c : store.recordSet().cases) {
        int& n = counts[c.docType];
        // Tests the count before raising it, so a type enters the list only at its first case.
        if (n++ == 0) seen.append(c.docType);
    }
    QList<TypeSlice> slices;
    QStringList placed;
    for (qsizetype i = 0; i < catalogue.size(); ++i) {
        const QString& id = catalogue.at(i);
        const int n = counts.value(id);
        // Types without cases get no slice, and an id listed twice in the catalogue is placed only
        // once, so its cases are not counted double.
        if (n == 0 || placed.contains(id)) continue;
        placed.append(id);
        // The colour follows the place in the catalogue, not among the slices, so a type keeps its
        // colour when others gain or lose their cases. Place 6 gives colour 1.
        slices.append({id, typeWord(id), n, static_cast<int>(i % kTypeColours)});
    }
    // A case whose template is gone still counts, under its own id, after the catalogue.
    qsizetype position = catalogue.size();
    for (const QString& id : seen) {
        if (placed.contains(id)) continue;
        // Numbering goes on from the end of the catalogue and moves only for slices added here:
        // after a catalogue of 7, the first such type gets 7 % 5 = 2.
        slices.append({id, id, counts.value(id), static_cast<int>(position++ % kTypeColours)});
    }
    return slices;
}

QList<CourtCount> courtCounts(const store::Store& store) {
    QList<CourtCount> courts;
    // Maps a heading to its position in the list. A position stays right while the list grows,
    // where a pointer might not.
    QHash<QString, qsizetype> at;
    for (const store::Case& c : store.recordSet().cases) {
        const QString court = courtHeading(c.court);
        const auto found = at.constFind(court);
        if (found != at.cend()) {
            ++courts[*found].count;
        } else {
            at.insert(court, courts.size());
            courts.append({court, 1});
        }
    }
    // The stable sort leaves courts with equal counts in the order they first appeared, so the
    // bars do not change places between draws. The positions in the map no longer hold after this.
    std::stable_sort(courts.begin(), courts.end(),
                     [](const CourtCount& a, const CourtCount& b) { return a.count > b.count; });
    // Cut only after sorting, so that the busiest courts are the ones kept.
    return courts.mid(0, kCourtBars);
}

QList<DayTile> dayStrip(const QList<DueItem>& upcoming, const QDate& today) {
    QList<DayTile> days;
    for (int i = 0; i < kStripDays; ++i) {
        const QDate day = today.addDays(i);
        // Tiles start with today and follow one another without gaps, which is why the offset in
        // days below can serve as the index.
        days.append({day, format::weekdayName(day.dayOfWeek()).left(1), day.day(), false});
    }
    for (const DueItem& item : upcoming) {
        // Tasks do not mark a day as busy; the other upcoming items do.
        if (item.taskId) continue;
        const qint64 offset = today.daysTo(item.day);
        // Keeps the index inside the strip, since the list of upcoming items may reach further
        // than nine days.
        if (offset >= 0 && offset < kStripDays) days[offset].busy = true;
    }
    return days;
}

QList<ActivityRow> recentActivity(const store::Store& store, const QDateTime& now) {
    struct Event {
        qint64 at;  // milliseconds since the epoch; unreadable times sort last
        qsizetype order;
        const store::Case* c;
        const store::DocumentEntry* document;  // null: the case was opened
        const QString* timestamp;
    };
    auto millis = [](const QString& timestamp) {
        const auto instant = format::readTimestamp(timestamp);
        // The smallest possible value puts unreadable times behind all real ones instead of
        // dropping them, so they can still fill the rows when there are few events.
        return instant ? instant->toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
    };
    std::vector<Event> events;
    for (const store::Case& c : store.recordSet().cases) {
        // The size before adding serves as a running number, which records the order in which
        // events were met.
        events.push_back({millis(c.createdAt), qsizetype(events.size()), &c, nullptr, &c.createdAt});
        for (const store::DocumentEntry& d : c.documents) {
            events.push_back({millis(d.createdAt), qsizetype(events.size()), &c, &d, &d.createdAt});
        }
    }
    // The sort below needs a middle point inside the vector, so a store with fewer than five
    // events must lower the number.
    const auto shown = std::min<size_t>(events.size(), kActivityRows);
    // Sorts only the rows that will be shown. A partial sort does not keep the order of equal
    // elements, so the running number decides between events of the same instant.
    std::partial_sort(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(shown), events.end(),
                      [](const Event& a, const Event& b) { return a.at != b.at ? a.at > b.at : a.order < b.order; });
    QList<ActivityRow> rows;
    for (size_t i = 0; i < shown; ++i) {
        const Event& e = events[i];
        // Both branches are made a QString explicitly, because the conditional needs one type
        // whatever the joined texts yield.
        const QString text = e.document ? QString(QStringLiteral("Generated ") + e.document->name)
                                        : QString(QStringLiteral("Case ") + orDash(e.c->caseNo) + QStringLiteral(" opened"));
        // An event whose time does not read is shown with an empty age.
        rows.append({text, orDash(e.c->caseNo), relativeTime(*e.timestamp, now), e.c->id});
    }
    return rows;
}

QList<PaymentRow> recentPayments(const store::Store& store) {
    QList<PaymentRow> rows;
    for (const CaseReceipt& r : latestReceipts(store, kPaymentRows)) {
        const store::Case& c = *r.caseRecord;
        QString detail = format::displayDatePlainDay(r.receipt->date) + QStringLiteral(" \u00B7 ") + orDash(r.receipt->mode);
        if (!c.caseNo.isEmpty()) detail += QStringLiteral(" \u00B7 ") + c.caseNo;
        // A missing number and an empty one are treated alike, and both show the word "Receipt"
        // instead.
        const QString number = r.receipt->no.value_or(QString());
        rows.append({(number.isEmpty() ? QStringLiteral("Receipt") : number) + QStringLiteral(" \u00B7 ") +
                         orDash(c.clientName),
                     detail, format::formatRupees(r.receipt->amount), c.id});
    }
    return rows;
}

}  // namespace

PracticeTotals practiceTotals(const store::Store& store, const QDate& today) {
    PracticeTotals totals;
    // A range of just one month, so index 0 means this month and everything else gives -1.
    const LocalMonths thisMonth(monthStart(today), 1);
    for (const store::Case& c : store.recordSet().cases) {
        ++totals.cases;
        if (thisMonth.indexOf(c.createdAt) == 0) ++totals.casesThisMonth;
        if (isActive(c)) ++totals.active;
        // Filing is counted apart from the status: an active case that is not filed counts both as
        // active and as a draft.
        if (!isFiled(c)) ++totals.drafts;
    }
    totals.fees = feeSummary(store);
    return totals;
}

DashboardFigures dashboardFigures(const store::Store& store, const QStringList& catalogue) {
    // Read once, so that today and the ages in the activity list cannot fall on different sides of
    // midnight.
    const QDateTime now = Clock::nowUtc();
    const QDate today = now.toLocalTime().date();
    // The overdue count and the first few overdue items, not every past hearing.
    const DueOverview due = dueOverview(store, kDashboardWindowDays, kOverdueRows);

    DashboardFigures f;
    f.today = format::weekdayDate(today);
    f.totals = practiceTotals(store, today);
    // Without drafts the text stays empty.
    if (f.totals.drafts > 0) f.draftsPill = plural(f.totals.drafts, "draft") + QStringLiteral(" not filed");
    // Taken from the full count, not from the length of the overdue list, which holds only the few
    // items to be shown.
    f.overdueCount = static_cast<int>(due.overdueCount);

    f.keyFigures = {
        {QStringLiteral("Total Cases"), QString::number(f.totals.cases),
         QStringLiteral("+%1 this month").arg(f.totals.casesThisMonth)},
        {QStringLiteral("Active Cases"), QString::number(f.totals.active), QStringLiteral("Open / pending")},
        {QStringLiteral("Outstanding Fees"), format::formatRupees(f.totals.fees.outstanding),
         f.totals.fees.outstanding > 0 ? QStringLiteral("To collect") : QStringLiteral("All settled")},
        {QStringLiteral("Overdue Items"), QString::number(f.overdueCount),
         f.overdueCount > 0 ? QStringLiteral("Needs attention") : QStringLiteral("All clear")},
    };

    f.trends = trends(store, today);
    f.types = typeSlices(store, catalogue);
    f.courts = courtCounts(store);
    // Marks can come only from the items fetched above, so the strip depends on
    // kDashboardWindowDays: a day beyond that window would show as free.
    f.days = dayStrip(due.upcoming, today);

    // With fewer than three items, mid gives those there are.
    for (const DueItem& item : due.upcoming.mid(0, kUpcomingRows)) {
        f.upcoming.append({format::displayDatePlainDay(item.date) + QStringLiteral(" \u00B7 ") + item.label,
                           orDash(item.caseRecord->caseNo), item.caseId});
    }
    for (const DueItem& item : due.overdue) {
        // The item itself goes along with its texts, so a row carries what is needed to find the
        // entry behind it.
        f.overdue.append({capitalised(item.kind), item.label,
                          QStringLiteral("Due: ") + format::displayDatePlainDay(item.date),
                          orDash(item.caseRecord->caseNo), item.reminderIndex || item.taskId, item});
    }
    // Walks the whole upcoming list, not the three rows above, so hearings further down still
    // appear when tasks or other items come before them.
    for (const DueItem& item : due.upcoming) {
        if (f.hearings.size() == kHearingRows) break;
        // Judged by the kind alone, so a reminder of the kind "hearing" is listed here as well.
        if (item.kind != QLatin1String("hearing")) continue;
        f.hearings.append({item.label,
                           orDash(item.caseRecord->caseNo) + QStringLiteral(" \u00B7 ") +
                               typeWord(item.caseRecord->docType),
                           format::displayDatePlainDay(item.date), item.caseId});
    }
    f.activity = recentActivity(store, now);
    f.totalReceived = format::formatRupees(f.totals.fees.received);
    f.payments = recentPayments(store);
    return f;
}

}  // namespace casevane::practice
