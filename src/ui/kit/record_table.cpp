#include "ui/kit/record_table.h"

#include "ui/kit/avatar_rules.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/kit/variant.h"

#include <QCursor>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace casevane::ui::kit {

namespace {

constexpr int kRowHeight = 44;
constexpr int kPad = 12;
constexpr int kActionSize = 28;

// The button of each action, right-aligned in the cell.
QList<QPair<QString, QRect>> actionButtons(const QRect& cell, const QStringList& ids) {
    QList<QPair<QString, QRect>> result;
    int right = cell.right() - kPad + 1;
    for (qsizetype i = ids.size() - 1; i >= 0; --i) {
        const QRect button(right - kActionSize, cell.center().y() - kActionSize / 2, kActionSize, kActionSize);
        result.prepend({ids[i], button});
        right = button.left() - 4;
    }
    return result;
}

// A cell drawn by the kit: the row's background (selection, hover) as usual,
// then what the kind of cell paints over it, antialiased and without a pen.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const final {
        QStyleOptionViewItem background = option;
        initStyleOption(&background, index);
        const QString text = background.text;
        background.text.clear();
        option.widget->style()->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        paintCell(painter, option, index, text, option.rect.adjusted(kPad, 0, -kPad, 0));
        painter->restore();
    }

protected:
    virtual void paintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                           const QString& text, const QRect& area) const = 0;
};

class BadgeDelegate : public CellDelegate {
public:
    using CellDelegate::CellDelegate;

protected:
    void paintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                   const QString& text, const QRect& area) const override {
        if (text.isEmpty()) return;
        const ToneColours tone = toneColours(static_cast<Tone>(index.data(ToneRole).toInt()));
        QFont font = option.font;
        font.setPixelSize(11);
        font.setBold(true);
        const QFontMetrics metrics(font);
        const int width = qMin(area.width(), metrics.horizontalAdvance(text) + 16);
        const QRect pill(area.left(), area.center().y() - 9, width, 18);
        painter->setBrush(tone.background);
        painter->drawRoundedRect(pill, 9, 9);
        painter->setFont(font);
        painter->setPen(tone.text);
        painter->drawText(pill.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft,
                          metrics.elidedText(text, Qt::ElideRight, pill.width() - 16));
    }
};

class AvatarDelegate : public CellDelegate {
public:
    using CellDelegate::CellDelegate;

protected:
    void paintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex&, const QString& name,
                   const QRect& area) const override {
        const QRect circle(area.left(), area.center().y() - 14, 28, 28);
        painter->setBrush(avatarColour(name));
        painter->drawEllipse(circle);
        QFont font = option.font;
        font.setBold(true);
        font.setPixelSize(11);
        painter->setFont(font);
        painter->setPen(colours::white);
        painter->drawText(circle, Qt::AlignCenter, initialsOf(name, TitleSet::Directory));
        painter->setFont(option.font);
        painter->setPen(option.palette.color(QPalette::Text));
        const QRect text = area.adjusted(circle.width() + 10, 0, 0, 0);
        painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                          option.fontMetrics.elidedText(name, Qt::ElideRight, text.width()));
    }
};

class ProgressDelegate : public CellDelegate {
public:
    using CellDelegate::CellDelegate;

protected:
    void paintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                   const QString& text, const QRect& area) const override {
        const double share = qBound(0.0, index.data(ProgressRole).toDouble(), 1.0);
        const int textWidth = text.isEmpty() ? 0 : option.fontMetrics.horizontalAdvance(text) + 8;
        const QRect track(area.left(), area.center().y() - 3, qMax(0, area.width() - textWidth), 6);
        painter->setBrush(colours::track);
        painter->drawRoundedRect(track, 3, 3);
        painter->setBrush(share >= 1.0 ? colours::green : colours::blue);
        painter->drawRoundedRect(QRect(track.topLeft(), QSize(qRound(track.width() * share), track.height())), 3, 3);
        if (!text.isEmpty()) {
            painter->setPen(colours::muted);
            painter->drawText(QRect(track.right() + 8, area.top(), textWidth, area.height()),
                              Qt::AlignVCenter | Qt::AlignLeft, text);
        }
    }
};

