#pragma once

// Keeps what would have been printed, for a test to read: register it with
// documents::setHtmlPrinter.

#include "documents/html_printer.h"

#include <QStringList>

namespace casevane::test {

class RecordingPrinter : public documents::HtmlPrinter {
public:
    void print(const documents::PrintRequest& request) override {
        titles.append(request.title);
        pages.append(request.html);
    }
    void clear() {
        titles.clear();
        pages.clear();
    }
    QStringList titles;
    QStringList pages;
};

}  // namespace casevane::test
