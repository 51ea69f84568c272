/*
 * Keeps one process-wide pointer to the registered printer and turns a title, body and style rules
 * into a request for it.
 */
#include "documents/html_printer.h"

#include "documents/html_style.h"
#include "store/settings.h"

#include <atomic>

namespace casevane::documents {

namespace {
std::atomic<HtmlPrinter*> g_printer{nullptr};
}

void setHtmlPrinter(HtmlPrinter* printer) { g_printer.store(printer); }

HtmlPrinter* htmlPrinter() { return g_printer.load(); }

PrintRequest printRequest(const QString& title, const QString& bodyHtml, const QString& extraCss) {
    // Settings take effect the moment they change, so they are read afresh here.
    const store::Settings settings = store::readSettings();
    // One reading of the settings serves both the page style and the paper, so they agree.
    return PrintRequest{title, htmlDocument(title, bodyHtml, extraCss, settings), printPageLayout(settings)};
}

void printHtml(const QString& title, const QString& bodyHtml, const QString& extraCss) {
    // Loaded once, so the null test and the call use the same pointer.
    HtmlPrinter* printer = htmlPrinter();
    if (!printer) return;
    printer->print(printRequest(title, bodyHtml, extraCss));
}

}  // namespace casevane::documents
