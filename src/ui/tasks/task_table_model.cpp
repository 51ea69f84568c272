/*
 * Presents a flat list of task rows to a table view, answering each role from the row at the
 * index. Display text, colours, fonts, tick state and the keys used for filtering and actions all
 * come from the same row data. Edits run the other way: a tick reaches setData, which passes it to
 * the callback and leaves the rows as they are until setRows replaces them.
 */
#include "ui/tasks/task_table_model.h"

#include "ui/kit/record_filter.h"
#include "ui/kit/theme.h"
#include "ui/kit/variant.h"

#include <QFont>

namespace casevane::ui {

TaskTableModel::TaskTableModel(Tick onTick, QObject* parent) : QAbstractTableModel(parent), m_onTick(std::move(onTick)) {}

// The reset makes views drop their indexes, and references obtained from row() end here too.
void TaskTableModel::setRows(QList<practice::TaskRow> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

// A valid parent has no children, as Qt expects of a table model.
int TaskTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int TaskTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant TaskTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    const practice::TaskRow& r = m_rows.at(index.row());
    switch (role) {
    case kit::KeyRole:
        // The task id is the key by which the page finds the row again when an action is
        // triggered.
        return r.taskId;
    case kit::SearchTextRole:
        return r.searchText;
    case kit::ToneRole:
        // The tone is the same for every row because only overdue rows have badge text.
        return int(kit::Tone::Red);
    case kit::ActionsRole:
        return index.column() == Actions ? QStringList{QStringLiteral("edit")} : QVariant();
    case Qt::CheckStateRole:
        // An invalid value in the other columns keeps the view from drawing a checkbox there.
        return index.column() == Done ? (r.done ? Qt::Checked : Qt::Unchecked) : QVariant();
    case Qt::ToolTipRole:
        if (index.column() == Title) return QStringLiteral("Edit task");
        if (index.column() == CaseLine) return QStringLiteral("Open the case");
        return {};
    case Qt::FontRole:
        if (index.column() == Title) {
            QFont font;
            font.setWeight(QFont::DemiBold);
            font.setStrikeOut(r.done);
            return font;
        }
        return {};
    case Qt::ForegroundRole:
        // Tested per column, so an overdue row reddens its date while its case line stays muted.
        if (index.column() == Due && r.overdue) return kit::colours::red;
        if (index.column() == CaseLine || (index.column() == Title && r.done)) return kit::colours::muted;
        return {};
    case Qt::DisplayRole:
        switch (index.column()) {
        case Title: return r.title;
        case CaseLine: return r.caseLine;
        case Due: return r.dueText;
        case Badge: return r.overdue ? QStringLiteral("OVERDUE") : QString();
        default: return {};
        }
    default:
        return {};
    }
}

QVariant TaskTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
    case Title: return QStringLiteral("Task");
    case CaseLine: return QStringLiteral("Case");
    case Due: return QStringLiteral("Due");
    default: return QString();
    }
}

Qt::ItemFlags TaskTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Without this flag the delegate would ignore clicks on the tick and never call setData.
    if (index.column() == Done) f |= Qt::ItemIsUserCheckable;
    return f;
}

bool TaskTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only Qt::Checked counts as done: 2 gives true, 0 and the partial state 1 give false.
    if (role != Qt::CheckStateRole || index.column() != Done || index.row() >= m_rows.size()) return false;
    // The store's change notification redraws the page with the new rows.
    m_onTick(m_rows.at(index.row()), value.toInt() == Qt::Checked);
    return true;
}

}  // namespace casevane::ui
