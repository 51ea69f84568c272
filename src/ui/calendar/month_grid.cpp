/*
 * Paints a month of calendar cells by hand and turns a mouse release into a chosen date. The view
 * passed to setView is the state that painting, hit testing and the minimum size read. Painting
 * and clicking both go through cellRect, so a day reacts exactly where it is drawn. Choosing a day
 * just emits daySelected; the highlight moves when a view with another selected cell is set.
 */
#include "ui/calendar/month_grid.h"

#include "ui/kit/theme.h"
#include "ui/kit/variant.h"

#include <QMouseEvent>
#include <QPainter>

namespace casevane::ui {

namespace {

constexpr int kHeadHeight = 26;
constexpr int kCellHeight = 58;
constexpr int kGap = 4;
constexpr int kDot = 7;

}  // namespace

MonthGrid::MonthGrid(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("monthGrid"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void MonthGrid::setView(practice::CalendarMonthView view) {
    // The counts must be compared before the move replaces m_view. The minimum height follows the
    // row count, so layouts are told when it may have changed.
    const bool rowsChanged = view.cells.size() != m_view.cells.size();
    m_view = std::move(view);
    if (rowsChanged) updateGeometry();
    update();
}

// Rounds up to whole weeks: 35 cells give 41 / 7 = 5 rows, 36 give 6, and an empty view gives 0.
int MonthGrid::rowCount() const { return int((m_view.cells.size() + 6) / 7); }

// Reserves six rows whatever the month, 26 + 6 * 62 = 398 pixels, so the preferred height stays
// put between months.
QSize MonthGrid::sizeHint() const { return {7 * 72, kHeadHeight + 6 * (kCellHeight + kGap)}; }

QSize MonthGrid::minimumSizeHint() const { return {7 * 40, kHeadHeight + rowCount() * (kCellHeight + kGap)}; }

QRect MonthGrid::cellRect(int index) const {
    // Integer division can leave a few pixels unused at the right: 504 wide gives (504 - 24) / 7 =
    // 68. Index 9 then lands in column 2, row 1, at x 144, y 88.
    const int width = (this->width() - 6 * kGap) / 7;
    const int column = index % 7;
    const int row = index / 7;
    return {column * (width + kGap), kHeadHeight + row * (kCellHeight + kGap), width, kCellHeight};
}

QColor MonthGrid::toneColour(practice::EntryTone tone) {
    switch (tone) {
    case practice::EntryTone::Hearing: return kit::toneColours(kit::Tone::Purple).text;
    case practice::EntryTone::Task: return kit::colours::blue;
    case practice::EntryTone::Limitation: return kit::colours::red;
    case practice::EntryTone::FollowUp: break;
    }
    return kit::colours::amber;
}

void MonthGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont head = font();
    head.setPixelSize(11);
    head.setBold(true);
    painter.setFont(head);
    painter.setPen(kit::colours::muted);
    const QStringList heads = practice::weekdayHeads();
    for (int i = 0; i < heads.size(); ++i) {
        // The first row's cells lend their x and width to the heads above them.
        const QRect cell = cellRect(i);
        painter.drawText(QRect(cell.left(), 0, cell.width(), kHeadHeight), Qt::AlignCenter, heads.at(i));
    }

    QFont number = font();
    number.setPixelSize(13);
    const QColor purple = toneColour(practice::EntryTone::Hearing);
    for (int i = 0; i < m_view.cells.size(); ++i) {
        const practice::CalendarCell& c = m_view.cells.at(i);
        if (!c.date.isValid()) continue;
        const QRectF cell = QRectF(cellRect(i)).adjusted(0.5, 0.5, -0.5, -0.5);
        // Selection wins the outline but today wins the number's colour, so a selected today has a
        // purple frame and a blue number.
        const QColor outline = c.selected ? purple : c.today ? kit::colours::blue : kit::colours::track;
        painter.setPen(QPen(outline, c.selected || c.today ? 2 : 1));
        painter.setBrush(c.selected ? kit::toneColours(kit::Tone::Purple).background : kit::colours::white);
        painter.drawRoundedRect(cell, 8, 8);

        number.setBold(c.today || c.selected);
        painter.setFont(number);
        painter.setPen(c.today ? kit::colours::blue : c.selected ? purple : kit::colours::ink);
        painter.drawText(cell.adjusted(8, 6, -8, -6), Qt::AlignLeft | Qt::AlignTop, QString::number(c.date.day()));

        painter.setPen(Qt::NoPen);
        for (int d = 0; d < c.dots.size(); ++d) {
            painter.setBrush(toneColour(c.dots.at(d)));
            painter.drawEllipse(QRectF(cell.left() + 8 + d * (kDot + 4), cell.bottom() - 8 - kDot, kDot, kDot));
        }
    }
}

void MonthGrid::mouseReleaseEvent(QMouseEvent* event) {
    for (int i = 0; i < m_view.cells.size(); ++i) {
        // Padding cells with an invalid date, like the gaps between cells, select nothing and fall
        // through to the base class.
        if (cellRect(i).contains(event->position().toPoint()) && m_view.cells.at(i).date.isValid()) {
            Q_EMIT daySelected(m_view.cells.at(i).date);
            return;
        }
    }
    QWidget::mouseReleaseEvent(event);
}

}  // namespace casevane::ui
