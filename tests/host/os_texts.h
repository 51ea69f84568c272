#pragma once

// The system's own error texts the host commands pass on, per platform.

#include <QString>

namespace casevane::test {

#ifdef Q_OS_WIN
inline const QString kFileNotFound = QStringLiteral("The system cannot find the file specified. (os error 2)");
inline const QString kFolderNotFound = QStringLiteral("The system cannot find the path specified. (os error 3)");
inline const QString kReadAFolder = QStringLiteral("Access is denied. (os error 5)");
#else
inline const QString kFileNotFound = QStringLiteral("No such file or directory (os error 2)");
inline const QString kFolderNotFound = QStringLiteral("No such file or directory (os error 2)");
inline const QString kReadAFolder = QStringLiteral("Is a directory (os error 21)");
#endif

}  // namespace casevane::test
