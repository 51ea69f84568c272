#pragma once

#include <QPageLayout>
#include <QString>

namespace casevane::documents {

// One printable document on its way to the user: the whole HTML document, its
// title (proposed as the PDF file name) and the zero-margin paper to print on.
struct PrintRequest {
    QString title;
    QString html;
    QPageLayout pageLayout;
};

// Where printable documents go. The desktop program registers the Qt WebEngine
// implementation (casevane_print); this library never links WebEngine itself,
// so the documents layer stays buildable with the sanitizers and testable
// without a browser engine.
class HtmlPrinter {
public:
    virtual ~HtmlPrinter() = default;
    // Starts showing the document; never reports failure. Several requests may
    // be pending at once; each cleans up after itself.
    virtual void print(const PrintRequest& request) = 0;
};

// Registers the printer (not owned); nullptr removes it.
void setHtmlPrinter(HtmlPrinter* printer);
HtmlPrinter* htmlPrinter();

// The print request for a title, body and extra style rules, with the page style
// and paper read from the settings of this moment.
PrintRequest printRequest(const QString& title, const QString& bodyHtml, const QString& extraCss = {});

// Builds the request and hands it to the registered printer. Without a printer
// the request is dropped silently: printing never reports a failure.
void printHtml(const QString& title, const QString& bodyHtml, const QString& extraCss = {});

}  // namespace casevane::documents
