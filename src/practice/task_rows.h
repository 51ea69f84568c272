#pragma once

// The Tasks page without the drawing: one row per task of every case, the
// search over them, and the texts of the page.

#include "store/store.h"

#include <QList>
#include <QString>

namespace casevane::practice {

struct TaskRow {
    QString caseId;
    QString taskId;
    QString title;     // as shown: "(untitled task)" when empty
    QString caseLine;  // case number (or "—") · type word · client name
    QString dueText;   // displayDate of the due date
    bool done = false;
    bool overdue = false;
    QString searchText;  // title, case number and client name, lower-cased
};

// allTasks (done ones only when `showCompleted`) as rows, in its order: dated
// tasks by due date, then the ones without a date that reads.
QList<TaskRow> taskRows(const store::Store& store, bool showCompleted);

// A query blank after trimming keeps every row; otherwise the row stays when
// its search text contains the query, lower-cased.
bool taskRowMatches(const TaskRow& row, const QString& query);

// "Overdue (N)"; "Open tasks (N)", or "All tasks (N)" with completed ones shown.
QString overdueTasksTitle(qsizetype count);
QString otherTasksTitle(qsizetype count, bool showCompleted);

}  // namespace casevane::practice
