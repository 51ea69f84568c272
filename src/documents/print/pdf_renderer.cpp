#include "documents/print/pdf_renderer.h"

#include "documents/print/print_profile.h"

#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>
#include <QWebEnginePage>

#include <memory>

namespace casevane::documents {

Result<QByteArray> renderPdf(const QString& html, const QPageLayout& pageLayout, int timeoutMs) {
    QObject owner;
    QWebEnginePage* page = newPrintPage(&owner);

    // The state outlives this call if the engine answers after the timeout.
    struct State {
        bool done = false;
        bool loaded = false;
        bool loadFailed = false;
        QByteArray pdf;
    };
    auto state = std::make_shared<State>();
    QEventLoop loop;
    QPointer<QEventLoop> loopRef(&loop);

    QObject::connect(page, &QWebEnginePage::loadFinished, &owner, [=](bool ok) {
        if (state->loaded || state->done) return;
        if (!ok) {
            state->loadFailed = true;
            state->done = true;
            if (loopRef) loopRef->quit();
            return;
        }
        state->loaded = true;
        page->printToPdf(
            [state, loopRef](const QByteArray& bytes) {
                state->pdf = bytes;
                state->done = true;
                if (loopRef) loopRef->quit();
            },
            pageLayout);
    });
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);

    loadPrintDocument(page, html, &owner);
    if (!state->done) loop.exec();

    if (!state->done) return Result<QByteArray>::failure(QStringLiteral("Printing timed out."));
    if (state->loadFailed) return Result<QByteArray>::failure(QStringLiteral("Could not load the document for printing."));
    if (state->pdf.isEmpty()) return Result<QByteArray>::failure(QStringLiteral("Could not render the PDF."));
    return state->pdf;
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
