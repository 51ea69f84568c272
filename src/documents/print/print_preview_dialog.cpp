/*
 * Shows finished PDF bytes on screen and sends the same document to a printer or a file. The
 * constructor loads the bytes into a QPdfDocument through a buffer; the view and printPages() both
 * read that document, while writePdf() writes the bytes themselves. The Print and Save buttons
 * open further dialogs without blocking, so the work goes on in slots once the user has accepted.
 * A failed print and the outcome of a save appear in the status label, and a save also emits
 * pdfSaved().
 */
#include "documents/print/print_preview_dialog.h"

#include "host/file_names.h"

#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfView>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <cmath>

namespace casevane::documents {

namespace {

// Pages go to the printer as pictures of at most this resolution, and of at
// most this many pixels: past 32 MB a picture takes the PDF renderer's slow
// path, several times slower per page. That still allows 290 dpi on A4 and
// 250 dpi on Legal, sharp enough for text on paper.
constexpr int kPrintDpi = 300;
// At four bytes a pixel, 8,000,000 pixels come to the 32 MB named above.
constexpr qreal kMaxPagePixels = 8'000'000;

}  // namespace

PrintPreviewDialog::PrintPreviewDialog(const QByteArray& pdf, const QString& title, const QPageLayout& pageLayout,
                                       SavePathChooser chooser, QWidget* parent)
    : QDialog(parent), m_pdf(pdf), m_title(title), m_chooser(std::move(chooser)),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setObjectName(QStringLiteral("printPreviewDialog"));
    setWindowTitle(title.isEmpty() ? QStringLiteral("Print") : title);
    // A page wide enough to read, never taller than the screen it opens on.
    QSize size(760, 900);
    // Without a parent the primary screen sets the bound. With 1366 x 768 available the bound is
    // 1326 x 688, so the dialog opens at 760 x 688.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize() - QSize(40, 80));
    resize(size);

    m_printer->setDocName(title);
    m_printer->setPageLayout(pageLayout);
    m_printer->setFullPage(true);

    m_pdfBuffer.setData(m_pdf);
    m_pdfBuffer.open(QIODevice::ReadOnly);
    m_document = new QPdfDocument(this);
    m_document->load(&m_pdfBuffer);

    m_preview = new QPdfView(this);
    m_preview->setObjectName(QStringLiteral("printPreview"));
    m_preview->setPageMode(QPdfView::PageMode::MultiPage);
    m_preview->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    m_preview->setDocument(m_document);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("printStatus"));
    auto* print = new QPushButton(QStringLiteral("Print…"), this);
    print->setObjectName(QStringLiteral("printButton"));
    auto* save = new QPushButton(QStringLiteral("Save as PDF…"), this);
    save->setObjectName(QStringLiteral("savePdfButton"));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    connect(print, &QPushButton::clicked, this, &PrintPreviewDialog::printWithDialog);
    connect(save, &QPushButton::clicked, this, &PrintPreviewDialog::saveAsPdf);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_status, 1);
    buttons->addWidget(save);
    buttons->addWidget(print);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_preview, 1);
    layout->addLayout(buttons);
    print->setDefault(true);
}

PrintPreviewDialog::~PrintPreviewDialog() {
    // The document reads from the buffer until it is closed.
    m_preview->setDocument(nullptr);
    // The document is a child of the dialog, so Qt deletes it only after the members, the buffer
    // among them, are gone. Closing it here ends its reads while the buffer still exists.
    m_document->close();
}

QString PrintPreviewDialog::proposedFileName(const QString& title) {
    QString name = host::cleanFileName(title.trimmed());
    // Tested after cleaning, so a title of nothing but spaces gets the fallback name too.
    if (name.isEmpty()) name = QStringLiteral("Document");
    return name + QLatin1String(".pdf");
}

