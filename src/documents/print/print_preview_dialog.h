#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QDialog>
#include <QPageLayout>
#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QPdfDocument;
class QPdfView;
class QPrinter;
class QPushButton;

namespace casevane::documents {

// What the user sees first when printing a paper: the rendered PDF pages with
// the system "Print…" button and "Save as PDF…". Advocates mostly want a PDF
// they can send, and the platform print dialog on Linux offers that poorly.
//
// The dialog holds the finished PDF: printing draws those pages and saving
// writes those bytes, so nothing here waits for the browser engine.
class PrintPreviewDialog : public QDialog {
    Q_OBJECT
public:
    // Answers where to save the PDF at once (tests); the proposed path carries
    // the title as its name. An empty answer cancels. Without one, the dialog
    // asks with a file dialog of its own.
    using SavePathChooser = std::function<QString(QWidget* parent, const QString& proposedPath)>;

    PrintPreviewDialog(const QByteArray& pdf, const QString& title, const QPageLayout& pageLayout,
                       SavePathChooser chooser, QWidget* parent = nullptr);
    ~PrintPreviewDialog() override;

    // The PDF file name proposed for a title: the title with the characters no
    // file name may hold replaced by "_", then ".pdf" ("Document.pdf" for none).
    static QString proposedFileName(const QString& title);

    // The previewed document.
    QPdfDocument* document() const { return m_document; }

    // Draws the pages (the printer's page range when it has one) on `printer`,
    // each scaled to fit its paper. False when the printer would not start.
    bool printPages(QPrinter* printer);

Q_SIGNALS:
    // After "Save as PDF…" finished writing (or failed to write) `path`.
    void pdfSaved(const QString& path, bool success);

private:
    void printWithDialog();
    void saveAsPdf();
    void writePdf(const QString& path);

    QByteArray m_pdf;
    QBuffer m_pdfBuffer;
    QString m_title;
    SavePathChooser m_chooser;
    std::unique_ptr<QPrinter> m_printer;
    QPdfDocument* m_document = nullptr;
    QPdfView* m_preview = nullptr;
    QLabel* m_status = nullptr;
};

}  // namespace casevane::documents
