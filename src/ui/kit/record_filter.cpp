#include "ui/kit/record_filter.h"

namespace casevane::ui::kit {

RecordFilter::RecordFilter(QObject* parent, Query query) : QSortFilterProxyModel(parent), m_mode(query) {}

void RecordFilter::setQuery(const QString& text) {
    m_query = text;
    const QString needle = text.trimmed().isEmpty()
                               ? QString()
                               : (m_mode == Query::Trimmed ? text.trimmed() : text).toLower();
    if (needle == m_needle) return;
    m_needle = needle;
    // Kept rows found again in one pass, and the views told once: filtering row
    // by row would remove and insert range after range, each one costing a view
    // of thousands of rows a walk over all its rows.
    invalidate();
}

QStringList RecordFilter::keys() const {
    QStringList result;
    result.reserve(rowCount());
    for (int row = 0; row < rowCount(); ++row) result.append(index(row, 0).data(KeyRole).toString());
    return result;
}

bool RecordFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (m_needle.isEmpty()) return true;
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    return index.data(SearchTextRole).toString().contains(m_needle);
}

}  // namespace casevane::ui::kit
