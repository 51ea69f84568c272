/*
 * Obtains printable HTML for a document and passes it on to printing. The builders return futures:
 * already finished ones when the HTML is stored or can be filled from a template, and ones
 * completed by a host job when a Word file has to be read and converted. The two print functions
 * give such a future to print(), which hands the result over or passes the build error on as a
 * failed Status.
 */
#include "documents/print_documents.h"

#include "documents/document_values.h"
#include "documents/fill_html.h"
#include "documents/html_printer.h"
#include "documents/html_style.h"
#include "documents/template_catalogue.h"
#include "documents/word_to_html.h"
#include "format/dates.h"
#include "host/host_commands.h"

#include <QCoreApplication>

namespace casevane::documents {

// The last rule matches elements whose own style attribute asks for a page break; !important lets
// its margin win over one set in that same attribute.
QString convertedWordCss(const store::Settings& settings) {
    // The body is a plain block here: a flex column would let the pages run on
    // past the breaks. The padding that makes the first page's margin is not
    // repeated on later pages, so a paper that starts a page brings its own.
    return QStringLiteral("p{margin:0 0 6px}table{width:auto}h1,h2,h3{font-weight:bold}body{display:block}"
                          "[style*=\"page-break-before\"]{margin-top:") +
           pageTopMargin(settings) + QStringLiteral("!important}");
}

QFuture<Result<PrintableDocument>> convertedWordDocument(const QString& path) {
    // The path is captured by value, as the job may run after this function has returned.
    // Whichever step fails first ends the job with its own error.
    return host::postHost([path]() -> Result<PrintableDocument> {
        auto bytes = host::readFile(path);
        if (!bytes) return Result<PrintableDocument>::failure(bytes.error());
        auto html = wordToHtml(bytes.value());
        if (!html) return Result<PrintableDocument>::failure(html.error());
        return PrintableDocument{QStringLiteral("Document"), std::move(html).value(), convertedWordCss()};
    });
}

QFuture<Result<PrintableDocument>> generatedDocument(const store::DocumentEntry& entry, const QString& wordPath) {
    const QString title = entry.name.isEmpty() ? QStringLiteral("Document") : entry.name;
    // Stored HTML wins over the template, which is not even looked up for such an entry.
    if (entry.renderedHtml)
        return QtFuture::makeReadyFuture(Result<PrintableDocument>(PrintableDocument{title, *entry.renderedHtml, {}}));
    const TemplateDef& def = findTemplate(entry.docType);
    if (def.html) {
        return QtFuture::makeReadyFuture(Result<PrintableDocument>(
            PrintableDocument{title, fillHtml(*def.html, entry.data.value_or(store::TextMap{})), {}}));
    }
    return convertedWordDocument(wordPath);
}

QFuture<Result<PrintableDocument>> quickGeneratedDocument(const store::Store& store, const QString& templateId,
                                                          const QString& savedPath, const store::TextMap& values) {
    const TemplateDef& def = findTemplate(templateId);
    if (!def.html) return convertedWordDocument(savedPath);
    // The order decides which value wins: an entered "today" replaces the date set here, and
    // entered values replace those of the advocate's profile.
    store::TextMap all = advocateProfileValues(store);
    all.set(QStringLiteral("today"), format::longDate());
    overlay(all, values);
    return QtFuture::makeReadyFuture(Result<PrintableDocument>(PrintableDocument{def.title, fillHtml(*def.html, all), {}}));
}

namespace {

// The print pipeline belongs to the interface thread.
QFuture<Status> print(QFuture<Result<PrintableDocument>> document) {
    // Naming the application object as context runs this step in that object's thread, wherever
    // the document was built. Success means that the paper was handed to printHtml(), not that it
    // was printed.
    return document.then(QCoreApplication::instance(), [](const Result<PrintableDocument>& built) -> Status {
        if (!built) return Status::failure(built.error());
        printHtml(built.value().title, built.value().body, built.value().extraCss);
        return okStatus();
    });
}

}  // namespace

QFuture<Status> printGeneratedDocument(const store::DocumentEntry& entry, const QString& wordPath) {
    return print(generatedDocument(entry, wordPath));
}

QFuture<Status> printQuickGenerated(const store::Store& store, const QString& templateId, const QString& savedPath,
                                    const store::TextMap& values) {
    return print(quickGeneratedDocument(store, templateId, savedPath, values));
}

}  // namespace casevane::documents
