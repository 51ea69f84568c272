// auto_backup, backup_to, restore_from and save_snapshot: the rotating automatic
// backups, backup folders, restore, and the soft copies of generated documents.
#include "host/clock.h"
#include "host/copy_folder.h"
#include "host/data_folder.h"
#include "host/file_hash.h"
#include "host/file_io.h"
#include "host/file_names.h"
#include "host/fs_path.h"
#include "host/host_commands.h"
#include "host/os_error.h"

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
    const std::vector<Entry>& entries = listed.value();

    // Folders named *.json count toward the ten but are never removed: the host
    // does not delete folders of the data folder. Failures are ignored.
    const size_t excess = entries.size() > kKeptBackups ? entries.size() - kKeptBackups : 0;
    for (size_t i = 0; i < excess; ++i) {
        std::error_code ignored;
        if (!fs::is_directory(fs::symlink_status(entries[i].path, ignored))) fs::remove(entries[i].path, ignored);
    }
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
