#pragma once

#include "host/result.h"

#include <QByteArray>

#include <filesystem>

namespace casevane::host {

// Whole-file reads and writes with the system's own error texts ("… (os error N)").
// They go straight to the system calls because QFile hides the error code.

Result<QByteArray> readWholeFile(const std::filesystem::path& path);

enum class WriteMode {
    Replace,    // create the file or truncate an existing one
    CreateNew,  // fail when anything already exists at the path
};

// Writes `data` as the whole file. With `flushToDisk` the bytes reach the disk
// (fsync / FlushFileBuffers) before this returns, so a later rename cannot
// expose a file whose contents are still only in the cache.
Status writeWholeFile(const std::filesystem::path& path, const QByteArray& data, WriteMode mode,
                      bool flushToDisk = false);

// Copies the file at `from` to `to`, where nothing may exist yet, a piece at a
// time: a large file is never held in memory whole. A copy that fails part-way
// is removed, so no half file is left under the new name.
Status copyToNewFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Creates the folder with any missing parents; an existing folder is fine.
Status createFolders(const std::filesystem::path& folder);

// Renames `from` over `to`, replacing an existing file in one step.
Status renameReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

// Writes the whole file through a temporary file beside it (".<name>.casevane-tmp"),
// flushed to disk and then renamed over it: a reader, or a crash, meets either
// the whole old file or the whole new one. For files the user names (exports).
Status replaceFile(const std::filesystem::path& path, const QByteArray& data);

// Reads bytes that must be UTF-8 text; "stream did not contain valid UTF-8" otherwise.
Result<QString> decodeUtf8(const QByteArray& bytes);

}  // namespace casevane::host
