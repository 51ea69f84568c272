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
DueLists dueItems(const store::Store& store, int windowDays = 60);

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
std::optional<QString> launchNotificationBody(const DueLists& lists);

// The window the launch notification uses: today, tomorrow and the day after.
inline constexpr int kLaunchWindowDays = 2;

}  // namespace casevane::practice