class ActionsDelegate : public CellDelegate {
public:
    ActionsDelegate(RecordTable* table, const QHash<QString, RecordTable::Action>* actions)
        : CellDelegate(table), m_table(table), m_actions(actions) {}

protected:
    void paintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index, const QString&,
                   const QRect&) const override {
        const QPoint mouse = m_table->viewport()->mapFromGlobal(QCursor::pos());
        for (const auto& [id, rect] : actionButtons(option.rect, index.data(ActionsRole).toStringList())) {
            if (rect.contains(mouse) && (option.state & QStyle::State_MouseOver)) {
                painter->setBrush(colours::hover);
                painter->drawRoundedRect(rect, 6, 6);
            }
            painter->drawPixmap(rect.center() - QPoint(8, 8), iconPixmap(m_actions->value(id).icon, colours::muted, 16));
        }
    }

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        for (const auto& [id, rect] : actionButtons(option.rect, index.data(ActionsRole).toStringList())) {
            if (rect.contains(event->pos())) {
                QToolTip::showText(event->globalPos(), m_actions->value(id).tooltip, view);
                return true;
            }
        }
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }

private:
    RecordTable* m_table;
    const QHash<QString, RecordTable::Action>* m_actions;
};

}  // namespace

RecordTable::RecordTable(QWidget* parent, RecordFilter::Query query)
    : QTableView(parent), m_filter(new RecordFilter(this, query)) {
    setProperty("recordTable", true);
    setModel(m_filter);
    setShowGrid(false);
    setWordWrap(false);
    setMouseTracking(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFocusPolicy(Qt::StrongFocus);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setStretchLastSection(true);
    connect(this, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid() && !m_onAction) Q_EMIT recordActivated(index.data(KeyRole).toString());
    });
    connect(this, &QTableView::activated, this, [this](const QModelIndex& index) {
        if (index.isValid()) Q_EMIT recordActivated(index.data(KeyRole).toString());
    });
}

void RecordTable::setRecords(QAbstractItemModel* model) { m_filter->setSourceModel(model); }

void RecordTable::setCell(int column, Cell cell) {
    if (QAbstractItemDelegate* old = itemDelegateForColumn(column); old && old->parent() == this) old->deleteLater();
    QAbstractItemDelegate* delegate = nullptr;
    switch (cell) {
    case Cell::Text: break;
    case Cell::Badge: delegate = new BadgeDelegate(this); break;
    case Cell::Avatar: delegate = new AvatarDelegate(this); break;
    case Cell::Progress: delegate = new ProgressDelegate(this); break;
    case Cell::Actions: delegate = new ActionsDelegate(this, &m_actions); break;
    }
    setItemDelegateForColumn(column, delegate);
    m_cells.insert(column, cell);
}

QString RecordTable::actionAt(const QPoint& point) const {
    const QModelIndex index = indexAt(point);
    if (!index.isValid() || m_cells.value(index.column()) != Cell::Actions) return QString();
    for (const auto& [id, rect] : actionButtons(visualRect(index), index.data(ActionsRole).toStringList()))
        if (rect.contains(point)) return id;
    return QString();
}

void RecordTable::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    const QString action = actionAt(point);
    const QString key = indexAt(point).data(KeyRole).toString();
    // The view still ends the press as usual; only the row is not opened.
    m_onAction = !action.isEmpty();
    QTableView::mouseReleaseEvent(event);
    m_onAction = false;
    if (!action.isEmpty()) Q_EMIT actionTriggered(key, action);
}

void RecordTable::fitHeight(int rows, int maxRows) {
    setFixedHeight(horizontalHeader()->sizeHint().height() + qMin(rows, maxRows) * verticalHeader()->defaultSectionSize() +
                   2 * frameWidth());
}

void RecordTable::setAction(const QString& id, const QString& iconName, const QString& tooltip) {
    m_actions.insert(id, {iconName, tooltip});
}

}  // namespace casevane::ui::kit
