#pragma once

// A save timer driven by hand: tests move its time forward instead of sleeping.

#include "store/save_timer.h"

namespace casevane::test {

class ManualSaveTimer final : public store::SaveTimer {
public:
    // The test keeps a pointer; the store owns the timer.
    void start(int milliseconds, std::function<void()> fire) override {
        m_deadline = m_now + milliseconds;
        m_fire = std::move(fire);
        m_active = true;
        ++m_starts;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }

    // Moves time forward, firing when the deadline is reached.
    void advance(int milliseconds) {
        m_now += milliseconds;
        if (m_active && m_now >= m_deadline) {
            m_active = false;
            auto fire = m_fire;
            fire();
        }
    }
    qint64 now() const { return m_now; }
    int starts() const { return m_starts; }

private:
    qint64 m_now = 0;
    qint64 m_deadline = 0;
    bool m_active = false;
    int m_starts = 0;
    std::function<void()> m_fire;
};

}  // namespace casevane::test
