#include "ui/platform/widget_desktop.h"

#include <QApplication>
#include <QFileDialog>

namespace casevane::ui {

QString WidgetDesktop::pickFolder() {
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), QStringLiteral("Choose a folder"));
}

}  // namespace casevane::ui
