#include "store/save_queue.h"

#include "host/host_executor.h"

namespace casevane::store {

std::shared_ptr<SaveQueue> SaveQueue::create(host::HostExecutor& executor, Writer write) {
    return std::shared_ptr<SaveQueue>(new SaveQueue(executor, std::move(write)));
}

SaveQueue::SaveQueue(host::HostExecutor& executor, Writer write) : m_executor(executor), m_write(std::move(write)) {}

QFuture<void> SaveQueue::submit(RecordSet snapshot) {
    std::lock_guard lock(m_mutex);
    const bool jobWaiting = m_waiting.has_value();
    m_waiting = std::move(snapshot);
    if (jobWaiting) return m_waitingFuture;
    // The job picks up whatever snapshot waits when it starts, so requests
    // that arrive before then ride along with it.
    m_waitingFuture = m_executor.post([self = shared_from_this()] { self->runWaiting(); });
    return m_waitingFuture;
}

void SaveQueue::runWaiting() {
    std::optional<RecordSet> snapshot;
    {
        std::lock_guard lock(m_mutex);
        snapshot.swap(m_waiting);
    }
    if (snapshot) m_write(*snapshot);
}

}  // namespace casevane::store
