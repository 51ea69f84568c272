#include "cli/command_groups.h"

namespace casevane::cli {

void registerStoreCommands(host::CommandRegistry& registry) {
    Q_UNUSED(registry);
}

}  // namespace casevane::cli
