#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

namespace casevane::bench {

// Points the profile and configuration folders into `home`, so a benchmark run
// never touches real data.
inline void usePrivateHome(const QTemporaryDir& home) {
    qputenv("HOME", home.path().toUtf8());
    qputenv("USERPROFILE", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
    qputenv("APPDATA", (home.path() + QStringLiteral("/AppData")).toUtf8());
}

}  // namespace casevane::bench
