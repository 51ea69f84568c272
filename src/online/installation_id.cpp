/*
 * Returns the stored identifier when it has the right shape, and otherwise draws a new one and
 * stores it. A missing or malformed preference is thus replaced without an error.
 */
#include "online/installation_id.h"

#include "store/preferences.h"

#include <QLoggingCategory>
#include <QRandomGenerator>

#include <array>

namespace casevane::online {

namespace {
Q_LOGGING_CATEGORY(lcOnline, "casevane.online")
}

bool isInstallationId(const QString& text) {
    if (text.size() != 32) return false;
    for (const QChar c : text) {
        // Capitals are refused: toHex() writes lowercase, so a stored "AB..." counts as malformed
        // and is replaced.
        const bool hex = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
        if (!hex) return false;
    }
    return true;
}

QString installationId() {
    const QString key = QString::fromLatin1(kInstallationIdKey);
    const QString stored = store::Preferences::value(key).value_or(QString());
    if (isInstallationId(stored)) return stored;

    std::array<quint32, 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    // Four 32-bit words make 16 bytes, and two digits a byte give the 32 characters
    // isInstallationId() demands.
    const QByteArray bytes(reinterpret_cast<const char*>(words.data()), sizeof(words));
    const QString id = QString::fromLatin1(bytes.toHex());
    if (const Status written = store::Preferences::setValue(key, id); !written) {
        // The identifier still serves this run; the next run makes a new one.
        qCWarning(lcOnline) << "Could not keep the installation identifier:" << written.error();
    }
    return id;
}

}  // namespace casevane::online
