#pragma once

// A fast hash of bytes (64-bit XXH3): enough to tell whether a file still holds
// exactly what the program wrote or read before. Not for security.

#include <QByteArrayView>

#include <filesystem>
#include <optional>

namespace casevane::host {

quint64 hashBytes(QByteArrayView bytes);

// The hash of a file's bytes, read in pieces; nothing when it cannot be read.
std::optional<quint64> hashFile(const std::filesystem::path& path);

}  // namespace casevane::host
