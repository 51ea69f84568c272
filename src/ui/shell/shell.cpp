#include "ui/shell/shell.h"

#include "documents/user_templates.h"
#include "practice/advocates.h"
#include "store/app_lock.h"
#include "store/store.h"
#include "ui/case_editor/case_editor.h"
#include "ui/kit/overlay_dialog.h"
#include "ui/platform/lock_screen.h"
#include "ui/platform/main_window.h"
#include "ui/quick_generate/quick_generate_dialog.h"
#include "ui/search/search_palette.h"
#include "ui/settings/settings_dialog.h"
#include "ui/shell/header.h"
#include "ui/shell/launch_notification.h"
#include "ui/shell/page_ids.h"
#include "ui/shell/page_registry.h"
#include "ui/shell/ui_log.h"
#include "ui/support/support_dialog.h"
#include "ui/templates/template_manager.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace casevane::ui {

namespace {

// Names each date a load could not read, the case first: "BA 1042 / 2026,
// hearing “next week”". A long list names the first few and counts the rest.
QString unreadableDatesText(const QList<store::UnreadableDate>& dates) {
    constexpr qsizetype kNamed = 8;
    QStringList named;
    for (qsizetype i = 0; i < std::min(kNamed, dates.size()); ++i) {
        const store::UnreadableDate& date = dates.at(i);
        QString matter = date.caseNo.trimmed();
        if (matter.isEmpty()) matter = QStringLiteral("a case without a number");
        else if (!date.year.trimmed().isEmpty()) matter += QStringLiteral(" / ") + date.year.trimmed();
        named.append(matter + QStringLiteral(", ") + date.what + QStringLiteral(" \u201c") + date.text.simplified() +
                     QStringLiteral("\u201d"));
    }
    if (dates.size() > kNamed) named.append(QStringLiteral("and %1 more").arg(dates.size() - kNamed));
    const QString count = dates.size() == 1 ? QStringLiteral("1 date could not be read: ")
                                            : QStringLiteral("%1 dates could not be read: ").arg(dates.size());
    return count + named.join(QStringLiteral("; ")) + QStringLiteral(", open the case to fix them");
}

// Takes a view out of the window now and deletes it once control is back in the
// event loop: start-up and unlock run from inside a click or a key press of the
// very view that goes.
void retire(QWidget* view) {
    if (!view) return;
    view->hide();
    view->setParent(nullptr);
    view->deleteLater();
}

}  // namespace

Shell::Shell(MainWindow& window, store::Store& store, QObject* parent)
    : QObject(parent),
      m_window(window),
      m_store(store),
      m_notificationBody(defaultNotificationBody()) {
    // The shell listens for the whole run, so the header name follows edits of
    // the default advocate at once.
    m_unsubscribe = m_store.subscribe([this] { onStoreChanged(); });
    qApp->installEventFilter(this);
}

Shell::~Shell() {
    qApp->removeEventFilter(this);
    if (m_unsubscribe) m_unsubscribe();
}

void Shell::start() {
    closeDialogs();
    retire(m_appView);
    retire(m_lock);
    m_appView = nullptr;
    m_lock = nullptr;
    m_header = nullptr;
    m_pageArea = nullptr;
    m_page = nullptr;
    m_currentPage = kDashboardPage;
    setState(AppState::Loading);
    QWidget* loading = m_window.views()->findChild<QWidget*>(QStringLiteral("loadingView"));
    m_window.views()->setCurrentWidget(loading);
    // Let "Loading…" draw before the (waiting) steps run. A newer start makes an
    // older queued one void.
    const int run = ++m_startRun;
    QTimer::singleShot(0, this, [this, run] { runStartup(run); });
}

void Shell::restartInterface() { start(); }

