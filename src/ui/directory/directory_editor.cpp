#include "ui/directory/directory_editor.h"

#include "practice/advocates.h"
#include "practice/directories.h"
#include "practice/directory_texts.h"
#include "store/store.h"
#include "ui/kit/confirm_dialog.h"
#include "ui/kit/icons.h"
#include "ui/kit/status_strip.h"
#include "ui/kit/theme.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace casevane::ui {

namespace {

const QString kTrue = QStringLiteral("true");

// Each kind's record as field values and back; the fields the editor does not
// show are kept from the stored record.
template <typename Record>
Record withValues(Record record, const QMap<QString, QString>& v);

template <>
store::Client withValues(store::Client r, const QMap<QString, QString>& v) {
    r.name = v.value(QStringLiteral("name"));
    r.mobile = v.value(QStringLiteral("mobile"));
    r.email = v.value(QStringLiteral("email"));
    r.address = v.value(QStringLiteral("address"));
    r.notes = v.value(QStringLiteral("notes"));
    return r;
}

template <>
store::Party withValues(store::Party r, const QMap<QString, QString>& v) {
    r.name = v.value(QStringLiteral("name"));
    r.mobile = v.value(QStringLiteral("mobile"));
    r.description = v.value(QStringLiteral("description"));
    r.notes = v.value(QStringLiteral("notes"));
    return r;
}

template <>
store::Court withValues(store::Court r, const QMap<QString, QString>& v) {
    r.name = v.value(QStringLiteral("name"));
    r.address = v.value(QStringLiteral("address"));
    r.notes = v.value(QStringLiteral("notes"));
    return r;
}

template <>
store::Advocate withValues(store::Advocate r, const QMap<QString, QString>& v) {
    r.name = v.value(QStringLiteral("name"));
    r.firm = v.value(QStringLiteral("firm"));
    r.enrollmentNo = v.value(QStringLiteral("enrollmentNo"));
    r.mobile = v.value(QStringLiteral("mobile"));
    r.email = v.value(QStringLiteral("email"));
    r.address = v.value(QStringLiteral("address"));
    // Untouched stays absent; a tick the user took off is stored as false.
    const bool on = v.value(QStringLiteral("isDefault")) == kTrue;
    if (on || r.isDefault.has_value()) r.isDefault = on;
    return r;
}

QMap<QString, QString> valuesOf(const store::Client& r) {
    return {{QStringLiteral("name"), r.name}, {QStringLiteral("mobile"), r.mobile},
            {QStringLiteral("email"), r.email}, {QStringLiteral("address"), r.address},
            {QStringLiteral("notes"), r.notes}};
}
QMap<QString, QString> valuesOf(const store::Party& r) {
    return {{QStringLiteral("name"), r.name}, {QStringLiteral("mobile"), r.mobile},
            {QStringLiteral("description"), r.description}, {QStringLiteral("notes"), r.notes}};
}
QMap<QString, QString> valuesOf(const store::Court& r) {
    return {{QStringLiteral("name"), r.name}, {QStringLiteral("address"), r.address},
            {QStringLiteral("notes"), r.notes}};
}
QMap<QString, QString> valuesOf(const store::Advocate& r) {
    return {{QStringLiteral("name"), r.name}, {QStringLiteral("firm"), r.firm},
            {QStringLiteral("enrollmentNo"), r.enrollmentNo}, {QStringLiteral("mobile"), r.mobile},
            {QStringLiteral("email"), r.email}, {QStringLiteral("address"), r.address},
            {QStringLiteral("isDefault"), r.isDefaultAdvocate() ? kTrue : QString()}};
}

}  // namespace

