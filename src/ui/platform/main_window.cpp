/*
 * Sets up the main window around a stack of views with a loading label as its first page.
 * QStackedWidget makes the first page added current by itself, so no call selects it; views()
 * hands the stack out for further pages.
 */
#include "ui/platform/main_window.h"

#include "host/app_identity.h"

#include <QIcon>
#include <QLabel>
#include <QStackedWidget>

namespace casevane::ui {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(windowTitle());
    setWindowIcon(QIcon(QStringLiteral(":/icons/app.svg")));
    resize(1040, 760);
    setMinimumSize(880, 600);

    m_views = new QStackedWidget(this);
    m_views->setObjectName(QStringLiteral("views"));
    auto* loading = new QLabel(QStringLiteral("Loading\u2026"), m_views);
    loading->setObjectName(QStringLiteral("loadingView"));
    loading->setAlignment(Qt::AlignCenter);
    m_views->addWidget(loading);
    setCentralWidget(m_views);
}

}  // namespace casevane::ui
