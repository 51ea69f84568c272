/*
 * Turns field descriptions into editor widgets in a grid and gives access to them by key. addField
 * picks the grid cell, builds the control and its companion labels, and records them in m_entries,
 * while m_order remembers the order of adding. The later calls look the key up in m_entries and do
 * nothing, or return an empty result, when it is unknown. The editor widget holds the current
 * value, also while the field is locked and only its text copy shows. User changes leave through
 * the edited signal with the field's key.
 */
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

// A wrapping label asks for a narrow, balanced width; a label should rather
// keep to one line where its column allows.
// A field across both columns may keep its label on one line across both.
void fitLabel(QLabel* label, bool wide) {
    // The minimum is the text's width plus 8, capped here: text 200 wide asks for 208, text 400
    // wide asks for 260 in one column (and wraps) or 408 across two.
    const int widest = wide ? 540 : 260;
    label->ensurePolished();  // measured in the style sheet's font
    label->setMinimumWidth(qMin(label->fontMetrics().horizontalAdvance(label->text()) + 8, widest));
}

}  // namespace

FormGrid::FormGrid(QWidget* parent) : QWidget(parent) {
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(14);
    m_grid->setVerticalSpacing(4);
}

FormGrid::FormGrid(const QList<FormField>& fields, QWidget* parent) : FormGrid(2, fields, parent) {}

FormGrid::FormGrid(int columns, const QList<FormField>& fields, QWidget* parent) : FormGrid(parent) {
    // At least two columns, because a wide field or a tick spans two and has to fit in an empty
    // row.
    m_columns = qMax(2, columns);
    for (int column = 0; column < m_columns; ++column) m_grid->setColumnStretch(column, 1);
    for (const FormField& field : fields) addField(field);
}

// Places the field at the cursor (m_row, m_column) and moves the cursor on. Keys must be unique,
// as m_entries keeps one entry per key.
void FormGrid::addField(const FormField& field) {
    using Control = FormField::Control;
    const bool wide = field.wide || field.control == Control::Tick;
    const int span = wide ? 2 : 1;
    // A field that no longer fits starts a new row and leaves the rest of this one empty: in two
    // columns, a wide field after a single one gives 1 + 2 > 2 and moves down.
    if (m_column + span > m_columns) {
        ++m_row;
        m_column = 0;
    }
    Entry entry{field};
    if (field.control == Control::Tick) {
        // An ampersand in the text is shown, not taken as a shortcut marker.
        auto* tick = new QCheckBox(QString(field.label).replace(QLatin1Char('&'), QStringLiteral("&&")), this);
        // The key is captured by value and the entry looked up when the signal comes, since both
        // field and the local entry are gone by then.
        connect(tick, &QCheckBox::toggled, this, [this, key = field.key] {
            updateTickIcon(m_entries[key]);
            Q_EMIT edited(key);
        });
        entry.input = tick;
        m_grid->addWidget(tick, m_row, m_column, 1, 2);
    } else {
        auto* cell = new QVBoxLayout;
        cell->setSpacing(4);
        auto* caption = new QHBoxLayout;
        caption->setSpacing(4);
        auto* label = new QLabel(field.label, this);
        label->setTextFormat(Qt::PlainText);
        // A long label (a template's own) wraps inside its column.
        label->setWordWrap(true);
        label->setProperty("fieldLabel", true);
        fitLabel(label, wide);
        label->setVisible(!field.label.isEmpty());
        caption->addWidget(label);
        entry.label = label;
        entry.caption = caption;
        entry.lock = new QLabel(this);
        entry.lock->setObjectName(QStringLiteral("lock_") + field.key);
        entry.lock->setPixmap(iconPixmap(QStringLiteral("lock"), colours::muted, 11));
        entry.lock->hide();
        caption->addWidget(entry.lock);
        // The stretch keeps label and lock together on the left, and pushes widgets that
        // addToCaption appends later to the right.
        caption->addStretch(1);
        cell->addLayout(caption);
        switch (field.control) {
        case Control::Line: {
            auto* line = new QLineEdit(this);
            line->setPlaceholderText(field.placeholder);
            // textEdited fires for the user's edits but not for setText, so setValue stays silent
            // here.
            connect(line, &QLineEdit::textEdited, this, [this, key = field.key] { Q_EMIT edited(key); });
            entry.input = line;
            break;
        }
        case Control::Box: {
            auto* box = new QPlainTextEdit(this);
            box->setPlaceholderText(field.placeholder);
            // Tab moves on to the next field instead of being typed into the text.
            box->setTabChangesFocus(true);
            // Fixed in pixels from the line count: 3 lines give 16 + 60 = 76.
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
            // activated comes only from the user's choice, not from setCurrentText, so setValue
            // does not report an edit.
            connect(choice, &QComboBox::activated, this, [this, key = field.key] { Q_EMIT edited(key); });
            entry.input = choice;
            break;
        }
        case Control::Tick: break;
        }
        cell->addWidget(entry.input);
        // Stands in the same cell as the input; setLocked shows one of the two and hides the
        // other. A tick gets no such label, and the null pointer is how other methods recognise
        // that case.
        entry.lockedText = new QLabel(this);
        entry.lockedText->setObjectName(QStringLiteral("locked_") + field.key);
        entry.lockedText->setProperty("lockedValue", true);
        entry.lockedText->setTextFormat(Qt::PlainText);
        entry.lockedText->setWordWrap(true);
        entry.lockedText->hide();
        cell->addWidget(entry.lockedText);
        entry.hint = new QLabel(field.hint, this);
        entry.hint->setObjectName(QStringLiteral("hint_") + field.key);
        entry.hint->setProperty("hint", true);
        entry.hint->setWordWrap(true);
        entry.hint->setTextFormat(Qt::PlainText);
        entry.hint->setVisible(!field.hint.isEmpty());
        cell->addWidget(entry.hint);
        cell->addSpacing(6);
        m_grid->addLayout(cell, m_row, m_column, 1, span);
    }
    entry.input->setObjectName(QStringLiteral("field_") + field.key);
    if (entry.label) entry.label->setBuddy(entry.input);
    m_order.append(field.key);
    m_entries.insert(field.key, entry);
    m_column += span;
    // A full row moves the cursor on at once, so m_column is below m_columns whenever addField
    // starts.
    if (m_column >= m_columns) {
        ++m_row;
        m_column = 0;
    }
    if (field.control == Control::Tick) updateTickIcon(m_entries[field.key]);
    nameForReaders(m_entries[field.key]);
    // Locking comes last because setLocked finds the field through m_entries and reads its value
    // from the finished input.
    if (field.locked) setLocked(field.key, true);
}

