/*
 * Builds the due-date ordered task list over all cases, decides what is overdue, and adds or
 * removes task and diary rows. The list only reads the store, while the row functions change the
 * case passed to them and store nothing themselves.
 */
#include "practice/tasks.h"

#include "format/dates.h"
#include "host/clock.h"

#include <algorithm>

namespace casevane::practice {

QList<CaseTask> allTasks(const store::Store& store, bool includeDone) {
    struct Keyed {
        std::optional<QDate> due;
        CaseTask entry;
    };
    QList<Keyed> keyed;
    // Must stay a reference: the address of c goes into the result, and a copy would be gone after
    // the loop.
    for (const auto& c : store.recordSet().cases) {
        for (const auto& t : c.tasks) {
            if (t.isDone() && !includeDone) continue;
            keyed.append({format::readDate(t.due), {&c, t}});
        }
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        // A dated task sorts before an undated one, and two undated ones compare equal, so the
        // stable sort leaves them in case order. Dues "", 2025-03-02, 2025-01-05 come out as
        // January, March, "".
        if (!a.due || !b.due) return a.due.has_value() && !b.due.has_value();
        return *a.due < *b.due;
    });
    QList<CaseTask> out;
    out.reserve(keyed.size());
    for (auto& k : keyed) out.append(std::move(k.entry));
    return out;
}

bool isOverdue(const store::Task& task) {
    if (task.isDone()) return false;
    const auto due = format::readDate(task.due);
    // A task due today is not overdue yet.
    return due && *due < Clock::today();
}

bool addTaskRow(store::Case& c) {
    for (const auto& t : c.tasks) {
        // Only a truly empty title blocks a new row; one made of blanks counts as filled.
        if (t.title.isEmpty()) return false;
    }
    store::Task t;
    t.id = store::newId();
    c.tasks.append(t);
    return true;
}

bool removeTask(store::Case& c, const QString& taskId) {
    return c.tasks.removeIf([&](const store::Task& t) { return t.id == taskId; }) > 0;
}

bool addDiaryRow(store::Case& c) {
    for (const auto& d : c.diary) {
        if (d.date.isEmpty() && d.business.isEmpty()) return false;
    }
    store::DiaryEntry d;
    d.id = store::newId();
    d.nextDate = QString();
    d.nextPurpose = QString();
    c.diary.append(d);
    return true;
}

bool removeDiaryEntry(store::Case& c, const QString& entryId) {
    return c.diary.removeIf([&](const store::DiaryEntry& d) { return d.id == entryId; }) > 0;
}

}  // namespace casevane::practice
