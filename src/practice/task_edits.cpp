/*
 * Every change here works on a copy of the case and hands the whole case back through upsertCase,
 * so the stored record is not edited in place. Editing, ticking and deleting share changeTask,
 * which finds the task by id and passes its position to a callback; adding a task appends to a
 * copy directly. When the case or task is gone, nothing is stored and the caller gets false or a
 * message.
 */
#include "practice/task_edits.h"

#include "practice/cases.h"

#include <algorithm>
#include <functional>

namespace casevane::practice {

namespace {

// Applies `change` to the stored task on a copy of its case and stores the
// copy; false (and nothing stored) when the case or the task is gone.
bool changeTask(store::Store& store, const QString& caseId, const QString& taskId,
                const std::function<void(store::Case&, qsizetype)>& change) {
    auto c = findCaseCopy(store, caseId);
    if (!c) return false;
    const auto it =
        std::find_if(c->tasks.cbegin(), c->tasks.cend(), [&](const store::Task& t) { return t.id == taskId; });
    if (it == c->tasks.cend()) return false;
    // The task is passed as an index because the callback's writing access can detach or shift the
    // list, which would leave an iterator stale.
    change(*c, it - c->tasks.cbegin());
    upsertCase(store, std::move(*c));
    return true;
}

}  // namespace

QString storeTask(store::Store& store, const TaskDraft& draft) {
    // An empty case id skips the lookup and ends in the same message as an id that is not found.
    const store::Case* stored = draft.caseId.isEmpty() ? nullptr : findCase(store, draft.caseId);
    if (!stored) return QStringLiteral("Choose a case.");
    const QString title = draft.title.trimmed();
    if (title.isEmpty()) return QStringLiteral("Enter a task title.");
    if (draft.taskId) {
        // Only these three fields are replaced; the id and whatever else the task holds stay as
        // stored.
        const bool stored = changeTask(store, draft.caseId, *draft.taskId, [&](store::Case& into, qsizetype at) {
            store::Task& t = into.tasks[at];
            t.title = title;
            t.due = draft.due;
            t.done = draft.done;
        });
        return stored ? QString() : QStringLiteral("This task is no longer there.");
    }
    store::Case c = *stored;
    c.tasks.append({store::newId(), title, draft.due, draft.done});
    upsertCase(store, std::move(c));
    return QString();
}

QString taskCaseName(const store::Case& c) {
    return (c.caseNo.isEmpty() ? QStringLiteral("(no number)") : c.caseNo) + QStringLiteral(" \u00B7 ") +
           (c.clientName.isEmpty() ? QStringLiteral("\u2014") : c.clientName);
}

bool deleteTask(store::Store& store, const QString& caseId, const QString& taskId) {
    return changeTask(store, caseId, taskId, [](store::Case& c, qsizetype at) { c.tasks.removeAt(at); });
}

bool setTaskDone(store::Store& store, const QString& caseId, const QString& taskId, bool done) {
    return changeTask(store, caseId, taskId, [&](store::Case& c, qsizetype at) { c.tasks[at].done = done; });
}

}  // namespace casevane::practice
