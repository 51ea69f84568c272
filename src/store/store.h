#pragma once

#include "store/records.h"

#include <QFuture>
#include <QObject>

#include <functional>

namespace casevane::host {
class HostExecutor;
}

namespace casevane::store {

// The record store: holds the one record set while the program runs and is the
// only way records change. Every change ends in scheduleSave(); operations that
// end a user action also call save() at once.
//
// Lives on the UI thread. Saves snapshot the record set here (cheap: implicit
// sharing) and run the mirror rewrite and the store-file write on the host executor.
class Store : public QObject {
    Q_OBJECT
public:
    explicit Store(host::HostExecutor& executor, QObject* parent = nullptr);
    ~Store() override;

    // Direct access for the operations of the practice and document layers.
    RecordSet& recordSet() { return m_records; }
    const RecordSet& recordSet() const { return m_records; }

    // Reads the mirror or the store file, normalises, migrates once; waits for the
    // host worker. Does not notify subscribers.
    const RecordSet& load();
    // After a restore: re-reads the store file, rebuilds the mirror, notifies.
    void reloadFromFile();
    // Writes the mirror (when available), then the store file. The returned future
    // finishes when both are on disk.
    QFuture<void> save();
    // (Re)starts the 350 ms save timer and tells every subscriber at once.
    void scheduleSave();
    // Adds a callback; returns the function that removes it again.
    std::function<void()> subscribe(std::function<void()> callback);

    // Runs a pending scheduled save now and waits until every save is on disk
    // (quitting, before a restore).
    void flush();

private:
    void notify();

    host::HostExecutor& m_executor;
    RecordSet m_records;
    struct Private;
    Private* d = nullptr;
};

}  // namespace casevane::store
