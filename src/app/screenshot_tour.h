#pragma once

#include <QString>

namespace casevane::ui {
class MainWindow;
class Shell;
}  // namespace casevane::ui

namespace casevane::app {

// A hidden aid for reviewing the look: walks the window through its main views
// (two window sizes, a directory page, the search palette, the lock screen),
// saves each as a PNG in the folder and quits. Started only by a command-line
// flag that no user needs.
void runScreenshotTour(ui::MainWindow& window, ui::Shell& shell, const QString& folder);

}  // namespace casevane::app
