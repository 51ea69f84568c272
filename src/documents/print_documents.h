#pragma once

// Printable views of Word documents: a generated document of a matter, and the
// document just saved by Quick Generate.

#include "host/result.h"
#include "store/records.h"
#include "store/settings.h"

#include <QFuture>
#include <QString>

namespace casevane::store {
class Store;
}

namespace casevane::documents {

struct PrintableDocument {
    QString title;
    QString body;
    QString extraCss;
};

// The rules a converted Word document prints with: tighter paragraphs, tables
// as wide as their content, bold headings, and each paper that starts a new
// page keeping the page's top margin.
QString convertedWordCss(const store::Settings& settings = store::readSettings());

// The Word file at `path`, read and converted on the host worker, as a printable
// document titled "Document". Read and conversion errors come back as their text.
QFuture<Result<PrintableDocument>> convertedWordDocument(const QString& path);

// A generated document: its rendered HTML when it has one; else its template's
// HTML filled from its values; else its Word file (the working file, or the
// soft copy when that is gone) converted.
QFuture<Result<PrintableDocument>> generatedDocument(const store::DocumentEntry& entry, const QString& wordPath);

// After Quick Generate: an HTML template filled with the default advocate's
// values, today and the entered values (later ones winning); otherwise the
// saved Word file converted.
QFuture<Result<PrintableDocument>> quickGeneratedDocument(const store::Store& store, const QString& templateId,
                                                          const QString& savedPath, const store::TextMap& values);

// Build and print (the printing on the interface thread); errors are the
// caller's to show.
QFuture<Status> printGeneratedDocument(const store::DocumentEntry& entry, const QString& wordPath);
QFuture<Status> printQuickGenerated(const store::Store& store, const QString& templateId, const QString& savedPath,
                                    const store::TextMap& values);

}  // namespace casevane::documents
