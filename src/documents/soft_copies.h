#pragma once

// A matter's files: generated documents with their soft copies (kept by the host
// inside the data folder, so a document whose working file is gone can still be
// opened, printed and re-created) and attached files.

#include "documents/filing.h"
#include "host/result.h"
#include "store/records.h"
#include "store/store.h"

#include <QSet>

namespace casevane::documents {

// The document and attachment paths whose file does not exist.
QSet<QString> checkMissingFiles(const store::Case& matter);

// The soft copy when the working file is missing and there is one, else the path.
QString effectivePath(const store::DocumentEntry& entry, bool missing);

// Writes a fresh working file for the document at `index` of the matter's
// documents: from its soft copy, else its rendered HTML, else its values. The
// entry takes the new path and name, a "Restored " history line is added, the
// matter is stored and saved. Returns the new path; on failure nothing changes.
Result<QString> restoreDocument(store::Store& store, store::Case& matter, qsizetype index);

// Stores the file with the host and puts it first in the working copy's
// attachments (recorded with the next save of the case).
void attachFile(store::Case& matter, const QString& filePath, FilingQuestions& ui);
// After the user confirms, deletes the stored file and drops the attachment.
void removeAttachment(store::Case& matter, const QString& attachmentId, FilingQuestions& ui);

}  // namespace casevane::documents
