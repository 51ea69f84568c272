#pragma once

#include "host/result.h"
#include "store/record_repair.h"
#include "store/records.h"

#include <QFuture>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace casevane::host {
class HostExecutor;
}

namespace casevane::store {

class SaveTimer;

// A change to one case, applied to the case as it stands when the change is
// made (never to a copy taken earlier): adding a document entry and its history
// line, numbering a receipt, ticking a task done.
using CaseChange = std::function<void(Case&)>;

// The record store: holds the one record set while the program runs and is the
// only way records change. Every change ends in scheduleSave(); operations that
// end a user action also call save() at once.
//
// Lives on the UI thread. Saves snapshot the record set here (cheap: implicit
// sharing) and run the mirror rewrite and the store-file write on the host
// executor, serialised and coalesced: at most one save waits, and the newest
// state always ends in both the mirror and the file.
class Store : public QObject {
    Q_OBJECT
public:
    explicit Store(host::HostExecutor& executor, QObject* parent = nullptr);
    // With a timer of the caller's choosing (tests drive the 350 ms by hand).
    Store(host::HostExecutor& executor, std::unique_ptr<SaveTimer> timer, QObject* parent = nullptr);
    // Flushes pending saves: a change made just before quitting is not lost.
    ~Store() override;

    // Direct access for the operations of the practice and document layers.
    RecordSet& recordSet() { return m_records; }
    const RecordSet& recordSet() const { return m_records; }

    // Reads the mirror or the store file, normalises (dates typed in older
    // forms become YYYY-MM-DD), links legacy records once per process, and
    // saves when either changed anything; waits for the host worker.
    // Does not notify subscribers. Pending saves are flushed first, so a change
    // still waiting for its save is on disk and comes back with the load.
    const RecordSet& load();
    // The automatic backup of start-up (startup_backup.h), on the host worker
    // behind the load and before any later save. Called right after load().
    void backUpAtStartup();
    // After a restore: re-reads the store file, rebuilds the mirror, notifies.
    // Drops any save requested while saves were held (it held the old records)
    // and releases the hold.
    void reloadFromFile();
    // Writes the mirror (when available), then the store file. The returned future
    // finishes when both are on disk. While saves are held, nothing is written.
    QFuture<void> save();
    // Saves now and waits until the mirror and the store file are written (after
    // any save still pending); returns how the store file write went. For
    // headless commands, which must report a failed write; the program itself
    // carries on and writes again at the next save. Fails while saves are held.
    Status saveAndWait();
    // (Re)starts the 350 ms save timer and tells every subscriber at once.
    void scheduleSave();
    // Applies a change to the stored case with that id, as stored now: the one
    // way work that finishes later (a generated document, a restore, an attached
    // file) records its result, so nothing saved meanwhile is lost. Stamps
    // updatedAt, tells caseChanged and schedules a save. Nothing happens, and
    // nullptr comes back, when no case has the id (it was deleted meanwhile).
    // The returned pointer is valid until the next change.
    const Case* changeCase(const QString& caseId, const CaseChange& change);

    // Adds a callback; returns the function that removes it again.
    std::function<void()> subscribe(std::function<void()> callback);

    // Runs a pending scheduled save now and waits until every save is on disk
    // (quitting, before a restore).
    void flush();

    // Restore support: flushes, then keeps every further save back until
    // reloadFromFile() (or releaseSaves() when the restore did not happen), so a
    // save of the old records can never overwrite the restored store file.
    void holdSaves();
    // Ends a hold without a reload; a save requested meanwhile runs now.
    void releaseSaves();
    bool savesHeld() const;

    // Where an unreadable store file found by a load was copied to ("" if none).
    QString keptAsidePath() const;
    // The dates the last load found that do not read as dates, kept as they are.
    const QList<UnreadableDate>& unreadableDates() const;

    static constexpr int kSaveDelayMs = 350;

Q_SIGNALS:
    // changeCase changed a stored case; an editor open on it applies the same
    // change to its working copy, so its unsaved edits stay and it never
    // stores an older copy over the change.
    void caseChanged(const QString& caseId, const casevane::store::CaseChange& change);
    // A save took its snapshot and was queued for the host worker.
    void saveQueued();
    // A load found a store file it could not read or parse and copied it aside
    // before anything could overwrite it; emitted once per copy.
    void storeFileKeptAside(const QString& copyPath);

private:
    void notify();
    void reportKeptAside(const QString& path);

    host::HostExecutor& m_executor;
    RecordSet m_records;
    struct Private;
    std::unique_ptr<Private> d;
};

}  // namespace casevane::store
