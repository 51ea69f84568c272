/*
 * Tries the cheapest route to a backup first: compare the known size and hash, then reuse the
 * file's bytes, then serialise the records.
 */
#include "store/startup_backup.h"

#include "host/file_hash.h"
#include "host/host_commands.h"
#include "store/record_json.h"

namespace casevane::store {

Status backUpAtStartup(const RecordSet& records, const std::optional<WrittenStoreFile>& storeFile) {
    if (storeFile) {
        if (host::newestAutoBackupMatches(storeFile->size, storeFile->hash)) return okStatus();
        const Result<QByteArray> bytes = host::readStoreBytes();
        // A failed read or a mismatch falls through to serialising the records.
        if (bytes && bytes.value().size() == storeFile->size && host::hashBytes(bytes.value()) == storeFile->hash) {
            return host::autoBackupBytes(bytes.value());
        }
    }
    // Store passes no storeFile while a save is held or scheduled, since the file may then lag
    // behind these records.
    const QByteArray bytes = recordSetToJson(records);
    if (host::newestAutoBackupHolds(bytes)) return okStatus();
    return host::autoBackupBytes(bytes);
}

}  // namespace casevane::store
