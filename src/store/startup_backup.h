#pragma once

#include "host/result.h"
#include "store/records.h"

namespace casevane::store {

// The automatic backup at start-up: the records, as the store file would hold
// them, handed to the host's auto_backup — unless the newest automatic backup
// already holds exactly these bytes. Starts without a change in between then
// add nothing, and the older, different backups stay among the ten kept.
// Runs on the host worker.
Status backUpAtStartup(const RecordSet& records);

}  // namespace casevane::store
