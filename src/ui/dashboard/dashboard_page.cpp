/*
 * Shows the practice at a glance: four figure tiles, three charts and five list cards, drawn from
 * one set of figures worked out from the store. The page's constructor builds the fixed widgets
 * once, then refresh() asks for new figures and hands each part to its draw method, which empties
 * its chart or list before filling it again. Clicks leave through the shell context, which opens a
 * case on a given tab or navigates to another page. Marking a due item as done writes to the store
 * and saves, and the redraw comes back through refresh() instead of being made on the spot.
 */
#include "ui/dashboard/dashboard_page.h"

#include "documents/template_catalogue.h"
#include "practice/dashboard_figures.h"
#include "practice/template_titles.h"
#include "store/store.h"
#include "ui/kit/badge.h"
#include "ui/kit/card.h"
#include "ui/kit/chart_card.h"
#include "ui/kit/figure_tile.h"
#include "ui/kit/icons.h"
#include "ui/kit/page_frame.h"
#include "ui/kit/section_header.h"
#include "ui/kit/theme.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QMouseEvent>
#include <QPieSeries>
#include <QPushButton>
#include <QLineSeries>
#include <QToolTip>
#include <QValueAxis>

#include <functional>

namespace casevane::ui {

namespace {

// One entry of a dashboard list: a title, a line under it, badges on the right
// and, for some, a button. A click anywhere but on the button runs onClick.
class ListItem : public QFrame {
public:
    // An empty detail adds no second label, so the row is only as tall as its title. An empty
    // onClick is allowed: the release is then passed on to QFrame.
    ListItem(const QString& title, const QString& detail, std::function<void()> onClick, QWidget* parent)
        : QFrame(parent), m_onClick(std::move(onClick)) {
        setProperty("listItem", true);
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(10, 7, 10, 7);
        row->setSpacing(8);
        auto* text = new QVBoxLayout;
        text->setSpacing(1);
        auto* titleLabel = new QLabel(title, this);
        titleLabel->setObjectName(QStringLiteral("itemTitle"));
        titleLabel->setProperty("itemTitle", true);
        // Titles come from the records. A label left to detect the format itself would render text
        // that looks like markup, so plain text is forced here and for the detail line.
        titleLabel->setTextFormat(Qt::PlainText);
        titleLabel->setWordWrap(true);
        // An explicit minimum replaces the label's own size hint in the layout, so one long word
        // cannot keep the whole card wide.
        titleLabel->setMinimumWidth(40);
        text->addWidget(titleLabel);
        if (!detail.isEmpty()) {
            auto* detailLabel = new QLabel(detail, this);
            detailLabel->setObjectName(QStringLiteral("itemDetail"));
            detailLabel->setProperty("itemDetail", true);
            detailLabel->setTextFormat(Qt::PlainText);
            detailLabel->setWordWrap(true);
            detailLabel->setMinimumWidth(40);
            text->addWidget(detailLabel);
        }
        // The stretch gives all spare width to the text; badges and buttons keep their natural
        // width on the right.
        row->addLayout(text, 1);
        m_right = new QHBoxLayout;
        m_right->setSpacing(6);
        row->addLayout(m_right);
    }

    // Badges and widgets share one row and appear in the order they are added, so drawOverdue puts
    // the badge left of the button by adding it first.
    void addBadge(const QString& text, kit::Tone tone) {
        auto* badge = new kit::Badge(text, tone, this);
        badge->setObjectName(QStringLiteral("itemBadge"));
        m_right->addWidget(badge, 0, Qt::AlignVCenter);
    }

    void addWidget(QWidget* widget) { m_right->addWidget(widget, 0, Qt::AlignVCenter); }

protected:
    // Acts on release and only while the pointer is still inside, so pressing on a row and
    // dragging off it cancels the click. A child button accepts its own mouse events, so they do
    // not arrive here; those on the plain text labels pass up to the row.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onClick) {
            m_onClick();
            // Nothing of the row is touched after the callback, which may already have led to a
            // redraw that hides this row and queues its deletion.
            return;
        }
        QFrame::mouseReleaseEvent(event);
    }

private:
    std::function<void()> m_onClick;
    QHBoxLayout* m_right;
};

