#include "store/store_backend.h"

#include "host/clock.h"
#include "host/data_folder.h"
#include "host/host_commands.h"
#include "store/record_json.h"
#include "store/record_repair.h"
#include "store/store_log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace casevane::store {

QString keepStoreFileAside(const QString& storeFile) {
    const QFileInfo info(storeFile);
    if (!info.isFile()) return QString();
    const QString stamp = Clock::nowUtc().toLocalTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString base = info.absolutePath() + QStringLiteral("/data.unreadable-") + stamp;
    QString target = base + QStringLiteral(".json");
    for (int n = 2; QFileInfo::exists(target); ++n) target = base + QStringLiteral("-%1.json").arg(n);
    if (!QFile::copy(storeFile, target)) {
        qCWarning(lcStore).noquote() << "Could not keep the unreadable store file aside:" << target;
        return QString();
    }
    return target;
}

Mirror& StoreBackend::mirror() {
    if (!m_mirror) m_mirror = std::make_unique<Mirror>();
    return *m_mirror;
}

std::optional<RecordSet> StoreBackend::readStoreFile(QString& keptAside) {
    const Result<QString> text = host::readStore();
    std::optional<RecordSet> data;
    if (text.ok()) {
        if (text.value().trimmed().isEmpty()) return std::nullopt;
        data = recordSetFromJson(text.value().toUtf8());
        if (data) return data;
    }
    // The file is there but cannot be used; the next save would replace it, so
    // a copy is kept for the user before anything else happens.
    const Result<QString> folder = host::dataFolder();
    if (folder.ok()) keptAside = keepStoreFileAside(folder.value() + QStringLiteral("/data.json"));
    return std::nullopt;
}

Result<RecordSet> StoreBackend::loadThroughMirror(const std::optional<RecordSet>& fileData) {
    Mirror& m = mirror();
    if (Status s = m.open(); !s) return Result<RecordSet>::failure(s.error());
    const Result<bool> interrupted = m.writeInterrupted();
    if (!interrupted) return Result<RecordSet>::failure(interrupted.error());
    const Result<bool> empty = m.isEmpty();
    if (!empty) return Result<RecordSet>::failure(empty.error());
    if (interrupted.value() || empty.value()) {
        RecordSet records = fileData.value_or(RecordSet{});
        normaliseRecordSet(records);
        if (Status s = m.rewrite(records); !s) return Result<RecordSet>::failure(s.error());
        return records;
    }
    Result<RecordSet> records = m.read();
    if (records) normaliseRecordSet(records.value());
    return records;
}

StoreBackend::Loaded StoreBackend::load() {
    Loaded loaded;
    const std::optional<RecordSet> fileData = readStoreFile(loaded.keptAside);
    // Once the mirror has failed it stays out of play until a restore rebuilds
    // it: saves since then went to the file only, so the mirror may be stale.
    if (m_mirrorAvailable) {
        Result<RecordSet> records = loadThroughMirror(fileData);
        if (records) {
            loaded.records = std::move(records).value();
            return loaded;
        }
        qCWarning(lcStore).noquote() << "SQLite unavailable \u2014 using JSON store:" << records.error();
        m_mirrorAvailable = false;
    }
    loaded.records = fileData.value_or(RecordSet{});
    normaliseRecordSet(loaded.records);
    return loaded;
}

StoreBackend::Loaded StoreBackend::reloadFromFile() {
    Loaded loaded;
    loaded.records = readStoreFile(loaded.keptAside).value_or(RecordSet{});
    normaliseRecordSet(loaded.records);
    if (Status s = mirror().rewrite(loaded.records); s) {
        m_mirrorAvailable = true;
    } else {
        qCWarning(lcStore).noquote() << "SQLite rebuild failed:" << s.error();
        m_mirrorAvailable = false;
    }
    return loaded;
}

Status StoreBackend::save(const RecordSet& records) {
    if (m_mirrorAvailable) {
        if (Status s = mirror().rewrite(records); !s) {
            qCWarning(lcStore).noquote() << "SQLite save failed:" << s.error();
        }
    }
    // A failed write leaves the old file whole; the next save writes again.
    Status written = host::writeStore(QString::fromUtf8(recordSetToJson(records)));
    if (!written) qCWarning(lcStore).noquote() << "Store file write failed:" << written.error();
    return written;
}

}  // namespace casevane::store
