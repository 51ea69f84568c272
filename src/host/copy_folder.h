#pragma once

#include "host/result.h"

#include <QString>

#include <filesystem>

namespace casevane::host {

// Copies the tree under `source` into `target` (created when missing), merging:
// same-named files are replaced, entries only the target has stay. An entry of
// `source` itself named `skipName` is passed over (the top level only). Folder
// links are followed.
//
// Guards: before anything is copied, a source and target that are the same
// folder or lie one inside the other are refused; a file is replaced by copying
// it to a temporary name beside the target and renaming that over it, so the old
// file stays whole until its replacement is; a folder link that points back to
// a folder being copied (or into the target) is skipped instead of looping.
Status copyFolder(const std::filesystem::path& source, const std::filesystem::path& target,
                  const QString& skipName = QString());

inline constexpr const char* kNestedFoldersText =
    "The source and target folders are the same folder or lie one inside the other.";

}  // namespace casevane::host
