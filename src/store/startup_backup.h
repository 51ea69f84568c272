#pragma once

#include "host/result.h"
#include "store/records.h"

#include <optional>

namespace casevane::store {

// The store file as the writer wrote it from the records in memory: its size
// and hash (host::hashBytes) are then the size and hash of those records'
// bytes, known without writing them out again.
struct WrittenStoreFile {
    qint64 size = 0;
    quint64 hash = 0;
};

// The automatic backup at start-up: the records, as the store file would hold
// them, handed to the host's auto_backup — unless the newest automatic backup
// already holds exactly these bytes. Starts without a change in between then
// add nothing, and the older, different backups stay among the ten kept.
// With `storeFile`, the store file holds those bytes already: they are
// compared by size and hash and, when a backup is due, read from the file
// rather than made again (for a large practice, most of the work). A file
// that no longer has that size and hash is not used. Runs on the host worker.
Status backUpAtStartup(const RecordSet& records, const std::optional<WrittenStoreFile>& storeFile = std::nullopt);

}  // namespace casevane::store
