// auto_backup, backup_to, restore_from and save_snapshot: the rotating automatic
// backups (and the list of them a restore chooses from), backup folders,
// restore, and the soft copies of generated documents.
#include "host/clock.h"
#include "host/copy_folder.h"
#include "host/data_folder.h"
#include "host/file_hash.h"
#include "host/file_io.h"
#include "host/file_names.h"
#include "host/fs_path.h"
#include "host/host_commands.h"
#include "host/os_error.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <vector>

namespace casevane::host {

namespace fs = std::filesystem;

namespace {

constexpr int kKeptBackups = 10;

// The extension is the text after the last dot; a name whose only dot opens it
// has none.
bool hasJsonExtension(const QString& name) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 && QStringView(name).mid(dot + 1) == QLatin1String("json");
}

struct Entry {
    QByteArray key;  // the name's bytes: the order is byte by byte
    fs::path path;
};

// The *.json entries of the backups folder, oldest first (by name, byte by
// byte). An entry that cannot be read is passed over.
Result<std::vector<Entry>> backupsOldestFirst(const fs::path& backups) {
    std::error_code error;
    fs::directory_iterator it(backups, error);
    if (error) return Result<std::vector<Entry>>::failure(osErrorText(error));
    std::vector<Entry> entries;
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error) break;
        const QString name = fileNameOf(it->path());
        if (hasJsonExtension(name)) entries.push_back({name.toUtf8(), it->path()});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return entries;
}

// Removes the oldest entries beyond the ten kept. `spare` (a name) is never
// removed and takes no turn: the backup a restore is taken from stays listed.
// Folders named *.json count toward the ten but are never removed: the host
// does not delete folders of the data folder. Failures are ignored.
void dropOldestBeyondKept(const std::vector<Entry>& entries, const QByteArray& spare = QByteArray()) {
    size_t excess = entries.size() > kKeptBackups ? entries.size() - kKeptBackups : 0;
    for (const Entry& entry : entries) {
        if (excess == 0) break;
        if (!spare.isEmpty() && entry.key == spare) continue;
        --excess;
        std::error_code ignored;
        if (!fs::is_directory(fs::symlink_status(entry.path, ignored))) fs::remove(entry.path, ignored);
    }
}

fs::path backupsFolderIn(const fs::path& dataFolder) { return dataFolder / "backups"; }

// The seconds a name "data-<seconds>.json" carries, when it carries them.
std::optional<qint64> secondsInName(const QString& name) {
    if (!name.startsWith(QLatin1String("data-")) || !name.endsWith(QLatin1String(".json"))) return std::nullopt;
    const QStringView digits = QStringView(name).mid(5, name.size() - 10);
    if (digits.isEmpty()) return std::nullopt;
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    bool ok = false;
    const qint64 seconds = digits.toLongLong(&ok);
    return ok ? std::optional<qint64>(seconds) : std::nullopt;
}

QString notABackupName(const QString& name) {
    return QStringLiteral("\"%1\" is not the name of an automatic backup: give the name of a file in the backups "
                          "folder (such as data-1767225600.json), without a folder.")
        .arg(name);
}

// The file of an automatic backup, by its name as it stands in the backups
// folder. Only a plain name is taken: no folder, no "..", no absolute path;
// and only a regular file directly in that folder, so a link that leads out
// of it is refused too.
Result<fs::path> backupFileIn(const fs::path& backups, const QString& name) {
    using R = Result<fs::path>;
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return R::failure(notABackupName(name));
    for (const QChar c : name)
        if (isForbiddenInFileName(c)) return R::failure(notABackupName(name));
    const fs::path relative = toFsPath(name);
    if (relative.has_root_path() || relative.has_parent_path() || fileNameOf(relative) != name) {
        return R::failure(notABackupName(name));
    }
    const fs::path file = backups / relative;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(file, error);
    if (!fs::exists(status)) return R::failure(QStringLiteral("There is no automatic backup named \"%1\".").arg(name));
    const QString notAFile =
        QStringLiteral("\"%1\" is not a file of the backups folder, so it is not restored.").arg(name);
    if (fs::is_symlink(status)) {
        const fs::path target = fs::canonical(file, error);
        if (error) return R::failure(notAFile);
        const fs::path folder = fs::canonical(backups, error);
        if (error || target.parent_path() != folder || !fs::is_regular_file(fs::status(target, error))) {
            return R::failure(notAFile);
        }
        return target;
    }
    if (!fs::is_regular_file(status)) return R::failure(notAFile);
    return file;
}

}  // namespace

Status autoBackup(const QString& contents) { return autoBackupBytes(contents.toUtf8()); }

Status autoBackupBytes(const QByteArray& contents) {
    auto folder = dataFolderPath();
    if (!folder) return Status::failure(folder.error());
    const fs::path backups = folder.value() / "backups";
    if (auto made = createFolders(backups); !made) return made;

    // A clock set before 1970 counts as 0.
    const qint64 seconds = std::max<qint64>(0, Clock::nowUtc().toSecsSinceEpoch());
    const fs::path file = backups / toFsPath(QStringLiteral("data-%1.json").arg(seconds));
    if (auto written = writeWholeFile(file, contents, WriteMode::Replace); !written) return written;

    auto listed = backupsOldestFirst(backups);
    if (!listed) return Status::failure(listed.error());
    dropOldestBeyondKept(listed.value());
    return okStatus();
}

