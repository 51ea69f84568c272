/*
 * Runs the dialog that creates, edits or deletes one directory record. Everything that differs
 * between kinds comes from the DirectoryKindOps table, so the code here names no record type. The
 * constructor loads the record into m_initial, fills the form and reads it back into m_shown;
 * saving and the unsaved-changes check both depend on that pair.
 */
#include "ui/directory/directory_editor.h"

#include "store/store.h"
#include "ui/kit/confirm_dialog.h"
#include "ui/kit/form_grid.h"
#include "ui/kit/status_strip.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace casevane::ui {

namespace {

// A record that is gone (deleted meanwhile) opens as a new, empty one.
std::optional<FieldValues> stored(const DirectoryKindOps& ops, const store::Store& store, const QString& id) {
    return id.isEmpty() ? std::nullopt : ops.load(store, id);
}

}  // namespace

// The title is needed before m_ops is set, so the base call looks the record up through
// directoryOps, and the body looks it up again for the values.
DirectoryEditor::DirectoryEditor(QWidget* host, store::Store& store, DirectoryKind kind, const QString& id)
    : kit::EditorDialog(host, directoryOps(kind).editorWidth,
                        (stored(directoryOps(kind), store, id) ? QStringLiteral("Edit ") : QStringLiteral("New ")) +
                            directoryOps(kind).singular),
      m_store(store),
      m_ops(directoryOps(kind)) {
    setObjectName(QStringLiteral("directoryEditor"));
    const std::optional<FieldValues> found = stored(m_ops, store, id);
    m_id = found ? id : QString();
    m_initial = found ? *found : m_ops.blank;

    if (!isNew()) {
        QPushButton* remove = addAction(QStringLiteral("Delete"), QStringLiteral("deleteButton"), kit::Variant::Danger,
                                        QStringLiteral("trash"), 15);
        connect(remove, &QPushButton::clicked, this, &DirectoryEditor::remove);
    }
    QPushButton* save = addAction(QStringLiteral("Save"), QStringLiteral("saveButton"), m_ops.accent);
    connect(save, &QPushButton::clicked, this, &DirectoryEditor::save);

    m_form = new kit::FormGrid(m_ops.fields, panel());
    panelLayout()->addWidget(m_form);
    m_form->setValues(m_initial);
    // Must follow setValues directly, before the user can type, or early edits would count as
    // unchanged.
    m_shown = m_form->values();
    if (QWidget* first = m_form->input(QStringLiteral("name"))) first->setFocus();
}

FieldValues DirectoryEditor::editedValues() const {
    FieldValues values = m_form->values();
    // An edit that is typed and then undone matches m_shown again, so it gets the stored text back
    // as well.
    for (auto it = values.begin(); it != values.end(); ++it)
        if (it.value() == m_shown.value(it.key())) it.value() = m_initial.value(it.key());
    return values;
}

void DirectoryEditor::save() {
    const FieldValues values = editedValues();
    // Without a name nothing happens: no message, the editor stays open.
    if (values.value(QStringLiteral("name")).trimmed().isEmpty()) return;
    // An empty m_id makes this add a new record.
    m_ops.save(m_store, m_id, values);
    m_store.save();
    finish(true);
}

void DirectoryEditor::remove() {
    if (isNew()) return;
    const int used = m_ops.usage(m_store, m_id);
    if (used > 0) {
        status()->showMessage(kit::StatusStrip::Kind::Err, m_ops.refusal(used));
        return;
    }
    // The answer may come after this editor is gone; the pointer is then null and nothing is
    // deleted.
    QPointer<DirectoryEditor> self(this);
    kit::ConfirmDialog::ask(parentWidget(), m_ops.question, [self](bool yes) {
        if (!self || !yes) return;
        if (self->m_ops.remove(self->m_store, self->m_id)) self->m_store.save();
        self->finish(true);
    });
}

bool DirectoryEditor::hasUnsavedChanges() const {
    // Compared with what the inputs showed, so a record nobody touched closes
    // without the question.
    return m_form->values() != m_shown;
}

}  // namespace casevane::ui
