#pragma once

#include "ui/kit/editor_dialog.h"

#include <QHash>

class QAbstractButton;
class QBoxLayout;
class QStackedWidget;

namespace casevane::ui::kit {

// An editor dialog with tabs: under the title a row of tabs, each with an icon
// and the active one underlined; then the status strip; then the active tab's
// content, scrolling. With the tabs on the left they stand in a column beside
// the content (the active one white with blue text), and the status strip sits
// above the content. The discard question and the status strip are the editor
// dialog's.
class TabbedDialog : public EditorDialog {
    Q_OBJECT
public:
    enum class TabPlacement { Top, Left };

    TabbedDialog(QWidget* host, int panelWidth, const QString& title, TabPlacement placement = TabPlacement::Top);

    // Adds a tab (its button is "tab_" + id) and returns the widget its content
    // goes in; the first tab added is the current one.
    QWidget* addTab(const QString& id, const QString& label, const QString& iconName);
    void setCurrentTab(const QString& id);
    QString currentTab() const { return m_current; }
    QStringList tabs() const { return m_order; }

Q_SIGNALS:
    void currentTabChanged(const QString& id);

private:
    struct Tab {
        QAbstractButton* button = nullptr;
        QWidget* scroll = nullptr;
        QWidget* page = nullptr;
        QString icon;
    };
    void paintTab(const Tab& tab, bool current);

    QBoxLayout* m_tabRow;
    QStackedWidget* m_pages;
    QHash<QString, Tab> m_tabs;
    QStringList m_order;
    QString m_current;
    TabPlacement m_placement;
};

}  // namespace casevane::ui::kit
