#include "host/data_folder.h"

#include "host/fs_path.h"

#include <QStringDecoder>

#include <cstdlib>
#include <string>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace casevane::host {

namespace fs = std::filesystem;

namespace {

// The profile folder as text, or the error text of the variable.
Result<QString> profileFolder() {
#ifdef Q_OS_WIN
    const DWORD needed = ::GetEnvironmentVariableW(L"USERPROFILE", nullptr, 0);
    // An empty value names no folder at all; treat it like a missing one rather
    // than writing beside whatever the current folder happens to be.
    if (needed <= 1) return Result<QString>::failure(QString::fromUtf8(kVariableNotFound));
    std::wstring raw(needed, L'\0');
    const DWORD length = ::GetEnvironmentVariableW(L"USERPROFILE", raw.data(), needed);
    raw.resize(length);
    const QString value = QString::fromStdWString(raw);
    // Windows keeps UTF-16; unpaired surrogates are what cannot be Unicode text.
    if (!value.isValidUtf16()) {
        return Result<QString>::failure(QString::fromUtf8(kVariableNotUnicode) + value);
    }
    return value;
#else
    const char* raw = std::getenv("HOME");
    if (!raw || !*raw) return Result<QString>::failure(QString::fromUtf8(kVariableNotFound));
    const QByteArray bytes(raw);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString value = decoder.decode(bytes);
    // The raw bytes must be UTF-8; the message shows them as read, with the
    // undecodable bytes as replacement characters.
    if (decoder.hasError()) return Result<QString>::failure(QString::fromUtf8(kVariableNotUnicode) + value);
    return value;
#endif
}

}  // namespace

Result<fs::path> dataFolderPath() {
    auto profile = profileFolder();
    if (!profile) return Result<fs::path>::failure(profile.error());
    return toFsPath(profile.value()) / "Documents" / "Casevane";
}

Result<QString> dataFolder() {
    auto path = dataFolderPath();
    if (!path) return Result<QString>::failure(path.error());
    return fromFsPath(path.value());
}

}  // namespace casevane::host
