#include "cli/command_groups.h"

#include "documents/docx_rendering.h"
#include "documents/document_saving.h"
#include "documents/generation.h"
#include "documents/template_composer.h"
#include "documents/template_registry_json.h"
#include "documents/user_templates.h"
#include "host/host_commands.h"
#include "host/host_executor.h"
#include "practice/cases.h"
#include "store/store.h"

namespace casevane::cli {

namespace {

// A JSON object of values as the Word engine takes them: text as it is, numbers
// and true/false as their text; null (and anything else) counts as absent.
store::TextMap valuesFromJson(const rapidjson::Value* object) {
    store::TextMap values;
    if (!object || !object->IsObject()) return values;
    for (const auto& m : object->GetObject()) {
        const QString name = host::jsonString(m.name);
        const rapidjson::Value& v = m.value;
        if (v.IsString()) values.set(name, host::jsonString(v));
        else if (v.IsBool()) values.set(name, v.GetBool() ? QStringLiteral("true") : QStringLiteral("false"));
        else if (v.IsInt64()) values.set(name, QString::number(v.GetInt64()));
        else if (v.IsUint64()) values.set(name, QString::number(v.GetUint64()));
        else if (v.IsNumber()) values.set(name, QString::number(v.GetDouble(), 'g', 15));
    }
    return values;
}

// The user templates as stored, or the reason not to touch them: a registry that
// cannot be read must not be replaced by a list holding only the new template.
Result<QList<documents::TemplateDef>> storedUserTemplates() {
    using Templates = Result<QList<documents::TemplateDef>>;
    const Result<QString> text = host::onHost([] { return host::readTemplates(); });
    if (!text) return Templates::failure(text.error());
    if (text.value().trimmed().isEmpty()) return QList<documents::TemplateDef>{};
    auto list = documents::parseTemplateRegistry(text.value().toUtf8());
    if (!list)
        return Templates::failure(QStringLiteral(
            "templates.json is not a list of templates; it was left as it is and nothing was imported."));
    return std::move(*list);
}

// A .docx taken in as "Upload" and then "Save as template" would: converted,
// named after the file unless a name is given, and saved as a user template.
std::variant<host::CallValue, QString> importTemplate(const host::CallArgs& args) {
    const QString path = args.text("path");
    QString category;
    if (args.has("category")) {
        for (const QString& known : documents::templateCategories())
            if (known.compare(args.text("category").trimmed(), Qt::CaseInsensitive) == 0) category = known;
        if (category.isEmpty())
            return QString(QStringLiteral("The category must be one of: ") +
                           documents::templateCategories().join(QStringLiteral(", ")) + QLatin1Char('.'));
    }
    const auto stored = storedUserTemplates();
    if (!stored) return stored.error();
    documents::setUserTemplates(stored.value());

    const Result<QString> page = host::onHost([path] { return documents::composerPageFromWordFile(path); });
    if (!page) return page.error();
    // The composer as an upload opens it; the arguments then stand for what the
    // user types into the name and picks as the category.
    const documents::ComposerStart start =
        documents::composerStart(nullptr, page.value(), documents::wordFileTitle(path));
    const QString name = args.has("name") ? args.text("name") : start.name;
    const auto def =
        documents::composedTemplate(QString(), name, category.isEmpty() ? start.category : category, start.html);
    if (!def) return def.error();
    const Status saved = host::waitFor(documents::saveUserTemplate(def.value()));
    if (!saved) return saved.error();
    return host::CallValue(def.value().id);
}

}  // namespace

void registerDocumentCommands(host::CommandRegistry& registry) {
    registry.add({
        QStringLiteral("render_docx"),
        {{QStringLiteral("templateId"), host::ArgKind::Text},
         {QStringLiteral("values"), host::ArgKind::Object}},
        [](const host::CallArgs& args) -> std::variant<host::CallValue, QString> {
            documents::loadUserTemplates();
            const store::TextMap values = valuesFromJson(args.value("values"));
            const QString templateId = args.text("templateId");
            const auto bytes = documents::renderByType(templateId, values);
            if (!bytes) return bytes.error();
            const auto path = host::waitFor(documents::saveDocument(
                bytes.value(), values.value(QStringLiteral("caseNo")), values.value(QStringLiteral("caseYear")),
                values.value(QStringLiteral("clientName")), templateId));
            if (!path) return path.error();
            return host::CallValue(path.value());
        },
        true,
        QStringLiteral("Renders a template with the given values, saves it like a generated document and prints "
                       "the path."),
    });
    registry.add({
        QStringLiteral("generate"),
        {{QStringLiteral("caseId"), host::ArgKind::Text},
         {QStringLiteral("templateId"), host::ArgKind::Text, true}},
        [](const host::CallArgs& args) -> std::variant<host::CallValue, QString> {
            documents::loadUserTemplates();
            store::Store store(host::HostExecutor::instance());
            store.load();
            const QString caseId = args.text("caseId");
            std::optional<store::Case> matter = practice::findCaseCopy(store, caseId);
            if (!matter) return QString(QStringLiteral("No case has the id ") + caseId + QLatin1Char('.'));
            const QString templateId = args.has("templateId") ? args.text("templateId") : matter->docType;
            const auto generated =
                host::waitFor(documents::generateFromMatter(store, *matter, templateId, matter->parties));
            if (!generated) return generated.error();
            store.flush();
            return host::CallValue(generated.value().path);
        },
        true,
        QStringLiteral("Generates the document of a stored case (its own template unless templateId is given), "
                       "records it on the case and prints the path."),
    });
    registry.add({
        QStringLiteral("import_template"),
        {{QStringLiteral("path"), host::ArgKind::Text},
         {QStringLiteral("name"), host::ArgKind::Text, true},
         {QStringLiteral("category"), host::ArgKind::Text, true}},
        importTemplate,
        true,
        QStringLiteral("Converts a Word .docx into a user template (named after the file unless name is given; "
                       "category one of Civil, Criminal, High Court, Family, Miscellaneous) and prints its id."),
    });
}

}  // namespace casevane::cli
