/*
 * Builds the calendar page: month grid, selected day, today's cause list and limitation
 * calculator. The state behind it is the shown month, the selected day and an index of entries
 * built for both. refresh() rebuilds the index and updates every part that depends on it, while
 * showDay() only redraws the day panel from the index at hand. Changing the month always
 * refreshes; picking a day does so only when the index lacks that day. Export works on a copy of
 * the records away from the page.
 */
#include "ui/calendar/calendar_page.h"

#include "documents/papers.h"
#include "host/clock.h"
#include "host/desktop.h"
#include "host/file_io.h"
#include "host/fs_path.h"
#include "host/host_commands.h"
#include "practice/calendar_export.h"
#include "practice/calendar_index.h"
#include "store/store.h"
#include "ui/calendar/calendar_entry_model.h"
#include "ui/calendar/limitation_panel.h"
#include "ui/calendar/month_grid.h"
#include "ui/kit/card.h"
#include "ui/kit/dot.h"
#include "ui/kit/empty_state.h"
#include "ui/kit/page_frame.h"
#include "ui/kit/record_table.h"
#include "ui/kit/status_strip.h"
#include "ui/kit/theme.h"
#include "ui/kit/while_running.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace casevane::ui {

namespace {

using Column = CalendarEntryModel::Column;

// A table shows at most this many entries and scrolls the rest inside itself.
constexpr int kVisibleRows = 8;

QLabel* cardTitle(const QString& text, const QString& name) {
    auto* title = new QLabel(text);
    title->setObjectName(name);
    title->setProperty("cardTitle", true);
    return title;
}

// Today is read once, at construction, so the grid, the cause list and the calculator all work
// from the same date.
class CalendarPage : public Page {
public:
    CalendarPage(ShellContext& context, QWidget* parent)
        : Page(parent), m_context(context), m_today(Clock::today()), m_selected(m_today),
          m_month{m_today.year(), m_today.month()} {
        m_frame = kit::PageFrame::fill(this, QStringLiteral("calendar"), QStringLiteral("Calendar & Cause List"));
        m_frame->setSubtitle(QStringLiteral("Hearings, reminders and limitation tracking"));
        m_export = m_frame->addAction(QStringLiteral("Export calendar\u2026"), QStringLiteral("exportCalendarButton"),
                                      kit::Variant::Secondary, QStringLiteral("calendar"));
        connect(m_export, &QPushButton::clicked, this, &CalendarPage::exportCalendar);
        QPushButton* print = m_frame->addAction(QStringLiteral("Print cause list"), QStringLiteral("printCauseListButton"),
                                                kit::Variant::Primary);
        connect(print, &QPushButton::clicked, this, &CalendarPage::printCauseList);
        m_status = new kit::StatusStrip;
        // The path is captured by value because the posted work may run after this handler has
        // returned.
        connect(m_status, &kit::StatusStrip::openRequested, this,
                [](const QString& path) { host::postHost([path] { return host::revealFile(path); }); });
        m_frame->addWidget(m_status);

        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(16);
        grid->setVerticalSpacing(16);
        // Spare width is shared 5 to 4: of 900 pixels, 500 go to the left column and 400 to the
        // right, as far as the cards' minimum widths allow.
        grid->setColumnStretch(0, 5);
        grid->setColumnStretch(1, 4);
        grid->addWidget(buildMonthCard(), 0, 0);
        grid->addWidget(buildDayCard(), 0, 1);
        grid->addWidget(buildCauseListCard(), 1, 0);
        auto* calculator = new kit::Card;
        calculator->body()->addWidget(cardTitle(QStringLiteral("Limitation calculator"), QStringLiteral("limitationTitle")));
        calculator->body()->addWidget(new LimitationPanel(m_today));
        calculator->body()->addStretch(1);
        grid->addWidget(calculator, 1, 1);
        m_frame->addLayout(grid);
        // Must stay last: it writes to the grid, titles, models and tables that the build
        // functions above create.
        refresh();
    }

