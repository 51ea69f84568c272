#pragma once

// The app lock: a PIN kept only as a one-way hash under "advocate.pin" in the
// preference store. The lock is applied at start-up only.

#include "host/result.h"

#include <QString>

namespace casevane::store {

// SHA-256 of the UTF-8 bytes of our fixed salt followed by the PIN, as 64
// lower-case hexadecimal digits.
QString pinHash(const QString& pin);

bool isLocked();
// Stores the hash of the PIN exactly as given (the settings dialog trims first).
Status setPin(const QString& pin);
Status removePin();
// The typed text, not trimmed, against the stored hash; false when no PIN is set.
bool checkPin(const QString& typed);

}  // namespace casevane::store