// A card of the lists: its title, the rows (replaced on every refresh) and an
// optional link at the foot.
struct ListCard {
    kit::Card* card = nullptr;
    // Kept apart from the card's body so that a redraw can empty the rows and leave the heading,
    // the extras and the link in place.
    QVBoxLayout* rows = nullptr;
};

// The order of the body matters to buildLists: it inserts extras at index 1, between heading and
// rows, and appends links after the stretch.
ListCard makeListCard(const QString& title, const QString& objectName, QWidget* parent) {
    ListCard list;
    list.card = new kit::Card(parent);
    list.card->setObjectName(objectName);
    auto* heading = new QLabel(title, list.card);
    heading->setProperty("cardTitle", true);
    list.card->body()->addWidget(heading);
    list.rows = new QVBoxLayout;
    list.rows->setSpacing(4);
    list.card->body()->addLayout(list.rows);
    // Takes up the spare height, so a short list stays at the top and whatever is appended later
    // sits at the foot of the card.
    list.card->body()->addStretch(1);
    return list;
}

// Empties a list for a redraw. The widgets go later: a redraw may come from a
// click on one of them ("Mark as done"), still running.
void clearLayout(QLayout* layout) {
    // takeAt(0) hands over the first item until none is left and returns null, so an empty layout
    // is fine. Only widgets placed directly in the layout are removed: the widgets of a nested
    // layout would stay behind, so callers add whole widgets as rows.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Deletion waits for the event loop, and until then the old widget would still be
            // painted among the new rows.
            widget->hide();
            widget->deleteLater();
        }
        // The layout gives up ownership in takeAt, so the item has to be deleted here; deleting it
        // does not delete its widget.
        delete item;
    }
}

// The label has no parent yet: the caller must add it to a layout that belongs to a widget, which
// then adopts it. Being an ordinary row, it goes with the next clearLayout.
QLabel* emptyLine(const QString& text, const QString& objectName) {
    auto* label = new QLabel(text);
    label->setObjectName(objectName);
    label->setProperty("muted", true);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumHeight(56);
    label->setWordWrap(true);
    return label;
}

QPushButton* linkButton(const QString& text, const QString& objectName, QWidget* parent) {
    auto* link = new QPushButton(text, parent);
    link->setObjectName(objectName);
    link->setProperty("link", true);
    link->setCursor(Qt::PointingHandCursor);
    link->setFlat(true);
    return link;
}

// A smooth curve through the points (x = 0, 1, 2, …): cubic pieces with
// Catmull-Rom slopes, cut at zero so a count never dips below the axis.
QLineSeries* smoothCurve(const QList<int>& values) {
    auto* curve = new QLineSeries;
    constexpr int kSteps = 12;
    const qsizetype n = values.size();
    // Indices beyond either end repeat the end value, so the first and last slopes need no special
    // case. With no values there is nothing to clamp to, so at() must not be called; the loop and
    // the last append both see to that.
    auto at = [&](qsizetype i) { return double(values[qBound<qsizetype>(0, i, n - 1)]); };
    for (qsizetype i = 0; i + 1 < n; ++i) {
        const double p0 = at(i), p1 = at(i + 1);
        // The slope at a point is half the difference of its neighbours. For 0, 4, 2 the first
        // piece has m0 = (4 - 0) / 2 = 2 and m1 = (2 - 0) / 2 = 1.
        const double m0 = (at(i + 1) - at(i - 1)) / 2, m1 = (at(i + 2) - at(i)) / 2;
        // Stops one step short of t = 1, because that point is the start of the next piece. Six
        // values give 5 * 12 points and the closing one, 61 in all.
        for (int step = 0; step < kSteps; ++step) {
            const double t = double(step) / kSteps, t2 = t * t, t3 = t2 * t;
            // The cubic Hermite form: it meets p0 and p1 exactly, with slopes m0 and m1 there.
            // With 0, 4, 2 as above, the middle of the first piece is 0.125 * 2 + 0.5 * 4 - 0.125
            // * 1 = 2.125.
            const double y = (2 * t3 - 3 * t2 + 1) * p0 + (t3 - 2 * t2 + t) * m0 + (-2 * t3 + 3 * t2) * p1 +
                             (t3 - t2) * m1;
            // For 4, 0, 0 the second piece starts with slope -2 and would reach -0.25 halfway; the
            // cut holds it at 0.
            curve->append(double(i) + t, qMax(0.0, y));
        }
    }
    // Closes the curve on the last value. A single value gives just this one point, and an empty
    // list gives an empty series.
    if (n > 0) curve->append(double(n - 1), at(n - 1));
    return curve;
}