Result<QList<AutoBackupFile>> listAutoBackups() {
    using R = Result<QList<AutoBackupFile>>;
    auto folder = dataFolderPath();
    if (!folder) return R::failure(folder.error());
    const fs::path backups = backupsFolderIn(folder.value());
    std::error_code error;
    if (!fs::exists(fs::status(backups, error))) return QList<AutoBackupFile>();
    auto listed = backupsOldestFirst(backups);
    if (!listed) return R::failure(listed.error());
    QList<AutoBackupFile> files;
    for (auto it = listed.value().rbegin(); it != listed.value().rend(); ++it) {
        const QString name = QString::fromUtf8(it->key);
        const auto file = backupFileIn(backups, name);
        if (!file) continue;  // a folder, or a link leading elsewhere
        AutoBackupFile entry;
        entry.name = name;
        const auto size = fs::file_size(file.value(), error);
        entry.size = error ? 0 : static_cast<qint64>(size);
        if (const auto seconds = secondsInName(name)) {
            entry.taken = QDateTime::fromSecsSinceEpoch(*seconds, Qt::UTC);
        } else {
            entry.taken = QFileInfo(fromFsPath(file.value())).lastModified().toUTC();
        }
        files.append(entry);
    }
    return files;
}

Result<std::filesystem::path> autoBackupFile(const QString& name) {
    auto folder = dataFolderPath();
    if (!folder) return Result<fs::path>::failure(folder.error());
    return backupFileIn(backupsFolderIn(folder.value()), name);
}

Status keepStoreAsAutoBackup(const QString& spare) {
    auto folder = dataFolderPath();
    if (!folder) return Status::failure(folder.error());
    const fs::path store = folder.value() / "data.json";
    std::error_code error;
    if (!fs::exists(fs::status(store, error))) return okStatus();
    // Already kept when the newest backup holds these very bytes.
    const auto size = fs::file_size(store, error);
    if (!error) {
        if (const auto hash = hashFile(store); hash && newestAutoBackupMatches(static_cast<qint64>(size), *hash)) {
            return okStatus();
        }
    }
    const fs::path backups = backupsFolderIn(folder.value());
    if (auto made = createFolders(backups); !made) return made;
    // Never over another backup: a start a moment ago may have written this
    // second's, and it may be the very one being restored.
    qint64 seconds = std::max<qint64>(0, Clock::nowUtc().toSecsSinceEpoch());
    fs::path file;
    for (int tries = 0;; ++tries, ++seconds) {
        if (tries == kFreeNameTries) return Status::failure(QStringLiteral("No free name for a backup in ") + fromFsPath(backups));
        file = backups / toFsPath(QStringLiteral("data-%1.json").arg(seconds));
        if (!fs::exists(fs::symlink_status(file, error))) break;
    }
    if (auto copied = copyToNewFile(store, file); !copied) return copied;
    auto listed = backupsOldestFirst(backups);
    if (!listed) return Status::failure(listed.error());
    dropOldestBeyondKept(listed.value(), spare.toUtf8());
    return okStatus();
}

namespace {

// The newest automatic backup when it is a file of `size` bytes.
std::optional<fs::path> newestBackupOfSize(qint64 size) {
    auto folder = dataFolderPath();
    if (!folder) return std::nullopt;
    const auto listed = backupsOldestFirst(folder.value() / "backups");
    if (!listed || listed.value().empty()) return std::nullopt;
    const fs::path& newest = listed.value().back().path;
    std::error_code error;
    if (!fs::is_regular_file(fs::status(newest, error))) return std::nullopt;
    const auto found = fs::file_size(newest, error);
    if (error || found != static_cast<std::uintmax_t>(size)) return std::nullopt;
    return newest;
}

}  // namespace

bool newestAutoBackupHolds(const QByteArray& contents) {
    const auto newest = newestBackupOfSize(contents.size());
    return newest && hashFile(*newest) == hashBytes(contents);
}

bool newestAutoBackupMatches(qint64 size, quint64 hash) {
    const auto newest = newestBackupOfSize(size);
    return newest && hashFile(*newest) == hash;
}

Result<QString> backupTo(const QString& dest, const QString& name) {
    auto folder = dataFolderPath();
    if (!folder) return Result<QString>::failure(folder.error());
    // Trimmed before the cleaning too: a tab or line break at an end is white
    // space to trim, not a character to replace.
    const fs::path backup = toFsPath(dest) / toFsPath(cleanFileName(name.trimmed()).trimmed());
    if (auto copied = copyFolder(folder.value(), backup, QStringLiteral("backups")); !copied) {
        return Result<QString>::failure(copied.error());
    }
    return fromFsPath(backup);
}

QString backupFolderName(const QDateTime& instant) {
    return QStringLiteral("Casevane Backup ") + instant.toUTC().toString(QStringLiteral("yyyy-MM-dd-HH-mm-ss"));
}

Status restoreFrom(const QString& src) {
    auto folder = dataFolderPath();
    if (!folder) return Status::failure(folder.error());
    const fs::path source = toFsPath(src);
    std::error_code error;
    if (!fs::exists(fs::status(source / "data.json", error))) {
        return Status::failure(QStringLiteral("That folder is not a valid Casevane backup (data.json is missing)."));
    }
    return copyFolder(source, folder.value());
}

Result<QString> saveSnapshot(const QString& docId, const QByteArray& data) {
    auto folder = dataFolderPath();
    if (!folder) return Result<QString>::failure(folder.error());
    const fs::path snapshots = folder.value() / "snapshots";
    if (auto made = createFolders(snapshots); !made) return Result<QString>::failure(made.error());
    const fs::path file = snapshots / toFsPath(filterId(docId) + QStringLiteral(".docx"));
    if (auto written = writeWholeFile(file, data, WriteMode::Replace); !written) {
        return Result<QString>::failure(written.error());
    }
    return fromFsPath(file);
}

}  // namespace casevane::host
