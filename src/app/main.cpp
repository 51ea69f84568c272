#include "host/app_identity.h"
#include "host/config_folder.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(casevane::kProductName));
    QApplication::setApplicationVersion(QString::fromUtf8(casevane::kVersion));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/app.svg")));

    // One writer per user: the program holds the lock of the configuration folder
    // for its whole run, so casevane-cli never writes beside it.
    casevane::host::WriterLock lock;
    if (!lock.tryAcquire()) {
        QMessageBox::information(nullptr, QString::fromUtf8(casevane::kProductName),
                                 QStringLiteral("Casevane is already running."));
        return 0;
    }

    casevane::ui::MainWindow window;
    window.show();
    return QApplication::exec();
}
