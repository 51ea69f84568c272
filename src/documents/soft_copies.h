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

// Whether two entries are the same document: by its id, else (entries made
// before documents had ids) by its path and the moment it was made.
bool sameDocument(const store::DocumentEntry& a, const store::DocumentEntry& b);

// Writes a fresh working file for the document at `index` of the matter's
// documents: from its soft copy, else its rendered HTML, else its values. Then
// the entry, found again on the matter as stored by then, takes the new path
// and name, a "Restored " history line is added and the store is saved; the
// result carries the new path and the stored matter (none when the matter was
// deleted meanwhile). On failure nothing changes.
QFuture<Result<Generated>> restoreDocument(store::Store& store, const store::Case& matter, qsizetype index);

// "Attaching <name>…": what the status strip says while attachFile runs.
QString attachingMessage(const QString& filePath);
// Has the host store a copy of the file for the case; a failure reads
// "Attach failed: " and the host's text. The caller records the attachment.
QFuture<Result<store::Attachment>> attachFile(const QString& caseId, const QString& filePath);
// Puts the attachment first on the stored case at once and saves; false for a
// case not stored yet (a new case), whose working copy keeps it until saved.
bool recordAttachment(store::Store& store, const QString& caseId, const store::Attachment& attachment);
// "Attached <name>".
QString attachedMessage(const store::Attachment& attachment);
// After the user confirms, has the host delete the stored file (which never
// fails) and drops the entry at once, from the stored case (saved) and from
// the working copy alike.
void removeAttachment(store::Store& store, store::Case& matter, const QString& attachmentId, FilingQuestions& ui);
// Deletes the stored files of attachments nothing will record: those of a new
// case closed without saving.
void deleteAttachmentFiles(const QList<store::Attachment>& attachments);

}  // namespace casevane::documents
