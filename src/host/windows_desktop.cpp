#include "host/windows_desktop.h"

#ifdef Q_OS_WIN

#include "host/os_error.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

#include <string>

namespace casevane::host {

Status WindowsDesktop::open(const QString& target) {
    // The shell may hand the request to COM-based handlers; it wants COM set up
    // on the calling thread.
    const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    const QString what = QFileInfo::exists(target) ? QDir::toNativeSeparators(target) : target;
    const std::wstring wide = what.toStdWString();
    const HINSTANCE result = ::ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    if (SUCCEEDED(com)) ::CoUninitialize();
    // Values up to 32 are the shell's refusals.
    if (reinterpret_cast<INT_PTR>(result) <= 32) return Status::failure(QStringLiteral("IO error"));
    return okStatus();
}

Status WindowsDesktop::reveal(const QString& path) {
    // One argument, "/select," and the path with no space between; QProcess
    // quotes it by the usual command-line rules when it holds spaces.
    QProcess explorer;
    explorer.setProgram(QStringLiteral("explorer"));
    explorer.setArguments({QStringLiteral("/select,") + QDir::toNativeSeparators(path)});
    if (!explorer.startDetached()) return Status::failure(osErrorText(lastOsError()));
    return okStatus();
}

QString WindowsDesktop::pickFolder() { return QString(); }
QString WindowsDesktop::pickFile() { return QString(); }
QString WindowsDesktop::pickSaveFile(const QString&, const QString&) { return QString(); }

bool WindowsDesktop::notificationsAllowed() { return false; }

bool WindowsDesktop::requestNotificationPermission() { return false; }

Status WindowsDesktop::notify(const QString& title, const QString& body) {
    Q_UNUSED(title);
    Q_UNUSED(body);
    return Status::failure(QStringLiteral("Desktop notifications are not available."));
}

}  // namespace casevane::host

#endif
