/*
 * Decides what the program tells the user about newer versions. checkForUpdate fetches the
 * server's answer and, once it arrives, hands it with this program's own version to
 * updateCheckFrom, which sorts it into one of four outcomes and picks the message. That function
 * does no network work itself, so its outcome depends only on its two arguments.
 */
#include "online/update_check.h"

#include "host/app_identity.h"
#include "online/server_address.h"

#include <QStringList>
#include <QUrl>

namespace casevane::online {

// The first differing part decides: "0.1.10" against "0.1.2" ties on 0 and 1, then 10 > 2 gives 1.
// "1.2" equals "1.2.0", and a part with letters, such as "3b", reads as 0 because toULongLong
// fails on it.
int compareVersions(const QString& a, const QString& b) {
    const QStringList left = a.split(QLatin1Char('.'));
    const QStringList right = b.split(QLatin1Char('.'));
    for (int i = 0; i < 3; ++i) {
        const qulonglong l = i < left.size() ? left.at(i).trimmed().toULongLong() : 0;
        const qulonglong r = i < right.size() ? right.at(i).trimmed().toULongLong() : 0;
        if (l != r) return l < r ? -1 : 1;
    }
    return 0;
}

UpdateCheck updateCheckFrom(const ServerAnswer& answer, const QString& currentVersion) {
    UpdateCheck check;
    if (!answer.reached) {
        check.kind = UpdateCheck::Kind::Unreachable;
        check.message = QStringLiteral("Couldn't reach the update server. Check your internet.");
        return check;
    }
    const QJsonValue ok = answer.body.value(QLatin1String("ok"));
    const QJsonValue version = answer.body.value(QLatin1String("version"));
    // toBool gives false for a missing member and for anything that is not a JSON boolean, so an
    // "ok" of 1 also ends here.
    if (!ok.toBool() || !version.isString() || version.toString().trimmed().isEmpty()) {
        check.kind = UpdateCheck::Kind::TryLater;
        check.message = QStringLiteral("Couldn't check right now. Please try again later.");
        return check;
    }
    const QString offered = version.toString().trimmed();
    if (compareVersions(offered, currentVersion) > 0) {
        check.kind = UpdateCheck::Kind::Available;
        check.message = QStringLiteral("Update available: v") + offered;
        // The address is opened with the default handler, so only a web address
        // is offered for download; anything else leaves the message alone.
        const QUrl url(answer.body.value(QLatin1String("url")).toString().trimmed(), QUrl::StrictMode);
        if (isWebAddress(url)) check.url = url.toString();
    } else {
        check.kind = UpdateCheck::Kind::Latest;
        check.message = QStringLiteral("You're on the latest version.");
    }
    return check;
}

QFuture<UpdateCheck> checkForUpdate(MakerClient& client) {
    return client.get(QString::fromLatin1(kUpdatePath)).then([](const ServerAnswer& answer) {
        return updateCheckFrom(answer, QString::fromUtf8(kVersion));
    });
}

}  // namespace casevane::online
