#pragma once

#include "online/maker_client.h"

#include <QFuture>
#include <QString>

namespace casevane::online {

// What the "Check for updates" row shows after a check.
struct UpdateCheck {
    enum class Kind { Available, Latest, TryLater, Unreachable };
    Kind kind = Kind::Unreachable;
    QString message;
    QString url;  // the download address; set only when an update is available
};

inline constexpr const char* kUpdatePath = "/api/app/latest";

// Compares two versions part by part as numbers over their first three
// dot-separated parts (a missing or non-numeric part counts as 0): negative
// when a < b, 0 when equal, positive when a > b. "0.1.10" is newer than "0.1.2".
int compareVersions(const QString& a, const QString& b);

// The outcome of the server's answer for the running version.
UpdateCheck updateCheckFrom(const ServerAnswer& answer, const QString& currentVersion);

// Asks the server for the newest version and compares it with this program's.
QFuture<UpdateCheck> checkForUpdate(MakerClient& client);

}  // namespace casevane::online
