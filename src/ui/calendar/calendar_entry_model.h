#pragma once

#include "practice/calendar_index.h"

#include <QAbstractTableModel>

namespace casevane::ui {

// A day's calendar entries for a kit::RecordTable, in the columns a table
// asks for: the selected-day panel shows kind, label, case and type; today's
// cause list case, client, label and court. CaseAndType is the case number
// and the type word on one line, where room is short.
class CalendarEntryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Column { Kind, Label, CaseNo, CaseAndType, Client, Court };

    CalendarEntryModel(QList<Column> columns, QObject* parent);

    void setEntries(QList<practice::CalendarEntry> entries);
    const practice::CalendarEntry& entry(int row) const { return m_entries.at(row); }
    int columnOf(Column column) const { return int(m_columns.indexOf(column)); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<Column> m_columns;
    QList<practice::CalendarEntry> m_entries;
};

}  // namespace casevane::ui
