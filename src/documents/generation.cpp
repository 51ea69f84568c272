#include "documents/generation.h"

#include "documents/document_names.h"
#include "documents/document_saving.h"
#include "documents/document_values.h"
#include "documents/docx_from_html.h"
#include "documents/docx_rendering.h"
#include "documents/fill_html.h"
#include "documents/template_catalogue.h"
#include "format/dates.h"
#include "host/clock.h"
#include "host/host_commands.h"
#include "practice/cases.h"

namespace casevane::documents {

Result<QString> generateFromMatter(store::Store& store, store::Case& matter, const QString& templateId,
                                   const store::TextMap& particulars) {
    const store::TextMap values = generationValues(store, matter, particulars);
    const TemplateDef& def = findTemplate(templateId);
    std::optional<QString> renderedHtml;
    Result<QByteArray> bytes = QByteArray();
    if (def.html) {
        renderedHtml = fillHtml(*def.html, values);
        bytes = htmlToDocx(*renderedHtml);
    } else {
        bytes = renderDocx(templateId, WordValues(values));
    }
    if (!bytes) return Result<QString>::failure(bytes.error());

    const auto path = saveDocument(bytes.value(), matter.caseNo, matter.year, matter.clientName, templateId);
    if (!path) return path;

    const QString docId = store::newId();
    const QByteArray data = bytes.value();
    const Result<QString> snapshot = host::onHost([&] { return host::saveSnapshot(docId, data); });

    const QString now = nowIso();
    store::DocumentEntry entry;
    entry.name = lastPathSegment(path.value(), QStringLiteral("document.docx"));
    entry.path = path.value();
    entry.docType = templateId;
    entry.createdAt = now;
    entry.data = values;
    entry.renderedHtml = renderedHtml;
    entry.docId = docId;
    entry.snapshotPath = snapshot ? snapshot.value() : QString();
    matter.documents.prepend(entry);
    matter.history.prepend({now, QStringLiteral("Generated ") + entry.name});

    matter = practice::upsertCase(store, matter);
    store.save().waitForFinished();
    return path;
}

Result<QString> quickGenerate(const store::Store& store, const QString& templateId,
                              const store::TextMap& values) {
    store::TextMap all = advocateProfileValues(store);
    all.set(QStringLiteral("today"), format::longDate());
    overlay(all, values);
    const auto bytes = renderByType(templateId, all);
    if (!bytes) return Result<QString>::failure(bytes.error());
    return saveDocument(bytes.value(), values.value(QStringLiteral("caseNo")),
                        values.value(QStringLiteral("caseYear")), values.value(QStringLiteral("clientName")),
                        templateId);
}

std::optional<QString> attachToMatter(store::Store& store, const QString& caseId, const QString& path,
                                      const QString& templateId) {
    std::optional<store::Case> matter = practice::findCaseCopy(store, caseId);
    if (!matter) return std::nullopt;
    const QString now = nowIso();
    store::DocumentEntry entry;
    entry.name = lastPathSegment(path, QStringLiteral("document.docx"));
    entry.path = path;
    entry.docType = templateId;
    entry.createdAt = now;
    matter->documents.prepend(entry);
    matter->history.prepend({now, QStringLiteral("Attached ") + entry.name});
    const store::Case stored = practice::upsertCase(store, *matter);
    store.save().waitForFinished();
    return QStringLiteral("Attached to case ") +
           (stored.caseNo.isEmpty() ? stored.clientName : stored.caseNo);
}

QString attachChoiceLabel(const store::Case& matter) {
    return (matter.caseNo.isEmpty() ? QStringLiteral("(no number)") : matter.caseNo) + QStringLiteral(" · ") +
           (matter.clientName.isEmpty() ? QStringLiteral("—") : matter.clientName);
}

}  // namespace casevane::documents
