/*
 * Builds a dialog whose pages sit in a stack, one scroll area to a page, with a button per tab to
 * choose between them. The constructor lays out the strip and the stack once, for the placement it
 * is given; addTab then fills both and records the tab under its id. Clicks and direct calls alike
 * go through setCurrentTab, which repaints the old and new buttons, switches the stack and emits
 * the signal.
 */
#include "ui/kit/tabbed_dialog.h"

#include "ui/kit/icons.h"
#include "ui/kit/status_strip.h"
#include "ui/kit/theme.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace casevane::ui::kit {

TabbedDialog::TabbedDialog(QWidget* host, int panelWidth, const QString& title, TabPlacement placement)
    : EditorDialog(host, panelWidth, title), m_placement(placement) {
    m_pages = new QStackedWidget(panel());
    m_pages->setObjectName(QStringLiteral("tabPages"));
    if (placement == TabPlacement::Top) {
        auto* row = new QFrame(panel());
        row->setObjectName(QStringLiteral("tabRow"));
        m_tabRow = new QHBoxLayout(row);
        m_tabRow->setContentsMargins(0, 0, 0, 0);
        m_tabRow->setSpacing(4);
        // This stretch stays last in the row: addTab inserts in front of it, which keeps the tabs
        // packed at the start.
        m_tabRow->addStretch(1);
        // Under the title, above the status strip.
        panelLayout()->insertWidget(1, row);
        panelLayout()->addWidget(m_pages, 1);
        return;
    }
    auto* column = new QFrame(panel());
    column->setObjectName(QStringLiteral("tabColumn"));
    m_tabRow = new QVBoxLayout(column);
    m_tabRow->setContentsMargins(6, 6, 6, 6);
    m_tabRow->setSpacing(2);
    m_tabRow->addStretch(1);
    auto* body = new QHBoxLayout;
    body->setSpacing(16);
    body->addWidget(column);
    auto* content = new QVBoxLayout;
    content->setSpacing(10);
    // The strip already stands in the panel's own layout, so it is taken out there before it joins
    // the content column.
    panelLayout()->removeWidget(status());
    content->addWidget(status());
    content->addWidget(m_pages, 1);
    body->addLayout(content, 1);
    panelLayout()->addLayout(body, 1);
}

QWidget* TabbedDialog::addTab(const QString& id, const QString& label, const QString& iconName) {
    Tab tab;
    tab.icon = iconName;
    if (m_placement == TabPlacement::Top) {
        auto* button = new QToolButton(panel());
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        tab.button = button;
    } else {
        // A push button: its text stands at the left of the column's width.
        tab.button = new QPushButton(panel());
    }
    tab.button->setObjectName(QStringLiteral("tab_") + id);
    tab.button->setProperty("tab", true);
    // "Diary & Dates" shows its ampersand: it is no shortcut marker here.
    tab.button->setText(QString(label).replace(QLatin1Char('&'), QStringLiteral("&&")));
    tab.button->setIconSize(QSize(16, 16));
    tab.button->setCursor(Qt::PointingHandCursor);
    connect(tab.button, &QAbstractButton::clicked, this, [this, id] { setCurrentTab(id); });
    // With two tabs the layout counts three items, stretch included, so the third button goes in
    // at index 2, after the other tabs and before the stretch.
    m_tabRow->insertWidget(m_tabRow->count() - 1, tab.button);

    auto* scroll = new QScrollArea(m_pages);
    scroll->setObjectName(QStringLiteral("tabScroll_") + id);
    scroll->setProperty("tabScroll", true);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    tab.page = new QWidget;
    tab.page->setObjectName(QStringLiteral("tabPage_") + id);
    scroll->setWidget(tab.page);
    m_pages->addWidget(scroll);
    tab.scroll = scroll;

    // The tab must be stored before setCurrentTab runs, since that looks the id up and ignores one
    // it does not find. For the first tab, currentTabChanged is thus emitted before the caller has
    // the page to fill.
    m_tabs.insert(id, tab);
    m_order.append(id);
    paintTab(tab, false);
    if (m_current.isEmpty()) setCurrentTab(id);
    return tab.page;
}

// An unknown id, or the one already current, changes nothing and emits nothing.
void TabbedDialog::setCurrentTab(const QString& id) {
    const auto it = m_tabs.constFind(id);
    if (it == m_tabs.cend() || id == m_current) return;
    if (const auto old = m_tabs.constFind(m_current); old != m_tabs.cend()) paintTab(*old, false);
    m_current = id;
    paintTab(*it, true);
    m_pages->setCurrentWidget(it->scroll);
    Q_EMIT currentTabChanged(id);
}

void TabbedDialog::paintTab(const Tab& tab, bool current) {
    setStyleProperty(tab.button, "current", current);
    tab.button->setIcon(icon(tab.icon, current ? colours::blue : colours::muted, 16));
}

}  // namespace casevane::ui::kit
