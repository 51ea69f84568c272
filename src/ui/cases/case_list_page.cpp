/*
 * Shows the practice's cases as a searchable table under a row of key figures. refresh() reads
 * everything from the store in one go and spreads it over the tiles, the switch labels and the
 * model. From the model, rows pass through the filing switch and then the table's own search, and
 * the empty text follows what is left after both. Opening a row, its action button and the New
 * Case button all end in the shell context's openCase().
 */
#include "ui/cases/case_list_page.h"

#include "practice/case_list_figures.h"
#include "store/store.h"
#include "ui/kit/figure_tile.h"
#include "ui/kit/page_frame.h"
#include "ui/kit/record_table.h"

#include <QAbstractTableModel>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>

#include <utility>

namespace casevane::ui {

namespace {

// The order here is the column order on screen. The heading texts follow it by position, and
// ColumnCount must stay last because it is used as the number of columns.
enum Column { CaseNo, Client, Court, Type, NextHearing, Progress, Status, Actions, ColumnCount };

// Without a default label the compiler can warn when a colour is added and not handled; blue
// leaves the switch and shares the final return.
kit::Tone toneOf(practice::StatusColour colour) {
    switch (colour) {
    case practice::StatusColour::Green: return kit::Tone::Green;
    case practice::StatusColour::Amber: return kit::Tone::Amber;
    case practice::StatusColour::Grey: return kit::Tone::Neutral;
    case practice::StatusColour::Blue: break;
    }
    return kit::Tone::Blue;
}

// Every case of the practice as a row of the table, in the store's order.
class CaseListModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Replaces all rows inside a model reset, so the filters and the view drop their old indexes.
    // References handed out by row() do not survive it.
    void setRows(QList<practice::CaseRow> rows) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }

    // The index counts rows of this model, not rows as filtered on screen, and must be in range.
    const practice::CaseRow& row(int index) const { return m_rows.at(index); }

    // A valid parent has no children, as a flat table requires.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : ColumnCount; }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        static const char* const headings[] = {"CASE NO.", "CLIENT",   "COURT",  "TYPE",
                                               "NEXT HEARING", "PROGRESS", "STATUS", "ACTIONS"};
        // The section is used unchecked, so headings needs one entry for each column.
        return QString::fromLatin1(headings[section]);
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        const practice::CaseRow& row = m_rows.at(index.row());
        // These roles are answered before the column is looked at: key and search text are the
        // same in every cell of a row. The tooltip case always returns, so it never reaches the
        // column switch.
        switch (role) {
        case kit::KeyRole: return row.caseId;
        case kit::SearchTextRole: return row.searchText;
        case Qt::ToolTipRole:
            if (index.column() == Court) return row.court;
            // A client with a mobile gets two lines, name then number; without a name there is no
            // tooltip, even if a number is stored.
            if (index.column() == Client && !row.clientName.isEmpty())
                return row.clientMobile.isEmpty() ? row.clientName
                                                  : row.clientName + QLatin1Char('\n') + row.clientMobile;
            return {};
        default: break;
        }
        switch (index.column()) {
        case CaseNo:
            // Case number 12 with year 2024 reads "12 / 2024"; without a year it is just "12".
            if (role == Qt::DisplayRole)
                return row.year.isEmpty() ? row.caseNo : row.caseNo + QStringLiteral(" / ") + row.year;
            if (role == kit::DetailRole) return row.filing;
            // Tones travel through QVariant as plain ints, here and in the columns below.
            if (role == kit::DetailToneRole) return int(row.filed ? kit::Tone::Green : kit::Tone::Amber);
            break;
        case Client:
            if (role == Qt::DisplayRole) return row.clientName;
            if (role == kit::DetailRole) return row.clientMobile;
            break;
        case Court:
            if (role == Qt::DisplayRole) return row.court;
            break;
        case Type:
            if (role == Qt::DisplayRole) return row.typeWord;
            if (role == kit::ToneRole) return int(kit::Tone::Neutral);
            break;
        case NextHearing:
            if (role == Qt::DisplayRole) return row.nextHearing;
            if (role == kit::DetailRole) return row.updated;
            break;
        case Progress:
            // A progress of 45 gives "Completion 45%" as text and 0.45 for the bar, which takes a
            // fraction. The last percent sign has no digit after it, so arg() leaves it alone.
            if (role == Qt::DisplayRole) return QStringLiteral("Completion %1%").arg(row.progress);
            if (role == kit::DetailRole) return row.docs;
            if (role == kit::ProgressRole) return row.progress / 100.0;
            break;
        case Status:
            if (role == Qt::DisplayRole) return row.status;
            if (role == kit::ToneRole) return int(toneOf(row.statusColour));
            break;
        case Actions:
            // The key must match the one registered with setAction() in the page's constructor.
            if (role == kit::ActionsRole) return QStringList{QStringLiteral("open")};
            break;
        default: break;
        }
        return {};
    }

