#pragma once

#include "host/result.h"

#include <QString>

#include <filesystem>

namespace casevane::host {

// Identifiers that become file or folder names keep only Unicode letters and
// digits (the Alphabetic and Numeric properties), "-" and "_". May return "".
QString filterId(const QString& id);

// A character no file name may hold: \ / : * ? " < > |, and the control
// characters U+0000–U+001F and U+007F. The system cuts a path at a NUL, and
// Windows refuses the others.
bool isForbiddenInFileName(QChar c);

// Each character no file name may hold becomes "_"; everything else stays,
// untrimmed.
QString cleanFileName(const QString& name);

// How many numbered names the free-name search tries before it gives up.
constexpr int kFreeNameTries = 10000;

// A free path for `name` in `folder`: the wanted path when nothing exists there,
// else <stem>-<n><.ext> for the first n = 1, 2, … that is free. A name whose only
// dot is its first character is all stem. Anything at a path (a dangling link
// included) makes it taken, so a save never writes through someone's link.
// Fails once `tries` numbered names were all taken.
Result<std::filesystem::path> uniquePath(const std::filesystem::path& folder, const QString& name,
                                         int tries = kFreeNameTries);

}  // namespace casevane::host
