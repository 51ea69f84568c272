#pragma once

#include "practice/calendar_index.h"

#include <QWidget>

namespace casevane::ui {

// The month panel's grid, painted: the weekday heads, then the cells of
// CalendarMonthView (day number, up to three dots coloured by kind, today
// outlined blue, the selection purple). Clicking a day selects it.
class MonthGrid : public QWidget {
    Q_OBJECT
public:
    explicit MonthGrid(QWidget* parent = nullptr);

    void setView(practice::CalendarMonthView view);
    const practice::CalendarMonthView& view() const { return m_view; }
    // The cell's rectangle; for tests and the picture tour.
    QRect cellRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The colour a kind of entry is marked with.
    static QColor toneColour(practice::EntryTone tone);

Q_SIGNALS:
    void daySelected(const QDate& day);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int rowCount() const;

    practice::CalendarMonthView m_view;
};

}  // namespace casevane::ui
