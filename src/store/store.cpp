// Placeholder implementation: keeps the record set in memory and notifies
// subscribers; persistence (mirror + store file) is being written.
#include "store/store.h"

#include "host/host_executor.h"

#include <QTimer>

#include <map>

namespace casevane::store {

struct Store::Private {
    QTimer timer;
    int nextSubscriber = 0;
    std::map<int, std::function<void()>> subscribers;
};

Store::Store(host::HostExecutor& executor, QObject* parent)
    : QObject(parent), m_executor(executor), d(new Private) {
    d->timer.setSingleShot(true);
    d->timer.setInterval(350);
    connect(&d->timer, &QTimer::timeout, this, [this] { save(); });
}

Store::~Store() { delete d; }

const RecordSet& Store::load() { return m_records; }

void Store::reloadFromFile() { notify(); }

QFuture<void> Store::save() { return m_executor.post([] {}); }

void Store::scheduleSave() {
    d->timer.start();
    notify();
}

std::function<void()> Store::subscribe(std::function<void()> callback) {
    const int key = d->nextSubscriber++;
    d->subscribers.emplace(key, std::move(callback));
    return [this, key] { d->subscribers.erase(key); };
}

void Store::flush() {
    if (d->timer.isActive()) {
        d->timer.stop();
        save();
    }
    m_executor.drain();
}

void Store::notify() {
    const auto subscribers = d->subscribers;
    for (const auto& [key, callback] : subscribers) callback();
}

}  // namespace casevane::store
