/*
 * Turns the sorted task list into plain display rows and filters them by a typed query. Each row
 * carries its texts ready-made, with the lower-cased search text built once per row, so matching a
 * query needs no access to the store.
 */
#include "practice/task_rows.h"

#include "format/dates.h"
#include "practice/tasks.h"
#include "practice/template_titles.h"

namespace casevane::practice {

QList<TaskRow> taskRows(const store::Store& store, bool showCompleted) {
    const QList<CaseTask> tasks = allTasks(store, showCompleted);
    // Lives for one call, so each document type is looked up once per list and a changed template
    // title shows in the next one.
    TypeWords typeWords;
    const QString separator = QStringLiteral(" \u00B7 ");

    QList<TaskRow> rows;
    rows.reserve(tasks.size());
    for (const CaseTask& entry : tasks) {
        const store::Case& c = *entry.caseRecord;
        const store::Task& t = entry.task;
        TaskRow& row = rows.emplace_back();
        row.caseId = c.id;
        row.taskId = t.id;
        row.title = t.title.isEmpty() ? QStringLiteral("(untitled task)") : t.title;
        row.caseLine = (c.caseNo.isEmpty() ? QStringLiteral("\u2014") : c.caseNo) + separator + typeWords.of(c.docType) +
                       separator + c.clientName;
        row.dueText = format::displayDate(t.due);
        row.done = t.isDone();
        row.overdue = isOverdue(t);
        row.searchText = (t.title + QLatin1Char(' ') + c.caseNo + QLatin1Char(' ') + c.clientName).toLower();
    }
    return rows;
}

bool taskRowMatches(const TaskRow& row, const QString& query) {
    if (query.trimmed().isEmpty()) return true;
    // The query is not trimmed here: blanks typed around a word must be in the text too.
    return row.searchText.contains(query.toLower());
}

QString overdueTasksTitle(qsizetype count) { return QStringLiteral("Overdue (%1)").arg(count); }

QString otherTasksTitle(qsizetype count, bool showCompleted) {
    return (showCompleted ? QStringLiteral("All tasks (%1)") : QStringLiteral("Open tasks (%1)")).arg(count);
}

}  // namespace casevane::practice
