#include "cli/command_groups.h"

#include "host/host_executor.h"
#include "store/record_json.h"
#include "store/record_repair.h"
#include "store/store.h"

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
}

}  // namespace casevane::cli
