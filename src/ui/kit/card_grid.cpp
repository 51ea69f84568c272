#include "ui/kit/card_grid.h"

#include <QGridLayout>
#include <QSet>

namespace casevane::ui::kit {

CardGrid::CardGrid(int columns, QWidget* parent, RecordFilter::Query query)
    : QWidget(parent), m_columns(columns), m_filter(new RecordFilter(this, query)) {
    setObjectName(QStringLiteral("cardGrid"));
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(14);
    m_grid->setVerticalSpacing(14);
    for (int c = 0; c < columns; ++c) {
        m_grid->setColumnStretch(c, 1);
        // Keeps a short last row from stretching its cards across the page.
        auto* filler = new QWidget(this);
        filler->hide();
        m_fillers.append(filler);
    }
}

void CardGrid::setRecords(QAbstractItemModel* model, MakeCard make) {
    m_filter->setSourceModel(model);
    m_make = std::move(make);
    // A new or changed list makes the cards that need it; the filter's own row
    // moves are left alone, setQuery places the cards once per query.
    connect(model, &QAbstractItemModel::modelReset, this, &CardGrid::rebuild);
    connect(model, &QAbstractItemModel::dataChanged, this, &CardGrid::rebuild);
    connect(model, &QAbstractItemModel::rowsInserted, this, &CardGrid::rebuild);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &CardGrid::rebuild);
    rebuild();
}

void CardGrid::setQuery(const QString& text) {
    m_filter->setQuery(text);
    place();
}

void CardGrid::rebuild() {
    QAbstractItemModel* source = m_filter->sourceModel();
    QHash<QString, Made> kept;
    for (int row = 0; row < source->rowCount(); ++row) {
        const QModelIndex index = source->index(row, 0);
        const QString key = index.data(KeyRole).toString();
        const QVariant stamp = index.data(StampRole);
        Made made = m_cards.take(key);
        if (!made.card || !stamp.isValid() || made.stamp != stamp) {
            delete made.card;
            made = {m_make(index), stamp};
            made.card->setParent(this);
            made.card->hide();
        }
        kept.insert(key, made);
    }
    // Records that are gone take their cards with them.
    for (const Made& gone : std::as_const(m_cards)) delete gone.card;
    m_cards = std::move(kept);
    place();
}

void CardGrid::place() {
    // Take every card out and put back those the filter keeps, in its order.
    while (QLayoutItem* item = m_grid->takeAt(0)) delete item;
    QSet<QWidget*> shown;
    int index = 0;
    for (int row = 0; row < m_filter->rowCount(); ++row) {
        QWidget* card = m_cards.value(m_filter->index(row, 0).data(KeyRole).toString()).card;
        if (!card) continue;
        m_grid->addWidget(card, index / m_columns, index % m_columns);
        shown.insert(card);
        ++index;
    }
    for (int c = index; c < m_columns; ++c) m_grid->addWidget(m_fillers[c], 0, c);
    for (const Made& made : std::as_const(m_cards)) made.card->setVisible(shown.contains(made.card));
    for (int c = 0; c < m_columns; ++c) m_fillers[c]->setVisible(c >= index);
    m_shown = index;
    Q_EMIT shownChanged(index);
}

}  // namespace casevane::ui::kit
