#pragma once

#include "host/result.h"

#include <QByteArray>
#include <QPageLayout>
#include <QString>

namespace casevane::documents {

// Renders a whole HTML document to PDF without a window, through the one
// render queue (no JavaScript, nothing remote), on the given paper. Waits in a
// local event loop until the document's turn has come and gone, which lasts at
// most `timeoutMs` once it started: for headless commands only, never on the
// desktop program's print path. Needs a QApplication created with
// Qt::AA_ShareOpenGLContexts.
Result<QByteArray> renderPdf(const QString& html, const QPageLayout& pageLayout, int timeoutMs = 60000);

// The same, written to a file (replaced when it exists).
Status renderPdfToFile(const QString& html, const QPageLayout& pageLayout, const QString& path,
                       int timeoutMs = 60000);

}  // namespace casevane::documents
