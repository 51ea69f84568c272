/*
 * Draws records as a table whose rows come through a RecordFilter, with a delegate per column
 * painting the special cells. CellDelegate paints the row background, then hands the text and a
 * padded area to its subclass. Painting, tooltips and clicks all take the button places from
 * actionButtons, so they agree. A release on a button sets m_onAction while the view handles it,
 * which keeps the row from opening, and actionTriggered follows. setColumnFit needs its columns to
 * exist already, so setRecords comes first; each resize then works the widths out again.
 */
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
#include <QResizeEvent>
#include <QToolTip>

namespace casevane::ui::kit {

namespace {

constexpr int kRowHeight = 44;
constexpr int kPad = 12;
constexpr int kActionSize = 28;
constexpr int kLeastColumn = 56;  // no weighted column narrower than this

// The button of each action, right-aligned in the cell.
QList<QPair<QString, QRect>> actionButtons(const QRect& cell, const QStringList& ids) {
    // Laid out from the right, so the last id sits nearest the edge; prepend keeps the result in
    // id order. In a cell 100 wide from x 0 with two ids, right starts at 88: the last button
    // covers 60 to 87 and the one before it 28 to 55.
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

    // With the text blanked, the style draws selection and hover only, and the subclass paints the
    // words. paintCell gets the view's own option, not the copy filled from the model, so a
    // model's font or colour counts only where a subclass asks for that role. option.widget must
    // be set.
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

// A pill of a tone's colours with the text in small bold type, at the left of
// the area and centred on y.
void paintPill(QPainter* painter, const QFont& base, const QString& text, Tone tone, const QRect& area, int y) {
    // The 18 extra pixels are 8 of padding on each side and the 2 to spare: a text 40 wide gets a
    // pill of 58 with room for 42. The painter keeps the pill's font, pen and brush afterwards, so
    // a caller that draws more must set its own.
    const ToneColours colours = toneColours(tone);
    QFont font = base;
    font.setPixelSize(11);
    font.setBold(true);
    painter->setFont(font);
    const QFontMetrics metrics = painter->fontMetrics();
    // Two pixels to spare: the whole-pixel advance rounds the text's true width
    // down, and a pill exactly that wide would cut its last letter.
    const int width = qMin(area.width(), metrics.horizontalAdvance(text) + 18);
    const QRect pill(area.left(), y - 9, width, 18);
    painter->setPen(Qt::NoPen);
    painter->setBrush(colours.background);
    painter->drawRoundedRect(pill, 9, 9);
    painter->setPen(colours.text);
    painter->drawText(pill.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft,
                      metrics.elidedText(text, Qt::ElideRight, pill.width() - 16));
}

// The small grey line under a cell's text.
void paintDetail(QPainter* painter, const QStyleOptionViewItem& option, const QString& text, const QRect& line,
                 Qt::Alignment align = Qt::AlignLeft) {
    QFont font = option.font;
    font.setPixelSize(11);
    painter->setFont(font);
    painter->setPen(colours::muted);
    painter->drawText(line, Qt::AlignVCenter | align, QFontMetrics(font).elidedText(text, Qt::ElideRight, line.width()));
}

// The upper and lower line of a two-line cell.
QRect upperLine(const QRect& area) { return QRect(area.left(), area.center().y() - 19, area.width(), 18); }
// In a 44-pixel row starting at y 0 the centre is 21, so the upper line covers 2 to 19 and the
// lower one 22 to 39.
QRect lowerLine(const QRect& area) { return QRect(area.left(), area.center().y() + 1, area.width(), 18); }

class BadgeDelegate : public CellDelegate {
public:
    using CellDelegate::CellDelegate;

protected:
    void paintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                   const QString& text, const QRect& area) const override {
        // No text means a blank cell, not an empty pill. A row without a ToneRole reads as tone 0.
        if (text.isEmpty()) return;
        paintPill(painter, option.font, text, static_cast<Tone>(index.data(ToneRole).toInt()), area,
                  area.center().y());
    }
};

class StackedDelegate : public CellDelegate {
public:
    using CellDelegate::CellDelegate;

protected:
    void paintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                   const QString& text, const QRect& area) const override {
        const QString detail = index.data(DetailRole).toString();
        const QRect top = detail.isEmpty() ? area : upperLine(area);
        QFont bold = option.font;
        bold.setBold(true);
        painter->setFont(bold);
        // A link's colour, when the row gives one.
        const QVariant colour = index.data(Qt::ForegroundRole);
        painter->setPen(colour.isValid() ? colour.value<QColor>() : option.palette.color(QPalette::Text));
        painter->drawText(top, Qt::AlignVCenter | Qt::AlignLeft,
                          QFontMetrics(bold).elidedText(text, Qt::ElideRight, top.width()));
        if (detail.isEmpty()) return;
        const QVariant tone = index.data(DetailToneRole);
        if (tone.isValid()) {
            const QRect line = lowerLine(area);
            // Moved down 2 pixels to stand clear of the text: in a 44-pixel row the pill covers 23
            // to 40.
            paintPill(painter, option.font, detail, static_cast<Tone>(tone.toInt()), line, line.center().y() + 2);
        } else {
            paintDetail(painter, option, detail, lowerLine(area));
        }
    }
};

class DotDelegate : public CellDelegate {
public:
    using CellDelegate::CellDelegate;

protected:
    void paintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                   const QString& text, const QRect& area) const override {
        if (text.isEmpty()) return;
        // The dot is drawn while the pen is still off, as CellDelegate::paint left it; setting the
        // text's pen first would give it an outline.
        painter->setBrush(toneColours(static_cast<Tone>(index.data(ToneRole).toInt())).text);
        painter->drawEllipse(QRect(area.left(), area.center().y() - 4, 8, 8));
        const QRect line = area.adjusted(16, 0, 0, 0);
        painter->setPen(option.palette.color(QPalette::Text));
        painter->drawText(line, Qt::AlignVCenter | Qt::AlignLeft,
                          option.fontMetrics.elidedText(text, Qt::ElideRight, line.width()));
    }
};

