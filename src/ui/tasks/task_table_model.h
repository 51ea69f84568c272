#pragma once

#include "practice/task_rows.h"

#include <QAbstractTableModel>
#include <functional>

namespace casevane::ui {

// Task rows for a kit::RecordTable: the done tick, the title (struck through
// when done), the case line, the due date (red when overdue), the "OVERDUE"
// badge and the edit action. Ticking calls `onTick`, which stores the change.
class TaskTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Done, Title, CaseLine, Due, Badge, Actions, ColumnCount };
    using Tick = std::function<void(const practice::TaskRow&, bool done)>;

    TaskTableModel(Tick onTick, QObject* parent);

    void setRows(QList<practice::TaskRow> rows);
    const practice::TaskRow& row(int index) const { return m_rows.at(index); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    Tick m_onTick;
    QList<practice::TaskRow> m_rows;
};

}  // namespace casevane::ui