void Shell::runStartup(int run) {
    if (run != m_startRun) return;
    // Each step waits for the one before; none of their failures stops start-up.
    documents::loadUserTemplates();
    m_store.load();
    // Written on the host worker while the window goes on; host work runs in
    // order, so a later save still comes after the backup.
    m_store.backUpAtStartup();
    if (run != m_startRun) return;

    if (store::isLocked()) {
        m_lock = new LockScreen(m_window.views());
        connect(m_lock, &LockScreen::unlocked, this, &Shell::unlock);
        m_window.views()->addWidget(m_lock);
        m_window.views()->setCurrentWidget(m_lock);
        m_lock->focusInput();
        setState(AppState::Locked);
        return;
    }
    enterApp();
}

void Shell::unlock() {
    if (m_state != AppState::Locked) return;
    retire(m_lock);
    m_lock = nullptr;
    enterApp();
}

void Shell::enterApp() {
    buildAppView();
    setState(AppState::App);
    const QString kept = m_store.keptAsidePath();
    if (!kept.isEmpty() && kept != m_toldKeptAside) {
        m_toldKeptAside = kept;
        showKeptAsideNotice(kept);
    }
    // Told once for the same dates; a later load that finds others tells again.
    const QList<store::UnreadableDate>& unreadable = m_store.unreadableDates();
    const QString dates = unreadable.isEmpty() ? QString() : unreadableDatesText(unreadable);
    if (!dates.isEmpty() && dates != m_toldUnreadableDates) {
        m_toldUnreadableDates = dates;
        showUnreadableDatesNotice(dates);
    }
    // After the main view has drawn; the shell neither waits for it nor hears back.
    QTimer::singleShot(0, this, [this, run = m_startRun] {
        if (run != m_startRun || m_state != AppState::App) return;
        raiseLaunchNotification(m_store, &m_window, m_notificationBody, [this, run] {
            if (run == m_startRun) Q_EMIT startupFinished();
        });
    });
}

void Shell::showKeptAsideNotice(const QString& path) {
    auto* dialog = new kit::OverlayDialog(&m_window, 520);
    dialog->setObjectName(QStringLiteral("keptAsideNotice"));
    dialog->addTitleBar(QStringLiteral("Your data file could not be read"));
    auto* text = new QLabel(
        QStringLiteral("Casevane could not read its data file and started with the records it "
                       "could find. The unreadable file was kept, unchanged, at:\n\n") + path,
        dialog->panel());
    text->setObjectName(QStringLiteral("keptAsideText"));
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    dialog->panelLayout()->addWidget(text);
    dialog->open();
}

