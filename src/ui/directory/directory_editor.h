#pragma once

#include "ui/directory/directory_kind.h"
#include "ui/kit/editor_dialog.h"

namespace casevane::store {
class Store;
}

namespace casevane::ui {

namespace kit {
class FormGrid;
}

// Creates, changes or deletes one client, party, court or advocate. Saving
// needs a name; a delete is refused while cases use the record and confirmed
// otherwise; closing with unsaved edits asks first. Ends with finished(saved).
class DirectoryEditor : public kit::EditorDialog {
    Q_OBJECT
public:
    // An empty id, or one that no longer exists, gives a new record.
    DirectoryEditor(QWidget* host, store::Store& store, DirectoryKind kind, const QString& id);

    bool isNew() const { return m_id.isEmpty(); }
    void save();
    void remove();

protected:
    bool hasUnsavedChanges() const override;

private:
    // The values to store: a field the user left alone keeps the record's own
    // text, which the text boxes may show slightly changed (line breaks,
    // no-break spaces).
    FieldValues editedValues() const;

    store::Store& m_store;
    const DirectoryKindOps& m_ops;
    QString m_id;            // "" for a new record
    FieldValues m_initial;   // the record as stored
    FieldValues m_shown;     // the same as the inputs first showed it
    kit::FormGrid* m_form;
};

}  // namespace casevane::ui
