#pragma once

#include "documents/html_printer.h"
#include "documents/print/print_preview_dialog.h"

#include <QObject>
#include <QPointer>

namespace casevane::documents {

// The desktop program's printer: each request takes its turn in the render
// queue and, once its PDF is ready, opens a print preview dialog for it. A
// request is pending until its dialog closes; a document that fails to render
// is dropped without a word, as printing never reports failure.
class WebEnginePrinter : public QObject, public HtmlPrinter {
    Q_OBJECT
public:
    explicit WebEnginePrinter(QObject* parent = nullptr);
    ~WebEnginePrinter() override;

    void print(const PrintRequest& request) override;

    // Answers where to save a PDF instead of the file dialog (tests).
    void setSavePathChooser(PrintPreviewDialog::SavePathChooser chooser);
    // Parent window of the preview dialogs.
    void setDialogParent(QWidget* parent);
    // Requests still rendering or showing their dialog.
    int pendingCount() const { return m_pending; }

Q_SIGNALS:
    void previewShown(casevane::documents::PrintPreviewDialog* dialog);
    void requestFinished();

private:
    void finishRequest();

    PrintPreviewDialog::SavePathChooser m_chooser;
    QPointer<QWidget> m_dialogParent;
    int m_pending = 0;
};

}  // namespace casevane::documents
