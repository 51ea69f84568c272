#pragma once

#include "host/result.h"

#include <QByteArray>
#include <QPageLayout>
#include <QString>

namespace casevane::documents {

// Renders a whole HTML document to PDF without a window: loads it into a
// print page (no JavaScript, nothing remote) and prints it on the given paper.
// Waits in a local event loop, at most `timeoutMs`. Needs a QApplication (or
// QGuiApplication) created with Qt::AA_ShareOpenGLContexts.
Result<QByteArray> renderPdf(const QString& html, const QPageLayout& pageLayout, int timeoutMs = 60000);

// The same, written to a file (replaced when it exists).
Status renderPdfToFile(const QString& html, const QPageLayout& pageLayout, const QString& path,
                       int timeoutMs = 60000);

}  // namespace casevane::documents