private:
    QList<practice::CaseRow> m_rows;
};

// The All / Filed / Drafts switch, in front of the search filter.
class FilingProxy : public QSortFilterProxyModel {
public:
    // Keeps the source model by its own type as well, so that the filter can read whole case rows
    // instead of going through data(). Both must be the same model, since source row numbers are
    // used on it directly.
    FilingProxy(CaseListModel* cases, QObject* parent) : QSortFilterProxyModel(parent), m_cases(cases) {
        setSourceModel(cases);
    }

    void setFiling(practice::FilingFilter filing) {
        m_filing = filing;
        // Has every source row tested again; without it the old selection would stay on screen.
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex&) const override {
        // The search is the next filter's: here only the switch.
        return practice::rowMatches(m_cases->row(sourceRow), QString(), m_filing);
    }

private:
    CaseListModel* m_cases;
    practice::FilingFilter m_filing = practice::FilingFilter::All;
};

class CaseListPage : public Page {
public:
    // Builds the widgets first, then the models, then the connections, and calls refresh() last
    // because it writes to all of them.
    CaseListPage(ShellContext& context, QWidget* parent) : Page(parent), m_context(context) {
        m_frame = kit::PageFrame::fill(this, QStringLiteral("cases"), QStringLiteral("Case Management"));
        QPushButton* add = m_frame->addAction(QStringLiteral("New Case"), QStringLiteral("newCaseButton"),
                                              kit::Variant::Primary, QStringLiteral("plus"));
        // An empty id asks for a new case.
        connect(add, &QPushButton::clicked, this, [this] { m_context.openCase(QString()); });

        auto* tiles = new QHBoxLayout;
        tiles->setSpacing(16);
        // refresh() fills the tiles by position, so this order must match that of the key figures
        // it receives.
        const struct {
            const char* icon;
            const char* caption;
            const char* name;
        } figures[] = {{"cases", "Total Cases", "figureTotalCases"},
                       {"case", "Active", "figureActive"},
                       {"tasks", "Avg Progress", "figureAvgProgress"},
                       {"calendar", "Next Hearing", "figureNextHearing"}};
        for (const auto& f : figures) {
            auto* tile = new kit::FigureTile(QString::fromLatin1(f.icon), QString::fromLatin1(f.caption));
            tile->setObjectName(QString::fromLatin1(f.name));
            tiles->addWidget(tile, 1);
            m_tiles.append(tile);
        }
        m_frame->addLayout(tiles);

        auto* bar = new QHBoxLayout;
        bar->setSpacing(12);
        m_search = new QLineEdit;
        m_search->setObjectName(QStringLiteral("caseSearch"));
        m_search->setProperty("searchField", true);
        m_search->setPlaceholderText(QStringLiteral("Search by case no, client, mobile, party, court\u2026"));
        m_search->setClearButtonEnabled(true);
        bar->addWidget(m_search, 1);
        m_switch = new QButtonGroup(this);
        // Each button's id is its filter value as an int, which the click handler casts back. The
        // buttons get their texts in refresh(), together with the counts.
        const struct {
            const char* name;
            practice::FilingFilter filing;
        } ways[] = {{"filterAll", practice::FilingFilter::All},
                    {"filterFiled", practice::FilingFilter::Filed},
                    {"filterDrafts", practice::FilingFilter::Drafts}};
        for (const auto& way : ways) {
            auto* button = new QPushButton;
            button->setObjectName(QString::fromLatin1(way.name));
            button->setProperty("segment", true);
            button->setCheckable(true);
            button->setCursor(Qt::PointingHandCursor);
            m_switch->addButton(button, int(way.filing));
            bar->addWidget(button);
        }
        // Matches the proxy's starting value. idClicked is not sent for a change made in code, so
        // the two have to agree from the start.
        m_switch->button(int(practice::FilingFilter::All))->setChecked(true);
        m_frame->addLayout(bar);

        m_model = new CaseListModel(this);
        m_filing = new FilingProxy(m_model, this);
        m_table = new kit::RecordTable(nullptr, kit::RecordFilter::Query::Trimmed);
        m_table->setObjectName(QStringLiteral("caseTable"));
        // The table reads from the filing proxy rather than the model, which puts the switch ahead
        // of the search.
        m_table->setRecords(m_filing);
        m_table->setRowHeight(58);
        m_table->setCell(CaseNo, kit::RecordTable::Cell::Stacked);
        m_table->setCell(Client, kit::RecordTable::Cell::Avatar);
        m_table->setCell(Type, kit::RecordTable::Cell::Badge);
        m_table->setCell(NextHearing, kit::RecordTable::Cell::Stacked);
        m_table->setCell(Progress, kit::RecordTable::Cell::Progress);
        m_table->setCell(Status, kit::RecordTable::Cell::Dot);
        m_table->setCell(Actions, kit::RecordTable::Cell::Actions);
        m_table->setAction(QStringLiteral("open"), QStringLiteral("arrow-right"), QStringLiteral("Open"));
        // The names take most of the room; at a narrow window the short columns keep what
        // their badges and figures need.
        m_table->setColumnFit({{CaseNo, 92, 1},
                               {Client, 118, 5},
                               {Court, 104, 5},
                               {Type, 88, 0},
                               {NextHearing, 126, 2},
                               {Progress, 160, 2},
                               {Status, 76, 0},
                               {Actions, 72, 0}});
        m_table->setMinimumHeight(320);
        m_frame->addWidget(m_table, 100);

        // A child of the viewport and in no layout, so it lies over the rows and updateEmpty() has
        // to place it by hand.
        m_empty = new QLabel(QStringLiteral("No cases found. Click \u201cNew Case\u201d to add one."),
                             m_table->viewport());
        m_empty->setObjectName(QStringLiteral("casesEmpty"));
        m_empty->setProperty("muted", true);
        m_empty->setAlignment(Qt::AlignCenter);
        m_empty->hide();

        connect(m_search, &QLineEdit::textChanged, m_table, &kit::RecordTable::setQuery);
        connect(m_switch, &QButtonGroup::idClicked, this,
                [this](int id) { m_filing->setFiling(static_cast<practice::FilingFilter>(id)); });
        connect(m_table, &kit::RecordTable::recordActivated, this, &CaseListPage::open);
        connect(m_table, &kit::RecordTable::actionTriggered, this,
                [this](const QString& key, const QString&) { open(key); });
        // This is the model the view really shows, so its signals also cover changes made by
        // typing or by the switch. It is fetched after setRecords().
        QAbstractItemModel* shown = m_table->model();
        // These two signals share one signature and can be looped over; the reset and layout
        // signals differ and are connected singly.
        for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(shown, signal, this, &CaseListPage::updateEmpty);
        connect(shown, &QAbstractItemModel::modelReset, this, &CaseListPage::updateEmpty);
        connect(shown, &QAbstractItemModel::layoutChanged, this, &CaseListPage::updateEmpty);
        refresh();
    }

