#pragma once

#include "ui/kit/record_filter.h"

#include <QHash>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>

class QGridLayout;
class QScrollBar;

namespace casevane::ui::kit {

// Cards for the rows of a list model (KeyRole, SearchTextRole, StampRole), in
// its order, in equal columns, through a RecordFilter. A card is made once per
// record, the first time it is placed, and only placed or left out as the query
// changes: a search never rebuilds a card. A reset keeps the card of a record
// whose stamp is unchanged; without a stamp the card is made afresh.
//
// Inside a scrolling page only the first cards the filter finds are laid out,
// and more follow as the page is scrolled near their end, so a practice with a
// thousand clients lays out a screenful per keystroke, not a thousand cards.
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

    // How many records the query finds (their cards show as the page scrolls to them).
    int shownCount() const { return m_shown; }
    // How many cards are laid out now.
    int placedCount() const { return int(m_placed.size()); }
    QWidget* cardFor(const QString& key) const { return m_cards.value(key).card; }

    // Cards laid out at first and added at a time while scrolling.
    static constexpr int kBatch = 48;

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
    void placeMore();
    QWidget* cardOf(const QString& key);
    QScrollBar* pageScrollBar();

    int m_columns;
    QGridLayout* m_grid;
    RecordFilter* m_filter;
    MakeCard m_make;
    QHash<QString, Made> m_cards;     // every card made so far, by record key
    QHash<QString, int> m_sourceRow;  // the model row of each record key
    QList<QWidget*> m_placed;         // the cards laid out now, in order
    QList<QWidget*> m_fillers;
    QPointer<QScrollBar> m_scroll;    // the page's scroll bar, once the grid is on a page
    int m_limit = kBatch;
    int m_shown = 0;
};

}  // namespace casevane::ui::kit
