/*
 * Keeps the in-memory user list and the registry file in step, and fetches template documents.
 * Both writing functions serialize the complete list on the calling thread and hand the host
 * worker finished text, so the worker never touches the list. Since each write replaces the whole
 * registry, loadUserTemplates has to run before the first one, or the stored entries would be
 * lost.
 */
#include "documents/user_templates.h"

#include "documents/documents_log.h"
#include "documents/template_registry_json.h"
#include "host/host_commands.h"

#include <QCoreApplication>
#include <QFile>

namespace casevane::documents {

void loadUserTemplates() {
    installTemplateTitleLookup();
    const Result<QString> text = host::onHost([] { return host::readTemplates(); });
    if (!text) qCWarning(lcDocuments).noquote() << "Template registry unreadable, no user templates:" << text.error();
    // Blank text is caught before parsing, where it would count as an error and log a warning for
    // a registry that is merely empty.
    if (!text || text.value().trimmed().isEmpty()) {
        setUserTemplates({});
        return;
    }
    std::optional<QList<TemplateDef>> parsed = parseTemplateRegistry(text.value().toUtf8());
    if (!parsed) qCWarning(lcDocuments) << "Template registry could not be parsed, no user templates";
    setUserTemplates(std::move(parsed).value_or(QList<TemplateDef>{}));
}

QFuture<Status> saveUserTemplate(const TemplateDef& def) {
    QList<TemplateDef> list = userTemplates();
    // Removing and then appending moves an edited template to the end of the list.
    list.removeIf([&](const TemplateDef& t) { return t.id == def.id; });
    TemplateDef fresh = def;
    fresh.storedJson.clear();  // a re-saved entry carries only what this program writes
    list.append(std::move(fresh));
    setUserTemplates(list);
    const QString text = QString::fromUtf8(serializeTemplateRegistry(list));
    return host::postHost([text] { return host::writeTemplates(text); });
}

QFuture<Status> deleteUserTemplate(const QString& id) {
    QList<TemplateDef> remaining = userTemplates();
    remaining.removeIf([&](const TemplateDef& t) { return t.id == id; });
    const QString text = QString::fromUtf8(serializeTemplateRegistry(remaining));
    auto written = host::postHost([id, text] {
        const Status removed = host::deleteTemplateDoc(id);
        // If the document cannot be deleted, the registry is left alone and the entry stays
        // listed, so the deletion can be tried again.
        if (!removed) return removed;
        return host::writeTemplates(text);
    });
    // The catalogue belongs to the interface thread.
    return written.then(QCoreApplication::instance(), [id](Status status) {
        if (status) {
            // The list is fetched afresh because it may have changed while the host was working;
            // putting back `remaining` would drop a template saved meanwhile.
            QList<TemplateDef> list = userTemplates();
            list.removeIf([&](const TemplateDef& t) { return t.id == id; });
            setUserTemplates(list);
        }
        return status;
    });
}

Result<QByteArray> loadTemplateDocument(const QString& id) {
    if (isBuiltinTemplate(id)) {
        QFile asset(QStringLiteral(":/templates/") + id + QStringLiteral(".template.docx"));
        if (asset.open(QIODevice::ReadOnly)) return asset.readAll();
        // A build without that package falls through to the host, which answers
        // with its own error text.
    }
    return host::onHost([id] { return host::readTemplateDoc(id); });
}

}  // namespace casevane::documents
