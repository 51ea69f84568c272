#pragma once

#include "documents/filing.h"
#include "store/records.h"
#include "ui/kit/status_strip.h"
#include "ui/kit/tabbed_dialog.h"
#include "ui/shell/page.h"

#include <QHash>
#include <QList>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace casevane::ui {

namespace kit {
class OverlayDialog;
}

class CaseEditorTab;

// The case editor: one case on four tabs over the window. It holds the working
// copy every tab edits, the baseline it is compared with for unsaved changes,
// and the filing state (draft, filed, amending). "Save case" stores the working
// copy whole and closes; closing any other way asks before edits are lost.
// finished(saved) tells the opener whether anything was stored.
class CaseEditor : public kit::TabbedDialog {
    Q_OBJECT
public:
    // caseId is a stored case's id, or kNew for a new bail case.
    CaseEditor(QWidget* host, store::Store& store, const QString& caseId, CaseTab tab = CaseTab::Details);

    static inline const QString kNew = QStringLiteral("new");
    // The tab ids: "details", "diary", "fees", "docs".
    static QString tabId(CaseTab tab);

    store::Store& store() const { return m_store; }
    const store::Case& working() const { return m_session.working(); }
    // The working copy to change; call edited() after the change.
    store::Case& edit() { return m_session.working(); }
    // A tab changed the working copy: the header follows it.
    void edited();

    bool isNew() const { return !m_baseline.has_value(); }
    bool isFiled() const;
    bool isAmending() const { return m_session.isAmending(); }
    // Identity fields are read-only: filed and not amending.
    bool isLocked() const { return isFiled() && !isAmending(); }
    bool hasUnsavedChanges() const override;

    void showStatus(kit::StatusStrip::Kind kind, const QString& text, const QString& path = QString());
    // After the editor stored its working copy whole (filing, an amendment):
    // the stored case becomes the baseline.
    void adoptStored();
    // After something stored the case outside the editor (a bill saved): the
    // working copy becomes a fresh copy of the stored case, and its baseline.
    void reloadFromStore();
    // Stores the working copy as it stands (linked to the directories, nothing
    // dropped or numbered), saves, and takes the stored case as working copy
    // and baseline: for work that reads the stored case (the bill editor) or
    // records on it (a generated document). Nothing while amending: only the
    // amendment stores its corrections.
    void storeWorkingCopy();

    // The filing banner's actions, the header's and the keyboard's.
    void saveCase();
    void deleteCase();
    void markFiled();
    void startAmendment();
    void cancelAmendment();
    void saveAmendment();
    QString amendmentReason() const { return m_reason; }
    void setAmendmentReason(const QString& reason) { m_reason = reason; }

    static inline const QString kAmendingQuestion = QStringLiteral("Discard this in-progress amendment?");
    static inline const QString kUnsavedQuestion =
        QStringLiteral("You have unsaved changes to this case. Discard them?");

    using Operation = std::function<void(documents::FilingQuestions&)>;
    // Runs an operation whose questions are answered in the window: a question
    // not yet answered stops the run (every operation asks before it changes
    // anything) and, once answered yes, the operation runs again with the
    // answers so far. `done` follows a run that asked nothing more.
    void runAsking(Operation operation, std::function<void()> done, QList<std::optional<QString>> answers = {});

protected:
    QString closeQuestion() const override;

private:
    // A change made to the stored case while the editor is open comes into the
    // working copy, its baseline and an amendment's starting copy alike.
    void applyStoredChange(const QString& caseId, const store::CaseChange& change);
    // Makes a tab's controls and fills them, once.
    void buildTab(const QString& id);
    void reloadTabs();
    void updateHeader();

    store::Store& m_store;
    documents::MatterSession m_session;
    std::optional<store::Case> m_baseline;
    QString m_reason;
    QHash<QString, QWidget*> m_pages;  // by tab id, each empty until first shown
    QList<CaseEditorTab*> m_tabs;      // the tabs made so far
    QPushButton* m_delete = nullptr;
    QPushButton* m_save = nullptr;
    QLabel* m_amendingNote = nullptr;
};

// The open case editor on that case (on any case for an empty id), or nullptr.
CaseEditor* openEditorOn(QWidget* host, const QString& caseId);

// Opens the case editor on a case (or kNew) and tab over the shell's window;
// an editor already open on the case comes forward on that tab instead.
// Nothing opens for an id no case has.
kit::OverlayDialog* openCaseEditor(ShellContext& context, const QString& caseId, CaseTab tab);

}  // namespace casevane::ui
