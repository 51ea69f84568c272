#pragma once

#include <QList>
#include <QWidget>

class QLabel;

namespace casevane::ui {

class CaseEditor;

// One tab of the case editor. A tab edits the editor's working copy
// (editor().edit()) and tells the editor after each change (editor().edited());
// it reports through editor().showStatus(…). It never stores the case itself:
// "Save case" stores the whole working copy. Work that records its result on
// the stored case (a generated document, an attached file) goes through
// Store::changeCase, and the editor applies the same change to its working
// copy and baseline, then calls storedChangeApplied() on every tab.
class CaseEditorTab : public QWidget {
    Q_OBJECT
public:
    CaseEditorTab(CaseEditor& editor, QWidget* parent);

    // Fills the tab's controls from the working copy and applies the lock
    // state. Called once the tab is built (the first time it is shown) and
    // whenever the working copy is replaced as a whole or its lock state
    // changes (filing, an amendment starting, saved or cancelled) — never on
    // a keystroke.
    virtual void load() = 0;

    // The stored case changed underneath (Store::changeCase) and the working
    // copy took the same change; unsaved edits are still in it. Redraws what
    // such a change touches without disturbing a field being typed in; by
    // default the whole tab.
    virtual void storedChangeApplied() { load(); }

protected:
    CaseEditor& editor() const { return m_editor; }

private:
    CaseEditor& m_editor;
};

// The head of a section of a tab: its title with a line under it and the given
// widgets on the right; `titleLabel` receives the title for later changes.
QWidget* sectionHead(QWidget* parent, const QString& title, const QList<QWidget*>& right = {},
                     QLabel** titleLabel = nullptr);

}  // namespace casevane::ui
