#pragma once

#include <QDialog>
#include <QPageLayout>
#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;
class QWebEngineView;

namespace casevane::documents {

// What the user sees first when printing a paper: a preview of the pages with
// the system "Print…" button and "Save as PDF…". Advocates mostly want a PDF
// they can send, and the platform print dialog on Linux offers that poorly.
//
// Shows the page loaded in `view` (not owned; it must outlive the dialog).
class PrintPreviewDialog : public QDialog {
    Q_OBJECT
public:
    // Asks where to save the PDF; the proposed path carries the title as its
    // name. An empty answer cancels.
    using SavePathChooser = std::function<QString(QWidget* parent, const QString& proposedPath)>;

    PrintPreviewDialog(QWebEngineView* view, const QString& title, const QPageLayout& pageLayout,
                       SavePathChooser chooser, QWidget* parent = nullptr);
    ~PrintPreviewDialog() override;

    // The PDF file name proposed for a title: the title with the characters no
    // file name may hold replaced by "_", then ".pdf" ("Document.pdf" for none).
    static QString proposedFileName(const QString& title);

Q_SIGNALS:
    // After "Save as PDF…" finished writing (or failed to write) `path`.
    void pdfSaved(const QString& path, bool success);

private:
    void paintPreview(QPrinter* printer);
    void printWithDialog();
    void saveAsPdf();

    QWebEngineView* m_view;
    QString m_title;
    QPageLayout m_pageLayout;
    SavePathChooser m_chooser;
    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget* m_preview = nullptr;
    QPushButton* m_printButton = nullptr;
    QPushButton* m_saveButton = nullptr;
    QLabel* m_status = nullptr;
    bool m_busy = false;
};

}  // namespace casevane::documents
