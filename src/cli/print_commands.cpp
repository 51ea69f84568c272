/*
 * Builds one printed paper from the call's arguments and renders it to a PDF file. The handler
 * loads the store and the user templates, takes a paper context from the store, and lets
 * buildPaper turn the arguments into a title, a body and extra style rules. That result is wrapped
 * as a full HTML document and written to the path the caller gave. Errors travel as plain text in
 * the second alternative of a variant, so a step that fails ends the call with its message.
 * Without CASEVANE_HAS_PRINT the same function exists but registers nothing, so its callers need
 * no condition of their own.
 */
#include "cli/command_groups.h"

#ifdef CASEVANE_HAS_PRINT

#include "documents/client_letter.h"
#include "documents/html_style.h"
#include "documents/papers.h"
#include "documents/print/pdf_renderer.h"
#include "documents/print_documents.h"
#include "documents/quick_forms_html.h"
#include "documents/user_templates.h"
#include "host/host_commands.h"
#include "host/host_executor.h"
#include "practice/cases.h"
#include "store/store.h"

namespace casevane::cli {

namespace {

using Outcome = std::variant<host::CallValue, QString>;

// Gives an empty string for a missing member, a value that is not an object, and a boolean, null,
// array or object member, so callers need no checks of their own. Numbers are accepted beside
// strings: a caseNo of 12 reads as "12".
QString memberText(const rapidjson::Value& object, const char* name) {
    if (!object.IsObject()) return {};
    const auto it = object.FindMember(name);
    if (it == object.MemberEnd()) return {};
    if (it->value.IsString()) return host::jsonString(it->value);
    if (it->value.IsNumber()) return QString::number(it->value.GetDouble());
    return {};
}

// A missing or non-array argument gives an empty list, not an error, so the cause list is still
// built, without rows.
QList<documents::CauseListRow> causeListRows(const rapidjson::Value* rows) {
    QList<documents::CauseListRow> out;
    if (!rows || !rows->IsArray()) return out;
    for (const auto& row : rows->GetArray()) {
        // The values fill CauseListRow by position, so this order must follow its fields. An
        // element that is not an object still adds a row, with four empty cells.
        out.append({memberText(row, "caseNo"), memberText(row, "party"), memberText(row, "purpose"), memberText(row, "court")});
    }
    return out;
}

store::TextMap textMap(const rapidjson::Value* object) {
    store::TextMap map;
    if (!object || !object->IsObject()) return map;
    for (const auto& member : object->GetObject()) {
        // The value is looked up again by name, and FindMember stops at the first match, so a name
        // that occurs twice yields its first value both times.
        map.set(host::jsonString(member.name), memberText(*object, member.name.GetString()));
    }
    return map;
}

// The paper as title, body and extra rules, or the error text.
std::variant<documents::PrintableDocument, QString> buildPaper(const host::CallArgs& args, const store::Store& store,
                                                               const documents::PaperContext& context) {
    using documents::PrintableDocument;
    const QString paper = args.text("paper");
    auto fromPaper = [](const documents::Paper& p) { return PrintableDocument{p.title, p.body, {}}; };

    // The cause list and the quick form are handled before the case lookup because they are built
    // from the arguments alone and must work without a caseId.
    if (paper == QLatin1String("causeList")) {
        return fromPaper(documents::causeListHtml(causeListRows(args.value("rows")), args.text("subtitle"), context));
    }
    if (paper == QLatin1String("quickForm")) {
        const documents::Paper p = documents::quickFormHtml(args.text("formId"), textMap(args.value("values")), context);
        // An empty title is how an unknown form id shows itself here, so a quick form must have a
        // title to be printed.
        if (p.title.isEmpty()) return QStringLiteral("No quick form with id %1.").arg(args.text("formId"));
        return fromPaper(p);
    }

    // The papers below dereference this pointer, so the lookup has to succeed first. An unknown
    // paper name together with an unknown caseId is therefore reported as a missing case.
    const store::Case* matter = practice::findCase(store, args.text("caseId"));
    if (!matter) return QStringLiteral("No case with id %1.").arg(args.text("caseId"));

    if (paper == QLatin1String("receipt")) {
        for (const store::Receipt& r : matter->receipts) {
            if (r.id == args.text("receiptId")) return fromPaper(documents::receiptHtml(*matter, r, context));
        }
        return QStringLiteral("No receipt with id %1 in this case.").arg(args.text("receiptId"));
    }
    if (paper == QLatin1String("billOfCosts")) {
        // Leaving out billId is allowed and passes a null bill. A billId that matches nothing is
        // an error instead, so a mistyped id never falls back to that form.
        if (!args.has("billId")) return fromPaper(documents::billOfCostsHtml(*matter, nullptr, context));
        for (const store::Bill& b : matter->bills) {
            if (b.id == args.text("billId")) return fromPaper(documents::billOfCostsHtml(*matter, &b, context));
        }
        return QStringLiteral("No bill with id %1 in this case.").arg(args.text("billId"));
    }
    if (paper == QLatin1String("listOfDates")) return fromPaper(documents::listOfDatesHtml(*matter, context));
    if (paper == QLatin1String("vakalatnama")) return fromPaper(documents::vakalatnamaHtml(*matter, context));
    if (paper == QLatin1String("memo")) return fromPaper(documents::memoOfAppearanceHtml(*matter, context));
    if (paper == QLatin1String("fileCover")) return fromPaper(documents::fileCoverHtml(*matter, context));
    if (paper == QLatin1String("index")) return fromPaper(documents::indexHtml(*matter, context));
    if (paper == QLatin1String("letter")) {
        return fromPaper(documents::clientLetterHtml(*matter, args.text("subject"), args.text("body"), context));
    }
    if (paper == QLatin1String("document")) {
        // The index counts from 0 and defaults to the first document; a fraction is cut off, so
        // 1.9 selects document 1.
        const qsizetype index = args.has("docIndex") ? static_cast<qsizetype>(args.number("docIndex")) : 0;
        // This must come before at(), which requires a valid index. A case without documents fails
        // here even with the default 0.
        if (index < 0 || index >= matter->documents.size()) {
            return QStringLiteral("No document %1 in this case.").arg(index);
        }
        const store::DocumentEntry& entry = matter->documents.at(index);
        // The working file, or its soft copy when the working file is gone.
        QString path = entry.path;
        // The existence test runs only when the entry has a soft copy; without one the working
        // path is kept and a missing file is left for generatedDocument to deal with.
        if (entry.snapshotPath && !host::onHost([&] { return host::fileExists(entry.path); })) path = *entry.snapshotPath;
        // Blocks until the document is ready, because the command has to return its outcome in the
        // same call.
        auto document = host::waitFor(documents::generatedDocument(entry, path));
        if (!document) return document.error();
        return document.value();
    }
    return QStringLiteral("Unknown paper %1.").arg(paper);
}

}  // namespace

void registerPrintCommands(host::CommandRegistry& registry) {
    // Only paper and out are required by the argument table. The others depend on the paper
    // chosen, so buildPaper looks up what it needs and words the error when an id matches nothing.
    registry.add({
        QStringLiteral("print_pdf"),
        {{QStringLiteral("paper"), host::ArgKind::Text},
         {QStringLiteral("caseId"), host::ArgKind::Text, true},
         {QStringLiteral("receiptId"), host::ArgKind::Text, true},
         {QStringLiteral("billId"), host::ArgKind::Text, true},
         {QStringLiteral("rows"), host::ArgKind::Any, true},
         {QStringLiteral("subtitle"), host::ArgKind::Text, true},
         {QStringLiteral("formId"), host::ArgKind::Text, true},
         {QStringLiteral("values"), host::ArgKind::Object, true},
         {QStringLiteral("docIndex"), host::ArgKind::Number, true},
         {QStringLiteral("subject"), host::ArgKind::Text, true},
         {QStringLiteral("body"), host::ArgKind::Text, true},
         {QStringLiteral("out"), host::ArgKind::Text}},
        [](const host::CallArgs& args) -> Outcome {
            // The store is local to the call and must outlive buildPaper, which works through
            // pointers and references into its cases.
            store::Store store(host::HostExecutor::instance());
            store.load();
            documents::loadUserTemplates();
            // The settings in this context serve both the HTML and the page layout below, so the
            // two agree on the same values.
            const documents::PaperContext context = documents::currentPaperContext(store);

            auto built = buildPaper(args, store, context);
            if (auto* error = std::get_if<QString>(&built)) return *error;
            // A reference into built, which has to stay alive until the HTML has been made.
            const auto& paper = std::get<documents::PrintableDocument>(built);
            const QString html = documents::htmlDocument(paper.title, paper.body, paper.extraCss, context.settings);
            const QString out = args.text("out");
            const Status written = documents::renderPdfToFile(html, documents::printPageLayout(context.settings), out);
            if (!written) return written.error();
            return host::CallValue(out);
        },
        // Loading the store may repair and rewrite the mirror.
        true,
        QStringLiteral("Renders a printed paper to a PDF file, exactly as it prints: causeList (rows, subtitle), "
                       "receipt, billOfCosts, listOfDates, vakalatnama, memo, fileCover, index, letter (subject, body), "
                       "quickForm (formId, values) or document (docIndex) of a case; prints the path."),
    });
}

}  // namespace casevane::cli

#else

namespace casevane::cli {

// Built without the print pipeline (sanitizer builds): no print commands.
void registerPrintCommands(host::CommandRegistry& registry) { Q_UNUSED(registry); }

}  // namespace casevane::cli

#endif
