#include "documents/soft_copies.h"

#include "documents/document_names.h"
#include "documents/document_saving.h"
#include "documents/docx_from_html.h"
#include "documents/docx_rendering.h"
#include "host/clock.h"
#include "host/host_commands.h"
#include "practice/cases.h"

#include <QFileInfo>

namespace casevane::documents {

QSet<QString> checkMissingFiles(const store::Case& matter) {
    QStringList paths;
    for (const store::DocumentEntry& d : matter.documents) paths.append(d.path);
    for (const store::Attachment& a : matter.attachments) paths.append(a.path);
    QSet<QString> missing;
    for (const QString& path : paths) {
        const bool exists = host::onHost([path] { return host::fileExists(path); });
        if (!exists) missing.insert(path);
    }
    return missing;
}

QString effectivePath(const store::DocumentEntry& entry, bool missing) {
    if (missing && entry.snapshotPath && !entry.snapshotPath->isEmpty()) return *entry.snapshotPath;
    return entry.path;
}

Result<QString> restoreDocument(store::Store& store, store::Case& matter, qsizetype index) {
    if (index < 0 || index >= matter.documents.size())
        return Result<QString>::failure(QStringLiteral("No soft copy available for this document."));
    store::DocumentEntry entry = matter.documents.at(index);

    Result<QByteArray> bytes = QByteArray();
    const QString snapshot = entry.snapshotPath.value_or(QString());
    const bool haveSnapshot =
        !snapshot.isEmpty() && host::onHost([snapshot] { return host::fileExists(snapshot); });
    if (haveSnapshot) {
        bytes = host::onHost([snapshot] { return host::readFile(snapshot); });
    } else if (entry.renderedHtml || entry.data) {
        bytes = entry.renderedHtml ? htmlToDocx(*entry.renderedHtml) : renderByType(entry.docType, *entry.data);
        if (bytes && entry.docId && !entry.docId->isEmpty()) {
            const QString docId = *entry.docId;
            const QByteArray data = bytes.value();
            const auto written = host::onHost([&] { return host::saveSnapshot(docId, data); });
            if (written) entry.snapshotPath = written.value();
        }
    } else {
        return Result<QString>::failure(QStringLiteral("No soft copy available for this document."));
    }
    if (!bytes) return Result<QString>::failure(bytes.error());

    const auto path = saveDocument(bytes.value(), matter.caseNo, matter.year, matter.clientName, entry.docType);
    if (!path) return path;  // the entry stays as it was
    entry.path = path.value();
    entry.name = lastPathSegment(path.value(), entry.name);
    matter.documents[index] = entry;
    matter.history.prepend({nowIso(), QStringLiteral("Restored ") + entry.name});
    matter = practice::upsertCase(store, matter);
    store.save().waitForFinished();
    return path;
}

void attachFile(store::Case& matter, const QString& filePath, FilingQuestions& ui) {
    const QString name = QFileInfo(filePath).fileName();
    ui.show(FilingQuestions::Kind::Info, QStringLiteral("Attaching ") + name + QStringLiteral("…"));
    const auto bytes = host::onHost([filePath] { return host::readFile(filePath); });
    if (!bytes) {
        ui.show(FilingQuestions::Kind::Err, QStringLiteral("Attach failed: ") + bytes.error());
        return;
    }
    const QString caseId = matter.id;
    const QByteArray data = bytes.value();
    const auto stored = host::onHost([&] { return host::saveAttachment(caseId, name, data); });
    if (!stored) {
        ui.show(FilingQuestions::Kind::Err, QStringLiteral("Attach failed: ") + stored.error());
        return;
    }
    matter.attachments.prepend({store::newId(), name, stored.value(), QString(), nowIso()});
    ui.show(FilingQuestions::Kind::Ok, QStringLiteral("Attached ") + name);
}

void removeAttachment(store::Case& matter, const QString& attachmentId, FilingQuestions& ui) {
    const qsizetype at = [&] {
        for (qsizetype i = 0; i < matter.attachments.size(); ++i)
            if (matter.attachments[i].id == attachmentId) return i;
        return qsizetype(-1);
    }();
    if (at < 0 || !ui.confirm(QStringLiteral("Remove this attachment?"))) return;
    const QString path = matter.attachments[at].path;
    host::onHost([path] { host::deleteAttachment(path); });
    matter.attachments.removeAt(at);
}

}  // namespace casevane::documents
