#pragma once

#include "host/command_registry.h"

namespace casevane::cli {

// Fills the registry with every command casevane-cli offers: the host commands
// (pick_folder excepted) and the engine commands of the layers above.
void registerAllCommands(host::CommandRegistry& registry);

// Runs casevane-cli with its arguments (without the program name); writes to the
// given streams and returns the exit status (0 ok, 1 command failed, 2 bad call).
int runCli(const QStringList& args, QByteArray& out, QByteArray& err, const QByteArray& stdinText);

}  // namespace casevane::cli
