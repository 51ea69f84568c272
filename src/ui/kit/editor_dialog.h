#pragma once

#include "ui/kit/overlay_dialog.h"
#include "ui/kit/variant.h"

#include <functional>

class QHBoxLayout;
class QPushButton;

namespace casevane::ui::kit {

class StatusStrip;

// A dialog that edits something: its title with the dialog's buttons and the
// close button, the status strip under them, then the dialog's own content.
// Closing with unsaved changes (close button, backdrop, Escape) asks "Discard
// your unsaved changes?" first (or the dialog's own closeQuestion); this is the
// one place that asks it.
class EditorDialog : public OverlayDialog {
    Q_OBJECT
public:
    EditorDialog(QWidget* host, int panelWidth, const QString& title);

    // A button in the title row, before the close button, in the order added.
    QPushButton* addAction(const QString& text, const QString& objectName, Variant variant,
                           const QString& iconName = QString(), int iconSize = 16);
    // Any other widget for the title row (a note in place of a button).
    void addActionWidget(QWidget* widget);
    StatusStrip* status() const { return m_status; }

    // Closes as the close button does, asking first when edits would be lost;
    // `then` runs once the dialog has closed, never when the user keeps it.
    void closeThen(std::function<void()> then);

    static inline const QString kDiscardQuestion = QStringLiteral("Discard your unsaved changes?");

protected:
    // Whether closing now would lose edits; nothing is lost unless a dialog says so.
    virtual bool hasUnsavedChanges() const { return false; }
    // What closing asks first, or nothing: the discard question while there are
    // unsaved changes.
    virtual QString closeQuestion() const { return hasUnsavedChanges() ? kDiscardQuestion : QString(); }
    void onCloseRequested() override;

private:
    QHBoxLayout* m_actions;
    StatusStrip* m_status;
};

}  // namespace casevane::ui::kit