// The top of a value axis that shows whole numbers only: four equal steps.
int wholeAxisTop(int largest) { return qMax(4, (largest + 3) / 4 * 4); }

// The result is at most 20 characters: a name of 20 is kept whole, one of 21 becomes its first 19
// and an ellipsis. Used for the axis only; the tooltip shows the full name.
QString courtLabel(const QString& court) {
    constexpr int kMax = 20;
    return court.size() <= kMax ? court : court.left(kMax - 1) + QChar(0x2026);
}

class DashboardPage : public Page {
public:
    DashboardPage(ShellContext& context, QWidget* parent) : Page(parent), m_context(context) {
        m_frame = kit::PageFrame::fill(this, QStringLiteral("dashboard"), QStringLiteral("Practice Overview"));
        m_frame->setSubtitle(QStringLiteral("Real-time insights and case analytics"));
        // Created without text, since the wording depends on the figures; refresh() fills it in
        // and hides it when there is nothing to say.
        m_drafts = m_frame->addAction(QString(), QStringLiteral("draftsPill"), kit::Variant::Amber,
                                      QStringLiteral("lock"));
        connect(m_drafts, &QPushButton::clicked, this, [this] { m_context.navigate(QStringLiteral("cases")); });
        m_today = new QLabel(this);
        m_today->setObjectName(QStringLiteral("todayDate"));
        m_today->setProperty("todayDate", true);
        m_frame->header()->addWidget(m_today);

        buildTiles();
        buildCharts();
        buildLists();
        // Must come last: the draw methods use the tiles, charts and cards without checking that
        // they exist.
        refresh();
    }

    // Can be called any number of times, as each draw method clears its own part first. The
    // figures live only for this call, so handlers that outlast it have to copy what they need.
    void refresh() override {
        QStringList catalogue;
        for (const auto& def : documents::allTemplates()) catalogue.append(def.id);
        const practice::DashboardFigures f = practice::dashboardFigures(m_context.store(), catalogue);

        m_today->setText(f.today);
        m_drafts->setText(f.draftsPill);
        // An empty text means there is nothing to announce, and the button would otherwise stand
        // there blank.
        m_drafts->setVisible(!f.draftsPill.isEmpty());
        // Figures and tiles are matched by position only. The loop ends at the shorter list, so a
        // surplus figure is not shown and a surplus tile keeps its old value.
        for (qsizetype i = 0; i < f.keyFigures.size() && i < m_tiles.size(); ++i) {
            m_tiles[i]->setValue(f.keyFigures[i].value);
            m_tiles[i]->setNote(f.keyFigures[i].note, m_tileTones[i]);
        }
        drawTrends(f.trends);
        drawTypes(f.types);
        drawCourts(f.courts);
        drawUpcoming(f);
        drawOverdue(f.overdue);
        drawActivity(f.activity);
        drawHearings(f.hearings);
        drawPayments(f);
    }

private:
    void buildTiles() {
        auto* row = new QHBoxLayout;
        row->setSpacing(16);
        // The order here must follow that of keyFigures, since refresh() fills the tiles by index.
        // Swapping two entries would put a figure under the wrong caption.
        const struct {
            const char* icon;
            const char* caption;
            const char* name;
            kit::Tone tone;
        } tiles[] = {{"cases", "Total Cases", "figureTotalCases", kit::Tone::Green},
                     {"case", "Active Cases", "figureActiveCases", kit::Tone::Green},
                     {"billing", "Outstanding Fees", "figureOutstanding", kit::Tone::Amber},
                     {"calendar", "Overdue Items", "figureOverdue", kit::Tone::Red}};
        for (const auto& t : tiles) {
            auto* tile = new kit::FigureTile(QString::fromLatin1(t.icon), QString::fromLatin1(t.caption));
            tile->setObjectName(QString::fromLatin1(t.name));
            row->addWidget(tile, 1);
            // Both lists grow together, so an index into one is valid in the other.
            m_tiles.append(tile);
            m_tileTones.append(t.tone);
        }
        m_frame->addLayout(row);
    }

