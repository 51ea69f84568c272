#pragma once

#include <QEventLoop>
#include <QFuture>
#include <QFutureWatcher>
#include <QPromise>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>

namespace casevane::host {

// The one worker thread on which every host command runs, strictly in arrival
// order and one at a time. The UI posts work and picks the result up from the
// returned future (QFuture::then with a context object brings it back to the UI
// thread), so a long backup never freezes the window and no two commands overlap.
// Code that must wait (start-up, the CLI) simply waits on the future.
class HostExecutor {
public:
    HostExecutor();
    ~HostExecutor();
    HostExecutor(const HostExecutor&) = delete;
    HostExecutor& operator=(const HostExecutor&) = delete;

    // The executor the program uses; created on first use and stopped at exit.
    static HostExecutor& instance();

    template <typename F>
    auto post(F&& job) -> QFuture<std::invoke_result_t<F>> {
        using R = std::invoke_result_t<F>;
        auto promise = std::make_shared<QPromise<R>>();
        QFuture<R> future = promise->future();
        promise->start();
        enqueue([promise, job = std::forward<F>(job)]() mutable {
            if constexpr (std::is_void_v<R>) {
                job();
            } else {
                promise->addResult(job());
            }
            promise->finish();
        });
        return future;
    }

    // Runs the job on the worker and waits for its result. Called from a job
    // already on the worker, it runs the job there and then, in order: waiting
    // for the queue from inside it could never end.
    template <typename F>
    auto run(F&& job) -> std::invoke_result_t<F> {
        if (onWorkerThread()) return job();
        auto future = post(std::forward<F>(job));
        future.waitForFinished();
        if constexpr (!std::is_void_v<std::invoke_result_t<F>>) {
            return future.takeResult();
        }
    }

    // Waits until every job posted so far has finished.
    void drain();

    bool onWorkerThread() const;

private:
    void enqueue(std::function<void()> job);
    void loop();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_queue;
    bool m_stopping = false;
    std::thread m_thread;
};

// Waits for a future while this thread's events keep flowing, so continuations
// queued to this thread (.then(context, …)) run and the future can finish. For
// casevane-cli and tests, which wait where the program would go on; never for
// a screen.
template <typename T>
T waitFor(QFuture<T> future) {
    if (!future.isFinished()) {
        QEventLoop loop;
        QFutureWatcher<T> watcher;
        QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
        watcher.setFuture(future);
        // Finishing between the test and exec() still reaches the loop: the
        // watcher reports through this thread's event queue.
        if (!future.isFinished()) loop.exec();
    }
    if constexpr (!std::is_void_v<T>) return future.result();
}

}  // namespace casevane::host
