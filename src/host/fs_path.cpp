/*
 * Converts between Qt strings and native paths in each platform's own character type, and tests
 * containment by walking two paths component by component.
 */
#include "host/fs_path.h"

#include <QFile>

namespace casevane::host {

namespace fs = std::filesystem;

fs::path toFsPath(const QString& text) {
#ifdef Q_OS_WIN
    return fs::path(text.toStdWString());
#else
    return fs::path(QFile::encodeName(text).toStdString());
#endif
}

QString fromFsPath(const fs::path& path) {
#ifdef Q_OS_WIN
    return QString::fromStdWString(path.native());
#else
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}

QString fileNameOf(const fs::path& path) { return fromFsPath(path.filename()); }

// "/data/files2/a" is not inside "/data/files", since "files2" differs from "files", though a
// plain prefix test would accept it. An inner path that runs out first is outside.
bool isSameOrInside(const fs::path& inner, const fs::path& outer) {
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o) {
        // A trailing separator shows up as an empty last component.
        if (o->empty() && std::next(o) == outer.end()) break;
        if (i == inner.end() || *i != *o) return false;
        ++i;
    }
    return true;
}

}  // namespace casevane::host