    void buildCharts() {
        auto* row = new QHBoxLayout;
        row->setSpacing(16);
        m_trends = new kit::ChartCard(QStringLiteral("Case & Hearing Trends"));
        m_trends->setObjectName(QStringLiteral("trendsChart"));
        m_trends->setSubtitle(QStringLiteral("Last six months"));
        // Set once, because these two series are the same on every draw. Names and colours must
        // agree with the series table in drawTrends. The types chart sets its legend on each draw
        // instead, as its entries depend on the records.
        m_trends->setLegend({{kit::colours::blue, QStringLiteral("Cases Filed")},
                             {kit::colours::purple, QStringLiteral("Hearings")}});
        m_types = new kit::ChartCard(QStringLiteral("Case Type Distribution"));
        m_types->setObjectName(QStringLiteral("typesChart"));
        m_courts = new kit::ChartCard(QStringLiteral("Cases by Court"));
        m_courts->setObjectName(QStringLiteral("courtsChart"));
        m_courts->setSubtitle(QStringLiteral("The five busiest"));
        for (kit::ChartCard* card : {m_trends, m_types, m_courts}) {
            card->setMinimumHeight(300);
            // Room for the first and last axis labels at the edges.
            card->chart()->setMargins(QMargins(4, 4, 16, 0));
        }
        // The widths are shared 5 : 4 : 4, which leaves the trends chart a little more room.
        row->addWidget(m_trends, 5);
        row->addWidget(m_types, 4);
        row->addWidget(m_courts, 4);
        m_frame->addLayout(row);
    }

    void buildLists() {
        auto* grid = new QGridLayout;
        grid->setSpacing(16);
        m_upcoming = makeListCard(QStringLiteral("Upcoming dates"), QStringLiteral("upcomingCard"), this);
        m_days = new QHBoxLayout;
        m_days->setSpacing(4);
        // Index 1 puts the strip of days under the heading and above the rows. It is a layout of
        // its own, so drawUpcoming clears it separately.
        m_upcoming.card->body()->insertLayout(1, m_days);
        m_overdue = makeListCard(QStringLiteral("Critical Actions Required"), QStringLiteral("overdueCard"), this);
        m_overdue.card->setProperty("accent", QStringLiteral("red"));
        m_activity = makeListCard(QStringLiteral("Recent Activity"), QStringLiteral("activityCard"), this);
        m_hearings = makeListCard(QStringLiteral("Upcoming hearings"), QStringLiteral("hearingsCard"), this);
        QPushButton* allCases = linkButton(QStringLiteral("View all cases \u2192"), QStringLiteral("viewAllCases"),
                                           m_hearings.card);
        connect(allCases, &QPushButton::clicked, this, [this] { m_context.navigate(QStringLiteral("cases")); });
        // Added after the card's stretch, which keeps the link at the foot however few rows there
        // are.
        m_hearings.card->body()->addWidget(allCases, 0, Qt::AlignLeft);

        m_payments = makeListCard(QStringLiteral("Recent Payments"), QStringLiteral("paymentsCard"), this);
        auto* totalRow = new QHBoxLayout;
        auto* totalCaption = new QLabel(QStringLiteral("Total received"), m_payments.card);
        totalCaption->setProperty("muted", true);
        m_received = new QLabel(m_payments.card);
        m_received->setObjectName(QStringLiteral("totalReceived"));
        m_received->setProperty("bigMoney", true);
        totalRow->addWidget(totalCaption);
        totalRow->addStretch(1);
        totalRow->addWidget(m_received);
        // Goes between heading and rows, outside the rows layout, so a redraw only changes the
        // text of m_received.
        m_payments.card->body()->insertLayout(1, totalRow);
        QPushButton* allReceipts = linkButton(QStringLiteral("View all receipts \u2192"),
                                              QStringLiteral("viewAllReceipts"), m_payments.card);
        connect(allReceipts, &QPushButton::clicked, this,
                [this] { m_context.navigate(QStringLiteral("billing")); });
        m_payments.card->body()->addWidget(allReceipts, 0, Qt::AlignLeft);

        grid->addWidget(m_upcoming.card, 0, 0);
        grid->addWidget(m_overdue.card, 0, 1);
        grid->addWidget(m_activity.card, 0, 2);
        grid->addWidget(m_hearings.card, 1, 0);
        // Spans the second and third columns, filling the lower row beside the hearings.
        grid->addWidget(m_payments.card, 1, 1, 1, 2);
        for (int c = 0; c < 3; ++c) grid->setColumnStretch(c, 1);
        m_frame->addLayout(grid);
    }

