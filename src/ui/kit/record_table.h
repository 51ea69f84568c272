#pragma once

#include "ui/kit/record_filter.h"

#include <QHash>
#include <QTableView>

namespace casevane::ui::kit {

// A long list of records as a table styled like the cards: white, rounded, no
// grid, even rows under a header in small grey type. Its rows come through
// a RecordFilter, so a search touches the filter only. A column draws its text
// plainly unless it is given a cell of another kind:
//   Badge     the text in a pill of the row's ToneRole
//   Avatar    the initials avatar of the text, then the text
//   Progress  a bar filled to the row's ProgressRole (0…1), the text after it
//   Actions   one small icon button per id of the row's ActionsRole
//   Stacked   the text in bold (in the row's Qt::ForegroundRole colour when it
//             gives one) with the row's DetailRole under it, as a pill when
//             the row gives a DetailToneRole
//   Dot       a dot in the colour of the row's ToneRole, then the text
// Avatar and Progress cells show the row's DetailRole too when it has one:
// under the name, and at the right end of the line above the bar.
class RecordTable : public QTableView {
    Q_OBJECT
public:
    enum class Cell { Text, Badge, Avatar, Progress, Actions, Stacked, Dot };

    explicit RecordTable(QWidget* parent = nullptr, RecordFilter::Query query = RecordFilter::Query::AsTyped);

    // The records to show (any table model giving KeyRole and SearchTextRole).
    void setRecords(QAbstractItemModel* model);
    RecordFilter* filter() const { return m_filter; }
    void setQuery(const QString& text) { m_filter->setQuery(text); }

    void setCell(int column, Cell cell);
    // The height of every row (44 unless set; two-line cells want more).
    void setRowHeight(int height);
    // The icon and tooltip of an action id.
    void setAction(const QString& id, const QString& iconName, const QString& tooltip);

    struct Action {
        QString icon;
        QString tooltip;
    };

    // Sizes the table to show `rows` rows under its header, at most `maxRows`;
    // the rest scroll inside it (for a table inside a scrolling page).
    void fitHeight(int rows, int maxRows);

    // Column widths that follow the table's width: each listed column gets its least
    // width and a share of the room left over in proportion to its weight (0 keeps it
    // at its least width). Wide windows then widen every column, not only the names.
    struct ColumnFit {
        int column;
        int least;
        int weight;
    };
    void setColumnFit(const QList<ColumnFit>& columns);

    // The action under a point of the viewport; "" when there is none.
    QString actionAt(const QPoint& point) const;

Q_SIGNALS:
    // An action button of a row was clicked.
    void actionTriggered(const QString& key, const QString& actionId);
    // A row was clicked elsewhere, or Enter was pressed on it.
    void recordActivated(const QString& key);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyColumnFit();

    QList<ColumnFit> m_fit;
    RecordFilter* m_filter;
    QHash<QString, Action> m_actions;
    QHash<int, Cell> m_cells;
    bool m_onAction = false;
};

}  // namespace casevane::ui::kit
