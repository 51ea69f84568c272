#include "ui/kit/card_grid.h"

#include <QAbstractScrollArea>
#include <QGridLayout>
#include <QScrollBar>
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
    m_limit = kBatch;
    place();
}

void CardGrid::rebuild() {
    QAbstractItemModel* source = m_filter->sourceModel();
    m_sourceRow.clear();
    m_sourceRow.reserve(source->rowCount());
    for (int row = 0; row < source->rowCount(); ++row) {
        const QModelIndex index = source->index(row, 0);
        const QString key = index.data(KeyRole).toString();
        m_sourceRow.insert(key, row);
        // A card whose record changed, or that cannot tell, is made again when next placed.
        auto made = m_cards.find(key);
        if (made == m_cards.end()) continue;
        const QVariant stamp = index.data(StampRole);
        if (!stamp.isValid() || made->stamp != stamp) {
            m_placed.removeOne(made->card);
            delete made->card;
            m_cards.erase(made);
        }
    }
    // Records that are gone take their cards with them.
    for (auto made = m_cards.begin(); made != m_cards.end();) {
        if (m_sourceRow.contains(made.key())) {
            ++made;
            continue;
        }
        m_placed.removeOne(made->card);
        delete made->card;
        made = m_cards.erase(made);
    }
    place();
}

QWidget* CardGrid::cardOf(const QString& key) {
    if (const auto made = m_cards.constFind(key); made != m_cards.cend()) return made->card;
    const auto row = m_sourceRow.constFind(key);
    if (row == m_sourceRow.cend()) return nullptr;
    const QModelIndex index = m_filter->sourceModel()->index(*row, 0);
    QWidget* card = m_make(index);
    card->setParent(this);
    card->hide();
    m_cards.insert(key, {card, index.data(StampRole)});
    return card;
}

QScrollBar* CardGrid::pageScrollBar() {
    if (m_scroll) return m_scroll;
    for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(up)) {
            m_scroll = area->verticalScrollBar();
            // Scrolling near the end, or a page too short to scroll, lays out the next cards.
            connect(m_scroll, &QScrollBar::valueChanged, this, &CardGrid::placeMore);
            connect(m_scroll, &QScrollBar::rangeChanged, this, &CardGrid::placeMore);
            break;
        }
    }
    return m_scroll;
}

void CardGrid::place() {
    // Take every card out and put back those the filter keeps, in its order: all of
    // them when nothing scrolls, else the first m_limit.
    while (QLayoutItem* item = m_grid->takeAt(0)) delete item;
    const int found = m_filter->rowCount();
    const int count = pageScrollBar() ? qMin(found, m_limit) : found;
    QList<QWidget*> placed;
    placed.reserve(count);
    for (int row = 0; row < count; ++row) {
        QWidget* card = cardOf(m_filter->index(row, 0).data(KeyRole).toString());
        if (!card) continue;
        m_grid->addWidget(card, int(placed.size()) / m_columns, int(placed.size()) % m_columns);
        placed.append(card);
    }
    const int index = int(placed.size());
    for (int c = index; c < m_columns; ++c) m_grid->addWidget(m_fillers[c], 0, c);
    const QSet<QWidget*> now(placed.cbegin(), placed.cend());
    for (QWidget* card : std::as_const(m_placed))
        if (!now.contains(card)) card->hide();
    for (QWidget* card : std::as_const(placed)) card->show();
    for (int c = 0; c < m_columns; ++c) m_fillers[c]->setVisible(c >= index);
    m_placed = std::move(placed);
    m_shown = found;
    Q_EMIT shownChanged(found);
}

void CardGrid::placeMore() {
    if (!m_scroll || m_placed.size() >= m_filter->rowCount()) return;
    if (m_scroll->value() < m_scroll->maximum() - m_scroll->pageStep()) return;
    m_limit = int(m_placed.size()) + kBatch;
    place();
}

}  // namespace casevane::ui::kit
