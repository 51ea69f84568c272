#pragma once

#include <QString>

#include <filesystem>

namespace casevane::host {

// Identifiers that become file or folder names keep only Unicode letters and
// digits (the Alphabetic and Numeric properties), "-" and "_". May return "".
QString filterId(const QString& id);

// Each of \ / : * ? " < > | becomes "_"; everything else stays, untrimmed.
QString cleanFileName(const QString& name);

// A free path for `name` in `folder`: the wanted path when nothing exists there,
// else <stem>-<n><.ext> for the first n = 1, 2, … that is free. A name whose only
// dot is its first character is all stem. Anything at a path (a dangling link
// included) makes it taken, so a save never writes through someone's link.
std::filesystem::path uniquePath(const std::filesystem::path& folder, const QString& name);

}  // namespace casevane::host
