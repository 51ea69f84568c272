#pragma once

#include "host/result.h"

#include <QString>

#include <filesystem>

namespace casevane::host {

// The data folder: <profile>/Documents/Casevane, where <profile> is USERPROFILE
// on Windows and HOME elsewhere. Built from the variable rather than the shell's
// Documents location, so a redirected Documents folder does not move it. Worked
// out afresh on every call and never created here.
Result<std::filesystem::path> dataFolderPath();
Result<QString> dataFolder();

inline constexpr const char* kVariableNotFound = "environment variable not found";
inline constexpr const char* kVariableNotUnicode = "environment variable was not valid unicode: ";

}  // namespace casevane::host
