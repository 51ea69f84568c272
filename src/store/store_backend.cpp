#include "store/store_backend.h"

#include "host/clock.h"
#include "host/data_folder.h"
#include "host/file_hash.h"
#include "host/fs_path.h"
#include "host/host_commands.h"
#include "store/record_json.h"
#include "store/record_repair.h"
#include "store/store_log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace casevane::store {

namespace fs = std::filesystem;

namespace {

// The meta key that identifies the store file last known to be readable.
constexpr const char* kReadableStoreFile = "store_file";

// What tells a store file from any other: its size, its modification time and
// a hash of its bytes. Kept in the mirror's meta as "size time hash", followed
// by " saved" when a save wrote the file from the records the mirror holds
// (the file's bytes are then those records as the writer writes them).
struct FileMark {
    qint64 size = 0;
    qint64 modified = 0;
    quint64 hash = 0;
    bool saved = false;

    QString text() const {
        return QStringLiteral("%1 %2 %3").arg(size).arg(modified).arg(hash) +
               (saved ? QStringLiteral(" saved") : QString());
    }
    static std::optional<FileMark> fromText(const QString& text) {
        const QStringList parts = text.split(QLatin1Char(' '));
        if (parts.size() != 3 && !(parts.size() == 4 && parts[3] == QLatin1String("saved"))) return std::nullopt;
        bool ok[3] = {};
        FileMark mark{parts[0].toLongLong(&ok[0]), parts[1].toLongLong(&ok[1]), parts[2].toULongLong(&ok[2]),
                      parts.size() == 4};
        if (!ok[0] || !ok[1] || !ok[2]) return std::nullopt;
        return mark;
    }
    // The size and time of the file as it is now; the hash is left at 0.
    static std::optional<FileMark> ofFile(const fs::path& file) {
        std::error_code error;
        const auto size = fs::file_size(file, error);
        if (error) return std::nullopt;
        const auto modified = fs::last_write_time(file, error);
        if (error) return std::nullopt;
        return FileMark{static_cast<qint64>(size), static_cast<qint64>(modified.time_since_epoch().count()), 0, false};
    }
};

std::optional<fs::path> storeFilePath() {
    const auto folder = host::dataFolderPath();
    if (!folder) return std::nullopt;
    return folder.value() / "data.json";
}

}  // namespace

QString keepFileAside(const QString& file) {
    const QFileInfo info(file);
    if (!info.isFile()) return QString();
    // One copy per content: a file that stays broken is not copied again at
    // every start.
    const QString suffix = QLatin1Char('.') + info.suffix();
    const QFileInfoList kept = info.dir().entryInfoList(
        {info.completeBaseName() + QStringLiteral(".unreadable-*") + suffix}, QDir::Files);
    std::optional<quint64> hash;
    for (const QFileInfo& copy : kept) {
        if (copy.size() != info.size()) continue;
        if (!hash) hash = host::hashFile(host::toFsPath(file));
        if (hash && host::hashFile(host::toFsPath(copy.absoluteFilePath())) == hash) return copy.absoluteFilePath();
    }
    const QString stamp = Clock::nowUtc().toLocalTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString base =
        info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".unreadable-") + stamp;
    QString target = base + suffix;
    for (int n = 2; QFileInfo::exists(target); ++n) target = base + QStringLiteral("-%1").arg(n) + suffix;
    if (!QFile::copy(file, target)) {
        qCWarning(lcStore).noquote() << "Could not keep an unreadable file aside:" << target;
        return QString();
    }
    return target;
}

// The store file, read and parsed once per load unless dropped.
struct StoreBackend::StoreFile {
    QString& keptAside;
    bool read = false;
    std::optional<RecordSet> records;  // nothing when missing, blank, unreadable or not a JSON object
    qint64 size = 0;                   // of the bytes parsed, for the mark
    quint64 hash = 0;

    // A file that exists but cannot be used is copied aside first: the next
    // save would replace it.
    const std::optional<RecordSet>& parsed() {
        if (read) return records;
        read = true;
        const Result<QByteArray> bytes = host::readStoreBytes();
        if (bytes.ok()) {
            if (QByteArrayView(bytes.value()).trimmed().isEmpty()) return records;
            records = recordSetFromJson(bytes.value());
            if (records) {
                size = bytes.value().size();
                hash = host::hashBytes(bytes.value());
                return records;
            }
        }
        const Result<QString> folder = host::dataFolder();
        if (folder.ok()) keptAside = keepFileAside(folder.value() + QStringLiteral("/data.json"));
        return records;
    }
    // Lets the records go; asked again, the file is read again.
    void drop() {
        records.reset();
        read = false;
    }
};

Mirror& StoreBackend::mirror() {
    if (!m_mirror) m_mirror = std::make_unique<Mirror>();
    return *m_mirror;
}

void StoreBackend::markReadable(qint64 size, quint64 hash, bool saved) {
    const auto file = storeFilePath();
    if (!file) return;
    std::optional<FileMark> mark = FileMark::ofFile(*file);
    if (!mark) return;
    mark->size = size;
    mark->hash = hash;
    mark->saved = saved;
    if (Status s = mirror().setMeta(kReadableStoreFile, mark->text()); !s) {
        qCWarning(lcStore).noquote() << "SQLite save failed:" << s.error();
    }
}

