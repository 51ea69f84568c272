#include "cli/command_groups.h"

#include "host/host_commands.h"
#include "host/host_executor.h"
#include "store/auto_backups.h"
#include "store/record_json.h"
#include "store/record_repair.h"
#include "store/store.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <iterator>

namespace casevane::cli {

namespace {

const char* const kRecordSetMembers[] = {"cases", "clients", "parties", "courts", "advocates", "counters"};

QList<host::ArgSpec> recordSetMemberSpecs() {
    QList<host::ArgSpec> specs;
    for (const char* name : kRecordSetMembers) {
        const bool isCounters = qstrcmp(name, "counters") == 0;
        specs.append({QString::fromLatin1(name), isCounters ? host::ArgKind::Object : host::ArgKind::Array, true});
    }
    return specs;
}

// The record set replaces the whole store, so a call that carries none of it
// (no argument, empty stdin) or a member the record set does not know (a typo
// such as "Cases") is refused rather than saved as an empty record set.
QString checkRecordSetMembers(const rapidjson::Value& args) {
    const QString expected = QStringLiteral("cases, clients, parties, courts, advocates or counters");
    if (args.MemberCount() == 0) {
        return QStringLiteral("missing argument for command `save_store`: the record set (%1)").arg(expected);
    }
    for (const auto& member : args.GetObject()) {
        const QString name = host::jsonString(member.name);
        const bool known = std::any_of(std::begin(kRecordSetMembers), std::end(kRecordSetMembers),
                                       [&](const char* m) { return name == QLatin1String(m); });
        if (!known) {
            return QStringLiteral("unknown argument `%1` for command `save_store`: expected %2").arg(name, expected);
        }
    }
    return {};
}

// save_store takes the record set itself as its argument object; rebuild it
// from the members the call carries.
store::RecordSet recordSetFromArgs(const host::CallArgs& args) {
    rapidjson::Document object;
    object.SetObject();
    for (const char* name : kRecordSetMembers) {
        if (const rapidjson::Value* v = args.value(name)) {
            rapidjson::Value copy(*v, object.GetAllocator());
            object.AddMember(rapidjson::StringRef(name), copy, object.GetAllocator());
        }
    }
    return store::recordSetFromValue(object);
}

// The automatic backups, newest first: each one's name (what restore_auto
// takes), its time (UTC), its size in bytes and its number of cases (null when
// it cannot be read).
QByteArray autoBackupsJson(const QList<store::AutoBackupEntry>& entries) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    auto text = [&w](const char* key, const QString& value) {
        w.Key(key);
        const QByteArray utf8 = value.toUtf8();
        w.String(utf8.constData(), static_cast<rapidjson::SizeType>(utf8.size()));
    };
    w.StartArray();
    for (const store::AutoBackupEntry& entry : entries) {
        w.StartObject();
        text("name", entry.file.name);
        text("taken", entry.file.taken.toUTC().toString(Qt::ISODateWithMs));
        w.Key("size");
        w.Int64(entry.file.size);
        w.Key("cases");
        if (entry.cases) {
            w.Int64(*entry.cases);
        } else {
            w.Null();
        }
        w.EndObject();
    }
    w.EndArray();
    return QByteArray(buffer.GetString(), static_cast<qsizetype>(buffer.GetSize()));
}

}  // namespace

void registerStoreCommands(host::CommandRegistry& registry) {
    registry.add({
        QStringLiteral("load_store"),
        {},
        [](const host::CallArgs&) -> std::variant<host::CallValue, QString> {
            store::Store store(host::HostExecutor::instance());
            store.load();
            return host::CallValue(host::RawJson{store::recordSetToJson(store.recordSet())});
        },
        true,
        QStringLiteral("Loads the record set (mirror or store file, repaired and linked) and prints it as JSON."),
    });
    registry.add({
        QStringLiteral("save_store"),
        recordSetMemberSpecs(),
        [](const host::CallArgs& args) -> std::variant<host::CallValue, QString> {
            store::Store store(host::HostExecutor::instance());
            store.recordSet() = recordSetFromArgs(args);
            store::normaliseRecordSet(store.recordSet());
            if (const Status saved = store.saveAndWait(); !saved) return saved.error();
            return host::CallValue(std::monostate{});
        },
        true,
        QStringLiteral("Saves the record set given as the argument object: the mirror, then the store file."),
        checkRecordSetMembers,
    });
    registry.add({
        QStringLiteral("list_auto_backups"),
        {},
        [](const host::CallArgs&) -> std::variant<host::CallValue, QString> {
            const auto entries = host::onHost([] { return store::listAutoBackupsWithCases(); });
            if (!entries) return entries.error();
            return host::CallValue(host::RawJson{autoBackupsJson(entries.value())});
        },
        false,
        QStringLiteral("The automatic backups in backups/, newest first: name, taken (UTC), size in bytes and "
                       "cases (null when the backup cannot be read)."),
    });
    registry.add({
        QStringLiteral("restore_auto"),
        {{QStringLiteral("file"), host::ArgKind::Text}},
        [](const host::CallArgs& args) -> std::variant<host::CallValue, QString> {
            const QString file = args.text("file");
            const Status restored = host::onHost([file] { return store::restoreAutoBackup(file); });
            if (!restored) return restored.error();
            // The mirror wins at every load: rebuild it from the restored file,
            // as the desktop program does after a restore.
            store::Store store(host::HostExecutor::instance());
            store.reloadFromFile();
            return host::CallValue(std::monostate{});
        },
        true,
        QStringLiteral("Puts the automatic backup backups/<file> back as data.json (a plain name, as "
                       "list_auto_backups shows it), after keeping the current data.json as a backup of its own, "
                       "and rebuilds the mirror from it."),
    });
}

}  // namespace casevane::cli
