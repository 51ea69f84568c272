#include "host/os_error.h"

#include <cerrno>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace casevane::host {

QString osErrorText(const std::error_code& error) {
    // Whatever category produced the code, the number is the system's own:
    // libstdc++ reports errno values, the MSVC library Win32 codes.
    QString description = QString::fromLocal8Bit(std::system_category().message(error.value())).trimmed();
#ifdef Q_OS_WIN
    if (error.category() == std::generic_category()) {
        description = QString::fromLocal8Bit(error.message()).trimmed();
    }
#endif
    return description + QStringLiteral(" (os error ") + QString::number(error.value()) + QLatin1Char(')');
}

std::error_code lastOsError() {
#ifdef Q_OS_WIN
    return {static_cast<int>(::GetLastError()), std::system_category()};
#else
    return {errno, std::system_category()};
#endif
}

}  // namespace casevane::host
