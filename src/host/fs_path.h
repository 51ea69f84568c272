#pragma once

#include <QString>

#include <filesystem>

namespace casevane::host {

// Conversions between the program's text and the platform's native paths: UTF-16
// on Windows, the file-name encoding of the locale (UTF-8) elsewhere.
std::filesystem::path toFsPath(const QString& text);
QString fromFsPath(const std::filesystem::path& path);

// The last component of a path as text ("" for a path ending in a separator).
QString fileNameOf(const std::filesystem::path& path);

// True when `inner` is `outer` itself or lies inside it, comparing whole
// components. Both paths should already be canonical.
bool isSameOrInside(const std::filesystem::path& inner, const std::filesystem::path& outer);

}  // namespace casevane::host
