#pragma once

// Handing generated documents to the host, which writes them under a free name
// in the save folder and answers with the full path.

#include "host/result.h"

#include <QByteArray>
#include <QString>

namespace casevane::documents {

// Into the subfolder and under the name the settings give for the matter.
Result<QString> saveDocument(const QByteArray& bytes, const QString& caseNo, const QString& year,
                             const QString& clientName, const QString& templateId);
// Straight into the save folder under the given name.
Result<QString> savePlainDocument(const QString& name, const QByteArray& bytes);
// Opens a saved document with its default program.
Status openDocument(const QString& path);

}  // namespace casevane::documents
