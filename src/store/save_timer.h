#pragma once

// The store's debounce timer behind a small interface, so that tests can drive
// the 350 ms delay by hand instead of sleeping.

#include <QTimer>

#include <functional>

namespace casevane::store {

class SaveTimer {
public:
    virtual ~SaveTimer() = default;
    // (Re)starts the countdown; `fire` runs once when it ends.
    virtual void start(int milliseconds, std::function<void()> fire) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

// The timer the program uses: a single-shot QTimer on the thread that owns the store.
class QtSaveTimer final : public SaveTimer {
public:
    QtSaveTimer();
    void start(int milliseconds, std::function<void()> fire) override;
    void stop() override;
    bool isActive() const override;

private:
    QTimer m_timer;
    std::function<void()> m_fire;
};

}  // namespace casevane::store
