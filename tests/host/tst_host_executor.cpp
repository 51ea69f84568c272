/*
 * Checks that the executor runs posted jobs one at a time in arrival order, off the calling
 * thread, and that destroying it lets the queued jobs finish. The jobs write to locals of the test
 * by reference, so each test waits for them, through futures, the event loop or the executor's
 * destruction, before reading those locals.
 */
#include "host/host_executor.h"

#include <QCoreApplication>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>

using casevane::host::HostExecutor;

class TestHostExecutor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void runsJobsInArrivalOrderWithoutOverlap();
    void deliversResultsOnTheContextThread();
    void finishesQueuedJobsBeforeStopping();
};

void TestHostExecutor::runsJobsInArrivalOrderWithoutOverlap() {
    HostExecutor executor;
    std::vector<int> order;
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
    QList<QFuture<void>> futures;
    for (int i = 0; i < 20; ++i) {
        futures.append(executor.post([&, i] {
            // fetch_add returns the count before adding, so a job starting while another is still
            // short of its fetch_sub reads 1 and sets the flag.
            if (running.fetch_add(1) != 0) overlapped = true;
            // The first job is slow, like a large backup: later ones must wait.
            if (i == 0) std::this_thread::sleep_for(std::chrono::milliseconds(30));
            order.push_back(i);
            running.fetch_sub(1);
        }));
    }
    for (auto& f : futures) f.waitForFinished();
    QVERIFY(!overlapped);
    QCOMPARE(order.size(), size_t(20));
    for (int i = 0; i < 20; ++i) QCOMPARE(order[size_t(i)], i);
}

void TestHostExecutor::deliversResultsOnTheContextThread() {
    HostExecutor executor;
    QThread* worker = nullptr;
    QThread* continuation = nullptr;
    int value = 0;
    executor.post([&] {
                worker = QThread::currentThread();
                return 42;
            })
        .then(this, [&](int v) {
            continuation = QThread::currentThread();
            value = v;
        });
    // Keeps this thread's event loop turning: the continuation is delivered through it, so a
    // blocking wait here would never see 42.
    QTRY_COMPARE(value, 42);
    QVERIFY(worker != QThread::currentThread());
    QCOMPARE(continuation, QThread::currentThread());
    QCOMPARE(executor.run([] { return QStringLiteral("sync"); }), QStringLiteral("sync"));
}

void TestHostExecutor::finishesQueuedJobsBeforeStopping() {
    std::atomic<int> done{0};
    {
        // The inner scope destroys the executor while jobs are still queued; the counter outside
        // outlives them.
        HostExecutor executor;
        for (int i = 0; i < 5; ++i) {
            executor.post([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                ++done;
            });
        }
    }
    QCOMPARE(done.load(), 5);
}

QTEST_GUILESS_MAIN(TestHostExecutor)
#include "tst_host_executor.moc"
