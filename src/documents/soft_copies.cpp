/*
 * Finds, restores, attaches and removes the files that belong to a case. Functions that touch the
 * disk copy what they need out of the case, post the work to the host worker and return at once,
 * so the worker never reads a live case. A restore then comes back to the store to update the
 * entry, while a new attachment takes two steps: attachFile copies the file, and the caller passes
 * the result to recordAttachment. Stored cases are changed through changeCase, because the case a
 * caller holds is a working copy that may be older than the stored one.
 */
#include "documents/soft_copies.h"

#include "documents/document_names.h"
#include "documents/document_saving.h"
#include "documents/docx_rendering.h"
#include "host/clock.h"
#include "host/host_commands.h"
#include "practice/cases.h"
#include "store/settings.h"

#include <QFileInfo>

#include <algorithm>

namespace casevane::documents {

namespace {

// Used both for an index outside the list and for an entry with nothing left to restore from.
const QString kNoSoftCopy = QStringLiteral("No soft copy available for this document.");

// The host worker's part of a restore.
struct Restored {
    QString path;
    std::optional<QString> snapshotPath;  // a fresh soft copy, when one was written
};

}  // namespace

bool sameDocument(const store::DocumentEntry& a, const store::DocumentEntry& b) {
    // A missing id and an empty id are treated alike. If just one of the two entries has an id
    // they never match, even when path and time agree.
    const QString idA = a.docId.value_or(QString());
    if (!idA.isEmpty()) return idA == b.docId.value_or(QString());
    // Entries from before documents had ids: their file and the moment they were made.
    return b.docId.value_or(QString()).isEmpty() && a.path == b.path && a.createdAt == b.createdAt;
}

// The paths are copied before posting, so the case may change or go away while the worker checks.
// The result is a set, so a path used twice is reported once.
QFuture<QSet<QString>> checkMissingFiles(const store::Case& matter) {
    QStringList paths;
    for (const store::DocumentEntry& d : matter.documents) paths.append(d.path);
    for (const store::Attachment& a : matter.attachments) paths.append(a.path);
    return host::postHost([paths] {
        QSet<QString> missing;
        for (const QString& path : paths)
            if (!host::fileExists(path)) missing.insert(path);
        return missing;
    });
}

QString effectivePath(const store::DocumentEntry& entry, bool missing) {
    // The missing flag comes from the caller, so nothing here touches the disk. A missing file
    // without a soft copy still gives its own path.
    if (missing && entry.snapshotPath && !entry.snapshotPath->isEmpty()) return *entry.snapshotPath;
    return entry.path;
}

QFuture<Result<Generated>> restoreDocument(store::Store& store, const store::Case& matter, qsizetype index) {
    if (index < 0 || index >= matter.documents.size())
        return QtFuture::makeReadyFuture(Result<Generated>::failure(kNoSoftCopy));
    // A copy, since both the worker and the continuation use it after this call has returned and
    // the caller's case may be gone.
    const store::DocumentEntry entry = matter.documents.at(index);

    // Without a soft copy on disk the document is rebuilt: from the HTML it was
    // filled with, else from its values and the template as it is now.
    std::optional<Rendering> rebuild;
    // The rebuild is prepared even if a soft copy may exist, because only the worker checks the
    // disk. Stored HTML wins over stored values; with neither, rebuild stays empty and the soft
    // copy is the only source.
    if (entry.renderedHtml) {
        const store::Settings settings = store::readSettings();
        Rendering fromHtml;
        fromHtml.templateId = entry.docType;
        fromHtml.html = *entry.renderedHtml;
        // Font and size come from the settings as they are now, so a rebuilt document can look
        // different from the one first made.
        fromHtml.htmlFont = settings.docFont;
        fromHtml.htmlPoints = settings.effectiveFontSize();
        rebuild = fromHtml;
    } else if (entry.data) {
        rebuild = prepareRendering(entry.docType, *entry.data);
    }
    // The place is worked out from the case's present number, year and client name, so the
    // restored file need not land at the entry's old path.
    const DocumentPlace place = documentPlace(matter.caseNo, matter.year, matter.clientName, entry.docType);
    const QString snapshot = entry.snapshotPath.value_or(QString());
    const QString docId = entry.docId.value_or(QString());

    auto restored = host::postHost([snapshot, rebuild, docId, place]() -> Result<Restored> {
        Result<QByteArray> bytes = QByteArray();
        std::optional<QString> freshSnapshot;
        // The rebuild is tried only when the soft copy is absent. One that exists but cannot be
        // read ends the restore with the read error.
        if (!snapshot.isEmpty() && host::fileExists(snapshot)) {
            bytes = host::readFile(snapshot);
        } else if (rebuild) {
            bytes = render(*rebuild);
            // The new soft copy is stored under the document's id, so an entry without one gets
            // none. A failure to write it is passed over, because the working file can still be
            // written from the bytes in memory.
            if (bytes && !docId.isEmpty()) {
                const Result<QString> written = host::saveSnapshot(docId, bytes.value());
                if (written) freshSnapshot = written.value();
            }
        } else {
            return Result<Restored>::failure(kNoSoftCopy);
        }
        if (!bytes) return Result<Restored>::failure(bytes.error());
        const Result<QString> path = saveAt(place, bytes.value());
        if (!path) return Result<Restored>::failure(path.error());
        return Restored{path.value(), freshSnapshot};
    });
    const QString caseId = matter.id;
    // Runs in the thread of the store, which is the context object of then, so the case is not
    // changed from the worker.
    return restored.then(&store, [&store, caseId, entry](Result<Restored> done) -> Result<Generated> {
        // The entry stays as it was when the file could not be written.
        if (!done) return Result<Generated>::failure(done.error());
        store::DocumentEntry fresh = entry;
        fresh.path = done.value().path;
        fresh.name = lastPathSegment(fresh.path, fresh.name);
        // Replaced only when a new soft copy was written; otherwise the entry keeps the path it
        // had.
        if (done.value().snapshotPath) fresh.snapshotPath = done.value().snapshotPath;
        // The entry is found again on the case as stored now: documents
        // generated meanwhile have moved it down the list.
        const QString now = nowIso();
        // The search uses the old entry and not fresh, because entries without an id are matched
        // by path and fresh already has the new one. If the document was taken off the case
        // meanwhile, no entry is changed but the history line is still added.
        const store::Case* recorded = store.changeCase(caseId, [entry, fresh, now](store::Case& c) {
            const auto at = std::find_if(c.documents.begin(), c.documents.end(),
                                         [&](const store::DocumentEntry& d) { return sameDocument(d, entry); });
            if (at != c.documents.end()) *at = fresh;
            c.history.prepend({now, QStringLiteral("Restored ") + fresh.name});
        });
        return recordedOn(store, recorded, fresh.path);
    });
}

QString attachingMessage(const QString& filePath) {
    return QStringLiteral("Attaching ") + QFileInfo(filePath).fileName() + QStringLiteral("…");
}

QFuture<Result<store::Attachment>> attachFile(const QString& caseId, const QString& filePath) {
    const QString name = QFileInfo(filePath).fileName();
    // The id and time are fixed here, before the copy starts; the path is filled in by the worker
    // once the host says where the copy lies.
    store::Attachment attachment{store::newId(), name, QString(), QString(), nowIso()};
    return host::postHost([caseId, filePath, attachment]() mutable -> Result<store::Attachment> {
        const QString prefix = QStringLiteral("Attach failed: ");
        // Copied a piece at a time: a scan of hundreds of megabytes is never in memory whole.
        const auto stored = host::copyAttachment(caseId, filePath);
        if (!stored) return Result<store::Attachment>::failure(prefix + stored.error());
        attachment.path = stored.value();
        return attachment;
    });
}

QString attachedMessage(const store::Attachment& attachment) { return QStringLiteral("Attached ") + attachment.name; }

bool recordAttachment(store::Store& store, const QString& caseId, const store::Attachment& attachment) {
    const bool stored = store.changeCase(caseId, [attachment](store::Case& c) {
        c.attachments.prepend(attachment);
    }) != nullptr;
    // The result of the save is dropped on purpose, so true means the store's case has the
    // attachment, not that it has reached the disk.
    if (stored) static_cast<void>(store.save());
    return stored;
}

void removeAttachment(store::Store& store, store::Case& matter, const QString& attachmentId, FilingQuestions& ui) {
    const auto same = [&](const store::Attachment& a) { return a.id == attachmentId; };
    const auto found = std::find_if(matter.attachments.cbegin(), matter.attachments.cend(), same);
    // The question is asked only if the attachment is on the working copy; an unknown id returns
    // without bothering the user.
    if (found == matter.attachments.cend() || !ui.confirm(QStringLiteral("Remove this attachment?"))) return;
    // Copied out because the worker needs it after the entry has been removed below.
    const QString path = found->path;
    // The entry goes with its file, at once: a case never keeps an entry
    // whose file was deleted.
    host::postHost([path] { host::deleteAttachment(path); });
    if (store.changeCase(matter.id, [same](store::Case& c) { c.attachments.removeIf(same); }))
        static_cast<void>(store.save());
    // Done whether or not the store knew the case, so an attachment on a new, unsaved case
    // disappears from the working copy too.
    matter.attachments.removeIf(same);
}

void deleteAttachmentFiles(const QList<store::Attachment>& attachments) {
    QStringList paths;
    for (const store::Attachment& a : attachments) paths.append(a.path);
    // The whole list goes to the worker as one job, and an empty list posts nothing.
    if (!paths.isEmpty())
        host::postHost([paths] {
            for (const QString& path : paths) host::deleteAttachment(path);
        });
}

}  // namespace casevane::documents
