#include "ui/kit/form_grid.h"

#include "ui/kit/icons.h"
#include "ui/kit/theme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace casevane::ui::kit {

namespace {

const QString kDash = QStringLiteral("\u2014");

}  // namespace

FormGrid::FormGrid(QWidget* parent) : QWidget(parent) {
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(14);
    m_grid->setVerticalSpacing(4);
}

FormGrid::FormGrid(const QList<FormField>& fields, QWidget* parent) : FormGrid(parent) {
    for (const FormField& field : fields) addField(field);
}

void FormGrid::addField(const FormField& field) {
    using Control = FormField::Control;
    const bool wide = field.wide || field.control == Control::Tick;
    if (wide && m_column == 1) {
        ++m_row;
        m_column = 0;
    }
    Entry entry{field};
    if (field.control == Control::Tick) {
        auto* tick = new QCheckBox(field.label, this);
        connect(tick, &QCheckBox::toggled, this, [this, key = field.key] {
            updateTickIcon(m_entries[key]);
            Q_EMIT edited(key);
        });
        entry.input = tick;
        m_grid->addWidget(tick, m_row, 0, 1, 2);
    } else {
        auto* cell = new QVBoxLayout;
        cell->setSpacing(4);
        auto* caption = new QHBoxLayout;
        caption->setSpacing(4);
        auto* label = new QLabel(field.label, this);
        label->setProperty("fieldLabel", true);
        caption->addWidget(label);
        entry.lock = new QLabel(this);
        entry.lock->setObjectName(QStringLiteral("lock_") + field.key);
        entry.lock->setPixmap(iconPixmap(QStringLiteral("lock"), colours::muted, 11));
        entry.lock->hide();
        caption->addWidget(entry.lock);
        caption->addStretch(1);
        cell->addLayout(caption);
        switch (field.control) {
        case Control::Line: {
            auto* line = new QLineEdit(this);
            line->setPlaceholderText(field.placeholder);
            connect(line, &QLineEdit::textEdited, this, [this, key = field.key] { Q_EMIT edited(key); });
            entry.input = line;
            break;
        }
        case Control::Box: {
            auto* box = new QPlainTextEdit(this);
            box->setPlaceholderText(field.placeholder);
            box->setTabChangesFocus(true);
            box->setFixedHeight(16 + 20 * field.lines);
            // Only the user's typing counts; setPlainText is ours.
            connect(box, &QPlainTextEdit::textChanged, this, [this, box, key = field.key] {
                if (box->hasFocus()) Q_EMIT edited(key);
            });
            entry.input = box;
            break;
        }
        case Control::Choice: {
            auto* choice = new QComboBox(this);
            choice->addItems(field.choices);
            connect(choice, &QComboBox::activated, this, [this, key = field.key] { Q_EMIT edited(key); });
            entry.input = choice;
            break;
        }
        case Control::Tick: break;
        }
        cell->addWidget(entry.input);
        entry.lockedText = new QLabel(this);
        entry.lockedText->setObjectName(QStringLiteral("locked_") + field.key);
        entry.lockedText->setProperty("lockedValue", true);
        entry.lockedText->setTextFormat(Qt::PlainText);
        entry.lockedText->setWordWrap(true);
        entry.lockedText->hide();
        cell->addWidget(entry.lockedText);
        if (!field.hint.isEmpty()) {
            auto* hint = new QLabel(field.hint, this);
            hint->setProperty("hint", true);
            hint->setWordWrap(true);
            cell->addWidget(hint);
        }
        cell->addSpacing(6);
        m_grid->addLayout(cell, m_row, m_column, 1, wide ? 2 : 1);
    }
    entry.input->setObjectName(QStringLiteral("field_") + field.key);
    m_order.append(field.key);
    m_entries.insert(field.key, entry);
    if (wide || m_column == 1) {
        ++m_row;
        m_column = 0;
    } else {
        m_column = 1;
    }
    if (field.control == Control::Tick) updateTickIcon(m_entries[field.key]);
    if (field.locked) setLocked(field.key, true);
}

QWidget* FormGrid::input(const QString& key) const {
    const auto it = m_entries.constFind(key);
    return it == m_entries.cend() ? nullptr : it->input;
}

QString FormGrid::value(const QString& key) const {
    QWidget* widget = input(key);
    if (auto* line = qobject_cast<QLineEdit*>(widget)) return line->text();
    if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) return box->toPlainText();
    if (auto* choice = qobject_cast<QComboBox*>(widget)) return choice->currentText();
    if (auto* tick = qobject_cast<QCheckBox*>(widget)) return tick->isChecked() ? kTicked : QString();
    return QString();
}

void FormGrid::setValue(const QString& key, const QString& value) {
    const auto it = m_entries.find(key);
    if (it == m_entries.end()) return;
    QWidget* widget = it->input;
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        line->setText(value);
    } else if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) {
        box->setPlainText(value);
    } else if (auto* choice = qobject_cast<QComboBox*>(widget)) {
        // A value that is not among the choices is still shown as it is.
        if (choice->findText(value) < 0) choice->addItem(value);
        choice->setCurrentText(value);
    } else if (auto* tick = qobject_cast<QCheckBox*>(widget)) {
        const QSignalBlocker quiet(tick);
        tick->setChecked(value == kTicked);
        updateTickIcon(*it);
    }
    if (it->lockedText) it->lockedText->setText(value.trimmed().isEmpty() ? kDash : value);
}

QMap<QString, QString> FormGrid::values() const {
    QMap<QString, QString> result;
    for (const QString& key : m_order) result.insert(key, value(key));
    return result;
}

void FormGrid::setValues(const QMap<QString, QString>& values) {
    for (const QString& key : m_order) setValue(key, values.value(key));
}

void FormGrid::setLocked(const QString& key, bool locked) {
    const auto it = m_entries.find(key);
    if (it == m_entries.end()) return;
    it->field.locked = locked;
    if (!it->lockedText) {
        it->input->setEnabled(!locked);
        return;
    }
    it->lockedText->setText(value(key).trimmed().isEmpty() ? kDash : value(key));
    it->lockedText->setVisible(locked);
    it->lock->setVisible(locked);
    it->input->setVisible(!locked);
}

bool FormGrid::isLocked(const QString& key) const {
    const auto it = m_entries.constFind(key);
    return it != m_entries.cend() && it->field.locked;
}

void FormGrid::updateTickIcon(const Entry& entry) {
    auto* tick = qobject_cast<QCheckBox*>(entry.input);
    if (!tick || entry.field.tickIcon.isEmpty()) return;
    const bool on = tick->isChecked();
    tick->setIcon(icon(on ? entry.field.tickIcon + QStringLiteral("-filled") : entry.field.tickIcon,
                       on ? colours::amber : colours::muted, 16));
}

}  // namespace casevane::ui::kit