    static void resetChart(QChart* chart) {
        // Deletes the series along with removing them. The axes have to be dealt with separately,
        // or each refresh would add another pair to the chart.
        chart->removeAllSeries();
        for (QAbstractAxis* axis : chart->axes()) {
            // Removing an axis passes ownership back to the caller, hence the delete. axes()
            // returns a list of its own, so the chart can be changed while looping over it.
            chart->removeAxis(axis);
            delete axis;
        }
    }

    static QValueAxis* wholeAxis(int largest) {
        auto* axis = new QValueAxis;
        // The top is a multiple of four and at least 4, so five ticks fall on whole numbers and
        // the "%d" labels are exact. A largest count of 5 gives 0, 2, 4, 6, 8; a largest of 0
        // gives 0 to 4, not an empty range.
        axis->setRange(0, wholeAxisTop(largest));
        axis->setTickCount(5);
        axis->setLabelFormat(QStringLiteral("%d"));
        axis->setGridLineColor(kit::colours::grid);
        axis->setLineVisible(false);
        axis->setLabelsColor(kit::colours::muted);
        return axis;
    }

    void drawTrends(const QList<practice::MonthTrend>& trends) {
        QChart* chart = m_trends->chart();
        resetChart(chart);
        auto* months = new QCategoryAxis;
        // Puts each label at its value instead of midway between two, so month i stands right
        // under the curve's point at x = i.
        months->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        months->setLabelsColor(kit::colours::muted);
        months->setGridLineVisible(false);
        months->setLineVisible(false);
        int largest = 0;
        QList<int> filed;
        QList<int> hearings;
        for (qsizetype i = 0; i < trends.size(); ++i) {
            // The second argument is the category's end value, which must rise from one month to
            // the next; the index does that and is also the x that smoothCurve uses.
            months->append(trends[i].month, double(i));
            filed.append(trends[i].casesFiled);
            hearings.append(trends[i].hearings);
            // One maximum for both series, because they share the value axis.
            largest = qMax(largest, qMax(trends[i].casesFiled, trends[i].hearings));
        }
        // Six months give 0 to 5. With one month or none the upper end is held at 1, so that the
        // range has some width.
        months->setRange(0, qMax<double>(1, double(trends.size() - 1)));
        QValueAxis* counts = wholeAxis(largest);
        // The axes must belong to the chart before a series can be attached to them, and so must
        // the series: hence addSeries before attachAxis below.
        chart->addAxis(months, Qt::AlignBottom);
        chart->addAxis(counts, Qt::AlignLeft);
        const struct {
            QList<int> values;
            QString name;
            QColor colour;
        } series[] = {{hearings, QStringLiteral("Hearings"), kit::colours::purple},
                      {filed, QStringLiteral("Cases Filed"), kit::colours::blue}};
        for (const auto& s : series) {
            auto* area = new QAreaSeries(smoothCurve(s.values));
            area->setName(s.name);
            QColor fill = s.colour;
            // Mostly transparent, so that the series drawn first still shows through the one on
            // top of it.
            fill.setAlpha(40);
            area->setBrush(fill);
            area->setPen(QPen(s.colour, 2));
            chart->addSeries(area);
            area->attachAxis(months);
            area->attachAxis(counts);
            // The handler outlives this call and so holds copies of the trends and values. It
            // rounds x to the nearest month and shows the real count, not the height of the curve:
            // at x = 2.4 it reports month 2.
            QObject::connect(area, &QAreaSeries::hovered, m_trends,
                             [trends, name = s.name, values = s.values](const QPointF& point, bool state) {
                                 if (!state || values.isEmpty()) return QToolTip::hideText();
                                 const int i = qBound(0, qRound(point.x()), int(values.size()) - 1);
                                 QToolTip::showText(QCursor::pos(),
                                                    trends[i].month + QStringLiteral(" \u00b7 ") + name +
                                                        QStringLiteral(": ") + QString::number(values[i]));
                             });
        }
    }

