#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QVariant>

namespace casevane::ui::kit {

// The plainest record model: one row per record with its key, its search text
// and (optionally) a stamp, for a card grid or a one-column list. The screen
// keeps the rest of each record's data by row.
class RecordList : public QAbstractListModel {
    Q_OBJECT
public:
    struct Row {
        QString key;
        QString searchText;  // lower-cased
        QVariant stamp;      // changes when what the record's card shows changes
    };

    using QAbstractListModel::QAbstractListModel;

    void setRows(QList<Row> rows);
    const Row& row(int index) const { return m_rows.at(index); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QList<Row> m_rows;
};

}  // namespace casevane::ui::kit
