#pragma once

#include <QString>

namespace casevane::online {

// The preference that keeps this computer's installation identifier.
inline constexpr const char* kInstallationIdKey = "installation.id";

// This computer's installation identifier ("Machine ID"): 128 random bits from
// the system's secure generator as 32 lowercase hex digits. Made on first use
// and kept in the preferences, so it stays the same across runs; the support
// server shows a computer only its own requests by it.
QString installationId();

// Whether a text has the identifier's shape (32 hex digits).
bool isInstallationId(const QString& text);

}  // namespace casevane::online
