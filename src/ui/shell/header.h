#pragma once

#include <QFrame>
#include <QHash>
#include <QPointer>

class QLabel;
class QPushButton;

namespace casevane::ui {

namespace kit {
class Avatar;
class BarButton;
class DropMenu;
}  // namespace kit

// The dark bar across the top of the main view: brand block, the five pages,
// "Masters", search, "Templates", "Quick Generate", help, settings and the
// profile block. Labels appear as the window widens (the search word from 768,
// page names from 1024, "Masters" from 1152, "Templates", "Quick Generate" and the
// profile name from 1280, the tagline from 1536); every button keeps its label
// as tooltip.
class Header : public QFrame {
    Q_OBJECT
public:
    // The menus are drawn in the window (menuHost) under their buttons.
    Header(QWidget* menuHost, QWidget* parent = nullptr);
    // The menus live in the window, not in the header: they go with it.
    ~Header() override;

    void setCurrentPage(const QString& pageId);
    void setProfileName(const QString& name);
    // Shows or hides the labels for this window width.
    void applyWidth(int width);
    void closeMenus();

Q_SIGNALS:
    void navigateRequested(const QString& pageId);
    void searchRequested();
    void templatesRequested(const QString& mode);  // "list" or "build"
    void quickGenerateRequested();
    void helpRequested();
    void settingsRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    kit::BarButton* makeButton(const QString& objectName, const QString& text, const QString& icon,
                               const QString& tooltip);
    void updateProfileLabel(int width);

    QPushButton* m_brand = nullptr;
    QPushButton* m_profile = nullptr;
    QWidget* m_brandText = nullptr;
    QLabel* m_tagline = nullptr;
    QHash<QString, kit::BarButton*> m_navButtons;
    kit::BarButton* m_masters = nullptr;
    QPointer<kit::DropMenu> m_mastersMenu;
    QHash<QString, QPushButton*> m_mastersEntries;
    QPushButton* m_search = nullptr;
    QLabel* m_searchWord = nullptr;
    QLabel* m_searchHint = nullptr;
    kit::BarButton* m_templates = nullptr;
    QPointer<kit::DropMenu> m_templatesMenu;
    kit::BarButton* m_quick = nullptr;
    QList<kit::BarButton*> m_barButtons;  // every button of the bar made by makeButton
    kit::Avatar* m_avatar = nullptr;
    QLabel* m_profileName = nullptr;
    QString m_fullName;
};

}  // namespace casevane::ui