class AvatarDelegate : public CellDelegate {
public:
    using CellDelegate::CellDelegate;

protected:
    void paintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                   const QString& name, const QRect& area) const override {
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
        const QString shown = name.isEmpty() ? QStringLiteral("\u2014") : name;
        const QString detail = index.data(DetailRole).toString();
        const QRect top = detail.isEmpty() ? text : upperLine(text);
        painter->drawText(top, Qt::AlignVCenter | Qt::AlignLeft,
                          option.fontMetrics.elidedText(shown, Qt::ElideRight, top.width()));
        if (!detail.isEmpty()) paintDetail(painter, option, detail, lowerLine(text));
    }
};

class ProgressDelegate : public CellDelegate {
public:
    using CellDelegate::CellDelegate;

protected:
    void paintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                   const QString& text, const QRect& area) const override {
        // A missing ProgressRole reads as 0, and a share of 1.2 is cut to 1 so the fill ends with
        // the track.
        const double share = qBound(0.0, index.data(ProgressRole).toDouble(), 1.0);
        const QString detail = index.data(DetailRole).toString();
        if (!detail.isEmpty()) {
            // Two lines: the text and the detail above, the bar across under them.
            const QRect top = upperLine(area);
            // The detail keeps its place at the right; the text gives way to it when narrow.
            QFont small = option.font;
            small.setPixelSize(11);
            const int detailWidth = QFontMetrics(small).horizontalAdvance(detail) + 6;
            painter->setPen(colours::muted);
            painter->drawText(top.adjusted(0, 0, -detailWidth, 0), Qt::AlignVCenter | Qt::AlignLeft,
                              option.fontMetrics.elidedText(text, Qt::ElideRight, qMax(0, top.width() - detailWidth)));
            paintDetail(painter, option, detail, top, Qt::AlignRight);
            painter->setPen(Qt::NoPen);
            const QRect track(area.left(), area.center().y() + 6, area.width(), 6);
            painter->setBrush(colours::track);
            painter->drawRoundedRect(track, 3, 3);
            painter->setBrush(share >= 1.0 ? colours::green : colours::blue);
            painter->drawRoundedRect(QRect(track.topLeft(), QSize(qRound(track.width() * share), track.height())), 3, 3);
            return;
        }
        // On one line the text's width plus a gap of 8 comes off the track first. In an area 200
        // wide with a text of 32 the track is 160, and a share of 0.25 fills 40 of it.
        const int textWidth = text.isEmpty() ? 0 : option.fontMetrics.horizontalAdvance(text) + 8;
        const QRect track(area.left(), area.center().y() - 3, qMax(0, area.width() - textWidth), 6);
        painter->setBrush(colours::track);
        painter->drawRoundedRect(track, 3, 3);
        // Green needs the full share, not just a full-looking bar: 0.999 of a 160-pixel track
        // rounds to 160 and is still blue.
        painter->setBrush(share >= 1.0 ? colours::green : colours::blue);
        painter->drawRoundedRect(QRect(track.topLeft(), QSize(qRound(track.width() * share), track.height())), 3, 3);
        if (!text.isEmpty()) {
            painter->setPen(colours::muted);
            painter->drawText(QRect(track.right() + 8, area.top(), textWidth, area.height()),
                              Qt::AlignVCenter | Qt::AlignLeft, text);
        }
    }
};