void FormGrid::nameForReaders(const Entry& entry) {
    // Screen readers announce a field by its name and then its description: the
    // label (a tick's own text), else the example it shows; and the hint under it.
    const FormField& field = entry.field;
    entry.input->setAccessibleName(field.label.isEmpty() ? field.placeholder : field.label);
    entry.input->setAccessibleDescription(entry.hint ? entry.hint->text() : QString());
}

QWidget* FormGrid::input(const QString& key) const {
    const auto it = m_entries.constFind(key);
    return it == m_entries.cend() ? nullptr : it->input;
}

// Tries each control type in turn. An unknown key gives a null widget, on which the casts all
// fail, so it reads as empty text, just like an unticked tick.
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
        // setChecked would emit toggled and so report an edit the user never made. With the signal
        // blocked the handler does not run either, so the icon is refreshed by hand below.
        const QSignalBlocker quiet(tick);
        tick->setChecked(value == kTicked);
        updateTickIcon(*it);
    }
    // Kept in step even while unlocked; blank text, spaces included, shows as a dash.
    if (it->lockedText) it->lockedText->setText(value.trimmed().isEmpty() ? kDash : value);
}

// The map is sorted by key; keys() gives the order in which the fields were added.
QMap<QString, QString> FormGrid::values() const {
    QMap<QString, QString> result;
    for (const QString& key : m_order) result.insert(key, value(key));
    return result;
}

// Sets every field of the form: one whose key is missing from the map is emptied, or unticked.
// Keys the form does not have are ignored.
void FormGrid::setValues(const QMap<QString, QString>& values) {
    for (const QString& key : m_order) setValue(key, values.value(key));
}

void FormGrid::setLocked(const QString& key, bool locked) {
    const auto it = m_entries.find(key);
    if (it == m_entries.end()) return;
    it->field.locked = locked;
    // A tick has no text copy to swap in, so it stays visible and is only disabled.
    if (!it->lockedText) {
        it->input->setEnabled(!locked);
        return;
    }
    // Read afresh from the input, because the user's edits do not update the text copy.
    it->lockedText->setText(value(key).trimmed().isEmpty() ? kDash : value(key));
    it->lockedText->setVisible(locked);
    it->lock->setVisible(locked);
    it->input->setVisible(!locked);
}

bool FormGrid::isLocked(const QString& key) const {
    const auto it = m_entries.constFind(key);
    return it != m_entries.cend() && it->field.locked;
}

void FormGrid::setLabel(const QString& key, const QString& label) {
    const auto it = m_entries.find(key);
    if (it == m_entries.end()) return;
    it->field.label = label;
    if (it->label) {
        it->label->setText(label);
        fitLabel(it->label, it->field.wide);
    }
    // The accessible name comes from the label, so it has to be renewed with it.
    nameForReaders(*it);
}

QString FormGrid::label(const QString& key) const { return m_entries.value(key).field.label; }

void FormGrid::addToCaption(const QString& key, QWidget* widget) {
    const auto it = m_entries.constFind(key);
    // A tick has no label row; the widget is then left untouched, with its present parent.
    if (it == m_entries.cend() || !it->caption) return;
    widget->setParent(this);
    it->caption->addWidget(widget);
}

void FormGrid::updateTickIcon(const Entry& entry) {
    auto* tick = qobject_cast<QCheckBox*>(entry.input);
    // Does nothing for other controls and for ticks without an icon, which lets callers skip the
    // check.
    if (!tick || entry.field.tickIcon.isEmpty()) return;
    const bool on = tick->isChecked();
    tick->setIcon(icon(on ? entry.field.tickIcon + QStringLiteral("-filled") : entry.field.tickIcon,
                       on ? colours::amber : colours::muted, 16));
}

void FormGrid::setHint(const QString& key, const QString& hint) {
    const auto it = m_entries.constFind(key);
    if (it == m_entries.cend() || !it->hint) return;
    it->hint->setText(hint);
    it->hint->setVisible(!hint.isEmpty());
    // The hint also serves as the accessible description, so that is renewed too.
    nameForReaders(*it);
}

QString FormGrid::hint(const QString& key) const {
    const auto it = m_entries.constFind(key);
    return it != m_entries.cend() && it->hint ? it->hint->text() : QString();
}

}  // namespace casevane::ui::kit
