#pragma once

#include "ui/kit/card.h"

#include <QColor>
#include <QList>

class QChart;
class QChartView;
class QGridLayout;
class QLabel;

namespace casevane::ui::kit {

// A chart in a card: a title (and an optional line under it), the chart drawn
// without its own frame, background or legend, and, when given, a legend of
// coloured dots in two columns under it.
class ChartCard : public Card {
    Q_OBJECT
public:
    explicit ChartCard(const QString& title, QWidget* parent = nullptr);

    void setSubtitle(const QString& text);
    // The chart to fill with series and axes.
    QChart* chart() const;
    QChartView* view() const { return m_view; }

    struct LegendEntry {
        QColor colour;
        QString text;
        QString toolTip;  // the whole name where the text is a short form
    };
    void setLegend(const QList<LegendEntry>& entries);

private:
    QLabel* m_subtitle;
    QChartView* m_view;
    QGridLayout* m_legend;
};

}  // namespace casevane::ui::kit