QList<DirectoryEditor::Field> DirectoryEditor::fieldsOf(DirectoryKind kind) {
    switch (kind) {
    case DirectoryKind::Parties:
        return {
            {QStringLiteral("name"), QStringLiteral("Short name (for search)"), 1, false,
             QStringLiteral("e.g. Sri K. Venkata Ramana"), QString()},
            {QStringLiteral("mobile"), QStringLiteral("Mobile"), 1, false, QString(), QString()},
            {QStringLiteral("description"), QStringLiteral("Full description (used in documents)"), 3, true,
             QStringLiteral("e.g. K. Venkata Ramana, S/o K. Subba Rao, aged about 52 years, Occ: Agriculture, "
                            "R/o Door No. 4-12, Gandhi Nagar, Guntur"),
             QStringLiteral("This exact text is inserted into the document when you pick this party for a role.")},
            {QStringLiteral("notes"), QStringLiteral("Notes"), 2, true, QString(), QString()},
        };
    case DirectoryKind::Courts:
        return {
            {QStringLiteral("name"), QStringLiteral("Court name (as it appears on the cause-title)"), 1, true,
             QString(), QString()},
            {QStringLiteral("address"), QStringLiteral("Address / location"), 2, true, QString(), QString()},
            {QStringLiteral("notes"), QStringLiteral("Notes"), 2, true, QString(), QString()},
        };
    case DirectoryKind::Advocates:
        return {
            {QStringLiteral("name"), QStringLiteral("Advocate name"), 1, false, QString(), QString()},
            {QStringLiteral("firm"), QStringLiteral("Firm / chamber name"), 1, false, QString(), QString()},
            {QStringLiteral("enrollmentNo"), QStringLiteral("Enrolment No."), 1, false, QString(), QString()},
            {QStringLiteral("mobile"), QStringLiteral("Mobile"), 1, false, QString(), QString()},
            {QStringLiteral("email"), QStringLiteral("Email"), 1, false, QString(), QString()},
            {QStringLiteral("address"), QStringLiteral("Office address"), 2, true, QString(), QString()},
        };
    case DirectoryKind::Clients:
        break;
    }
    return {
        {QStringLiteral("name"), QStringLiteral("Full name"), 1, true, QString(), QString()},
        {QStringLiteral("mobile"), QStringLiteral("Mobile"), 1, false, QString(), QString()},
        {QStringLiteral("email"), QStringLiteral("Email"), 1, false, QString(), QString()},
        {QStringLiteral("address"), QStringLiteral("Address"), 2, true, QString(), QString()},
        {QStringLiteral("notes"), QStringLiteral("Notes"), 2, true, QString(), QString()},
    };
}

DirectoryEditor::DirectoryEditor(QWidget* host, store::Store& store, DirectoryKind kind, const QString& id)
    : kit::OverlayDialog(host, directoryWords(kind).editorWidth), m_store(store), m_kind(kind), m_id(id) {
    setObjectName(QStringLiteral("directoryEditor"));
    load();
    const DirectoryWords& words = directoryWords(kind);

    QHBoxLayout* buttons = addTitleBar((m_isNew ? QStringLiteral("New ") : QStringLiteral("Edit ")) + words.singular);
    if (!m_isNew) {
        auto* remove = new QPushButton(QStringLiteral("Delete"), panel());
        remove->setObjectName(QStringLiteral("deleteButton"));
        remove->setProperty("variant", QStringLiteral("danger"));
        remove->setIcon(kit::icon(QStringLiteral("trash"), kit::colours::red, 15));
        connect(remove, &QPushButton::clicked, this, &DirectoryEditor::remove);
        buttons->addWidget(remove);
    }
    auto* save = new QPushButton(QStringLiteral("Save"), panel());
    save->setObjectName(QStringLiteral("saveButton"));
    save->setProperty("variant", kind == DirectoryKind::Parties ? QStringLiteral("purple") : QStringLiteral("primary"));
    connect(save, &QPushButton::clicked, this, &DirectoryEditor::save);
    buttons->addWidget(save);

    m_status = new kit::StatusStrip(panel());
    m_status->setObjectName(QStringLiteral("editorStatus"));
    panelLayout()->addWidget(m_status);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(4);
    int row = 0;
    int column = 0;
    for (const Field& field : fieldsOf(kind)) {
        if (field.wide && column == 1) {
            ++row;
            column = 0;
        }
        auto* cell = new QVBoxLayout;
        cell->setSpacing(4);
        auto* label = new QLabel(field.label, panel());
        label->setProperty("fieldLabel", true);
        cell->addWidget(label);
        QWidget* input = nullptr;
        if (field.lines == 1) {
            auto* line = new QLineEdit(panel());
            line->setPlaceholderText(field.placeholder);
            input = line;
        } else {
            auto* box = new QPlainTextEdit(panel());
            box->setPlaceholderText(field.placeholder);
            box->setTabChangesFocus(true);
            box->setFixedHeight(16 + 20 * field.lines);
            input = box;
        }
        input->setObjectName(QStringLiteral("field_") + field.key);
        m_inputs.insert(field.key, input);
        cell->addWidget(input);
        if (!field.hint.isEmpty()) {
            auto* hint = new QLabel(field.hint, panel());
            hint->setProperty("hint", true);
            hint->setWordWrap(true);
            cell->addWidget(hint);
        }
        cell->addSpacing(6);
        grid->addLayout(cell, row, column, 1, field.wide ? 2 : 1);
        if (field.wide || column == 1) {
            ++row;
            column = 0;
        } else {
            column = 1;
        }
    }
    if (kind == DirectoryKind::Advocates) {
        if (column == 1) ++row;
        m_default = new QCheckBox(QStringLiteral("Use as default advocate on generated documents"), panel());
        m_default->setObjectName(QStringLiteral("field_isDefault"));
        connect(m_default, &QCheckBox::toggled, this, &DirectoryEditor::updateStar);
        grid->addWidget(m_default, row, 0, 1, 2);
    }
    panelLayout()->addLayout(grid);
    setValues(m_initial);
    m_shown = currentValues();
    updateStar();
    if (auto* first = m_inputs.value(QStringLiteral("name"))) first->setFocus();
}

