#include "documents/print/web_engine_printer.h"

#include "documents/print/print_profile.h"

#include <QFileDialog>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace casevane::documents {

namespace {

QString askSavePath(QWidget* parent, const QString& proposedPath) {
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Save as PDF"), proposedPath,
                                        QStringLiteral("PDF (*.pdf)"));
}

}  // namespace

WebEnginePrinter::WebEnginePrinter(QObject* parent) : QObject(parent), m_chooser(askSavePath) {}

WebEnginePrinter::~WebEnginePrinter() = default;

void WebEnginePrinter::setSavePathChooser(PrintPreviewDialog::SavePathChooser chooser) {
    m_chooser = chooser ? std::move(chooser) : PrintPreviewDialog::SavePathChooser(askSavePath);
}

void WebEnginePrinter::setDialogParent(QWidget* parent) { m_dialogParent = parent; }

void WebEnginePrinter::print(const PrintRequest& request) {
    // One hidden view per request; nothing is shared between pending requests.
    auto* view = new QWebEngineView;
    view->setObjectName(QStringLiteral("printView"));
    view->setAttribute(Qt::WA_DontShowOnScreen);
    QWebEnginePage* page = newPrintPage(view);
    view->setPage(page);
    ++m_pending;

    QPointer<WebEnginePrinter> self(this);
    auto finish = [self, view] {
        view->deleteLater();
        if (!self) return;
        --self->m_pending;
        Q_EMIT self->requestFinished();
    };
    QObject::connect(page, &QWebEnginePage::loadFinished, view,
                     [this, view, request, finish](bool ok) {
                         if (view->property("casevaneShown").toBool()) return;
                         view->setProperty("casevaneShown", true);
                         if (!ok) {
                             finish();
                             return;
                         }
                         auto* dialog = new PrintPreviewDialog(view, request.title, request.pageLayout, m_chooser,
                                                               m_dialogParent.data());
                         dialog->setAttribute(Qt::WA_DeleteOnClose);
                         QObject::connect(dialog, &QObject::destroyed, view, finish);
                         dialog->open();
                         Q_EMIT previewShown(dialog);
                     });
    loadPrintDocument(page, request.html, view);
}

}  // namespace casevane::documents
