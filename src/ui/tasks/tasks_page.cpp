/*
 * Shows tasks from all cases in two cards, overdue ones and the rest, with a search field and a
 * switch for completed tasks. A refresh fetches the rows, splits them between two table models and
 * then updates titles and visibility from the filtered counts. Typing only changes the table
 * filters, while the switch fetches again. Ticks, clicks and the edit action lead from a table
 * back to the store, the case or the task dialog.
 */
#include "ui/tasks/tasks_page.h"

#include "practice/task_edits.h"
#include "store/store.h"
#include "ui/kit/card.h"
#include "ui/kit/empty_state.h"
#include "ui/kit/page_frame.h"
#include "ui/kit/record_table.h"
#include "ui/kit/theme.h"
#include "ui/tasks/task_dialog.h"
#include "ui/tasks/task_table_model.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace casevane::ui {

namespace {

// A card shows at most this many rows and scrolls the rest inside itself.
constexpr int kVisibleRows = 10;

class TasksPage : public Page {
public:
    // Both cards and the empty states must exist before the signals are connected and the first
    // refresh runs, since refresh and showCounts use them all.
    TasksPage(ShellContext& context, QWidget* parent) : Page(parent), m_context(context) {
        m_frame = kit::PageFrame::fill(this, QStringLiteral("tasks"), QStringLiteral("Tasks"));
        m_frame->setSubtitle(
            QStringLiteral("Everything to be done across your cases \u2014 add tasks inside any case's Diary tab"));
        QPushButton* add =
            m_frame->addAction(QStringLiteral("New Task"), QStringLiteral("newTaskButton"), kit::Variant::Primary,
                               QStringLiteral("plus"));
        // Empty ids open the dialog for a new task with no case preset.
        connect(add, &QPushButton::clicked, this, [this] { openTask(QString(), QString()); });

        auto* controls = new QHBoxLayout;
        m_search = new QLineEdit;
        m_search->setObjectName(QStringLiteral("tasksSearch"));
        m_search->setProperty("searchField", true);
        m_search->setPlaceholderText(QStringLiteral("Search tasks\u2026"));
        m_search->setClearButtonEnabled(true);
        controls->addWidget(m_search, 1);
        m_showCompleted = new QCheckBox(QStringLiteral("Show completed"));
        m_showCompleted->setObjectName(QStringLiteral("showCompleted"));
        controls->addWidget(m_showCompleted);
        m_frame->addLayout(controls);

        m_overdue = addCard(QStringLiteral("overdue"), true);
        m_other = addCard(QStringLiteral("open"), false);
        m_nothingHere = new kit::EmptyState(QStringLiteral("Nothing here."));
        // The text shares the card with the table, and showCounts shows one or the other.
        m_other.card->body()->addWidget(m_nothingHere);
        m_empty = new kit::EmptyState(QStringLiteral("No tasks yet. Open a case \u2192 Diary & Dates \u2192 Tasks to add one."));
        m_frame->addWidget(m_empty);

        connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
            // Both filters must have the new query before showCounts reads their row counts.
            m_overdue.table->setQuery(text);
            m_other.table->setQuery(text);
            showCounts();
        });
        connect(m_showCompleted, &QCheckBox::toggled, this, &TasksPage::refresh);
        refresh();
    }

    // Each row goes to exactly one model and keeps its relative order: of five rows with two
    // overdue, the first table gets two and the second three. Counting comes last because it reads
    // the filters over the new rows.
    void refresh() override {
        QList<practice::TaskRow> overdue;
        QList<practice::TaskRow> other;
        for (practice::TaskRow& row : practice::taskRows(m_context.store(), m_showCompleted->isChecked()))
            (row.overdue ? overdue : other).append(std::move(row));
        m_overdue.model->setRows(std::move(overdue));
        m_other.model->setRows(std::move(other));
        showCounts();
    }

