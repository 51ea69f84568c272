#include "store/app_lock.h"

#include "store/preferences.h"

#include <QCryptographicHash>

namespace casevane::store {

namespace {

const QString kPinKey = QStringLiteral("advocate.pin");
// Fifteen characters ending in a colon; the same for every installation so a
// preference store copied to a new computer still unlocks.
const QString kSalt = QStringLiteral("casevane-lock1:");

}  // namespace

QString pinHash(const QString& pin) {
    const QByteArray digest =
        QCryptographicHash::hash((kSalt + pin).toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toHex());
}

bool isLocked() { return Preferences::value(kPinKey).has_value(); }

Status setPin(const QString& pin) { return Preferences::setValue(kPinKey, pinHash(pin)); }

Status removePin() { return Preferences::remove(kPinKey); }

bool checkPin(const QString& typed) {
    const std::optional<QString> stored = Preferences::value(kPinKey);
    return stored.has_value() && *stored == pinHash(typed);
}

}  // namespace casevane::store
