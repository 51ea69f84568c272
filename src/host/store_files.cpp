// read_store / write_store and read_templates / write_templates: the two text
// files at the top of the data folder, stored and returned unchanged.
#include "host/data_folder.h"
#include "host/file_io.h"
#include "host/host_commands.h"
#include "host/os_error.h"

namespace casevane::host {

namespace fs = std::filesystem;

namespace {

// The bytes of a top-level file, which must be UTF-8 text; none when nothing
// is there. Creates nothing.
Result<QByteArray> readTopFile(const char* fileName) {
    auto folder = dataFolderPath();
    if (!folder) return Result<QByteArray>::failure(folder.error());
    const fs::path target = folder.value() / fileName;
    std::error_code error;
    if (!fs::exists(fs::status(target, error))) return QByteArray();
    return readWholeFile(target);
}

Result<QString> readTopText(const char* fileName) {
    auto bytes = readTopFile(fileName);
    if (!bytes) return Result<QString>::failure(bytes.error());
    return decodeUtf8(bytes.value());
}

// Writes the named temporary file, flushes it to disk, then renames it over the
// target: a reader (or a crash) meets either the whole old file or the whole new
// one. A stale temporary file from an interrupted write is simply truncated.
Status replaceTopFile(const char* tempName, const char* fileName, const QByteArray& contents) {
    auto folder = dataFolderPath();
    if (!folder) return Status::failure(folder.error());
    if (auto made = createFolders(folder.value()); !made) return made;
    const fs::path temp = folder.value() / tempName;
    if (auto written = writeWholeFile(temp, contents, WriteMode::Replace, /*flushToDisk=*/true); !written) {
        return written;
    }
    return renameReplacing(temp, folder.value() / fileName);
}

}  // namespace

Result<QString> readStore() { return readTopText("data.json"); }

Status writeStore(const QString& contents) { return writeStoreBytes(contents.toUtf8()); }

Result<QByteArray> readStoreBytes() {
    auto bytes = readTopFile("data.json");
    if (bytes && !QByteArrayView(bytes.value()).isValidUtf8()) {
        return Result<QByteArray>::failure(QString::fromUtf8(kInvalidUtf8Text));
    }
    return bytes;
}

Status writeStoreBytes(const QByteArray& contents) { return replaceTopFile("data.tmp", "data.json", contents); }

Result<QString> readTemplates() { return readTopText("templates.json"); }

Status writeTemplates(const QString& contents) {
    return replaceTopFile("templates.tmp", "templates.json", contents.toUtf8());
}

}  // namespace casevane::host