    // The index is built for the shown month plus today and the selected day. With June shown, a
    // selection of 10 May and today in April, the day panel and the cause list therefore still
    // find their entries.
    void refresh() override {
        m_index = practice::CalendarIndex(m_context.store(), m_month, {m_today, m_selected});
        m_grid->setView(practice::calendarMonthView(m_index, m_month, m_today, m_selected));
        // The title is taken from the view just set, so this has to follow setView().
        m_monthTitle->setText(m_grid->view().title);
        showDay();
        const QList<practice::CalendarEntry> today = practice::calendarEntries(m_index, m_today);
        m_causeList->setEntries(today);
        // Table and empty-state text swap places: exactly one of them is shown.
        m_causeTable->setVisible(!today.isEmpty());
        m_noMatters->setVisible(today.isEmpty());
        m_causeTable->fitHeight(int(today.size()), kVisibleRows);
    }

private:
    QWidget* buildMonthCard() {
        auto* card = new kit::Card;
        auto* head = new QHBoxLayout;
        m_monthTitle = cardTitle(QString(), QStringLiteral("monthTitle"));
        head->addWidget(m_monthTitle, 1);
        auto* previous = kit::makeButton(QStringLiteral("\u2039"), QStringLiteral("previousMonth"), kit::Variant::Plain, card);
        previous->setToolTip(QStringLiteral("Previous month"));
        auto* next = kit::makeButton(QStringLiteral("\u203A"), QStringLiteral("nextMonth"), kit::Variant::Plain, card);
        next->setToolTip(QStringLiteral("Next month"));
        // Goes through showMonth(), which leaves the selected day alone, so the day panel keeps
        // its entries while the user pages through months.
        connect(previous, &QPushButton::clicked, this, [this] { showMonth(-1); });
        connect(next, &QPushButton::clicked, this, [this] { showMonth(1); });
        head->addWidget(previous);
        head->addWidget(next);
        card->body()->addLayout(head);

        m_grid = new MonthGrid;
        connect(m_grid, &MonthGrid::daySelected, this, [this](const QDate& day) {
            // Set before either branch, since both read it. The shown month is not changed by
            // picking a day.
            m_selected = day;
            if (m_index.covers(day)) {
                // The index already holds the day: no pass over the cases.
                m_grid->setView(practice::calendarMonthView(m_index, m_month, m_today, m_selected));
                showDay();
            } else {
                // An index built for the new selection is needed first; refresh() makes one and
                // redraws the day panel as well.
                refresh();
            }
        });
        card->body()->addWidget(m_grid);

        auto* legend = new QHBoxLayout;
        legend->setSpacing(6);
        for (const practice::LegendEntry& entry : practice::calendarLegend()) {
            // Same colour function as the entry icons, which keeps the legend and the tables in
            // step.
            legend->addWidget(new kit::Dot(MonthGrid::toneColour(entry.tone)));
            auto* label = new QLabel(entry.label);
            label->setProperty("muted", true);
            label->setProperty("small", true);
            legend->addWidget(label);
            legend->addSpacing(12);
        }
        legend->addStretch(1);
        card->body()->addLayout(legend);
        return card;
    }

    QWidget* buildDayCard() {
        auto* card = new kit::Card;
        m_dayTitle = cardTitle(QString(), QStringLiteral("dayTitle"));
        card->body()->addWidget(m_dayTitle);
        // The order here fixes the section numbers used below: 0 is the kind, 1 the label, 2 the
        // case and type. Changing one means changing the other.
        m_dayEntries = new CalendarEntryModel({Column::Kind, Column::Label, Column::CaseAndType}, this);
        m_dayTable = entryTable(m_dayEntries, QStringLiteral("dayEntries"));
        m_dayTable->setCell(0, kit::RecordTable::Cell::Badge);
        QHeaderView* header = m_dayTable->horizontalHeader();
        header->setSectionResizeMode(0, QHeaderView::Fixed);
        header->resizeSection(0, 96);  // the widest badge, "limitation"
        // The label takes the width the other two leave over. Stretching of the last section is
        // switched off below so that it does not compete for it.
        header->setSectionResizeMode(1, QHeaderView::Stretch);
        header->setSectionResizeMode(2, QHeaderView::ResizeToContents);
        header->setStretchLastSection(false);
        card->body()->addWidget(m_dayTable, 1);
        m_noEntries = new kit::EmptyState(QStringLiteral("No hearings or reminders."));
        card->body()->addWidget(m_noEntries);
        card->body()->addStretch(0);
        return card;
    }

    QWidget* buildCauseListCard() {
        auto* card = new kit::Card;
        card->body()->addWidget(cardTitle(practice::causeListHeading(m_today), QStringLiteral("causeListTitle")));
        // Section 0, narrowed below, is the case number in this order. Since Kind is absent, the
        // model shows the label in normal weight.
        m_causeList = new CalendarEntryModel({Column::CaseNo, Column::Client, Column::Label, Column::Court}, this);
        m_causeTable = entryTable(m_causeList, QStringLiteral("causeList"));
        QHeaderView* header = m_causeTable->horizontalHeader();
        // Applies to every section, so it must come before the exception for section 0, which it
        // would otherwise overwrite.
        header->setSectionResizeMode(QHeaderView::Stretch);
        // A case number is short; the names, the purpose and the court need the room.
        header->setSectionResizeMode(0, QHeaderView::Fixed);
        header->resizeSection(0, 88);
        card->body()->addWidget(m_causeTable);
        m_noMatters = new kit::EmptyState(QStringLiteral("No matters listed today."));
        card->body()->addWidget(m_noMatters);
        card->body()->addStretch(1);
        return card;
    }

