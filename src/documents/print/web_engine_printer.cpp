/*
 * Turns print requests into preview dialogs. print() counts a request as pending and queues its
 * HTML; the callback then opens a dialog on the PDF, or ends the request at once when rendering
 * failed.
 */
#include "documents/print/web_engine_printer.h"

#include "documents/print/pdf_render_queue.h"

namespace casevane::documents {

WebEnginePrinter::WebEnginePrinter(QObject* parent) : QObject(parent) {}

WebEnginePrinter::~WebEnginePrinter() = default;

void WebEnginePrinter::setSavePathChooser(PrintPreviewDialog::SavePathChooser chooser) {
    m_chooser = std::move(chooser);
}

void WebEnginePrinter::setDialogParent(QWidget* parent) { m_dialogParent = parent; }

void WebEnginePrinter::print(const PrintRequest& request) {
    ++m_pending;
    // Copied because the callback runs after print() has returned, when the request may be gone.
    const QString title = request.title;
    const QPageLayout layout = request.pageLayout;
    PdfRenderQueue::instance().render(request.html, layout, this, [this, title, layout](const Result<QByteArray>& pdf) {
        if (!pdf) {
            finishRequest();
            return;
        }
        auto* dialog = new PrintPreviewDialog(pdf.value(), title, layout, m_chooser, m_dialogParent.data());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // WA_DeleteOnClose makes closing the dialog destroy it, and that is what lowers the
        // pending count.
        connect(dialog, &QObject::destroyed, this, &WebEnginePrinter::finishRequest);
        dialog->open();
        Q_EMIT previewShown(dialog);
    });
}

void WebEnginePrinter::finishRequest() {
    --m_pending;
    Q_EMIT requestFinished();
}

}  // namespace casevane::documents
