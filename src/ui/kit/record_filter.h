#pragma once

#include <QSortFilterProxyModel>

namespace casevane::ui::kit {

// What a record model tells the kit's list pieces, besides the display text.
enum RecordRole {
    KeyRole = Qt::UserRole + 1,  // the record's id
    SearchTextRole,              // the row's search text, already lower-cased
    ToneRole,                    // a badge cell's kit::Tone
    ProgressRole,                // a progress cell's share done, 0…1
    ActionsRole,                 // an actions cell's action ids (QStringList)
    StampRole,                   // changes whenever what a record's card shows changes
};

// Keeps the rows whose search text contains the query. A query that is blank
// after trimming keeps every row; any other is lower-cased and looked for
// exactly as typed, or trimmed first when the list says so. A keystroke in a
// list's search touches only this filter.
class RecordFilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    enum class Query { AsTyped, Trimmed };

    explicit RecordFilter(QObject* parent = nullptr, Query query = Query::AsTyped);

    void setQuery(const QString& text);
    QString query() const { return m_query; }
    // The keys of the rows kept, in order.
    QStringList keys() const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    Query m_mode;
    QString m_query;
    QString m_needle;  // empty: every row
};

}  // namespace casevane::ui::kit