void DirectoryEditor::load() {
    // A record that is gone (deleted meanwhile) opens as a new, empty one.
    switch (m_kind) {
    case DirectoryKind::Clients: {
        const store::Client* found = practice::findClient(m_store, m_id);
        m_isNew = !found;
        m_initial = valuesOf(found ? *found : practice::newClient());
        break;
    }
    case DirectoryKind::Parties: {
        const store::Party* found = practice::findParty(m_store, m_id);
        m_isNew = !found;
        m_initial = valuesOf(found ? *found : practice::newParty());
        break;
    }
    case DirectoryKind::Courts: {
        const store::Court* found = practice::findCourt(m_store, m_id);
        m_isNew = !found;
        m_initial = valuesOf(found ? *found : practice::newCourt());
        break;
    }
    case DirectoryKind::Advocates: {
        const store::Advocate* found = practice::findAdvocate(m_store, m_id);
        m_isNew = !found;
        m_initial = valuesOf(found ? *found : practice::newAdvocate());
        // The tick shows the advocate that stands for the firm, as its card does.
        const store::Advocate* firm = practice::defaultAdvocate(m_store);
        if (found && firm && firm->id == found->id) m_initial.insert(QStringLiteral("isDefault"), kTrue);
        break;
    }
    }
    if (m_isNew) m_id.clear();
}

DirectoryEditor::Values DirectoryEditor::currentValues() const {
    Values values;
    for (auto it = m_inputs.cbegin(); it != m_inputs.cend(); ++it) {
        if (auto* line = qobject_cast<QLineEdit*>(it.value()))
            values.insert(it.key(), line->text());
        else if (auto* box = qobject_cast<QPlainTextEdit*>(it.value()))
            values.insert(it.key(), box->toPlainText());
    }
    if (m_default) values.insert(QStringLiteral("isDefault"), m_default->isChecked() ? kTrue : QString());
    return values;
}

DirectoryEditor::Values DirectoryEditor::editedValues() const {
    Values values = currentValues();
    for (auto it = values.begin(); it != values.end(); ++it)
        if (it.value() == m_shown.value(it.key())) it.value() = m_initial.value(it.key());
    return values;
}

void DirectoryEditor::setValues(const Values& values) {
    for (auto it = m_inputs.cbegin(); it != m_inputs.cend(); ++it) {
        if (auto* line = qobject_cast<QLineEdit*>(it.value()))
            line->setText(values.value(it.key()));
        else if (auto* box = qobject_cast<QPlainTextEdit*>(it.value()))
            box->setPlainText(values.value(it.key()));
    }
    if (m_default) m_default->setChecked(values.value(QStringLiteral("isDefault")) == kTrue);
}

