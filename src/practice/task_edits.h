#pragma once

// The changes the task dialog and the Tasks page make to one stored task. Each
// stores the case (upsertCase); the caller saves at once.

#include "store/store.h"

#include <QString>

#include <optional>

namespace casevane::practice {

// What the task dialog holds when "Add task" or "Save" is pressed.
struct TaskDraft {
    QString caseId;                 // empty: no case chosen
    std::optional<QString> taskId;  // the task being edited; none for a new one
    QString title;
    QString due;  // YYYY-MM-DD or ""
    bool done = false;
};

// Stores the draft: the edited task's title (trimmed), due date and tick are
// replaced, or a new task is appended to the case's tasks. Returns the message
// to show instead when it cannot be stored ("Choose a case.", "Enter a task
// title."), else an empty text.
QString storeTask(store::Store& store, const TaskDraft& draft);

// A case as the task dialog names it: its number or "(no number)", " · ", and
// the client's name or "—".
QString taskCaseName(const store::Case& c);

// Removes the task from its case. False when the case or the task is gone.
bool deleteTask(store::Store& store, const QString& caseId, const QString& taskId);

// Ticks the stored task done or open. False when the case or the task is gone.
bool setTaskDone(store::Store& store, const QString& caseId, const QString& taskId, bool done);

}  // namespace casevane::practice
