#include "store/store.h"

#include "host/clock.h"
#include "host/host_executor.h"
#include "store/record_repair.h"
#include "store/save_queue.h"
#include "store/save_timer.h"
#include "store/store_backend.h"

#include <algorithm>
#include <atomic>
#include <map>

namespace casevane::store {

namespace {

// Older records are linked to the directories by the first load after the
// program starts, and never again while it runs.
std::atomic_bool legacyLinkingDone{false};

}  // namespace

struct Store::Private {
    std::unique_ptr<SaveTimer> timer;
    int nextSubscriber = 0;
    std::map<int, std::function<void()>> subscribers;
    // Worker side: touched only by jobs on the host executor.
    std::shared_ptr<StoreBackend> backend = std::make_shared<StoreBackend>();
    std::shared_ptr<SaveQueue> queue;
    bool held = false;
    bool savedWhileHeld = false;
    QString keptAside;
    QList<UnreadableDate> unreadableDates;
};

Store::Store(host::HostExecutor& executor, QObject* parent)
    : Store(executor, std::make_unique<QtSaveTimer>(), parent) {}

Store::Store(host::HostExecutor& executor, std::unique_ptr<SaveTimer> timer, QObject* parent)
    : QObject(parent), m_executor(executor), d(std::make_unique<Private>()) {
    d->timer = std::move(timer);
    // The backend logs a failed write, and the next save writes the whole set again.
    d->queue = SaveQueue::create(executor, [backend = d->backend](const RecordSet& records) {
        (void)backend->save(records);
    });
}

Store::~Store() { flush(); }

const RecordSet& Store::load() {
    flush();
    auto loaded = m_executor.run([backend = d->backend] { return backend->load(); });
    m_records = std::move(loaded.records);
    reportKeptAside(loaded.keptAside);
    d->unreadableDates = std::move(loaded.dates.unreadable);
    const bool linked = !legacyLinkingDone.exchange(true) && linkLegacyRecords(m_records);
    // Dates read from older forms are saved at once, so they are read once.
    if (linked || loaded.dates.converted > 0) save().waitForFinished();
    return m_records;
}

void Store::backUpAtStartup() {
    // The copy shares the lists. While nothing waits to be saved, the store
    // file (when the last load or save wrote it) holds these records already;
    // host work runs in order, so the backend tells that as of this load.
    const bool unsaved = d->held || d->timer->isActive();
    m_executor.post([backend = d->backend, records = m_records, unsaved] {
        (void)store::backUpAtStartup(records, unsaved ? std::nullopt : backend->writtenStoreFile());
    });
}

void Store::reloadFromFile() {
    // Whatever waited to be saved belongs to the records being replaced.
    d->timer->stop();
    auto loaded = m_executor.run([backend = d->backend] { return backend->reloadFromFile(); });
    m_records = std::move(loaded.records);
    d->held = false;
    d->savedWhileHeld = false;
    reportKeptAside(loaded.keptAside);
    d->unreadableDates = std::move(loaded.dates.unreadable);
    // A restored backup from an older version: its dates are saved in their one form.
    if (loaded.dates.converted > 0) save();
    notify();
}

QFuture<void> Store::save() {
    if (d->held) {
        d->savedWhileHeld = true;
        return QtFuture::makeReadyFuture();
    }
    QFuture<void> done = d->queue->submit(m_records);
    Q_EMIT saveQueued();
    return done;
}

Status Store::saveAndWait() {
    if (d->held) return Status::failure(QStringLiteral("Saves are held while a restore runs."));
    flush();
    return m_executor.run([backend = d->backend, records = m_records] { return backend->save(records); });
}

void Store::scheduleSave() {
    d->timer->start(kSaveDelayMs, [this] { save(); });
    notify();
}

const Case* Store::changeCase(const QString& caseId, const CaseChange& change) {
    QList<Case>& cases = m_records.cases;
    const auto it = std::find_if(cases.begin(), cases.end(), [&](const Case& c) { return c.id == caseId; });
    if (it == cases.end()) return nullptr;
    const qsizetype at = it - cases.begin();
    change(cases[at]);
    cases[at].updatedAt = nowIso();
    Q_EMIT caseChanged(caseId, change);
    scheduleSave();
    return &m_records.cases.at(at);
}

std::function<void()> Store::subscribe(std::function<void()> callback) {
    const int key = d->nextSubscriber++;
    d->subscribers.emplace(key, std::move(callback));
    return [this, key] { d->subscribers.erase(key); };
}

void Store::flush() {
    if (d->timer->isActive()) {
        d->timer->stop();
        save();
    }
    m_executor.drain();
}

void Store::holdSaves() {
    flush();
    d->held = true;
}

void Store::releaseSaves() {
    if (!d->held) return;
    d->held = false;
    if (d->savedWhileHeld) {
        d->savedWhileHeld = false;
        save();
    }
}

bool Store::savesHeld() const { return d->held; }

QString Store::keptAsidePath() const { return d->keptAside; }

const QList<UnreadableDate>& Store::unreadableDates() const { return d->unreadableDates; }

void Store::notify() {
    const auto subscribers = d->subscribers;
    for (const auto& [key, callback] : subscribers) callback();
}

void Store::reportKeptAside(const QString& path) {
    if (path.isEmpty()) return;
    d->keptAside = path;
    Q_EMIT storeFileKeptAside(path);
}

}  // namespace casevane::store
