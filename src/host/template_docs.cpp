// The Word documents of user templates: <data folder>/templates/<id>.docx.
#include "host/data_folder.h"
#include "host/file_io.h"
#include "host/file_names.h"
#include "host/fs_path.h"
#include "host/host_commands.h"

namespace casevane::host {

namespace fs = std::filesystem;

namespace {

fs::path templateDocIn(const fs::path& dataFolder, const QString& id) {
    return dataFolder / "templates" / toFsPath(filterId(id) + QStringLiteral(".docx"));
}

}  // namespace

Status saveTemplateDoc(const QString& id, const QByteArray& data) {
    auto folder = dataFolderPath();
    if (!folder) return Status::failure(folder.error());
    if (auto made = createFolders(folder.value() / "templates"); !made) return made;
    return writeWholeFile(templateDocIn(folder.value(), id), data, WriteMode::Replace);
}

Result<QByteArray> readTemplateDoc(const QString& id) {
    auto folder = dataFolderPath();
    if (!folder) return Result<QByteArray>::failure(folder.error());
    return readWholeFile(templateDocIn(folder.value(), id));
}

Status deleteTemplateDoc(const QString& id) {
    auto folder = dataFolderPath();
    if (!folder) return Status::failure(folder.error());
    const fs::path doc = templateDocIn(folder.value(), id);
    // Only a file goes; an id that filters to nothing never names a folder anyway,
    // and a failed delete (nothing there, say) is not an error.
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(doc, error))) fs::remove(doc, error);
    return okStatus();
}

}  // namespace casevane::host
