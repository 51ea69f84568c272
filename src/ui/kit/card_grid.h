#pragma once

#include "ui/kit/record_filter.h"

#include <QHash>
#include <QVariant>
#include <QWidget>

#include <functional>

class QGridLayout;

namespace casevane::ui::kit {

// Cards for the rows of a list model (KeyRole, SearchTextRole, StampRole), in
// its order, in equal columns, through a RecordFilter. A card is made once per
// record when the model is set or reset and only placed or left out as the
// query changes: a search never rebuilds a card. A reset keeps the card of a
// record whose stamp is unchanged; without a stamp every card is made afresh.
class CardGrid : public QWidget {
    Q_OBJECT
public:
    // Makes the card of one row of the model.
    using MakeCard = std::function<QWidget*(const QModelIndex& index)>;

    explicit CardGrid(int columns, QWidget* parent = nullptr, RecordFilter::Query query = RecordFilter::Query::AsTyped);

    void setRecords(QAbstractItemModel* model, MakeCard make);
    // Shows the cards of the records the query finds.
    void setQuery(const QString& text);
    RecordFilter* filter() const { return m_filter; }

    int shownCount() const { return m_shown; }
    QWidget* cardFor(const QString& key) const { return m_cards.value(key).card; }

Q_SIGNALS:
    // The cards shown changed; count is how many there are now.
    void shownChanged(int count);

private:
    struct Made {
        QWidget* card = nullptr;
        QVariant stamp;
    };
    void rebuild();
    void place();

    int m_columns;
    QGridLayout* m_grid;
    RecordFilter* m_filter;
    MakeCard m_make;
    QHash<QString, Made> m_cards;
    QList<QWidget*> m_fillers;
    int m_shown = 0;
};

}  // namespace casevane::ui::kit
