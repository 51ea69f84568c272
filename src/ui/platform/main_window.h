#pragma once

#include <QMainWindow>

class QStackedWidget;

namespace casevane::ui {

// The one window of the program. It starts on the "Loading…" view; the shell
// replaces it with the lock screen or the main view once start-up has finished.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    QStackedWidget* views() const { return m_views; }

private:
    QStackedWidget* m_views = nullptr;
};

}  // namespace casevane::ui
