#include "documents/print_documents.h"

#include "documents/document_values.h"
#include "documents/fill_html.h"
#include "documents/html_printer.h"
#include "documents/html_style.h"
#include "documents/template_catalogue.h"
#include "documents/word_to_html.h"
#include "format/dates.h"
#include "host/host_commands.h"

namespace casevane::documents {

QString convertedWordCss(const store::Settings& settings) {
    // The body is a plain block here: a flex column would let the pages run on
    // past the breaks. The padding that makes the first page's margin is not
    // repeated on later pages, so a paper that starts a page brings its own.
    return QStringLiteral("p{margin:0 0 6px}table{width:auto}h1,h2,h3{font-weight:bold}body{display:block}"
                          "[style*=\"page-break-before\"]{margin-top:") +
           pageTopMargin(settings) + QStringLiteral("!important}");
}

Result<PrintableDocument> convertedWordDocument(const QString& path) {
    auto bytes = host::onHost([&] { return host::readFile(path); });
    if (!bytes) return Result<PrintableDocument>::failure(bytes.error());
    auto html = wordToHtml(bytes.value());
    if (!html) return Result<PrintableDocument>::failure(html.error());
    return PrintableDocument{QStringLiteral("Document"), std::move(html).value(), convertedWordCss()};
}

Result<PrintableDocument> generatedDocument(const store::DocumentEntry& entry, const QString& wordPath) {
    const QString title = entry.name.isEmpty() ? QStringLiteral("Document") : entry.name;
    if (entry.renderedHtml) return PrintableDocument{title, *entry.renderedHtml, {}};
    const TemplateDef& def = findTemplate(entry.docType);
    if (def.html) return PrintableDocument{title, fillHtml(*def.html, entry.data.value_or(store::TextMap{})), {}};
    return convertedWordDocument(wordPath);
}

Result<PrintableDocument> quickGeneratedDocument(const store::Store& store, const QString& templateId,
                                                 const QString& savedPath, const store::TextMap& values) {
    const TemplateDef& def = findTemplate(templateId);
    if (!def.html) return convertedWordDocument(savedPath);
    store::TextMap all = advocateProfileValues(store);
    all.set(QStringLiteral("today"), format::longDate());
    overlay(all, values);
    return PrintableDocument{def.title, fillHtml(*def.html, all), {}};
}

namespace {

Status print(const Result<PrintableDocument>& document) {
    if (!document) return Status::failure(document.error());
    printHtml(document.value().title, document.value().body, document.value().extraCss);
    return okStatus();
}

}  // namespace

Status printGeneratedDocument(const store::DocumentEntry& entry, const QString& wordPath) {
    return print(generatedDocument(entry, wordPath));
}

Status printQuickGenerated(const store::Store& store, const QString& templateId, const QString& savedPath,
                           const store::TextMap& values) {
    return print(quickGeneratedDocument(store, templateId, savedPath, values));
}

}  // namespace casevane::documents