void StoreBackend::unmarkSaved() {
    const Result<std::optional<QString>> text = mirror().meta(kReadableStoreFile);
    if (!text || !text.value()) return;
    std::optional<FileMark> mark = FileMark::fromText(*text.value());
    if (!mark || !mark->saved) return;
    mark->saved = false;
    if (Status s = mirror().setMeta(kReadableStoreFile, mark->text()); !s) {
        qCWarning(lcStore).noquote() << "SQLite save failed:" << s.error();
    }
}

bool StoreBackend::stillMarkedReadable() {
    const Result<std::optional<QString>> text = mirror().meta(kReadableStoreFile);
    if (!text || !text.value()) return false;
    const std::optional<FileMark> marked = FileMark::fromText(*text.value());
    const auto file = storeFilePath();
    if (!marked || !file) return false;
    // Size and time first: a changed file is told without reading it.
    const std::optional<FileMark> now = FileMark::ofFile(*file);
    if (!now || now->size != marked->size || now->modified != marked->modified) return false;
    if (host::hashFile(*file) != marked->hash) return false;
    if (marked->saved) m_written = WrittenStoreFile{marked->size, marked->hash};
    return true;
}

Result<RecordSet> StoreBackend::loadThroughMirror(StoreFile& file, DateRepair& dates) {
    Mirror& m = mirror();
    if (Status s = m.open(); !s) return Result<RecordSet>::failure(s.error());
    const Result<bool> interrupted = m.writeInterrupted();
    if (!interrupted) return Result<RecordSet>::failure(interrupted.error());
    const Result<bool> empty = m.isEmpty();
    if (!empty) return Result<RecordSet>::failure(empty.error());
    if (interrupted.value() || empty.value()) {
        RecordSet records = file.parsed().value_or(RecordSet{});
        dates = normaliseRecordSet(records);
        if (Status s = m.rewrite(records); !s) return Result<RecordSet>::failure(s.error());
        if (file.records) markReadable(file.size, file.hash, false);
        return records;
    }
    // The mirror holds the records; the store file is read only so that an
    // unreadable one is kept aside before a save replaces it. That is known
    // already while the file is the one last found readable.
    if (!stillMarkedReadable() && file.parsed()) {
        markReadable(file.size, file.hash, false);
        file.drop();
    }
    Result<RecordSet> records = m.read();
    if (records) dates = normaliseRecordSet(records.value());
    return records;
}

StoreBackend::Loaded StoreBackend::load() {
    m_written.reset();
    Loaded loaded;
    StoreFile file{loaded.keptAside};
    // Once the mirror has failed it stays out of play until a restore rebuilds
    // it: saves since then went to the file only, so the mirror may be stale.
    if (m_mirrorAvailable) {
        Result<RecordSet> records = loadThroughMirror(file, loaded.dates);
        if (records) {
            loaded.records = std::move(records).value();
            return loaded;
        }
        qCWarning(lcStore).noquote() << "SQLite unavailable \u2014 using JSON store:" << records.error();
        m_mirrorAvailable = false;
        m_written.reset();
    }
    file.parsed();
    loaded.records = std::move(file.records).value_or(RecordSet{});
    loaded.dates = normaliseRecordSet(loaded.records);
    return loaded;
}

StoreBackend::Loaded StoreBackend::reloadFromFile() {
    m_written.reset();
    Loaded loaded;
    StoreFile file{loaded.keptAside};
    loaded.records = file.parsed().value_or(RecordSet{});
    loaded.dates = normaliseRecordSet(loaded.records);
    if (Status s = mirror().rewrite(loaded.records); s) {
        m_mirrorAvailable = true;
        if (file.records) markReadable(file.size, file.hash, false);
    } else {
        qCWarning(lcStore).noquote() << "SQLite rebuild failed:" << s.error();
        m_mirrorAvailable = false;
    }
    return loaded;
}

Status StoreBackend::save(const RecordSet& records) {
    bool mirrored = false;
    if (m_mirrorAvailable) {
        // The mirror's records change now and the file only after: a save
        // that stops between the two must not leave the old file marked as
        // written from the new records.
        unmarkSaved();
        if (Status s = mirror().rewrite(records); s) {
            mirrored = true;
        } else {
            qCWarning(lcStore).noquote() << "SQLite save failed:" << s.error();
        }
    }
    // A failed write leaves the old file whole; the next save writes again.
    m_written.reset();
    const QByteArray bytes = recordSetToJson(records);
    Status written = host::writeStoreBytes(bytes);
    if (!written) {
        qCWarning(lcStore).noquote() << "Store file write failed:" << written.error();
        return written;
    }
    m_written = WrittenStoreFile{bytes.size(), host::hashBytes(bytes)};
    if (mirrored) markReadable(m_written->size, m_written->hash, true);
    return written;
}

}  // namespace casevane::store
