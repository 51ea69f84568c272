#include "online/server_address.h"

#include "store/preferences.h"

namespace casevane::online {

bool isWebAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QUrl serverAddress() {
    const QString text = store::Preferences::value(QString::fromLatin1(kServerUrlKey)).value_or(QString()).trimmed();
    if (text.isEmpty()) return {};
    const QUrl url(text, QUrl::StrictMode);
    // Anything but a web address (a file path, a typo) counts as no server at all.
    return isWebAddress(url) ? url : QUrl();
}

QUrl serverEndpoint(const QUrl& base, const QString& path) {
    QUrl url = base;
    QString prefix = base.path();
    while (prefix.endsWith(QLatin1Char('/'))) prefix.chop(1);
    url.setPath(prefix + path);
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

}  // namespace casevane::online
