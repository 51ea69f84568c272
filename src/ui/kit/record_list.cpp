/*
 * Serves a flat list of records, replaced as a whole by setRows, to views and filters that ask for
 * each part by role.
 */
#include "ui/kit/record_list.h"

#include "ui/kit/record_filter.h"

namespace casevane::ui::kit {

void RecordList::setRows(QList<Row> rows) {
    // The reset makes attached views and filters drop their old indexes and read the rows anew.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int RecordList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant RecordList::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size()) return QVariant();
    const Row& row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case KeyRole: return row.key;
    case SearchTextRole: return row.searchText;
    case StampRole: return row.stamp;
    default: return QVariant();
    }
}

}  // namespace casevane::ui::kit