void Shell::showUnreadableDatesNotice(const QString& text) {
    auto* dialog = new kit::OverlayDialog(&m_window, 520);
    dialog->setObjectName(QStringLiteral("unreadableDatesNotice"));
    dialog->addTitleBar(QStringLiteral("Some dates could not be read"));
    auto* label = new QLabel(text, dialog->panel());
    label->setObjectName(QStringLiteral("unreadableDatesText"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    dialog->panelLayout()->addWidget(label);
    dialog->open();
}

void Shell::setState(AppState state) {
    if (m_state == state) return;
    m_state = state;
    Q_EMIT appStateChanged(state);
}

void Shell::buildAppView() {
    auto* view = new QWidget(m_window.views());
    view->setObjectName(QStringLiteral("appView"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_header = new Header(&m_window, view);
    layout->addWidget(m_header);
    m_pageArea = new QWidget(view);
    m_pageArea->setObjectName(QStringLiteral("pageArea"));
    m_pageArea->setAttribute(Qt::WA_StyledBackground, true);
    auto* pageLayout = new QVBoxLayout(m_pageArea);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pageArea, 1);
    m_appView = view;
    m_window.views()->addWidget(view);
    m_window.views()->setCurrentWidget(view);

    connect(m_header, &Header::navigateRequested, this, &Shell::navigate);
    connect(m_header, &Header::searchRequested, this, &Shell::openSearch);
    connect(m_header, &Header::templatesRequested, this, [this](const QString& mode) {
        openTemplateManager(*this, mode == QLatin1String("build") ? TemplateManagerMode::Build
                                                                  : TemplateManagerMode::List);
    });
    connect(m_header, &Header::quickGenerateRequested, this, [this] { openQuickGenerate(*this); });
    connect(m_header, &Header::helpRequested, this, [this] { openSupport(*this); });
    connect(m_header, &Header::settingsRequested, this, [this] { openSettings(*this, [this] { restartInterface(); }); });
    m_header->applyWidth(m_window.width());
    updateProfile();
    buildPage();
}

QWidget* Shell::dialogHost() { return &m_window; }

void Shell::navigate(const QString& pageId) {
    if (m_state != AppState::App) return;
    m_currentPage = pageInfo(pageId).id;
    buildPage();
}

void Shell::buildPage() {
    if (!m_pageArea) return;
    // A page is built afresh whenever it becomes current: it reads the store now.
    retire(m_page);
    const PageInfo& info = pageInfo(m_currentPage);
    Page* page = pageRegistry().make(info.id, *this, m_pageArea);
    page->setObjectName(QStringLiteral("page_") + info.id);
    m_pageArea->layout()->addWidget(page);
    m_page = page;
    m_header->setCurrentPage(info.id);
    Q_EMIT pageBuilt(info.id);
}

void Shell::openSearch() {
    if (m_state != AppState::App) return;
    if (auto* open = m_window.findChild<SearchPalette*>(); open && open->isVisible()) return;
    m_header->closeMenus();
    auto* palette = new SearchPalette(&m_window, m_store.recordSet());
    connect(palette, &SearchPalette::navigateRequested, this, &Shell::navigate);
    connect(palette, &SearchPalette::caseRequested, this, &Shell::openCaseFromSearch);
    palette->open();
}

kit::OverlayDialog* Shell::showCase(const QString& caseId, CaseTab tab) {
    if (m_state != AppState::App) return nullptr;
    return openCaseEditor(*this, caseId, tab);
}

void Shell::openCase(const QString& caseId, CaseTab tab) { showCase(caseId, tab); }

void Shell::openCaseFromSearch(const QString& caseId) {
    if (m_state != AppState::App) return;
    if (CaseEditor* open = openEditorOn(dialogHost(), QString())) {
        // Already open: it comes forward as it is.
        if (open->working().id == caseId) {
            open->open();
            return;
        }
        // One case at a time: the open one closes first (asking when it holds
        // unsaved changes), and the one picked opens once it has.
        QPointer<Shell> self(this);
        open->closeThen([self, caseId] {
            if (self) self->openCaseFromSearch(caseId);
        });
        return;
    }
    kit::OverlayDialog* editor = showCase(caseId, CaseTab::Details);
    if (!editor) return;
    connect(editor, &kit::OverlayDialog::finished, this, [this](bool) {
        // Closing raises the page generation: the page is rebuilt from the store
        // whether or not anything was saved.
        ++m_pageGeneration;
        buildPage();
    });
}

void Shell::onStoreChanged() {
    if (m_state != AppState::App) return;
    updateProfile();
    if (m_page) m_page->refresh();
}

void Shell::updateProfile() {
    if (!m_header) return;
    const store::Advocate* advocate = practice::defaultAdvocate(m_store);
    m_header->setProfileName(advocate ? advocate->name.trimmed() : QString());
}

void Shell::closeDialogs() {
    // Editors and dialogs go without their questions: the records they showed
    // are about to be replaced.
    const auto dialogs = m_window.findChildren<kit::OverlayDialog*>(Qt::FindDirectChildrenOnly);
    for (kit::OverlayDialog* dialog : dialogs) retire(dialog);
    if (m_header) m_header->closeMenus();
}

bool Shell::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = static_cast<QWidget*>(watched);
        // Ctrl+K (Command+K on a Mac, which Qt reports as Control) opens the
        // palette, only in the main view, and is not passed on.
        if (key->key() == Qt::Key_K && (key->modifiers() & Qt::ControlModifier) &&
            widget->window() == &m_window && m_state == AppState::App) {
            openSearch();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace casevane::ui
