#pragma once

#include <QFrame>
#include <QHash>
#include <QPointer>

class QLabel;
class QPushButton;
class QToolButton;

namespace casevane::ui {

namespace kit {
class Avatar;
class DropMenu;
}  // namespace kit

// The dark bar across the top of the main view: brand block, the five pages,
// "Masters", search, "Templates", "Quick Generate", help, settings and the
// profile block. Labels appear as the window widens (1536, 1280, 1024, 768);
// every button keeps its label as tooltip.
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
    QToolButton* makeButton(const QString& objectName, const QString& text, const QString& icon,
                            const QString& tooltip);
    void updateProfileLabel(int width);

    QPushButton* m_brand = nullptr;
    QPushButton* m_profile = nullptr;
    QWidget* m_brandText = nullptr;
    QLabel* m_tagline = nullptr;
    QHash<QString, QToolButton*> m_navButtons;
    QToolButton* m_masters = nullptr;
    QPointer<kit::DropMenu> m_mastersMenu;
    QHash<QString, QPushButton*> m_mastersEntries;
    QPushButton* m_search = nullptr;
    QLabel* m_searchWord = nullptr;
    QLabel* m_searchHint = nullptr;
    QToolButton* m_templates = nullptr;
    QPointer<kit::DropMenu> m_templatesMenu;
    QToolButton* m_quick = nullptr;
    kit::Avatar* m_avatar = nullptr;
    QLabel* m_profileName = nullptr;
    QString m_fullName;
};

}  // namespace casevane::ui
