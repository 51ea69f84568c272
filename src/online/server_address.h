#pragma once

#include <QString>
#include <QUrl>

namespace casevane::online {

// The preference that holds the address of the maker's server. Empty (the
// default) means the program never makes a request: the update check and the
// support requests answer as when the server cannot be reached.
inline constexpr const char* kServerUrlKey = "server.url";

// An http or https address with a host: the only kind the program contacts or
// hands to the browser on the server's word.
bool isWebAddress(const QUrl& url);

// The stored address, trimmed, when it is an http or https address with a
// host; otherwise an empty QUrl. Every call reads the preference afresh.
QUrl serverAddress();

// The full address of one of the server's paths ("/api/app/latest") under the
// configured address, which may itself carry a path prefix.
QUrl serverEndpoint(const QUrl& base, const QString& path);

}  // namespace casevane::online