    // The figures are held in a non-const local so that the rows can be moved into the model at
    // the end.
    void refresh() override {
        practice::CaseListFigures f = practice::caseListFigures(m_context.store());
        m_frame->setSubtitle(f.countLine);
        // Stops at the shorter list: with three figures for four tiles, the fourth tile keeps what
        // it showed.
        for (qsizetype i = 0; i < f.keyFigures.size() && i < m_tiles.size(); ++i) {
            m_tiles[i]->setValue(f.keyFigures[i].value);
            m_tiles[i]->setNote(f.keyFigures[i].note, kit::Tone::Neutral);
        }
        // The counts change only here, so searching or switching leaves them as they are.
        m_switch->button(int(practice::FilingFilter::All))->setText(QStringLiteral("All (%1)").arg(f.all));
        m_switch->button(int(practice::FilingFilter::Filed))->setText(QStringLiteral("Filed (%1)").arg(f.filed));
        m_switch->button(int(practice::FilingFilter::Drafts))->setText(QStringLiteral("Drafts (%1)").arg(f.drafts));
        m_model->setRows(std::move(f.rows));
        updateEmpty();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        Page::resizeEvent(event);
        // The empty text takes its width from the viewport and must be fitted again after each
        // resize.
        updateEmpty();
    }

private:
    void updateEmpty() {
        // Counts the rows left after filtering, so the text also appears when cases exist but none
        // match.
        const bool none = m_table->model()->rowCount() == 0;
        // The empty text stands in the place of the first rows, across the table.
        m_empty->setGeometry(0, 0, m_table->viewport()->width(), 72);
        m_empty->setVisible(none);
    }

    void open(const QString& caseId) {
        // An empty key is dropped, because openCase() with an empty id is what the New Case button
        // uses.
        if (!caseId.isEmpty()) m_context.openCase(caseId);
    }

    // Held by reference, so the context must outlive the page.
    ShellContext& m_context;
    kit::PageFrame* m_frame;
    QList<kit::FigureTile*> m_tiles;
    QLineEdit* m_search;
    QButtonGroup* m_switch;
    // Model and proxy are children of the page and go with it.
    CaseListModel* m_model;
    FilingProxy* m_filing;
    kit::RecordTable* m_table;
    QLabel* m_empty;
};

}  // namespace

// The page class stays private to this unit; callers get it as a plain Page, owned by the parent
// if there is one.
Page* makeCaseListPage(ShellContext& context, QWidget* parent) { return new CaseListPage(context, parent); }

}  // namespace casevane::ui