    void drawTypes(const QList<practice::TypeSlice>& types) {
        QChart* chart = m_types->chart();
        resetChart(chart);
        auto* ring = new QPieSeries;
        // Hole and pie size are both fractions of the plot area, so the hole must stay the smaller
        // of the two for a ring to remain.
        ring->setHoleSize(0.58);
        ring->setPieSize(0.92);
        QList<kit::ChartCard::LegendEntry> legend;
        for (const practice::TypeSlice& type : types) {
            const QColor colour = kit::chartColour(type.colour);
            // Two templates may share a type word ("Suit"); the whole title tells them apart.
            // An id the catalogue does not know keeps its own name.
            const QString title = practice::typeWord(type.docType) == type.name
                                      ? practice::templateTitle(type.docType)
                                      : type.name;
            // The full title is kept as the slice's label for the tooltip to read. The legend
            // shows the short name with its count, such as "Suit (3)", and gets the full title as
            // well.
            QPieSlice* slice = ring->append(title, type.count);
            slice->setColor(colour);
            slice->setBorderColor(kit::colours::white);
            slice->setBorderWidth(2);
            legend.append({colour, type.name + QStringLiteral(" (") + QString::number(type.count) + QLatin1Char(')'), title});
        }
        // The slice carries its own label and value, so nothing needs capturing. Values are stored
        // as floating point and rounded back to a whole count.
        QObject::connect(ring, &QPieSeries::hovered, m_types, [](QPieSlice* slice, bool state) {
            if (!state) return QToolTip::hideText();
            QToolTip::showText(QCursor::pos(), slice->label() + QStringLiteral(": ") +
                                                   QString::number(qRound(slice->value())));
        });
        chart->addSeries(ring);
        m_types->setLegend(legend);
        // The subtitle is set both ways, so that "No cases yet" disappears again once there are
        // cases.
        m_types->setSubtitle(types.isEmpty() ? QStringLiteral("No cases yet") : QString());
    }

    void drawCourts(const QList<practice::CourtCount>& courts) {
        QChart* chart = m_courts->chart();
        resetChart(chart);
        auto* set = new QBarSet(QStringLiteral("Cases"));
        set->setColor(kit::colours::blue);
        set->setBorderColor(kit::colours::blue);
        auto* names = new QBarCategoryAxis;
        int largest = 0;
        // A horizontal bar chart draws its first category at the bottom: the
        // busiest court goes in last so that it stands on top.
        for (qsizetype i = courts.size() - 1; i >= 0; --i) {
            *set << courts[i].count;
            // Names and counts are added in the same pass, so that label and bar share an index.
            // Of five courts, courts[4] gets index 0 and courts[0], the top bar, index 4.
            names->append(courtLabel(courts[i].court));
            largest = qMax(largest, courts[i].count);
        }
        names->setLabelsColor(kit::colours::ink);
        names->setGridLineVisible(false);
        names->setLineVisible(false);
        auto* bars = new QHorizontalBarSeries;
        bars->setBarWidth(0.6);
        bars->append(set);
        QObject::connect(bars, &QHorizontalBarSeries::hovered, m_courts,
                         [courts](bool state, int index, QBarSet* hovered) {
                             if (!state) return QToolTip::hideText();
                             // Undoes the reversed order in which the bars were added: with five
                             // courts, bar 4 is 5 - 1 - 4 = 0, the first in the list.
                             const qsizetype i = courts.size() - 1 - index;
                             if (i < 0 || i >= courts.size()) return;
                             QToolTip::showText(QCursor::pos(), courts[i].court + QStringLiteral(": ") +
                                                                    QString::number(qRound(hovered->at(index))));
                         });
        chart->addSeries(bars);
        QValueAxis* counts = wholeAxis(largest);
        chart->addAxis(names, Qt::AlignLeft);
        chart->addAxis(counts, Qt::AlignBottom);
        bars->attachAxis(names);
        bars->attachAxis(counts);
        m_courts->setSubtitle(courts.isEmpty() ? QStringLiteral("No cases yet") : QStringLiteral("The five busiest"));
    }

