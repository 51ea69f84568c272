#pragma once

#include "documents/generation.h"
#include "host/result.h"
#include "store/records.h"
#include "ui/case_editor/case_editor_tab.h"

#include <QList>
#include <QSet>
#include <QString>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace casevane::ui {

class RowList;

namespace kit {
class Badge;
class EmptyState;
}  // namespace kit

// The case's papers: generating its main document, printing the standard court
// papers, the documents generated earlier (opened, printed or re-created from
// their soft copy), the attached files and the filing checklist.
//
// Which files are gone from disk is learnt in the background on the host
// worker, when the editor opens and whenever the number of documents or
// attachments changes; only the newest check's answer counts. Until it comes,
// every file is taken to be there. The generated documents are a list drawn
// from their rows, so hundreds open at once and the answer only redraws them.
class DocumentsTab : public CaseEditorTab {
    Q_OBJECT
public:
    DocumentsTab(CaseEditor& editor, QWidget* parent);
    void load() override;

    // The paths the last finished check found missing.
    const QSet<QString>& missingPaths() const { return m_missing; }

Q_SIGNALS:
    // A check's answer was taken (an overtaken check's answer never is).
    void missingFilesChecked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct AttachmentRow {
        QString path;
        kit::Badge* badge = nullptr;
        QPushButton* open = nullptr;
    };

    void updateTypeTexts();
    void buildDocuments();
    QWidget* makeDocumentRow(QWidget* parent);
    void showDocument(QWidget* row, int index);
    void buildAttachments();
    void buildChecklist();
    void showMissing();
    void checkFilesIfCountsChanged();

    void generate();
    void openFile(QPushButton* button, const QString& path);
    void printDocument(int index, QPushButton* button);
    void restoreDocument(int index, QPushButton* button);
    void attachFile();
    void removeAttachment(const QString& attachmentId);
    // What the status strip says once a generated or restored file was
    // recorded (or its case was found gone); restoredName is empty for a
    // generated document.
    void reportRecorded(const Result<documents::Generated>& done, const QString& restoredName);
    void checklistChanged();

    QPushButton* m_generate = nullptr;
    RowList* m_documentList = nullptr;
    kit::EmptyState* m_noDocuments = nullptr;
    QVBoxLayout* m_attachmentList = nullptr;
    QPushButton* m_attach = nullptr;
    QVBoxLayout* m_checklist = nullptr;
    QPushButton* m_loadStandard = nullptr;
    QList<AttachmentRow> m_attachmentRows;

    QSet<QString> m_missing;
    quint64 m_check = 0;  // the newest check; an older one's answer is dropped
    qsizetype m_checkedDocuments = -1;
    qsizetype m_checkedAttachments = -1;
};

}  // namespace casevane::ui
