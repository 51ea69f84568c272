#include "documents/print/pdf_renderer.h"

#include "documents/print/pdf_render_queue.h"

#include <QEventLoop>
#include <QSaveFile>

#include <optional>

namespace casevane::documents {

Result<QByteArray> renderPdf(const QString& html, const QPageLayout& pageLayout, int timeoutMs) {
    // A headless command has nothing else to do but wait; the document still
    // takes its turn in the one queue, behind anything already printing.
    std::optional<Result<QByteArray>> outcome;
    QEventLoop loop;
    PdfRenderQueue::instance().render(
        html, pageLayout, &loop,
        [&](const Result<QByteArray>& pdf) {
            outcome = pdf;
            loop.quit();
        },
        timeoutMs);
    if (!outcome) loop.exec();
    return *outcome;
}

Status renderPdfToFile(const QString& html, const QPageLayout& pageLayout, const QString& path, int timeoutMs) {
    auto pdf = renderPdf(html, pageLayout, timeoutMs);
    if (!pdf) return Status::failure(pdf.error());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return Status::failure(file.errorString());
    file.write(pdf.value());
    if (!file.commit()) return Status::failure(file.errorString());
    return okStatus();
}

}  // namespace casevane::documents