    void drawUpcoming(const practice::DashboardFigures& f) {
        clearLayout(m_days);
        for (qsizetype i = 0; i < f.days.size(); ++i) {
            const practice::DayTile& day = f.days[i];
            auto* tile = new QFrame;
            // Named by position in the strip, not by date, so the names stay the same from day to
            // day.
            tile->setObjectName(QStringLiteral("day_%1").arg(i));
            tile->setProperty("dayTile", true);
            tile->setProperty("busy", day.busy);
            // Takes the first entry for today, so the list of days has to start with the current
            // date.
            tile->setProperty("today", i == 0);
            // The C locale gives English day and month names whatever the system's language, as in
            // "Mon 3 Jun".
            tile->setToolTip(QLocale::c().toString(day.day, QStringLiteral("ddd d MMM")));
            auto* column = new QVBoxLayout(tile);
            column->setContentsMargins(2, 5, 2, 5);
            column->setSpacing(1);
            auto* letter = new QLabel(day.letter, tile);
            letter->setProperty("dayLetter", true);
            auto* number = new QLabel(QString::number(day.dayOfMonth), tile);
            number->setProperty("dayNumber", true);
            auto* dot = new QLabel(tile);
            dot->setFixedSize(6, 6);
            dot->setProperty("dayDot", true);
            dot->setObjectName(QStringLiteral("dayDot"));
            // The dot keeps its room when hidden so every tile is as tall.
            QSizePolicy keep = dot->sizePolicy();
            keep.setRetainSizeWhenHidden(true);
            dot->setSizePolicy(keep);
            dot->setVisible(day.busy);
            column->addWidget(letter, 0, Qt::AlignHCenter);
            column->addWidget(number, 0, Qt::AlignHCenter);
            column->addWidget(dot, 0, Qt::AlignHCenter);
            m_days->addWidget(tile, 1);
        }
        clearLayout(m_upcoming.rows);
        for (const practice::UpcomingRow& row : f.upcoming) {
            auto* item = new ListItem(row.text, QString(), openOn(row.caseId, CaseTab::Details), m_upcoming.card);
            item->setObjectName(QStringLiteral("upcomingItem"));
            item->addBadge(row.caseNo, kit::Tone::Blue);
            m_upcoming.rows->addWidget(item);
        }
        if (f.upcoming.isEmpty())
            m_upcoming.rows->addWidget(emptyLine(QStringLiteral("Nothing scheduled."), QStringLiteral("upcomingEmpty")));
    }

    void drawOverdue(const QList<practice::OverdueRow>& overdue) {
        clearLayout(m_overdue.rows);
        for (const practice::OverdueRow& row : overdue) {
            // Reads as kind and label above, then the due date and case number below. A click
            // opens the diary tab, unlike the dated rows of drawUpcoming, which open the details.
            auto* item = new ListItem(row.kind + QStringLiteral(": ") + row.label,
                                      row.due + QStringLiteral(" \u00b7 ") + row.caseNo,
                                      openOn(row.item.caseId, CaseTab::Diary), m_overdue.card);
            item->setObjectName(QStringLiteral("overdueItem"));
            item->setProperty("accent", QStringLiteral("red"));
            item->addBadge(QStringLiteral("OVERDUE"), kit::Tone::Red);
            if (row.canMarkDone) {
                QPushButton* done = kit::makeButton(QStringLiteral("Mark as done"), QStringLiteral("markDoneButton"),
                                                    kit::Variant::Secondary, item);
                // The due item is copied into the handler, since the row belongs to figures that
                // are gone by the time of the click.
                connect(done, &QPushButton::clicked, this, [this, due = row.item] { markDone(due); });
                item->addWidget(done);
            }
            m_overdue.rows->addWidget(item);
        }
        if (overdue.isEmpty()) {
            // Icon and text sit in one parent widget, so clearLayout removes them as a single row
            // once something is overdue.
            auto* clear = new QWidget;
            clear->setObjectName(QStringLiteral("overdueEmpty"));
            auto* column = new QVBoxLayout(clear);
            column->setSpacing(6);
            auto* check = new QLabel(clear);
            check->setPixmap(kit::iconPixmap(QStringLiteral("check"), kit::colours::green, 28));
            auto* text = new QLabel(QStringLiteral("No overdue tasks. You're all caught up."), clear);
            text->setProperty("muted", true);
            text->setWordWrap(true);
            text->setAlignment(Qt::AlignCenter);
            column->addWidget(check, 0, Qt::AlignHCenter);
            column->addWidget(text);
            m_overdue.rows->addWidget(clear);
        }
    }

