#pragma once

// Tasks and the case diary (order sheet): the Tasks page's list, overdue tasks
// and the row-adding rules of the case editor.

#include "store/records.h"
#include "store/store.h"

namespace casevane::practice {

struct CaseTask {
    // The case in the store; valid until the record set next changes.
    const store::Case* caseRecord = nullptr;
    store::Task task;
};

// Every task of every case (done ones only when asked), dated ones first by due
// date, then the ones whose due date does not read; equal dates keep case order,
// then list order.
QList<CaseTask> allTasks(const store::Store& store, bool includeDone = false);

// Not done and due before today (local). A task without a due date never is.
bool isOverdue(const store::Task& task);

// "Add" in the task box: appends a task with a new id, empty title and due,
// unless a task with an empty title is already there. True when added.
bool addTaskRow(store::Case& c);
bool removeTask(store::Case& c, const QString& taskId);

// "Add" in the diary: appends an entry with a new id and empty date, business,
// next date and next purpose, unless one with neither a date nor business is
// already there. True when added.
bool addDiaryRow(store::Case& c);
bool removeDiaryEntry(store::Case& c, const QString& entryId);

}  // namespace casevane::practice
