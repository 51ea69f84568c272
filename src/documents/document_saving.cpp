/*
 * Works out where a generated document goes and posts the write, or the opening of a saved file,
 * to the host. The place is settled on the calling thread, and the posted job works from its own
 * copies of place and bytes.
 */
#include "documents/document_saving.h"

#include "documents/document_names.h"
#include "host/host_commands.h"
#include "store/settings.h"

namespace casevane::documents {

DocumentPlace documentPlace(const QString& caseNo, const QString& year, const QString& clientName,
                            const QString& templateId) {
    // Both For functions get their mode from this one copy; documentFolder and documentFileName
    // would each read the settings again.
    const store::Settings settings = store::readSettings();
    return {settings.saveDir, documentFolderFor(settings.folderMode, caseNo, year, clientName),
            documentFileNameFor(settings.fileNaming, caseNo, clientName, templateId)};
}

Result<QString> saveAt(const DocumentPlace& place, const QByteArray& bytes) {
    return host::saveFile(place.dir, place.subfolder, place.name, bytes);
}

QFuture<Result<QString>> saveDocument(const QByteArray& bytes, const QString& caseNo, const QString& year,
                                      const QString& clientName, const QString& templateId) {
    // The init capture is evaluated before postHost is called, so the settings are read here and
    // not on the worker.
    return host::postHost([place = documentPlace(caseNo, year, clientName, templateId), bytes] {
        return saveAt(place, bytes);
    });
}

QFuture<Result<QString>> savePlainDocument(const QString& name, const QByteArray& bytes) {
    return host::postHost([place = DocumentPlace{store::readSettings().saveDir, QString(), name}, bytes] {
        return saveAt(place, bytes);
    });
}

QFuture<Status> openDocument(const QString& path) {
    return host::postHost([path] { return host::openDoc(path); });
}

}  // namespace casevane::documents
