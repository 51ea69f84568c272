/*
 * Builds a card that stacks a title, an optional subtitle, a chart view and a legend grid. The
 * constructor lays out the fixed parts once; callers then fill the chart through chart() and pass
 * legend entries separately, so the legend does not follow the chart's series by itself.
 */
#include "ui/kit/chart_card.h"

#include "ui/kit/dot.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QPainter>
#include <QVBoxLayout>

namespace casevane::ui::kit {

ChartCard::ChartCard(const QString& title, QWidget* parent) : Card(parent) {
    setProperty("chartCard", true);
    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("chartTitle"));
    heading->setProperty("cardTitle", true);
    m_subtitle = new QLabel(this);
    m_subtitle->setObjectName(QStringLiteral("chartSubtitle"));
    m_subtitle->setProperty("muted", true);
    m_subtitle->setProperty("small", true);
    // Hidden until setSubtitle gets a non-empty text, so an untitled line takes no room in the
    // card.
    m_subtitle->hide();
    body()->addWidget(heading);
    body()->addWidget(m_subtitle);

    auto* chart = new QChart;
    chart->setBackgroundVisible(false);
    chart->setPlotAreaBackgroundVisible(false);
    chart->setMargins(QMargins(0, 0, 0, 0));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->legend()->hide();
    chart->setAnimationOptions(QChart::NoAnimation);
    // The view takes ownership of the chart, so the card keeps only the view and chart() asks it.
    m_view = new QChartView(chart, this);
    m_view->setObjectName(QStringLiteral("chartView"));
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setBackgroundBrush(Qt::NoBrush);
    m_view->setMinimumHeight(180);
    // Stretch 1 gives the chart the card's spare height, while the labels and legend keep theirs.
    body()->addWidget(m_view, 1);

    m_legend = new QGridLayout;
    m_legend->setHorizontalSpacing(16);
    m_legend->setVerticalSpacing(6);
    body()->addLayout(m_legend);
}

void ChartCard::setSubtitle(const QString& text) {
    m_subtitle->setText(text);
    m_subtitle->setVisible(!text.isEmpty());
}

QChart* ChartCard::chart() const { return m_view->chart(); }

// Replaces the whole legend: an empty list just clears it.
void ChartCard::setLegend(const QList<LegendEntry>& entries) {
    while (QLayoutItem* item = m_legend->takeAt(0)) {
        // Each grid item is a row layout, which does not own its widgets: deleting the layout
        // alone would leave the old dots and labels on the card.
        if (QLayout* row = item->layout()) {
            while (QLayoutItem* inner = row->takeAt(0)) {
                delete inner->widget();
                delete inner;
            }
        }
        delete item;
    }
    for (qsizetype i = 0; i < entries.size(); ++i) {
        auto* row = new QHBoxLayout;
        row->setSpacing(6);
        row->addWidget(new Dot(entries[i].colour, this));
        auto* text = new QLabel(entries[i].text, this);
        text->setObjectName(QStringLiteral("legend_%1").arg(i));
        text->setProperty("small", true);
        text->setTextFormat(Qt::PlainText);
        text->setToolTip(entries[i].toolTip);
        row->addWidget(text, 1);
        // Fills left to right, two to a row: entry 3 lands in row 1, column 1.
        m_legend->addLayout(row, int(i / 2), int(i % 2));
    }
}

}  // namespace casevane::ui::kit
