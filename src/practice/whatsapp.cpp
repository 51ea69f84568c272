/*
 * Builds a click-to-chat link from a mobile number and a message, and has the host open it. The
 * number is reduced to digits first, and the message is percent-encoded so that it stays one query
 * value.
 */
#include "practice/whatsapp.h"

#include "host/host_commands.h"

#include <QUrl>

namespace casevane::practice {

QString whatsappNumber(const QString& mobile) {
    QString digits;
    for (QChar ch : mobile) {
        // Compares against ASCII digits because QChar::isDigit would also let through digits of
        // other scripts.
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) digits += ch;
    }
    if (digits.size() == 10) return QStringLiteral("91") + digits;
    if (digits.size() == 11 && digits.startsWith(QLatin1Char('0'))) return QStringLiteral("91") + digits.mid(1);
    return digits;
}

QString whatsappLink(const QString& mobile, const QString& message) {
    // The characters a URI component keeps as they are, besides letters, digits and "-._~".
    const QByteArray encoded = QUrl::toPercentEncoding(message, QByteArrayLiteral("!*'()"));
    return QStringLiteral("https://wa.me/") + whatsappNumber(mobile) + QStringLiteral("?text=") +
           QString::fromLatin1(encoded);
}

QFuture<Status> sendWhatsApp(const QString& mobile, const QString& message) {
    // The link is built before posting, so the task owns its string and does not refer to the
    // caller's arguments.
    return host::postHost([link = whatsappLink(mobile, message)] { return host::openUrl(link); });
}

}  // namespace casevane::practice
