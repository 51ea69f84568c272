#pragma once

#include "documents/html_printer.h"
#include "documents/print/print_preview_dialog.h"

#include <QObject>
#include <QPointer>

namespace casevane::documents {

// The desktop program's printer: each request loads its document into a hidden
// view of its own and, once loaded, opens a print preview dialog for it. The
// view and dialog go away together when the dialog closes; a document that
// fails to load is dropped without a word, as printing never reports failure.
class WebEnginePrinter : public QObject, public HtmlPrinter {
    Q_OBJECT
public:
    explicit WebEnginePrinter(QObject* parent = nullptr);
    ~WebEnginePrinter() override;

    void print(const PrintRequest& request) override;

    // Replaces the file dialog that asks where to save a PDF (tests).
    void setSavePathChooser(PrintPreviewDialog::SavePathChooser chooser);
    // Parent window of the preview dialogs.
    void setDialogParent(QWidget* parent);
    // Requests still loading or showing their dialog.
    int pendingCount() const { return m_pending; }

Q_SIGNALS:
    void previewShown(casevane::documents::PrintPreviewDialog* dialog);
    void requestFinished();

private:
    PrintPreviewDialog::SavePathChooser m_chooser;
    QPointer<QWidget> m_dialogParent;
    int m_pending = 0;
};

}  // namespace casevane::documents
