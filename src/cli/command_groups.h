#pragma once

#include "host/command_registry.h"

namespace casevane::cli {

// One function per layer, each in its own file, adding that layer's commands.
void registerHostCommands(host::CommandRegistry& registry);      // register_host_commands.cpp
void registerStoreCommands(host::CommandRegistry& registry);     // store_commands.cpp
void registerPracticeCommands(host::CommandRegistry& registry);  // practice_commands.cpp
void registerCalendarCommands(host::CommandRegistry& registry);  // calendar_commands.cpp
void registerDocumentCommands(host::CommandRegistry& registry);  // document_commands.cpp
void registerPrintCommands(host::CommandRegistry& registry);     // print_commands.cpp
void registerOnlineCommands(host::CommandRegistry& registry);    // online_commands.cpp

}  // namespace casevane::cli
