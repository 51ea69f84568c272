#pragma once

// Serialises and coalesces saves on the host worker: at most one save waits in
// the queue, and a newer snapshot replaces the waiting one, so a slow disk never
// builds a backlog and the newest state is always the one written last.

#include "store/records.h"

#include <QFuture>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace casevane::host {
class HostExecutor;
}

namespace casevane::store {

class SaveQueue : public std::enable_shared_from_this<SaveQueue> {
public:
    using Writer = std::function<void(const RecordSet&)>;

    // `write` runs on the executor's worker, one snapshot at a time.
    static std::shared_ptr<SaveQueue> create(host::HostExecutor& executor, Writer write);

    // Queues the snapshot. The future finishes once this snapshot, or a newer
    // one that replaced it, has been written.
    QFuture<void> submit(RecordSet snapshot);

private:
    SaveQueue(host::HostExecutor& executor, Writer write);
    void runWaiting();

    host::HostExecutor& m_executor;
    Writer m_write;
    std::mutex m_mutex;
    std::optional<RecordSet> m_waiting;
    QFuture<void> m_waitingFuture;
};

}  // namespace casevane::store
