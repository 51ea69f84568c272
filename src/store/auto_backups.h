#pragma once

// The automatic backups as the user chooses among them: the list with the
// number of cases each holds, and putting one back as the store file.

#include "host/host_commands.h"
#include "host/result.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <filesystem>
#include <optional>

namespace casevane::store {

// The number of elements of the top-level "cases" array of a store file (0
// when it has none), read as a stream: never the whole file in memory, never
// a document tree. Nothing when the store could not read the file as records
// (not UTF-8, not JSON, no object at the top, cut short).
std::optional<qint64> countStoreCases(const std::filesystem::path& file);
std::optional<qint64> countStoreCases(QByteArrayView bytes);

struct AutoBackupEntry {
    host::AutoBackupFile file;
    std::optional<qint64> cases;  // nothing: the backup cannot be read
};

// The automatic backups, newest first, each with its number of cases. Reads
// every backup through; for the window, which shows the list first, see
// host::listAutoBackups and countAutoBackupCases.
Result<QList<AutoBackupEntry>> listAutoBackupsWithCases();
// The number of cases in the automatic backup of that name; fails when the
// name is refused, and gives nothing when the file cannot be read as records.
Result<std::optional<qint64>> countAutoBackupCases(const QString& name);

// Puts the automatic backup of that name back as the store file: the name is
// checked (host::autoBackupFile), the backup read and found readable as
// records, the current store file kept as a backup of its own (the chosen one
// is never rotated away for it), and then the store file replaced through
// data.tmp and a rename. Nothing changes when any step before the last fails.
// The mirror still holds the old records: the caller reloads from the file
// (Store::reloadFromFile), as after restore_from. Runs on the host worker.
Status restoreAutoBackup(const QString& name);

}  // namespace casevane::store
