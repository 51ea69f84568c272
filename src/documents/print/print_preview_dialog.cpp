#include "documents/print/print_preview_dialog.h"

#include <QDir>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace casevane::documents {

PrintPreviewDialog::PrintPreviewDialog(QWebEngineView* view, const QString& title, const QPageLayout& pageLayout,
                                       SavePathChooser chooser, QWidget* parent)
    : QDialog(parent), m_view(view), m_title(title), m_pageLayout(pageLayout), m_chooser(std::move(chooser)),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setObjectName(QStringLiteral("printPreviewDialog"));
    setWindowTitle(title.isEmpty() ? QStringLiteral("Print") : title);
    resize(760, 900);

    m_printer->setDocName(title);
    m_printer->setPageLayout(pageLayout);
    m_printer->setFullPage(true);

    m_preview = new QPrintPreviewWidget(m_printer.get(), this);
    m_preview->setObjectName(QStringLiteral("printPreview"));
    m_preview->setZoomMode(QPrintPreviewWidget::FitToWidth);
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, &PrintPreviewDialog::paintPreview);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("printStatus"));
    m_printButton = new QPushButton(QStringLiteral("Print…"), this);
    m_printButton->setObjectName(QStringLiteral("printButton"));
    m_saveButton = new QPushButton(QStringLiteral("Save as PDF…"), this);
    m_saveButton->setObjectName(QStringLiteral("savePdfButton"));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    connect(m_printButton, &QPushButton::clicked, this, &PrintPreviewDialog::printWithDialog);
    connect(m_saveButton, &QPushButton::clicked, this, &PrintPreviewDialog::saveAsPdf);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_status, 1);
    buttons->addWidget(m_saveButton);
    buttons->addWidget(m_printButton);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_preview, 1);
    layout->addLayout(buttons);
    m_printButton->setDefault(true);

    connect(m_view->page(), &QWebEnginePage::pdfPrintingFinished, this,
            [this](const QString& path, bool success) {
                m_busy = false;
                m_saveButton->setEnabled(true);
                m_printButton->setEnabled(true);
                if (success) m_status->setText(QStringLiteral("Saved: ") + QDir::toNativeSeparators(path));
                Q_EMIT pdfSaved(path, success);
            });
}

PrintPreviewDialog::~PrintPreviewDialog() = default;

QString PrintPreviewDialog::proposedFileName(const QString& title) {
    QString name = title.trimmed();
    for (QChar& c : name) {
        switch (c.unicode()) {
        case '\\': case '/': case ':': case '*': case '?': case '"': case '<': case '>': case '|':
            c = QLatin1Char('_');
            break;
        default:
            if (c.unicode() < 0x20) c = QLatin1Char('_');
        }
    }
    if (name.isEmpty()) name = QStringLiteral("Document");
    return name + QLatin1String(".pdf");
}

void PrintPreviewDialog::paintPreview(QPrinter* printer) {
    // QWebEngineView::print() finishes asynchronously, but the preview widget
    // wants its pages drawn before this slot returns.
    QEventLoop loop;
    auto connection = connect(m_view, &QWebEngineView::printFinished, &loop, &QEventLoop::quit);
    m_view->print(printer);
    loop.exec();
    disconnect(connection);
}

void PrintPreviewDialog::printWithDialog() {
    if (m_busy) return;
    QPrintDialog dialog(m_printer.get(), this);
    dialog.setObjectName(QStringLiteral("printDialog"));
    if (dialog.exec() != QDialog::Accepted) return;
    // The page style carries the margins; the printer must not add its own.
    m_printer->setFullPage(true);
    m_busy = true;
    m_printButton->setEnabled(false);
    QEventLoop loop;
    auto connection = connect(m_view, &QWebEngineView::printFinished, &loop, &QEventLoop::quit);
    m_view->print(m_printer.get());
    loop.exec();
    disconnect(connection);
    m_busy = false;
    m_printButton->setEnabled(true);
}

void PrintPreviewDialog::saveAsPdf() {
    if (m_busy) return;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) folder = QDir::homePath();
    const QString proposed = QDir(folder).filePath(proposedFileName(m_title));
    const QString path = m_chooser ? m_chooser(this, proposed) : QString();
    if (path.isEmpty()) return;
    m_busy = true;
    m_saveButton->setEnabled(false);
    m_printButton->setEnabled(false);
    m_status->clear();
    m_view->page()->printToPdf(path, m_pageLayout);
}

}  // namespace casevane::documents
