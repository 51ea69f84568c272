#pragma once

// A matter's files: generated documents with their soft copies (kept by the host
// inside the data folder, so a document whose working file is gone can still be
// opened, printed and re-created) and attached files. The file work runs on
// the host worker; each call returns at once.

#include "documents/filing.h"
#include "documents/generation.h"
#include "host/result.h"
#include "store/records.h"
#include "store/store.h"

#include <QFuture>
#include <QSet>

namespace casevane::documents {

// The document and attachment paths whose file does not exist.
QFuture<QSet<QString>> checkMissingFiles(const store::Case& matter);

// The soft copy when the working file is missing and there is one, else the path.
QString effectivePath(const store::DocumentEntry& entry, bool missing);

// Writes a fresh working file for the document at `index` of the matter's
// documents: from its soft copy, else its rendered HTML, else its values. The
// entry takes the new path and name, a "Restored " history line is added, the
// matter is stored and saved; the result carries the new path and the stored
// matter. On failure nothing changes.
QFuture<Result<Generated>> restoreDocument(store::Store& store, const store::Case& matter, qsizetype index);

// "Attaching <name>…": what the status strip says while attachFile runs.
QString attachingMessage(const QString& filePath);
// Has the host store a copy of the file for the case. The result is the
// attachment to put first in the working copy's attachments (recorded with the
// next save of the case); a failure reads "Attach failed: " and the host's text.
QFuture<Result<store::Attachment>> attachFile(const QString& caseId, const QString& filePath);
// "Attached <name>".
QString attachedMessage(const store::Attachment& attachment);
// After the user confirms, drops the attachment from the working copy and has
// the host delete the stored file (which never fails).
void removeAttachment(store::Case& matter, const QString& attachmentId, FilingQuestions& ui);

}  // namespace casevane::documents
