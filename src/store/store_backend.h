#pragma once

// The part of the record store that touches the disk: reading the store file,
// the mirror and its decisions, writing a save. It lives on the host worker
// thread and is used only from jobs posted there, so the SQLite connection
// never crosses threads.

#include "store/mirror.h"
#include "store/record_repair.h"
#include "store/records.h"
#include "store/startup_backup.h"

#include <QString>

#include <memory>
#include <optional>

namespace casevane::store {

class StoreBackend {
public:
    struct Loaded {
        RecordSet records;
        QString keptAside;  // where an unreadable store file was copied, if it was
        DateRepair dates;   // what normalising did to the dates
    };

    // Mirror first when it holds data and its last rewrite finished, else the
    // store file; normalised either way.
    Loaded load();
    // After a restore: the store file wins and the mirror is rebuilt from it.
    Loaded reloadFromFile();
    // The mirror (when available), then the store file. Returns how the store
    // file write went; a mirror failure is only logged.
    Status save(const RecordSet& records);

    bool mirrorAvailable() const { return m_mirrorAvailable; }
    // The store file when it holds exactly the records of the last load or
    // save, as the writer writes them: after a save, and after a load from the
    // mirror while the file is still the one a save wrote beside it. Nothing
    // otherwise (a file parsed, a failed write, a restore).
    const std::optional<WrittenStoreFile>& writtenStoreFile() const { return m_written; }

private:
    struct StoreFile;
    Mirror& mirror();
    Result<RecordSet> loadThroughMirror(StoreFile& file, DateRepair& dates);
    // Notes in the mirror that the store file as it is now is readable: the
    // next load need not read it to find out.
    // `saved`: a save wrote the file from the records the mirror now holds.
    void markReadable(qint64 size, quint64 hash, bool saved);
    // Keeps the mark but drops its `saved`, before the mirror's records change.
    void unmarkSaved();
    // Whether the file is still the one last found readable; notes it as
    // written from the mirror's records when a save marked it.
    bool stillMarkedReadable();

    std::unique_ptr<Mirror> m_mirror;
    bool m_mirrorAvailable = true;
    std::optional<WrittenStoreFile> m_written;
};

// Copies a file this program cannot read aside next to itself, before anything
// can replace it: data.json as data.unreadable-YYYYMMDD-HHMMSS.json (a free
// name), unless a copy of the same bytes was kept before. Returns the copy's
// path, or "" when nothing was copied.
QString keepFileAside(const QString& file);

}  // namespace casevane::store
