#include "app/screenshot_tour.h"
#include "host/app_identity.h"
#include "host/config_folder.h"
#include "host/desktop.h"
#include "host/host_executor.h"
#include "store/store.h"
#include "ui/kit/theme.h"
#include "ui/platform/main_window.h"
#include "ui/platform/single_instance.h"
#include "ui/platform/widget_desktop.h"
#include "ui/shell/shell.h"

#ifdef CASEVANE_HAS_PRINT
#include "documents/print/web_engine_printer.h"
#endif

#include <QApplication>
#include <QIcon>
#include <QMessageBox>

namespace {

// How long a second start waits for the first to begin listening.
constexpr int kHandOverPatienceMs = 10000;

// "--screenshots=<folder>": the look-review tour of scripts/screenshots.
QString screenshotFolder(const QStringList& arguments) {
    const QString flag = QStringLiteral("--screenshots=");
    for (const QString& argument : arguments)
        if (argument.startsWith(flag)) return argument.mid(flag.size());
    return QString();
}

// Shown over the window without waiting for an answer.
void tellFolderProblem(QWidget& window, const QString& problem) {
    auto* box = new QMessageBox(QMessageBox::Warning, QString::fromUtf8(casevane::kProductName),
                                problem + QStringLiteral(".\n\nCasevane runs on the store file alone: your records "
                                                         "are read and saved as usual, but settings changes are "
                                                         "not kept until the folder can be used."),
                                QMessageBox::Ok, &window);
    box->setObjectName(QStringLiteral("configFolderProblem"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void bringForward(QWidget& window) {
    if (window.isMinimized()) window.showNormal();
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace casevane;
    // The print pipeline's browser engine shares GL contexts; that must be set
    // before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(kProductName));
    QApplication::setApplicationVersion(QString::fromUtf8(kVersion));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/app.svg")));
    // Lets the desktop match the window to the installed menu entry (its icon in
    // the task bar and dock).
    QApplication::setDesktopFileName(QString::fromUtf8(kAppIdentifier));
    const QString shots = screenshotFolder(QApplication::arguments());

    // One writer per user: the program holds the lock of the configuration folder
    // for its whole run, so casevane-cli never writes beside it, and a second
    // start hands over to the first. Two starts close together (an icon
    // opened twice) find the first still starting: the second waits for it.
    host::WriterLock lock;
    const host::WriterLock::Outcome locked = lock.tryAcquire();
    if (locked == host::WriterLock::Outcome::HeldElsewhere) {
        host::allowForegroundHandOver();
        if (ui::SingleInstance::notifyRunning(kHandOverPatienceMs)) return 0;
        QMessageBox::information(nullptr, QString::fromUtf8(kProductName),
                                 QString::fromUtf8(host::kRunningMessage));
        return 0;
    }
    // A configuration folder that cannot hold the lock cannot hold the mirror or
    // the preferences either: the program runs on the store file alone (the
    // store falls back by itself) and says why once the window is up.
    const QString lockProblem = lock.problem();
    if (!lockProblem.isEmpty()) qWarning().noquote() << lockProblem;
    // Listen at once; a request that comes before the window exists waits in
    // the queue until the event loop runs.
    ui::SingleInstance instance;
    instance.listen();

    ui::kit::applyStyle(app);
    ui::WidgetDesktop desktop(host::Desktop::current());
    host::Desktop::setCurrent(&desktop);

    int status = 0;
    {
        store::Store store(host::HostExecutor::instance());
        ui::MainWindow window;
#ifdef CASEVANE_HAS_PRINT
        // Printed papers go through the preview dialog over this window.
        documents::WebEnginePrinter printer;
        printer.setDialogParent(&window);
        documents::setHtmlPrinter(&printer);
#endif
        ui::Shell shell(window, store);
        QObject::connect(&instance, &ui::SingleInstance::activationRequested, &window,
                         [&window] { bringForward(window); });
        // Pending saves reach the disk before the process ends.
        QObject::connect(&app, &QApplication::aboutToQuit, &store, [&store] { store.flush(); });

        if (!shots.isEmpty()) app::runScreenshotTour(window, shell, store, shots);
        window.show();
        shell.start();
        if (!lockProblem.isEmpty()) tellFolderProblem(window, lockProblem);
        status = QApplication::exec();
        store.flush();
#ifdef CASEVANE_HAS_PRINT
        documents::setHtmlPrinter(nullptr);
#endif
    }
    host::Desktop::setCurrent(nullptr);
    return status;
}
