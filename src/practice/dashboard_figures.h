#pragma once

// Everything the dashboard draws, worked out from the record set at one moment:
// the header, the four key figures, the three charts and the five lists. Pure:
// the page draws these and nothing else, so the numbers are tested here.
// Nothing is cached; every draw works the figures out afresh.

#include "practice/due_items.h"
#include "practice/fee_totals.h"
#include "practice/key_figure.h"
#include "store/records.h"
#include "store/store.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace casevane::practice {

// The counts and sums behind the key figures, also printed by `casevane-cli summary`.
struct PracticeTotals {
    int cases = 0;
    int casesThisMonth = 0;  // created in the current local month, filed or not
    int active = 0;          // status "Open" or "Pending"
    int drafts = 0;          // not yet filed
    FeeSummary fees;         // outstanding: the positive balances of all cases
};

PracticeTotals practiceTotals(const store::Store& store, const QDate& today);

// One month of "Case & Hearing Trends".
struct MonthTrend {
    QString month;       // "Jan" … "Dec"
    int casesFiled = 0;  // cases created in that local month
    int hearings = 0;    // hearings dated in it
};

// One slice of "Case Type Distribution".
struct TypeSlice {
    QString docType;
    QString name;  // the template's type word; an id the catalogue does not know is its own name
    int count = 0;
    // 0-4 (blue, violet, green, amber, red): the template's catalogue position
    // modulo 5, so a template keeps its colour whatever else has cases.
    int colour = 0;
};

// One bar of "Cases by Court".
struct CourtCount {
    QString court;  // the text before the first comma, trimmed; "—" for none
    int count = 0;
};

// One tile of the nine-day strip.
struct DayTile {
    QDate day;
    QString letter;  // the weekday's first letter
    int dayOfMonth = 0;
    bool busy = false;  // a hearing or an open reminder that day (tasks do not count)
};

// "Upcoming dates": the first upcoming items of any kind.
struct UpcomingRow {
    QString text;    // "12 Mar 2026 · Arguments"
    QString caseNo;  // the badge; "—" when the case has no number
    QString caseId;
};

// "Critical Actions Required": the first overdue items.
struct OverdueRow {
    QString kind;    // "Hearing", "Task", "Limitation", … (first letter capitalised)
    QString label;
    QString due;     // "Due: 3 Mar 2026"
    QString caseNo;  // or "—"
    bool canMarkDone = false;  // tasks and reminders; a hearing has no done state
    DueItem item;              // what "Mark as done" ticks off; item.caseId opens the case
};

// "Recent Activity": cases opened and documents generated, newest first.
struct ActivityRow {
    QString text;    // "Case CR 12 opened", "Generated Bail Petition - Ravi.docx"
    QString caseNo;  // or "—"
    QString when;    // "2 hours ago"; empty when the time does not read
    QString caseId;
};

// "Upcoming hearings".
struct HearingRow {
    QString label;
    QString detail;  // case number, " · ", type word
    QString date;    // "12 Mar 2026"
    QString caseId;
};

// "Recent Payments".
struct PaymentRow {
    QString title;   // receipt number (or "Receipt"), " · ", client (or "—")
    QString detail;  // date, " · ", mode (or "—"), and " · " case number when there is one
    QString amount;  // "₹ 5,000.00"
    QString caseId;
};

struct DashboardFigures {
    QString today;       // "Tuesday, 10 March 2026"
    QString draftsPill;  // "3 drafts not filed"; empty when every case is filed
    PracticeTotals totals;
    int overdueCount = 0;
    QList<KeyFigure> keyFigures;  // "Total Cases", "Active Cases", "Outstanding Fees", "Overdue Items"
    QList<MonthTrend> trends;     // the last six months, the current one last
    QList<TypeSlice> types;       // catalogue order, then unknown ids in order of first appearance
    QList<CourtCount> courts;     // the five busiest, most first; ties by first appearance
    QList<DayTile> days;          // nine, from today
    QList<UpcomingRow> upcoming;  // at most 3
    QList<OverdueRow> overdue;    // at most 4
    QList<ActivityRow> activity;  // at most 5
    QList<HearingRow> hearings;   // at most 4
    QString totalReceived;        // "₹ 12,000.00": every receipt of every case
    QList<PaymentRow> payments;   // at most 4, newest first
};

// The dashboard as of the program's clock. `catalogue` is the document
// template ids in catalogue order (built-ins, then the user's), which fixes the
// order and colours of the type slices.
DashboardFigures dashboardFigures(const store::Store& store, const QStringList& catalogue);

// The window of the dashboard's upcoming items, in days from today.
inline constexpr int kDashboardWindowDays = 60;

}  // namespace casevane::practice