// Points at the table's own map of actions instead of copying it, so an action given by setAction
// after setCell is still found.
class ActionsDelegate : public CellDelegate {
public:
    ActionsDelegate(RecordTable* table, const QHash<QString, RecordTable::Action>* actions)
        : CellDelegate(table), m_table(table), m_actions(actions) {}

protected:
    void paintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index, const QString&,
                   const QRect&) const override {
        // option.rect is in viewport coordinates, so the cursor is mapped there before comparing.
        // The view must also report the cell as hovered for a button to light up.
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
        // Returning true ends the event once a button's tooltip is shown; between the buttons the
        // base class handles it as in other cells.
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
    // setRecords later swaps only the source behind the filter, so the view keeps this model and
    // its selection model.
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
    // clicked is emitted from inside QTableView::mouseReleaseEvent, so m_onAction still says here
    // whether the release was on a button. activated below covers the keyboard.
    connect(this, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid() && !m_onAction) Q_EMIT recordActivated(index.data(KeyRole).toString());
    });
    connect(this, &QTableView::activated, this, [this](const QModelIndex& index) {
        if (index.isValid()) Q_EMIT recordActivated(index.data(KeyRole).toString());
    });
}

// The filter does not take ownership, so the caller keeps the model alive. The current query stays
// set for the new rows.
void RecordTable::setRecords(QAbstractItemModel* model) { m_filter->setSourceModel(model); }

void RecordTable::setCell(int column, Cell cell) {
    // Only a delegate parented to this table is deleted; one set from outside is left alone.
    // deleteLater keeps the old one alive until setItemDelegateForColumn has let go of it.
    if (QAbstractItemDelegate* old = itemDelegateForColumn(column); old && old->parent() == this) old->deleteLater();
    QAbstractItemDelegate* delegate = nullptr;
    switch (cell) {
    // The null delegate takes away the column's own one, and the view falls back to its default.
    case Cell::Text: break;
    case Cell::Badge: delegate = new BadgeDelegate(this); break;
    case Cell::Avatar: delegate = new AvatarDelegate(this); break;
    case Cell::Progress: delegate = new ProgressDelegate(this); break;
    case Cell::Actions: delegate = new ActionsDelegate(this, &m_actions); break;
    case Cell::Stacked: delegate = new StackedDelegate(this); break;
    case Cell::Dot: delegate = new DotDelegate(this); break;
    }
    setItemDelegateForColumn(column, delegate);
    m_cells.insert(column, cell);
}

void RecordTable::setRowHeight(int height) { verticalHeader()->setDefaultSectionSize(height); }

QString RecordTable::actionAt(const QPoint& point) const {
    const QModelIndex index = indexAt(point);
    // A column never given to setCell reads as Cell::Text, the enum's first value, and so has no
    // actions.
    if (!index.isValid() || m_cells.value(index.column()) != Cell::Actions) return QString();
    for (const auto& [id, rect] : actionButtons(visualRect(index), index.data(ActionsRole).toStringList()))
        if (rect.contains(point)) return id;
    return QString();
}

