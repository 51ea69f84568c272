#pragma once

#include "ui/shell/launch_notification.h"
#include "ui/shell/page.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace casevane::store {
class Store;
}

namespace casevane::ui {

namespace kit {
class OverlayDialog;
}
class Header;
class LockScreen;
class MainWindow;

// The root of the interface inside the one window: runs the start-up sequence,
// decides between the lock screen and the main view, draws the header and exactly
// one page under it (made by the page registry), and owns the dialogs the header
// opens. It is the ShellContext of every page and dialog.
class Shell : public QObject, public ShellContext {
    Q_OBJECT
public:
    enum class AppState { Loading, Locked, App };
    Q_ENUM(AppState)

    Shell(MainWindow& window, store::Store& store, QObject* parent = nullptr);
    ~Shell() override;

    // Shows "Loading…" and runs the start-up sequence once the view has drawn.
    void start();
    // After a restore: closes every dialog and editor, drops all page state and
    // runs start-up again from "Loading…", lock screen included.
    void restartInterface();

    // ShellContext
    store::Store& store() override { return m_store; }
    QWidget* dialogHost() override;
    void navigate(const QString& pageId) override;
    void openCase(const QString& caseId, CaseTab tab = CaseTab::Details) override;

    // A case picked in the search palette: its editor, and when that closes the
    // current page is built afresh whether or not anything was saved.
    void openCaseFromSearch(const QString& caseId);
    void openSearch();
    // Called by the lock screen after a correct PIN.
    void unlock();

    AppState appState() const { return m_state; }
    QString currentPage() const { return m_currentPage; }
    int pageGeneration() const { return m_pageGeneration; }
    Page* currentPageWidget() const { return m_page; }

    // The launch notification's body from the records (nothing when nothing is
    // due); replaceable so the shell can be driven without the practice rules.
    void setNotificationBody(NotificationBody body) { m_notificationBody = std::move(body); }

Q_SIGNALS:
    void appStateChanged(casevane::ui::Shell::AppState state);
    // The last start-up step is done: the launch reminders have been counted
    // and shown, asked about or found unnecessary (after the main view appeared).
    void startupFinished();
    void pageBuilt(const QString& pageId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runStartup(int run);
    void setState(AppState state);
    void enterApp();
    void buildAppView();
    void buildPage();
    kit::OverlayDialog* showCase(const QString& caseId, CaseTab tab);
    void onStoreChanged();
    void closeDialogs();
    void showKeptAsideNotice(const QString& path);
    void showUnreadableDatesNotice(const QString& text);
    void updateProfile();

    MainWindow& m_window;
    store::Store& m_store;
    AppState m_state = AppState::Loading;
    QString m_currentPage;
    int m_pageGeneration = 0;
    int m_startRun = 0;
    QString m_toldKeptAside;
    QString m_toldUnreadableDates;
    QPointer<LockScreen> m_lock;
    QPointer<QWidget> m_appView;
    QPointer<Header> m_header;
    QPointer<QWidget> m_pageArea;
    QPointer<Page> m_page;
    std::function<void()> m_unsubscribe;
    NotificationBody m_notificationBody;
};

}  // namespace casevane::ui
