#include "manual_save_timer.h"
#include "mirror_peek.h"
#include "store_fixtures.h"

#include "host/host_commands.h"
#include "host/host_executor.h"
#include "store/mirror.h"
#include "store/record_json.h"
#include "store/save_queue.h"
#include "store/store.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>

using namespace casevane;
using namespace casevane::store;

namespace {

Client clientNamed(const QString& name) { return Client{QStringLiteral("c-") + name, name, {}, {}, {}, {}}; }

QStringList clientNames(const RecordSet& rs) {
    QStringList names;
    for (const Client& c : rs.clients) names << c.name;
    return names;
}

}  // namespace

class TstStoreSaves : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init() { m_home = std::make_unique<test::TestHome>(); }
    void cleanup() { m_home.reset(); }

    void burstOfChangesGivesOneSaveAfterTheLast();
    void subscribersToldAtOnceInOrder();
    void quittingWithPendingChangeKeepsIt();
    void newestStateWinsWhenSavesPileUp();
    void savesWaitingBehindAWriteMergeIntoOne();
    void secondLoadKeepsWaitingChange();
    void changeBeforeRestoreDoesNotOverwriteIt();
    void failedRestoreReleasesHeldSave();
    void reloadFailureOfMirrorIsLogged();

private:
    QString dataJson() const { return m_home->dataFolder() + QStringLiteral("/data.json"); }
    RecordSet fileRecords() const { return recordSetFromJson(test::readAll(dataJson())).value_or(RecordSet{}); }
    RecordSet mirrorRecords() const {
        return host::HostExecutor::instance().run([] { return Mirror().read().value(); });
    }
    // A store on a manual timer; `timer` points at it.
    std::unique_ptr<Store> makeStore(test::ManualSaveTimer*& timer) {
        auto owned = std::make_unique<test::ManualSaveTimer>();
        timer = owned.get();
        return std::make_unique<Store>(host::HostExecutor::instance(), std::move(owned));
    }

    std::unique_ptr<test::TestHome> m_home;
};

void TstStoreSaves::initTestCase() {
    // Legacy linking belongs to the first load of the process; use it up here.
    test::TestHome home;
    Store(host::HostExecutor::instance()).load();
}

void TstStoreSaves::burstOfChangesGivesOneSaveAfterTheLast() {
    test::ManualSaveTimer* timer = nullptr;
    auto store = makeStore(timer);
    store->load();
    QSignalSpy saves(store.get(), &Store::saveQueued);
    // When, on the timer's clock, each save was handed on.
    QList<qint64> queuedAt;
    connect(store.get(), &Store::saveQueued, this, [&] { queuedAt.append(timer->now()); });

    for (int i = 0; i < 10; ++i) {
        store->recordSet().clients.append(clientNamed(QString::number(i)));
        store->scheduleSave();
        if (i < 9) timer->advance(100);
    }
    QCOMPARE(saves.count(), 0);
    timer->advance(Store::kSaveDelayMs - 1);
    QCOMPARE(saves.count(), 0);
    timer->advance(1);
    QCOMPARE(saves.count(), 1);
    timer->advance(10000);
    QCOMPARE(saves.count(), 1);
    // The delay ran from the last change (at 900), not from the first.
    QCOMPARE(queuedAt, QList<qint64>{900 + Store::kSaveDelayMs});

    store->flush();
    QCOMPARE(fileRecords().clients.size(), 10);
    QCOMPARE(mirrorRecords().clients.size(), 10);
}

void TstStoreSaves::subscribersToldAtOnceInOrder() {
    test::ManualSaveTimer* timer = nullptr;
    auto store = makeStore(timer);
    QStringList calls;
    store->subscribe([&] { calls << QStringLiteral("first"); });
    auto unsubscribe = store->subscribe([&] { calls << QStringLiteral("second"); });
    store->subscribe([&] { calls << QStringLiteral("third"); });
    store->scheduleSave();
    QCOMPARE(calls, (QStringList{"first", "second", "third"}));
    unsubscribe();
    calls.clear();
    store->scheduleSave();
    QCOMPARE(calls, (QStringList{"first", "third"}));
    // A load does not notify.
    calls.clear();
    store->load();
    QVERIFY(calls.isEmpty());
}

void TstStoreSaves::quittingWithPendingChangeKeepsIt() {
    {
        test::ManualSaveTimer* timer = nullptr;
        auto store = makeStore(timer);
        store->load();
        store->save().waitForFinished();
        store->recordSet().clients.append(clientNamed(QStringLiteral("last words")));
        store->scheduleSave();
        timer->advance(100);
        QVERIFY(timer->isActive());
        // The program ends here, well inside the 350 ms.
    }
    QCOMPARE(clientNames(fileRecords()), QStringList{"last words"});
    QCOMPARE(clientNames(mirrorRecords()), QStringList{"last words"});
}

void TstStoreSaves::newestStateWinsWhenSavesPileUp() {
    Store store(host::HostExecutor::instance());
    store.load();
    // Keep the worker busy so the saves queue up behind it.
    QSemaphore gate;
    host::HostExecutor::instance().post([&gate] { gate.acquire(); });
    QList<QFuture<void>> futures;
    for (int i = 0; i < 5; ++i) {
        store.recordSet().clients = {clientNamed(QString::number(i))};
        futures << store.save();
    }
    gate.release();
    for (auto& f : futures) f.waitForFinished();
    QCOMPARE(clientNames(fileRecords()), QStringList{"4"});
    QCOMPARE(clientNames(mirrorRecords()), QStringList{"4"});
}