void RecordTable::mouseReleaseEvent(QMouseEvent* event) {
    // Action and key are read before the base class runs, since it emits clicked and a slot may
    // change the rows under the point. actionTriggered goes out last, from these copies, with
    // m_onAction cleared again.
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
    // With 12 rows, a limit of 8 and 44-pixel rows, the body gets 352 pixels. The height is fixed
    // from the current row height, so setRowHeight comes before this call.
    setFixedHeight(horizontalHeader()->sizeHint().height() + qMin(rows, maxRows) * verticalHeader()->defaultSectionSize() +
                   2 * frameWidth());
}

void RecordTable::setColumnFit(const QList<ColumnFit>& columns) {
    m_fit = columns;
    // A stretched last section would take the spare room and override its computed width. Fixed
    // stops the user's dragging, but resizeSection still works.
    horizontalHeader()->setStretchLastSection(false);
    for (const ColumnFit& fit : m_fit) horizontalHeader()->setSectionResizeMode(fit.column, QHeaderView::Fixed);
    applyColumnFit();
}

void RecordTable::resizeEvent(QResizeEvent* event) {
    // The viewport's resizes arrive here too, so a scroll bar appearing refits the columns.
    QTableView::resizeEvent(event);
    applyColumnFit();
}

void RecordTable::applyColumnFit() {
    // Only listed columns count, so the widths add up to the viewport only when every visible
    // column is listed. Take least widths of 200, 100 and 80 with weights 2, 1 and 0. A viewport
    // of 480 has 100 to spare, giving shares of 66, 33 and 0; one of 350 is 30 short, and the
    // columns give up 20, 10 and 0.
    if (m_fit.isEmpty()) return;
    int least = 0;
    int weights = 0;
    for (const ColumnFit& fit : m_fit) {
        least += fit.least;
        weights += fit.weight;
    }
    const int spare = qMax(0, viewport()->width() - least);
    // Narrower than every column's least: the weighted columns give up the shortfall by
    // weight, down to a floor, so the last column stays in view as long as it can.
    const int shortfall = qMax(0, least - viewport()->width());
    int given = 0;
    int widest = -1;
    for (qsizetype i = 0; i < m_fit.size(); ++i) {
        const ColumnFit& fit = m_fit[i];
        int share = weights > 0 ? spare * fit.weight / weights : 0;
        if (shortfall > 0 && weights > 0) {
            // The floor is two thirds of the least width, raised to kLeastColumn but not above the
            // least width itself: 200 stops at 133, 60 at 56, and 40 gives up nothing.
            const int floor = qMin(fit.least, qMax(kLeastColumn, fit.least * 2 / 3));
            // Rounded up, so the cuts cover the whole shortfall unless a floor stops them. What a
            // floor holds back is not passed on, and the table stays wider than its viewport.
            share = -qMin(fit.least - floor, (shortfall * fit.weight + weights - 1) / weights);
        }
        given += share;
        if (fit.weight > 0 && (widest < 0 || fit.weight > m_fit[widest].weight)) widest = int(i);
        horizontalHeader()->resizeSection(fit.column, fit.least + share);
    }
    // Whole-pixel shares leave a few pixels over; the heaviest column takes them so the
    // last column ends at the table's edge.
    if (shortfall == 0 && widest >= 0 && given < spare) {
        // In the example above the shares give out 99 of 100, so the first column goes from 266 to
        // 267.
        const ColumnFit& fit = m_fit[widest];
        horizontalHeader()->resizeSection(fit.column, horizontalHeader()->sectionSize(fit.column) + spare - given);
    }
}

// Replaces an action already stored for the id. Nothing is repainted here; a change shows with the
// next paint.
void RecordTable::setAction(const QString& id, const QString& iconName, const QString& tooltip) {
    m_actions.insert(id, {iconName, tooltip});
}

}  // namespace casevane::ui::kit
