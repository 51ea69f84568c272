#pragma once

// Due items: the hearings, open reminders and open tasks of every case with a
// date, split into overdue and upcoming. They feed the dashboard, the calendar
// and the reminder notification at launch. Computed, never stored.

#include "store/records.h"
#include "store/store.h"

#include <QDate>
#include <QList>

#include <optional>

namespace casevane::practice {

struct DueItem {
    QString date;   // the calendar date text
    QDate day;      // the same, read
    QString kind;   // "hearing", "task", or the reminder's own kind
    QString label;
    // The case in the store; valid until the record set next changes.
    const store::Case* caseRecord = nullptr;
    QString caseId;
    std::optional<qsizetype> reminderIndex;  // for a reminder: its position
    std::optional<QString> taskId;           // for a task: its id
    std::optional<qsizetype> taskIndex;      // and its position
};

struct DueLists {
    QList<DueItem> overdue;   // before today, oldest first
    QList<DueItem> upcoming;  // today up to today + window, oldest first
};

// Cases in list order; per case its hearings, then open reminders, then open
// tasks. Items dated after today + window days are left out. Equal dates keep
// that order.
//
// The store's dated entries are indexed by date once per change of its cases,
// so a busy practice's thousands of past hearings are counted, not built,
// where only a count is asked for.
DueLists dueItems(const store::Store& store, int windowDays = 60);

// What the dashboard shows of the due lists: how many items are overdue and
// the oldest few of them, and every upcoming item; the items are those of
// dueItems, in its order.
struct DueOverview {
    qsizetype overdueCount = 0;
    QList<DueItem> overdue;   // the first `firstOverdue` overdue items
    QList<DueItem> upcoming;  // all upcoming items
};
DueOverview dueOverview(const store::Store& store, int windowDays = 60, qsizetype firstOverdue = 4);

// The sizes of the two due lists, counted without making the items.
struct DueCounts {
    qsizetype overdue = 0;
    qsizetype upcoming = 0;
};
// For a list of cases nobody changes meanwhile (a snapshot of the record set,
// so it may run on the host worker).
DueCounts dueCounts(const QList<store::Case>& cases, int windowDays);

// The entries of one local day for the calendar, in the same order.
QList<DueItem> itemsOn(const store::Store& store, int year, int month, int day);

// Ticks off the item's reminder or task and stores its case (upsertCase); the
// caller saves at once on true. False for a hearing, or when the case or the
// entry is gone. A reminder is the open one at the item's position with the
// item's date, kind and note, else the first open one with those values.
bool markDone(store::Store& store, const DueItem& item);

// The launch notification: its title, and its body for the 2-day due lists —
// nothing when both lists are empty (then no notification is shown).
QString launchNotificationTitle();
std::optional<QString> launchNotificationBody(const DueCounts& counts);
std::optional<QString> launchNotificationBody(const DueLists& lists);

// The window the launch notification uses: today, tomorrow and the day after.
inline constexpr int kLaunchWindowDays = 2;

}  // namespace casevane::practice