// The queue itself, with a writer that records what it is given: one write runs,
// at most one waits behind it, and a newer snapshot takes the waiting one's place.
void TstStoreSaves::savesWaitingBehindAWriteMergeIntoOne() {
    host::HostExecutor executor;
    QStringList written;  // touched by the worker only until every future has finished
    QSemaphore writing;
    QSemaphore goOn;
    auto queue = SaveQueue::create(executor, [&](const RecordSet& rs) {
        written << clientNames(rs).join(QLatin1Char(','));
        // The first write holds the worker until the others have been handed in.
        if (written.size() == 1) {
            writing.release();
            goOn.acquire();
        }
    });
    const auto snapshot = [](const QString& name) {
        RecordSet rs;
        rs.clients = {clientNamed(name)};
        return rs;
    };

    // Whatever a failed check leaves behind, the worker is let go before it is stopped.
    const auto letGo = qScopeGuard([&] { goOn.release(); });
    QList<QFuture<void>> futures{queue->submit(snapshot(QStringLiteral("first")))};
    QVERIFY(writing.tryAcquire(1, 5000));  // the first write is under way…
    for (const QString& name : {QStringLiteral("second"), QStringLiteral("third"), QStringLiteral("fourth")})
        futures << queue->submit(snapshot(name));  // …and these pile up behind it
    QVERIFY(!futures.at(1).isFinished());
    goOn.release();
    for (QFuture<void>& f : futures) f.waitForFinished();
    QCOMPARE(written, (QStringList{"first", "fourth"}));

    // Once the queue has run dry, the next snapshot is written on its own.
    queue->submit(snapshot(QStringLiteral("fifth"))).waitForFinished();
    QCOMPARE(written, (QStringList{"first", "fourth", "fifth"}));
}

void TstStoreSaves::secondLoadKeepsWaitingChange() {
    test::ManualSaveTimer* timer = nullptr;
    auto store = makeStore(timer);
    store->load();
    store->recordSet().clients.append(clientNamed(QStringLiteral("not yet saved")));
    store->scheduleSave();
    timer->advance(100);
    QCOMPARE(clientNames(store->load()), QStringList{"not yet saved"});
    QCOMPARE(clientNames(fileRecords()), QStringList{"not yet saved"});
}

void TstStoreSaves::changeBeforeRestoreDoesNotOverwriteIt() {
    test::ManualSaveTimer* timer = nullptr;
    auto store = makeStore(timer);
    store->load();
    store->recordSet().clients = {clientNamed(QStringLiteral("before backup"))};
    store->save().waitForFinished();

    // A change 100 ms before the restore, its save still waiting on the timer.
    store->recordSet().clients.append(clientNamed(QStringLiteral("late change")));
    store->scheduleSave();
    timer->advance(100);

    // The restore: hold saves, the host copies the backup over the data
    // folder, the old screens may still ask for saves, then the reload.
    store->holdSaves();
    const QByteArray backup = test::storeFixtureText("rich.json");
    host::HostExecutor::instance().run([&] { QVERIFY(host::writeStore(QString::fromUtf8(backup))); });
    store->recordSet().clients.append(clientNamed(QStringLiteral("from an old screen")));
    store->scheduleSave();
    store->save().waitForFinished();
    timer->advance(1000);
    store->flush();
    QCOMPARE(test::readAll(dataJson()), backup);

    int notified = 0;
    store->subscribe([&] { ++notified; });
    store->reloadFromFile();
    QCOMPARE(notified, 1);
    QVERIFY(!store->savesHeld());
    QCOMPARE(store->recordSet(), test::richRecordSet());
    QCOMPARE(mirrorRecords(), test::mirrorReadBackOf(test::richRecordSet()));
    store->flush();
    QCOMPARE(test::readAll(dataJson()), backup);
    // Saves go on as usual afterwards.
    store->recordSet().clients.removeLast();
    store->save().waitForFinished();
    QCOMPARE(fileRecords().clients.size(), 0);
}

void TstStoreSaves::failedRestoreReleasesHeldSave() {
    Store store(host::HostExecutor::instance());
    store.load();
    store.holdSaves();
    store.recordSet().clients = {clientNamed(QStringLiteral("kept"))};
    store.save().waitForFinished();
    QVERIFY(!QFileInfo::exists(dataJson()));
    store.releaseSaves();
    store.flush();
    QCOMPARE(clientNames(fileRecords()), QStringList{"kept"});
}

void TstStoreSaves::reloadFailureOfMirrorIsLogged() {
    Store store(host::HostExecutor::instance());
    store.load();
    store.recordSet().clients = {clientNamed(QStringLiteral("a"))};
    store.save().waitForFinished();
    {
        test::MirrorPeek peek(m_home->configFolder() + QStringLiteral("/advocate.db"));
        QVERIFY(peek.exec("CREATE TRIGGER jam BEFORE INSERT ON clients BEGIN SELECT RAISE(ABORT, 'jammed'); END"));
    }
    QTest::ignoreMessage(QtWarningMsg, "SQLite rebuild failed: jammed");
    store.reloadFromFile();
    QCOMPARE(clientNames(store.recordSet()), QStringList{"a"});
    // The mirror is out of play now: the next save does not try it (no log line).
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    store.recordSet().clients.append(clientNamed(QStringLiteral("b")));
    store.save().waitForFinished();
    QCOMPARE(fileRecords().clients.size(), 2);
}

QTEST_GUILESS_MAIN(TstStoreSaves)
#include "tst_store_saves.moc"