    // Gives both tables the same click behaviour. The model is the one the table shows and is
    // captured for the click handler, so it must live as long as the table; the page is the parent
    // of both models.
    kit::RecordTable* entryTable(CalendarEntryModel* model, const QString& name) {
        auto* table = new kit::RecordTable;
        table->setObjectName(name);
        table->setRecords(model);
        connect(table, &QAbstractItemView::clicked, this, [this, table, model](const QModelIndex& index) {
            // The clicked index belongs to the table's filter, whose rows can differ from the
            // model's. entry() expects a model row, so the index is mapped back first.
            m_context.openCase(model->entry(table->filter()->mapToSource(index).row()).caseId, CaseTab::Diary);
        });
        return table;
    }

    // Shows the selected day from the index.
    void showDay() {
        // Reads m_index without checking it, so callers make sure that it covers m_selected.
        m_dayTitle->setText(practice::dayPanelTitle(m_selected));
        const QList<practice::CalendarEntry> entries = practice::calendarEntries(m_index, m_selected);
        m_dayEntries->setEntries(entries);
        m_dayTable->setVisible(!entries.isEmpty());
        m_noEntries->setVisible(entries.isEmpty());
        m_dayTable->fitHeight(int(entries.size()), kVisibleRows);
    }

    // The old index was built for the month being left, so a full refresh is needed. A delta of -1
    // goes back one month, 1 goes forward.
    void showMonth(int delta) {
        m_month = practice::shiftMonth(m_month, delta);
        refresh();
    }

    // Takes today's entries from the index, which includes today whatever month is shown. Each row
    // lists case number, client, purpose and court in that order, matching the columns of the
    // table on the page.
    void printCauseList() {
        QList<documents::CauseListRow> rows;
        for (const practice::CalendarEntry& e : practice::calendarEntries(m_index, m_today))
            rows.append({e.caseNo, e.clientName, e.label, e.court});
        documents::printCauseList(m_context.store(), rows, practice::causeListSubtitle(m_today));
    }

    // Asks for a path, hands the work to the host worker and reports the outcome in the status
    // strip.
    void exportCalendar() {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString path = host::Desktop::current().pickSaveFile(QDir(folder).filePath(practice::calendarFileName()),
                                                                   QStringLiteral("iCalendar files (*.ics)"));
        // An empty path means that no file was chosen, so there is nothing to report.
        if (path.isEmpty()) return;
        // The file is built and written on the host worker from a copy of the
        // records (shared, so the copy is cheap), while the page stays live.
        auto work = host::postHost([records = m_context.store().recordSet(), path]() -> Result<QString> {
            // Runs away from the page's thread, so it may use only the captured records and path,
            // not the widgets or m_context.
            const practice::CalendarFile ics = practice::calendarIcs(records, Clock::nowUtc());
            // Checked before writing, so an existing file at the path is left alone when there are
            // no events.
            if (ics.events == 0) return Result<QString>::failure(practice::nothingToExportText());
            if (Status written = host::replaceFile(host::toFsPath(path), ics.bytes); !written)
                return Result<QString>::failure(written.error());
            return QStringLiteral("Calendar exported: %1 events.").arg(ics.events);
        });
        kit::whileRunning(this, m_export, m_status, QStringLiteral("Exporting the calendar\u2026"), work,
                          [this, path](const Result<QString>& done) {
                              // The error is either the nothing-to-export text or the one from the
                              // failed write. Only success passes the path along with the message.
                              if (!done) m_status->showMessage(kit::StatusStrip::Kind::Err, done.error());
                              else m_status->showMessage(kit::StatusStrip::Kind::Ok, done.value(), path);
                          });
    }

    // Held by reference and used by refresh(), clicks, printing and export, so it must outlive the
    // page.
    ShellContext& m_context;
    // Declared before m_selected and m_month because both are initialised from it, and members are
    // initialised in declaration order.
    const QDate m_today;
    QDate m_selected;
    practice::YearMonth m_month;
    // Default-constructed until the refresh() at the end of the constructor fills it.
    practice::CalendarIndex m_index;
    kit::PageFrame* m_frame;
    QPushButton* m_export;
    kit::StatusStrip* m_status;
    QLabel* m_monthTitle = nullptr;
    MonthGrid* m_grid = nullptr;
    QLabel* m_dayTitle = nullptr;
    CalendarEntryModel* m_dayEntries = nullptr;
    kit::RecordTable* m_dayTable = nullptr;
    kit::EmptyState* m_noEntries = nullptr;
    CalendarEntryModel* m_causeList = nullptr;
    kit::RecordTable* m_causeTable = nullptr;
    kit::EmptyState* m_noMatters = nullptr;
};

}  // namespace

Page* makeCalendarPage(ShellContext& context, QWidget* parent) { return new CalendarPage(context, parent); }

}  // namespace casevane::ui