bool PrintPreviewDialog::printPages(QPrinter* printer) {
    const int count = m_document->pageCount();
    if (count <= 0) return false;
    int first = 0;
    int last = count - 1;
    // The printer counts pages from 1 and uses 0 for "not set"; the loop below counts from 0. Of 5
    // pages, a range of 2 to 9 gives first = 1 and last = 4, so pages 2 to 5 print. A reversed
    // range of 4 to 2 is held to first = last = 3, so page 4 alone prints.
    if (printer->printRange() == QPrinter::PageRange && printer->fromPage() > 0) {
        first = qMin(printer->fromPage(), count) - 1;
        last = printer->toPage() > 0 ? qBound(first, printer->toPage() - 1, count - 1) : count - 1;
    }
    // The page style carries the margins; the printer must not add its own.
    printer->setFullPage(true);
    QPainter painter;
    if (!painter.begin(printer)) return false;
    for (int page = first; page <= last; ++page) {
        // begin() has already opened the first sheet; asking for another before the first page
        // would put out a blank one.
        if (page > first) printer->newPage();
        const QSizeF points = m_document->pagePointSize(page);
        // PDF sizes are in points, 72 to the inch, and the smaller of the two scales wins. A5 (420
        // x 595) stays at 300 / 72 = 4.17 and becomes about 1750 x 2479 pixels; A4 (595 x 842) is
        // held to about 4.0 by the pixel limit. The 1.0 keeps an empty page size from dividing by
        // zero.
        const qreal scale = qMin(qMin(printer->resolution(), kPrintDpi) / 72.0,
                                 std::sqrt(kMaxPagePixels / qMax(points.width() * points.height(), 1.0)));
        const QSize pixels = (points * scale).toSize();
        const QImage image = m_document->render(page, pixels);
        // The chosen paper may differ from the rendered one: fit and centre.
        const QRect paper = painter.viewport();
        // Stretches the picture from its capped size to the printer's own pixels with its
        // proportions kept: one direction fills the sheet, and centring shares out what is left in
        // the other.
        QRect target(QPoint(), pixels.scaled(paper.size(), Qt::KeepAspectRatio));
        target.moveCenter(paper.center());
        painter.drawImage(target, image);
    }
    return painter.end();
}

void PrintPreviewDialog::printWithDialog() {
    // Opened, not run: the preview stays live and no event loop nests here.
    auto* dialog = new QPrintDialog(m_printer.get(), this);
    dialog->setObjectName(QStringLiteral("printDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog stores the user's choices in the printer it was given, so printing must use that
    // same object, and only after acceptance.
    connect(dialog, &QDialog::accepted, this, [this] {
        if (!printPages(m_printer.get())) m_status->setText(QStringLiteral("Could not start the printer."));
    });
    dialog->open();
}

void PrintPreviewDialog::saveAsPdf() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) folder = QDir::homePath();
    const QString proposed = QDir(folder).filePath(proposedFileName(m_title));
    if (m_chooser) {
        const QString path = m_chooser(this, proposed);
        if (!path.isEmpty()) writePdf(path);
        return;
    }
    auto* dialog = new QFileDialog(this, QStringLiteral("Save as PDF"), proposed, QStringLiteral("PDF (*.pdf)"));
    dialog->setObjectName(QStringLiteral("savePdfChooser"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(QStringLiteral("pdf"));
    // Cancelling emits no fileSelected, so nothing is written and no pdfSaved() follows.
    connect(dialog, &QFileDialog::fileSelected, this, &PrintPreviewDialog::writePdf);
    dialog->open();
}

void PrintPreviewDialog::writePdf(const QString& path) {
    QSaveFile file(path);
    // QSaveFile writes beside the target and replaces it only in commit(). The chain stops at the
    // first failure, so after a short write commit() is not reached and an existing file at this
    // path keeps its old content.
    const bool success = file.open(QIODevice::WriteOnly) && file.write(m_pdf) == m_pdf.size() && file.commit();
    if (success)
        m_status->setText(QStringLiteral("Saved: ") + QDir::toNativeSeparators(path));
    else
        m_status->setText(QStringLiteral("Could not save the PDF: ") + file.errorString());
    Q_EMIT pdfSaved(path, success);
}

}  // namespace casevane::documents
