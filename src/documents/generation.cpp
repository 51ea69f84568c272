/*
 * Produces documents in stages: the calling thread gathers values and the target place, the host
 * worker renders and saves the file, and for a matter a continuation records the result in the
 * store. quickGenerate stops once the file is saved, and attachToMatter can record such a file
 * later from its path. The worker lambdas hold copies and do not touch the store. Recording looks
 * the case up again by id, because it may have changed or been deleted while the file was written.
 */
#include "documents/generation.h"

#include "documents/document_names.h"
#include "documents/documents_log.h"
#include "documents/document_saving.h"
#include "documents/document_values.h"
#include "documents/docx_rendering.h"
#include "format/dates.h"
#include "host/clock.h"
#include "host/host_commands.h"
#include "practice/cases.h"

namespace casevane::documents {

namespace {

// The host worker's part of generating: the file and its soft copy.
struct Written {
    QString path;
    QString snapshotPath;  // "" when the soft copy could not be written
};

}  // namespace

QString caseGoneMessage(const QString& path) {
    return QStringLiteral("This case was deleted meanwhile. The document is kept at ") + path;
}

Result<Generated> recordedOn(store::Store& store, const store::Case* recorded, const QString& path) {
    // A missing case is still a success, because the file exists. The caller tells the two
    // outcomes apart by the empty matter.
    if (!recorded) return Generated{path, std::nullopt};
    static_cast<void>(store.save());
    return Generated{path, *recorded};
}

QFuture<Result<Generated>> generateFromMatter(store::Store& store, const store::Case& matter,
                                              const QString& templateId, const store::TextMap& particulars) {
    const store::TextMap values = generationValues(store, matter, particulars);
    const Rendering rendering = prepareRendering(templateId, values);
    const DocumentPlace place = documentPlace(matter.caseNo, matter.year, matter.clientName, templateId);
    // The id is made before the work starts because two steps share it: the soft copy is saved
    // under it and the document entry stores it.
    const QString docId = store::newId();
    // Everything is captured by value, since this function returns without waiting for the worker
    // and its locals are then gone.
    auto written = host::postHost([rendering, place, docId]() -> Result<Written> {
        const Result<QByteArray> bytes = render(rendering);
        if (!bytes) return Result<Written>::failure(bytes.error());
        const Result<QString> path = saveAt(place, bytes.value());
        if (!path) return Result<Written>::failure(path.error());
        const Result<QString> snapshot = host::saveSnapshot(docId, bytes.value());
        // The document is saved all the same; its entry records that it has no soft copy.
        if (!snapshot) qCWarning(lcDocuments).noquote() << "Soft copy not written:" << snapshot.error();
        return Written{path.value(), snapshot ? snapshot.value() : QString()};
    });
    // Only the id is carried over, as the matter reference may no longer be valid when the
    // continuation runs.
    const QString caseId = matter.id;
    // Passing the store as context makes Qt run this on the store's thread, where changing it is
    // allowed, and not at all if the store has been destroyed.
    return written.then(&store, [&store, caseId, templateId, values, rendering, docId](Result<Written> saved)
                                    -> Result<Generated> {
        if (!saved) return Result<Generated>::failure(saved.error());
        const QString now = nowIso();
        store::DocumentEntry entry;
        // The name comes from the path that saveAt returned, so the entry and the history line
        // name the file actually written.
        entry.name = lastPathSegment(saved.value().path, QStringLiteral("document.docx"));
        entry.path = saved.value().path;
        entry.docType = templateId;
        entry.createdAt = now;
        entry.data = values;
        entry.renderedHtml = rendering.html;
        entry.docId = docId;
        entry.snapshotPath = saved.value().snapshotPath;
        // Recorded on the case as it is stored now: whatever was saved while
        // the file was written (a note, a receipt, the filing) stays.
        const store::Case* recorded = store.changeCase(caseId, [entry, now](store::Case& c) {
            // Both lists grow at the front, so the newest entry comes first.
            c.documents.prepend(entry);
            c.history.prepend({now, QStringLiteral("Generated ") + entry.name});
        });
        return recordedOn(store, recorded, saved.value().path);
    });
}

QFuture<Result<QString>> quickGenerate(const store::Store& store, const QString& templateId,
                                       const store::TextMap& values) {
    store::TextMap all = advocateProfileValues(store);
    all.set(QStringLiteral("today"), format::longDate());
    overlay(all, values);
    const Rendering rendering = prepareRendering(templateId, all);
    const DocumentPlace place =
        documentPlace(values.value(QStringLiteral("caseNo")), values.value(QStringLiteral("caseYear")),
                      values.value(QStringLiteral("clientName")), templateId);
    return host::postHost([rendering, place]() -> Result<QString> {
        const auto bytes = render(rendering);
        if (!bytes) return Result<QString>::failure(bytes.error());
        return saveAt(place, bytes.value());
    });
}

// The entry's data, rendered HTML, document id and snapshot path are left at their defaults, since
// only the path and template are known here. When the case is gone the store is not saved.
std::optional<QString> attachToMatter(store::Store& store, const QString& caseId, const QString& path,
                                      const QString& templateId) {
    const QString now = nowIso();
    store::DocumentEntry entry;
    entry.name = lastPathSegment(path, QStringLiteral("document.docx"));
    entry.path = path;
    entry.docType = templateId;
    entry.createdAt = now;
    const store::Case* stored = store.changeCase(caseId, [entry, now](store::Case& c) {
        c.documents.prepend(entry);
        c.history.prepend({now, QStringLiteral("Attached ") + entry.name});
    });
    if (!stored) return std::nullopt;
    const QString label = stored->caseNo.isEmpty() ? stored->clientName : stored->caseNo;
    store.save();
    return QStringLiteral("Attached to case ") + label;
}

// A matter numbered 45 without a client name reads "45 · —".
QString attachChoiceLabel(const store::Case& matter) {
    return (matter.caseNo.isEmpty() ? QStringLiteral("(no number)") : matter.caseNo) + QStringLiteral(" · ") +
           (matter.clientName.isEmpty() ? QStringLiteral("—") : matter.clientName);
}

}  // namespace casevane::documents
