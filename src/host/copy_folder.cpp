#include "host/copy_folder.h"

#include "host/file_io.h"
#include "host/fs_path.h"
#include "host/os_error.h"

#include <QRandomGenerator>

#include <vector>

namespace casevane::host {

namespace fs = std::filesystem;

namespace {

Status failure(const std::error_code& error) { return Status::failure(osErrorText(error)); }

// The canonical form of a path that may not exist yet.
fs::path canonicalOf(const fs::path& path, std::error_code& error) {
    fs::path absolute = fs::absolute(path, error);
    if (error) return {};
    return fs::weakly_canonical(absolute, error);
}

// Copies one file: into a temporary name in the target folder, then renamed over
// the target. The replaced file is never deleted first. The temporary name is
// short and random, not derived from the file's own: a name near the system's
// limit (which save_attachment accepts) must still have room for its copy.
Status copyFile(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::path temp;
    for (int attempt = 0; attempt < 8; ++attempt) {
        temp = to;
        temp.replace_filename(toFsPath(QStringLiteral(".cvtmp-%1").arg(QRandomGenerator::global()->generate(), 8, 16,
                                                                       QLatin1Char('0'))));
        error.clear();
        // Never over an existing file: should the name be taken, draw another.
        fs::copy_file(from, temp, fs::copy_options::none, error);
        if (error != std::errc::file_exists) break;
    }
    if (error) {
        std::error_code ignored;
        if (error != std::errc::file_exists) fs::remove(temp, ignored);  // a partial copy
        return failure(error);
    }
    if (auto renamed = renameReplacing(temp, to); !renamed) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return renamed;
    }
    return okStatus();
}

class TreeCopy {
public:
    explicit TreeCopy(fs::path canonicalTarget) : m_canonicalTarget(std::move(canonicalTarget)) {}

    Status copy(const fs::path& source, const fs::path& target, const QString& skipName) {
        if (auto made = createFolders(target); !made) return made;
        std::error_code error;
        fs::directory_iterator it(source, error);
        if (error) return failure(error);
        std::error_code canonicalError;
        m_open.push_back(fs::canonical(source, canonicalError));
        for (; it != fs::directory_iterator(); it.increment(error)) {
            if (error) return finish(failure(error));
            const fs::directory_entry& entry = *it;
            const fs::path name = entry.path().filename();
            if (!skipName.isEmpty() && fromFsPath(name) == skipName) continue;
            std::error_code statusError;
            const bool isFolder = fs::is_directory(entry.status(statusError));
            if (isFolder) {
                if (loopsBack(entry)) continue;
                if (auto copied = copy(entry.path(), target / name, QString()); !copied) return finish(copied);
            } else if (auto copied = copyFile(entry.path(), target / name); !copied) {
                return finish(copied);
            }
        }
        if (error) return finish(failure(error));
        return finish(okStatus());
    }

private:
    Status finish(Status status) {
        m_open.pop_back();
        return status;
    }

    // A followed folder link that leads back to a folder being copied would copy
    // forever; one that leads into the target would copy the copy.
    bool loopsBack(const fs::directory_entry& entry) const {
        std::error_code error;
        if (!entry.is_symlink(error)) return false;
        const fs::path real = fs::canonical(entry.path(), error);
        if (error) return false;
        for (const fs::path& open : m_open) {
            if (isSameOrInside(open, real)) return true;
        }
        return isSameOrInside(real, m_canonicalTarget);
    }

    fs::path m_canonicalTarget;
    std::vector<fs::path> m_open;  // canonical folders on the current copy path
};

}  // namespace

Status copyFolder(const fs::path& source, const fs::path& target, const QString& skipName) {
    std::error_code error;
    const fs::path realSource = canonicalOf(source, error);
    if (error) return failure(error);
    const fs::path realTarget = canonicalOf(target, error);
    if (error) return failure(error);
    if (isSameOrInside(realSource, realTarget) || isSameOrInside(realTarget, realSource)) {
        return Status::failure(QString::fromUtf8(kNestedFoldersText));
    }
    return TreeCopy(realTarget).copy(source, target, skipName);
}

}  // namespace casevane::host
