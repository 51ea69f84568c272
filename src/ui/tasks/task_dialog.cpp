/*
 * Builds the form for adding or editing one task and writes the outcome to the store. The
 * constructor looks the task up once more than the title needs, and that lookup decides the mode:
 * found means edit, with the ids kept in members, otherwise a case picker appears and the ids stay
 * unset. Saving hands a draft to the practice layer, which answers with a refusal text or an empty
 * string, and only an accepted draft is written out. Deleting asks for confirmation first.
 */
#include "ui/tasks/task_dialog.h"

#include "practice/cases.h"
#include "practice/task_edits.h"
#include "store/store.h"
#include "ui/kit/confirm_dialog.h"
#include "ui/kit/date_field.h"
#include "ui/kit/status_strip.h"
#include "ui/shell/case_choice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace casevane::ui {

namespace {

constexpr int kWidth = 520;

// Returns null when either id is empty, the case is unknown or the task is no longer in it. The
// pointer reaches into the case's own task list, so it must not be kept across a change to the
// store.
const store::Task* storedTask(const store::Store& store, const QString& caseId, const QString& taskId) {
    const store::Case* c = caseId.isEmpty() || taskId.isEmpty() ? nullptr : practice::findCase(store, caseId);
    if (!c) return nullptr;
    const auto it = std::find_if(c->tasks.cbegin(), c->tasks.cend(), [&](const store::Task& t) { return t.id == taskId; });
    return it == c->tasks.cend() ? nullptr : &*it;
}

}  // namespace

// The title is chosen in the initializer list, before the body can hold a local, hence the
// separate lookup there.
TaskDialog::TaskDialog(QWidget* host, store::Store& store, const QString& caseId, const QString& taskId)
    : kit::EditorDialog(host, kWidth,
                        storedTask(store, caseId, taskId) ? QStringLiteral("Edit Task") : QStringLiteral("New Task")),
      m_store(store) {
    setObjectName(QStringLiteral("taskDialog"));
    const store::Task* task = storedTask(store, caseId, taskId);
    if (task) {
        // Both ids are set together and only here, so a stale task id leaves isNew() true and
        // saving adds a task.
        m_caseId = caseId;
        m_taskId = taskId;
        QPushButton* remove = addAction(QStringLiteral("Delete"), QStringLiteral("deleteButton"), kit::Variant::Danger,
                                        QStringLiteral("trash"), 15);
        connect(remove, &QPushButton::clicked, this, &TaskDialog::remove);
    }
    QPushButton* cancel = addAction(QStringLiteral("Cancel"), QStringLiteral("cancelButton"), kit::Variant::Secondary);
    connect(cancel, &QPushButton::clicked, this, [this] { finish(false); });
    QPushButton* save = addAction(task ? QStringLiteral("Save") : QStringLiteral("Add task"),
                                  QStringLiteral("saveButton"), kit::Variant::Primary);
    connect(save, &QPushButton::clicked, this, &TaskDialog::save);

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->setHorizontalSpacing(14);
    form->setVerticalSpacing(10);
    if (task) {
        auto* name = new QLabel(practice::taskCaseName(*practice::findCase(store, caseId)));
        name->setObjectName(QStringLiteral("taskCaseName"));
        form->addRow(QStringLiteral("Case"), name);
    } else {
        m_case = makeCaseChoice(store, QStringLiteral("taskCase"));
        // findData gives -1 for a case that isn't in the list, and max(0, -1) = 0 then selects the
        // first entry.
        m_case->setCurrentIndex(std::max(0, m_case->findData(caseId)));
        connect(m_case, &QComboBox::currentIndexChanged, status(), &kit::StatusStrip::clear);
        form->addRow(QStringLiteral("Case"), m_case);
    }
    m_title = new QLineEdit(task ? task->title : QString());
    m_title->setObjectName(QStringLiteral("taskTitle"));
    m_title->setPlaceholderText(QStringLiteral("e.g. Draft written statement"));
    // Editing a field clears the refusal left by an earlier save; textEdited ignores text set from
    // code.
    connect(m_title, &QLineEdit::textEdited, status(), &kit::StatusStrip::clear);
    form->addRow(QStringLiteral("Task"), m_title);
    m_due = new kit::DateField(QStringLiteral("taskDue"));
    m_due->setIsoDate(task ? task->due : QString());
    m_due->setAccessibleName(QStringLiteral("Due date"));
    connect(m_due, &kit::DateField::dateEdited, status(), &kit::StatusStrip::clear);
    form->addRow(QStringLiteral("Due date"), m_due);
    m_done = new QCheckBox(QStringLiteral("Completed"));
    m_done->setObjectName(QStringLiteral("taskDone"));
    m_done->setChecked(task && task->isDone());
    form->addRow(QString(), m_done);
    panelLayout()->addLayout(form);
    m_title->setFocus();
}

void TaskDialog::save() {
    // m_case exists only for a new task, so its null state selects the stored case id instead.
    const QString caseId = m_case ? m_case->currentData().toString() : m_caseId;
    const practice::TaskDraft draft{caseId, m_taskId, m_title->text(), m_due->isoDate(),
                                    m_done->isChecked()};
    const QString refused = practice::storeTask(m_store, draft);
    if (!refused.isEmpty()) {
        // A refused draft leaves the dialog open with the input intact.
        status()->showMessage(kit::StatusStrip::Kind::Err, refused);
        return;
    }
    m_store.save();
    finish(true);
}

void TaskDialog::remove() {
    if (isNew()) return;
    // The answer arrives in a callback that may outlive this dialog, so the guarded pointer is
    // tested before any member is touched.
    QPointer<TaskDialog> self(this);
    kit::ConfirmDialog::ask(parentWidget(), QStringLiteral("Delete this task?"), [self](bool yes) {
        if (!self || !yes) return;
        if (practice::deleteTask(self->m_store, self->m_caseId, *self->m_taskId)) self->m_store.save();
        self->finish(true);
    });
}

}  // namespace casevane::ui
