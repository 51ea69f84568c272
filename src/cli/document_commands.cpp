/*
 * Adds two commands that produce Word documents: one fills a template from values given in the
 * call, the other from a case in the store. Both load the user templates before anything refers to
 * a template id, wait for the asynchronous work to finish, and hand back a path or the error text.
 * Both are registered as writing, so runCli takes the writer lock for them.
 */
#include "cli/command_groups.h"

#include "documents/docx_rendering.h"
#include "documents/document_saving.h"
#include "documents/generation.h"
#include "documents/user_templates.h"
#include "host/host_executor.h"
#include "practice/cases.h"
#include "store/store.h"

namespace casevane::cli {

namespace {

// A JSON object of values as the Word engine takes them: text as it is, numbers
// and true/false as their text; null (and anything else) counts as absent.
store::TextMap valuesFromJson(const rapidjson::Value* object) {
    store::TextMap values;
    // A missing or non-object argument gives an empty map, not an error.
    if (!object || !object->IsObject()) return values;
    for (const auto& m : object->GetObject()) {
        const QString name = host::jsonString(m.name);
        const rapidjson::Value& v = m.value;
        // The integer tests come before the general number test because a double cannot hold every
        // 64-bit integer: 9007199254740993 keeps all its digits this way. Other numbers get up to
        // 15 significant digits, so 0.1 becomes "0.1" and 1234.50 becomes "1234.5".
        if (v.IsString()) values.set(name, host::jsonString(v));
        else if (v.IsBool()) values.set(name, v.GetBool() ? QStringLiteral("true") : QStringLiteral("false"));
        else if (v.IsInt64()) values.set(name, QString::number(v.GetInt64()));
        else if (v.IsUint64()) values.set(name, QString::number(v.GetUint64()));
        else if (v.IsNumber()) values.set(name, QString::number(v.GetDouble(), 'g', 15));
    }
    return values;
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
            // The entries caseNo, caseYear and clientName serve twice: they are available to the
            // template and are also passed on for saving the file.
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
            // The optional holds its own Case, so changes to the store's records during generation
            // cannot invalidate matter or matter->parties.
            std::optional<store::Case> matter = practice::findCaseCopy(store, caseId);
            if (!matter) return QString(QStringLiteral("No case has the id ") + caseId + QLatin1Char('.'));
            // A given templateId applies to this run; the copy's docType is only the fallback.
            const QString templateId = args.has("templateId") ? args.text("templateId") : matter->docType;
            const auto generated =
                host::waitFor(documents::generateFromMatter(store, *matter, templateId, matter->parties));
            if (!generated) return generated.error();
            // The store is local to this call, so it is flushed before the path is returned. A
            // failed generation returns above and skips this.
            store.flush();
            return host::CallValue(generated.value().path);
        },
        true,
        QStringLiteral("Generates the document of a stored case (its own template unless templateId is given), "
                       "records it on the case and prints the path."),
    });
}

}  // namespace casevane::cli
