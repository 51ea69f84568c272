#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

namespace casevane::ui {

// The full-window lock shown instead of everything else until the right PIN is
// typed. There is no limit on attempts and no delay between them.
class LockScreen : public QWidget {
    Q_OBJECT
public:
    explicit LockScreen(QWidget* parent = nullptr);

    void focusInput();

Q_SIGNALS:
    void unlocked();

private:
    void tryUnlock();
    void setError(bool on);

    QLineEdit* m_input;
    QLabel* m_error;
};

}  // namespace casevane::ui
