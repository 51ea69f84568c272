#include "store/save_timer.h"

namespace casevane::store {

QtSaveTimer::QtSaveTimer() {
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
        // The callback may restart the timer; take a copy first.
        auto fire = m_fire;
        if (fire) fire();
    });
}

void QtSaveTimer::start(int milliseconds, std::function<void()> fire) {
    m_fire = std::move(fire);
    m_timer.start(milliseconds);
}

void QtSaveTimer::stop() { m_timer.stop(); }

bool QtSaveTimer::isActive() const { return m_timer.isActive(); }

}  // namespace casevane::store
