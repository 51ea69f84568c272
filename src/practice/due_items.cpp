#include "practice/due_items.h"

#include "format/dates.h"
#include "host/clock.h"
#include "practice/cases.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace casevane::practice {

namespace {

// Calls add(item) for every dated entry of every case, in the order of the lists.
template <typename Add>
void forEachDated(const store::Store& store, Add add) {
    for (const auto& c : store.recordSet().cases) {
        for (const auto& h : c.hearings) {
            const auto day = format::readDate(h.date);
            if (!day) continue;
            DueItem item;
            item.date = h.date;
            item.day = *day;
            item.kind = QStringLiteral("hearing");
            item.label = h.purpose.isEmpty() ? QStringLiteral("Hearing") : h.purpose;
            item.caseRecord = &c;
            item.caseId = c.id;
            add(std::move(item));
        }
        for (qsizetype i = 0; i < c.reminders.size(); ++i) {
            const auto& r = c.reminders[i];
            if (r.isDone()) continue;
            const auto day = format::readDate(r.date);
            if (!day) continue;
            DueItem item;
            item.date = r.date;
            item.day = *day;
            item.kind = r.kind;
            item.label = r.note;
            item.caseRecord = &c;
            item.caseId = c.id;
            item.reminderIndex = i;
            add(std::move(item));
        }
        for (qsizetype i = 0; i < c.tasks.size(); ++i) {
            const auto& t = c.tasks[i];
            if (t.isDone()) continue;
            const auto day = format::readDate(t.due);
            if (!day) continue;
            DueItem item;
            item.date = t.due;
            item.day = *day;
            item.kind = QStringLiteral("task");
            item.label = t.title;
            item.caseRecord = &c;
            item.caseId = c.id;
            item.taskId = t.id;
            item.taskIndex = i;
            add(std::move(item));
        }
    }
}

// Oldest first, equal days in their first order. A busy practice has hundreds
// of thousands of past hearings and an item is large, so the sort moves small
// keys and each item moves once.
void sortByDay(QList<DueItem>& items) {
    std::vector<std::pair<qint64, qsizetype>> keys;
    keys.reserve(size_t(items.size()));
    for (qsizetype i = 0; i < items.size(); ++i) keys.emplace_back(items.at(i).day.toJulianDay(), i);
    std::sort(keys.begin(), keys.end());  // the position breaks ties
    QList<DueItem> sorted;
    sorted.reserve(items.size());
    DueItem* source = items.data();
    for (const auto& key : keys) sorted.append(std::move(source[key.second]));
    items = std::move(sorted);
}

}  // namespace

DueLists dueItems(const store::Store& store, int windowDays) {
    const QDate today = Clock::today();
    const QDate limit = today.addDays(windowDays);
    DueLists lists;
    forEachDated(store, [&](DueItem&& item) {
        if (item.day < today) {
            lists.overdue.append(std::move(item));
        } else if (item.day <= limit) {
            lists.upcoming.append(std::move(item));
        }
    });
    sortByDay(lists.overdue);
    sortByDay(lists.upcoming);
    return lists;
}

QList<DueItem> itemsOn(const store::Store& store, int year, int month, int day) {
    const QDate wanted(year, month, day);
    QList<DueItem> items;
    if (!wanted.isValid()) return items;
    forEachDated(store, [&](DueItem&& item) {
        if (item.day == wanted) items.append(std::move(item));
    });
    return items;
}

bool markDone(store::Store& store, const DueItem& item) {
    if (!item.reminderIndex && !item.taskId) return false;
    auto c = findCaseCopy(store, item.caseId);
    if (!c) return false;
    if (item.reminderIndex) {
        // Reminders have no id, and the list may have changed since the item was
        // made (one before it removed): trust the position only while the
        // reminder there is still the one the item shows.
        auto same = [&](const store::Reminder& r) {
            return !r.isDone() && r.date == item.date && r.kind == item.kind && r.note == item.label;
        };
        const qsizetype i = *item.reminderIndex;
        auto it = i >= 0 && i < c->reminders.size() && same(c->reminders[i])
                      ? c->reminders.begin() + i
                      : std::find_if(c->reminders.begin(), c->reminders.end(), same);
        if (it == c->reminders.end()) return false;
        it->done = true;
    } else {
        auto it = std::find_if(c->tasks.begin(), c->tasks.end(),
                               [&](const store::Task& t) { return t.id == *item.taskId; });
        if (it == c->tasks.end()) return false;
        it->done = true;
    }
    upsertCase(store, std::move(*c));
    return true;
}

QString launchNotificationTitle() { return QStringLiteral("Casevane \u2014 reminders"); }

std::optional<QString> launchNotificationBody(const DueLists& lists) {
    QStringList parts;
    if (!lists.overdue.isEmpty()) parts.append(QString::number(lists.overdue.size()) + QStringLiteral(" overdue"));
    if (!lists.upcoming.isEmpty()) parts.append(QString::number(lists.upcoming.size()) + QStringLiteral(" due soon"));
    if (parts.isEmpty()) return std::nullopt;
    return parts.join(QStringLiteral(" \u00B7 ")) + QStringLiteral(". Open the app to review your hearings and reminders.");
}

}  // namespace casevane::practice
