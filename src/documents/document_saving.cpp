#include "documents/document_saving.h"

#include "documents/document_names.h"
#include "host/host_commands.h"
#include "store/settings.h"

namespace casevane::documents {

Result<QString> saveDocument(const QByteArray& bytes, const QString& caseNo, const QString& year,
                             const QString& clientName, const QString& templateId) {
    // One read of the settings, so folder and name agree with each other.
    const store::Settings settings = store::readSettings();
    const QString subfolder = documentFolderFor(settings.folderMode, caseNo, year, clientName);
    const QString name = documentFileNameFor(settings.fileNaming, caseNo, clientName, templateId);
    const QString dir = settings.saveDir;
    return host::onHost([&] { return host::saveFile(dir, subfolder, name, bytes); });
}

Result<QString> savePlainDocument(const QString& name, const QByteArray& bytes) {
    const QString dir = store::readSettings().saveDir;
    return host::onHost([&] { return host::saveFile(dir, QString(), name, bytes); });
}

Status openDocument(const QString& path) {
    return host::onHost([&] { return host::openDoc(path); });
}

}  // namespace casevane::documents
