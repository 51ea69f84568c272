/*
 * Jobs are queued under a mutex, and one thread takes them from the front and runs them with the
 * mutex released. Destruction raises the stop flag and joins the thread, which first empties the
 * queue.
 */
#include "host/host_executor.h"

namespace casevane::host {

// m_thread is declared last, so the mutex, queue and flag exist before loop() uses them.
HostExecutor::HostExecutor() : m_thread([this] { loop(); }) {}

HostExecutor::~HostExecutor() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

HostExecutor& HostExecutor::instance() {
    static HostExecutor executor;
    return executor;
}

void HostExecutor::enqueue(std::function<void()> job) {
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void HostExecutor::drain() {
    if (onWorkerThread()) return;
    // The empty job queues behind all earlier ones, so its end implies theirs.
    post([] {}).waitForFinished();
}

bool HostExecutor::onWorkerThread() const { return std::this_thread::get_id() == m_thread.get_id(); }

void HostExecutor::loop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            // Finish what was asked before stopping: queued saves must reach the disk.
            if (m_queue.empty()) return;
            job = std::move(m_queue.front());
            m_queue.pop_front();
        }
        job();
    }
}

}  // namespace casevane::host
