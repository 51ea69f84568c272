#include "cli/command_groups.h"

#include "host/host_executor.h"
#include "store/record_json.h"
#include "store/record_repair.h"
#include "store/store.h"

namespace casevane::cli {

namespace {

const char* const kRecordSetMembers[] = {"cases", "clients", "parties", "courts", "advocates", "counters"};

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
        {},
        [](const host::CallArgs& args) -> std::variant<host::CallValue, QString> {
            store::Store store(host::HostExecutor::instance());
            store.recordSet() = recordSetFromArgs(args);
            store::normaliseRecordSet(store.recordSet());
            store.save().waitForFinished();
            return host::CallValue(std::monostate{});
        },
        true,
        QStringLiteral("Saves the record set given as the argument object: the mirror, then the store file."),
    });
}

}  // namespace casevane::cli
