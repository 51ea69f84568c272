#pragma once

#include <QString>

namespace casevane {

// Who the program is. The identifier names the per-user configuration folder.
inline constexpr const char* kProductName = "Casevane";
inline constexpr const char* kVersion = "0.1.2";
inline constexpr const char* kAppIdentifier = "in.tarvellon.casevane";
// Our one-line tagline: the window title is "Casevane — " followed by it.
inline constexpr const char* kTagline = "The advocate's practice diary";

inline QString windowTitle() {
    return QString::fromUtf8(kProductName) + QStringLiteral(" \u2014 ") + QString::fromUtf8(kTagline);
}

}  // namespace casevane
