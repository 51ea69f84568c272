#pragma once

// Handing generated documents to the host, which writes them under a free name
// in the save folder and answers with the full path. Each call posts its host
// work and returns at once; the future gives the outcome.

#include "host/result.h"

#include <QByteArray>
#include <QFuture>
#include <QString>

namespace casevane::documents {

// Where a document goes: the save folder, its subfolder and the file name, all
// from one read of the settings so they agree with each other.
struct DocumentPlace {
    QString dir;
    QString subfolder;
    QString name;
};

// Reads the settings: call it on the interface thread.
DocumentPlace documentPlace(const QString& caseNo, const QString& year, const QString& clientName,
                            const QString& templateId);
// On the host worker: writes the bytes there under a free name; the full path.
Result<QString> saveAt(const DocumentPlace& place, const QByteArray& bytes);

// Into the subfolder and under the name the settings give for the matter.
QFuture<Result<QString>> saveDocument(const QByteArray& bytes, const QString& caseNo, const QString& year,
                                      const QString& clientName, const QString& templateId);
// Straight into the save folder under the given name.
QFuture<Result<QString>> savePlainDocument(const QString& name, const QByteArray& bytes);
// Opens a saved document with its default program.
QFuture<Status> openDocument(const QString& path);

}  // namespace casevane::documents
