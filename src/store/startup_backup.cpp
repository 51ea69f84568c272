#include "store/startup_backup.h"

#include "host/host_commands.h"
#include "store/record_json.h"

namespace casevane::store {

Status backUpAtStartup(const RecordSet& records) {
    const QByteArray bytes = recordSetToJson(records);
    if (host::newestAutoBackupHolds(bytes)) return okStatus();
    return host::autoBackupBytes(bytes);
}

}  // namespace casevane::store
