// save_file, save_doc, save_attachment, delete_attachment, read_file and
// file_exists: documents, bills and attachments handed over as bytes.
#include "host/data_folder.h"
#include "host/file_io.h"
#include "host/file_names.h"
#include "host/fs_path.h"
#include "host/host_commands.h"

#include <QRegularExpression>

namespace casevane::host {

namespace fs = std::filesystem;

namespace {

// Writes a new file under a free name in `folder` and returns its path.
Result<QString> writeUnderFreeName(const fs::path& folder, const QString& name, const QByteArray& data) {
    const auto file = uniquePath(folder, cleanFileName(name));
    if (!file) return Result<QString>::failure(file.error());
    // CreateNew: should anything appear at the free name meanwhile, fail rather
    // than overwrite it.
    if (auto written = writeWholeFile(file.value(), data, WriteMode::CreateNew); !written) {
        return Result<QString>::failure(written.error());
    }
    return fromFsPath(file.value());
}

}  // namespace

Result<QString> saveFile(const QString& dir, const QString& subfolder, const QString& name, const QByteArray& data) {
    fs::path folder;
    if (!dir.trimmed().isEmpty()) {
        folder = toFsPath(dir);  // used as given, not trimmed
    } else {
        auto dataFolder = dataFolderPath();
        if (!dataFolder) return Result<QString>::failure(dataFolder.error());
        folder = dataFolder.value();
    }
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    for (const QString& raw : subfolder.split(separators)) {
        const QString piece = raw.trimmed();
        if (piece.isEmpty() || piece == QLatin1String(".") || piece == QLatin1String("..")) continue;
        folder /= toFsPath(cleanFileName(piece));
    }
    if (auto made = createFolders(folder); !made) return Result<QString>::failure(made.error());
    return writeUnderFreeName(folder, name, data);
}

Result<QString> saveDoc(const QString& name, const QByteArray& data) {
    auto folder = dataFolderPath();
    if (!folder) return Result<QString>::failure(folder.error());
    if (auto made = createFolders(folder.value()); !made) return Result<QString>::failure(made.error());
    const fs::path file = folder.value() / toFsPath(cleanFileName(name));
    if (auto written = writeWholeFile(file, data, WriteMode::Replace); !written) {
        return Result<QString>::failure(written.error());
    }
    return fromFsPath(file);
}

namespace {

// <data folder>/files/<case id>, made when missing.
Result<fs::path> attachmentFolder(const QString& caseId) {
    auto dataFolder = dataFolderPath();
    if (!dataFolder) return Result<fs::path>::failure(dataFolder.error());
    const fs::path folder = dataFolder.value() / "files" / toFsPath(filterId(caseId));
    if (auto made = createFolders(folder); !made) return Result<fs::path>::failure(made.error());
    return folder;
}

}  // namespace

Result<QString> saveAttachment(const QString& caseId, const QString& name, const QByteArray& data) {
    const auto folder = attachmentFolder(caseId);
    if (!folder) return Result<QString>::failure(folder.error());
    return writeUnderFreeName(folder.value(), name, data);
}

Result<QString> copyAttachment(const QString& caseId, const QString& sourcePath) {
    const auto folder = attachmentFolder(caseId);
    if (!folder) return Result<QString>::failure(folder.error());
    const fs::path source = toFsPath(sourcePath);
    const auto file = uniquePath(folder.value(), cleanFileName(fromFsPath(source.filename())));
    if (!file) return Result<QString>::failure(file.error());
    if (auto copied = copyToNewFile(source, file.value()); !copied) return Result<QString>::failure(copied.error());
    return fromFsPath(file.value());
}

void deleteAttachment(const QString& path) {
    // Only a regular file that really lies under <data folder>/files goes: the
    // path comes from the record set, and neither ".." nor a link may turn it
    // into a delete elsewhere. Anything else is left alone without a word.
    auto dataFolder = dataFolderPath();
    if (!dataFolder || path.isEmpty()) return;
    std::error_code error;
    const fs::path files = fs::canonical(dataFolder.value() / "files", error);
    if (error) return;
    const fs::path real = fs::canonical(toFsPath(path), error);
    if (error || real == files || !isSameOrInside(real, files)) return;
    if (!fs::is_regular_file(fs::symlink_status(real, error))) return;
    fs::remove(real, error);
}

Result<QByteArray> readFile(const QString& path) { return readWholeFile(toFsPath(path)); }

bool fileExists(const QString& path) {
    if (path.isEmpty()) return false;
    std::error_code error;
    return fs::exists(fs::status(toFsPath(path), error));
}

}  // namespace casevane::host