private:
    // Holds plain pointers, so a copy refers to the same widgets; the click handlers below rely on
    // that when they capture one by value.
    struct Section {
        kit::Card* card = nullptr;
        QLabel* title = nullptr;
        kit::RecordTable* table = nullptr;
        TaskTableModel* model = nullptr;
    };

    // The name prefixes the object names, so "open" gives openCard, openTitle and openTasks. The
    // overdue flag affects styling only; which rows the card gets is decided in refresh.
    Section addCard(const QString& name, bool overdue) {
        Section s;
        s.card = new kit::Card;
        s.card->setObjectName(name + QStringLiteral("Card"));
        if (overdue) kit::setStyleProperty(s.card, "alert", true);
        s.title = new QLabel;
        s.title->setObjectName(name + QStringLiteral("Title"));
        s.title->setProperty("cardTitle", true);
        if (overdue) s.title->setProperty("alert", true);
        s.card->body()->addWidget(s.title);
        s.model = new TaskTableModel(
            [this](const practice::TaskRow& row, bool done) {
                // After the click is over: storing redraws the page, and with it this table.
                QMetaObject::invokeMethod(
                    this,
                    [this, caseId = row.caseId, taskId = row.taskId, done] {
                        // The ids were copied into the queued call because the row belongs to the
                        // model, whose rows may be replaced before it runs. With the page as
                        // context object, Qt drops the call if the page is destroyed first. The
                        // store is saved only when setTaskDone reports success.
                        if (practice::setTaskDone(m_context.store(), caseId, taskId, done)) m_context.store().save();
                    },
                    Qt::QueuedConnection);
            },
            this);
        s.table = new kit::RecordTable;
        s.table->setObjectName(name + QStringLiteral("Tasks"));
        s.table->setRecords(s.model);
        s.table->setCell(TaskTableModel::Badge, kit::RecordTable::Cell::Badge);
        s.table->setCell(TaskTableModel::Actions, kit::RecordTable::Cell::Actions);
        s.table->setAction(QStringLiteral("edit"), QStringLiteral("pencil"), QStringLiteral("Edit task"));
        s.table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        QHeaderView* header = s.table->horizontalHeader();
        // The last column must keep its fixed width, so the remaining space goes to the two text
        // columns. The fixed ones take 40 + 120 + 100 + 56 = 316 pixels; a 916 pixel wide view
        // leaves 600, or 300 each for title and case.
        header->setStretchLastSection(false);
        header->setSectionResizeMode(TaskTableModel::Done, QHeaderView::Fixed);
        header->resizeSection(TaskTableModel::Done, 40);
        header->setSectionResizeMode(TaskTableModel::Title, QHeaderView::Stretch);
        header->setSectionResizeMode(TaskTableModel::CaseLine, QHeaderView::Stretch);
        header->setSectionResizeMode(TaskTableModel::Due, QHeaderView::Fixed);
        header->resizeSection(TaskTableModel::Due, 120);
        header->setSectionResizeMode(TaskTableModel::Badge, QHeaderView::Fixed);
        header->resizeSection(TaskTableModel::Badge, 100);
        header->setSectionResizeMode(TaskTableModel::Actions, QHeaderView::Fixed);
        header->resizeSection(TaskTableModel::Actions, 56);
        // Captures the section after its table and model are set; a copy made earlier would hold
        // null pointers.
        connect(s.table, &QAbstractItemView::clicked, this, [this, s](const QModelIndex& index) {
            const int column = index.column();
            // Ticks go through the model's setData and the edit button through actionTriggered, so
            // handling them here would also open a dialog.
            if (column == TaskTableModel::Done || column == TaskTableModel::Actions) return;
            // The clicked index counts filtered rows, while row() counts model rows. If the search
            // hides the first two, visible row 0 maps to model row 2.
            const practice::TaskRow& row = s.model->row(s.table->filter()->mapToSource(index).row());
            if (column == TaskTableModel::CaseLine) m_context.openCase(row.caseId, CaseTab::Diary);
            else openTask(row.caseId, row.taskId);
        });
        connect(s.table, &kit::RecordTable::actionTriggered, this, [this, s](const QString& key, const QString&) {
            // The action delivers only the task id, so the model is searched for the case id that
            // the dialog also needs. A key no longer in the model does nothing.
            for (int i = 0; i < s.model->rowCount(); ++i) {
                if (s.model->row(i).taskId == key) return openTask(s.model->row(i).caseId, key);
            }
        });
        s.card->body()->addWidget(s.table);
        m_frame->addWidget(s.card);
        return s;
    }

    // The card titles and heights follow what the search keeps.
    void showCounts() {
        // The counts come from the filters, not the models. With 2 overdue and 0 others, both
        // cards show and the second holds only its "Nothing here." text; with 0 and 3, only the
        // second shows, with its table; with 0 and 0, both give way to the page's empty state.
        const int overdue = m_overdue.table->filter()->rowCount();
        const int other = m_other.table->filter()->rowCount();
        m_overdue.title->setText(practice::overdueTasksTitle(overdue));
        m_other.title->setText(practice::otherTasksTitle(other, m_showCompleted->isChecked()));
        m_overdue.card->setVisible(overdue > 0);
        m_other.card->setVisible(overdue + other > 0);
        m_empty->setVisible(overdue + other == 0);
        m_nothingHere->setVisible(other == 0);
        m_overdue.table->fitHeight(overdue, kVisibleRows);
        m_other.table->fitHeight(other, kVisibleRows);
        m_other.table->setVisible(other > 0);
    }

    // The ids must belong together: the dialog looks for the task within that case and falls back
    // to a new task if it isn't there.
    void openTask(const QString& caseId, const QString& taskId) {
        // Whatever the dialog stores reaches this page through the store's change notification.
        (new TaskDialog(m_context.dialogHost(), m_context.store(), caseId, taskId))->open();
    }

    // Held by reference and used by later callbacks, so the context must outlive the page.
    ShellContext& m_context;
    kit::PageFrame* m_frame;
    QLineEdit* m_search;
    QCheckBox* m_showCompleted;
    Section m_overdue;
    Section m_other;
    kit::EmptyState* m_nothingHere;
    kit::EmptyState* m_empty;
};

}  // namespace

// The page class is local to this source, so callers work with it through the Page interface.
Page* makeTasksPage(ShellContext& context, QWidget* parent) { return new TasksPage(context, parent); }

}  // namespace casevane::ui