    void drawActivity(const QList<practice::ActivityRow>& activity) {
        clearLayout(m_activity.rows);
        for (const practice::ActivityRow& row : activity) {
            auto* item = new ListItem(row.text, row.when, openOn(row.caseId, CaseTab::Details), m_activity.card);
            item->setObjectName(QStringLiteral("activityItem"));
            item->addBadge(row.caseNo, kit::Tone::Neutral);
            m_activity.rows->addWidget(item);
        }
        if (activity.isEmpty())
            m_activity.rows->addWidget(emptyLine(QStringLiteral("No activity yet."), QStringLiteral("activityEmpty")));
    }

    void drawHearings(const QList<practice::HearingRow>& hearings) {
        clearLayout(m_hearings.rows);
        for (const practice::HearingRow& row : hearings) {
            auto* item = new ListItem(row.label, row.detail, openOn(row.caseId, CaseTab::Details), m_hearings.card);
            item->setObjectName(QStringLiteral("hearingItem"));
            // The badge holds the date here, not the case number as in the activity and upcoming
            // lists.
            item->addBadge(row.date, kit::Tone::Purple);
            m_hearings.rows->addWidget(item);
        }
        if (hearings.isEmpty())
            m_hearings.rows->addWidget(
                emptyLine(QStringLiteral("No upcoming hearings."), QStringLiteral("hearingsEmpty")));
    }

    void drawPayments(const practice::DashboardFigures& f) {
        // The total comes ready-made with the figures; it is not added up from the rows below.
        m_received->setText(f.totalReceived);
        clearLayout(m_payments.rows);
        for (const practice::PaymentRow& row : f.payments) {
            auto* item = new ListItem(row.title, row.detail, openOn(row.caseId, CaseTab::Fees), m_payments.card);
            item->setObjectName(QStringLiteral("paymentItem"));
            item->addBadge(row.amount, kit::Tone::Green);
            m_payments.rows->addWidget(item);
        }
        if (f.payments.isEmpty())
            m_payments.rows->addWidget(
                emptyLine(QStringLiteral("No payments recorded yet."), QStringLiteral("paymentsEmpty")));
    }

    // Copies the case id, because the callback is kept by a list row and runs long after the
    // figures it came from are gone.
    std::function<void()> openOn(const QString& caseId, CaseTab tab) {
        return [this, caseId, tab] { m_context.openCase(caseId, tab); };
    }

    // Saves only when the store was really changed. Rows without canMarkDone have no button and
    // never get here.
    void markDone(const practice::DueItem& item) {
        // The store tells the shell, which redraws this page from the records.
        if (practice::markDone(m_context.store(), item)) m_context.store().save();
    }

    // Held by reference and used by the click handlers throughout the page's life, so the context
    // must outlive the page.
    ShellContext& m_context;
    kit::PageFrame* m_frame;
    QPushButton* m_drafts;
    QLabel* m_today;
    QList<kit::FigureTile*> m_tiles;
    QList<kit::Tone> m_tileTones;
    kit::ChartCard* m_trends = nullptr;
    kit::ChartCard* m_types = nullptr;
    kit::ChartCard* m_courts = nullptr;
    ListCard m_upcoming;
    QHBoxLayout* m_days = nullptr;
    ListCard m_overdue;
    ListCard m_activity;
    ListCard m_hearings;
    ListCard m_payments;
    QLabel* m_received = nullptr;
};

}  // namespace

// The constructor already runs the first refresh, so the page is returned filled in. As with other
// Qt widgets, a parent takes ownership; without one the caller has to delete it.
Page* makeDashboardPage(ShellContext& context, QWidget* parent) { return new DashboardPage(context, parent); }

}  // namespace casevane::ui