void DirectoryEditor::updateStar() {
    if (!m_default) return;
    const bool on = m_default->isChecked();
    m_default->setIcon(kit::icon(on ? QStringLiteral("star-filled") : QStringLiteral("star"),
                                 on ? kit::colours::amber : kit::colours::muted, 16));
}

void DirectoryEditor::save() {
    const Values values = editedValues();
    // Without a name nothing happens: no message, the editor stays open.
    if (values.value(QStringLiteral("name")).trimmed().isEmpty()) return;
    switch (m_kind) {
    case DirectoryKind::Clients: {
        const store::Client* found = practice::findClient(m_store, m_id);
        practice::upsertClient(m_store, withValues(found ? *found : practice::newClient(), values));
        break;
    }
    case DirectoryKind::Parties: {
        const store::Party* found = practice::findParty(m_store, m_id);
        practice::upsertParty(m_store, withValues(found ? *found : practice::newParty(), values));
        break;
    }
    case DirectoryKind::Courts: {
        const store::Court* found = practice::findCourt(m_store, m_id);
        practice::upsertCourt(m_store, withValues(found ? *found : practice::newCourt(), values));
        break;
    }
    case DirectoryKind::Advocates: {
        const store::Advocate* found = practice::findAdvocate(m_store, m_id);
        practice::upsertAdvocate(m_store, withValues(found ? *found : practice::newAdvocate(), values));
        break;
    }
    }
    m_store.save();
    finish(true);
}

int DirectoryEditor::usageCount() const {
    switch (m_kind) {
    case DirectoryKind::Clients: return practice::clientUsage(m_store, m_id);
    case DirectoryKind::Parties: return practice::partyUsage(m_store, m_id);
    case DirectoryKind::Courts: return practice::courtUsage(m_store, m_id);
    case DirectoryKind::Advocates: return practice::advocateUsage(m_store, m_id);
    }
    return 0;
}

void DirectoryEditor::remove() {
    if (m_isNew) return;
    const int used = usageCount();
    if (used > 0) {
        QString refusal;
        switch (m_kind) {
        case DirectoryKind::Clients: refusal = practice::clientDeleteRefusal(used); break;
        case DirectoryKind::Parties: refusal = practice::partyDeleteRefusal(used); break;
        case DirectoryKind::Courts: refusal = practice::courtDeleteRefusal(used); break;
        case DirectoryKind::Advocates: refusal = practice::advocateDeleteRefusal(used); break;
        }
        m_status->showMessage(kit::StatusStrip::Kind::Err, refusal);
        return;
    }
    QString question;
    switch (m_kind) {
    case DirectoryKind::Clients: question = practice::clientDeleteQuestion(); break;
    case DirectoryKind::Parties: question = practice::partyDeleteQuestion(); break;
    case DirectoryKind::Courts: question = practice::courtDeleteQuestion(); break;
    case DirectoryKind::Advocates: question = practice::advocateDeleteQuestion(); break;
    }
    QPointer<DirectoryEditor> self(this);
    kit::ConfirmDialog::ask(parentWidget(), question, [self](bool yes) {
        if (!self || !yes) return;
        bool deleted = false;
        switch (self->m_kind) {
        case DirectoryKind::Clients: deleted = practice::deleteClient(self->m_store, self->m_id); break;
        case DirectoryKind::Parties: deleted = practice::deleteParty(self->m_store, self->m_id); break;
        case DirectoryKind::Courts: deleted = practice::deleteCourt(self->m_store, self->m_id); break;
        case DirectoryKind::Advocates: deleted = practice::deleteAdvocate(self->m_store, self->m_id); break;
        }
        if (deleted) self->m_store.save();
        self->finish(true);
    });
}

void DirectoryEditor::onCloseRequested() {
    // Compared with what the inputs showed, so a record nobody touched closes
    // without the question.
    if (currentValues() == m_shown) {
        finish(false);
        return;
    }
    QPointer<DirectoryEditor> self(this);
    kit::ConfirmDialog::ask(parentWidget(), QStringLiteral("Discard your unsaved changes?"), [self](bool yes) {
        if (self && yes) self->finish(false);
    });
}

}  // namespace casevane::ui
