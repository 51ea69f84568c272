#pragma once

#include <QString>

namespace casevane::store {
class Store;
}

namespace casevane::ui {
class MainWindow;
class Shell;
}  // namespace casevane::ui

namespace casevane::app {

// A hidden aid for reviewing the look: walks the window through its main views
// (two window sizes, a directory page, the search palette, the lock screen, the
// print preview of a bill of costs), saves each as a PNG in the folder and
// quits. Started only by a command-line flag that no user needs.
void runScreenshotTour(ui::MainWindow& window, ui::Shell& shell, const store::Store& store, const QString& folder);

}  // namespace casevane::app
