#pragma once

#include "ui/directory/directory_kind.h"
#include "ui/kit/overlay_dialog.h"

#include <QMap>

class QCheckBox;

namespace casevane::store {
class Store;
}

namespace casevane::ui {

namespace kit {
class StatusStrip;
}

// Creates, changes or deletes one client, party, court or advocate. Saving
// needs a name; a delete is refused while cases use the record and confirmed
// otherwise; closing with unsaved edits asks first. Ends with finished(saved).
class DirectoryEditor : public kit::OverlayDialog {
    Q_OBJECT
public:
    // An empty id, or one that no longer exists, gives a new record.
    DirectoryEditor(QWidget* host, store::Store& store, DirectoryKind kind, const QString& id);

    bool isNew() const { return m_isNew; }
    void save();
    void remove();

protected:
    void onCloseRequested() override;

private:
    using Values = QMap<QString, QString>;
    struct Field {
        QString key;
        QString label;
        int lines;  // 1: one line; more: a text box of that many lines
        bool wide;  // across both columns
        QString placeholder;
        QString hint;
    };
    static QList<Field> fieldsOf(DirectoryKind kind);

    void load();
    Values currentValues() const;
    // The values to store: a field the user left alone keeps the record's own
    // text, which the text boxes may show slightly changed (line breaks,
    // no-break spaces).
    Values editedValues() const;
    void setValues(const Values& values);
    int usageCount() const;
    void updateStar();

    store::Store& m_store;
    DirectoryKind m_kind;
    QString m_id;
    bool m_isNew = true;
    Values m_initial;  // the record as stored
    Values m_shown;    // the same as the inputs first showed it
    QMap<QString, QWidget*> m_inputs;
    QCheckBox* m_default = nullptr;
    kit::StatusStrip* m_status = nullptr;
};

}  // namespace casevane::ui
