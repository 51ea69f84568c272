#pragma once

#include <QMap>
#include <QStringList>
#include <QWidget>

class QGridLayout;
class QLayout;
class QLabel;

namespace casevane::ui::kit {

// One field of a form, described as data.
struct FormField {
    enum class Control {
        Line,    // one line of text
        Box,     // several lines of text
        Choice,  // one of a fixed list
        Tick,    // a tick with its text beside it, across both columns, without a label
    };
    QString key;  // the input's objectName is "field_" + key
    QString label;
    Control control = Control::Line;
    int lines = 1;      // Box: its height in lines of text
    bool wide = false;  // across both columns
    QString placeholder;
    QString hint;          // a small grey line under the control
    QStringList choices;   // Choice: the entries, in order
    QString tickIcon;      // Tick: an icon beside the text, drawn "<icon>-filled" in amber when ticked
    bool locked = false;   // read-only grey text with a small lock after the label, "—" when empty
};

// A form of fields in two columns (or as many as given). A field either takes
// one column or, when wide, two (the whole row of a two-column form); fields
// fill the rows in order. Values are text: a
// tick reads "true" when ticked and "" when not.
class FormGrid : public QWidget {
    Q_OBJECT
public:
    explicit FormGrid(QWidget* parent = nullptr);
    explicit FormGrid(const QList<FormField>& fields, QWidget* parent = nullptr);
    FormGrid(int columns, const QList<FormField>& fields, QWidget* parent = nullptr);

    void addField(const FormField& field);

    QWidget* input(const QString& key) const;
    QStringList keys() const { return m_order; }
    QString value(const QString& key) const;
    void setValue(const QString& key, const QString& value);
    QMap<QString, QString> values() const;
    void setValues(const QMap<QString, QString>& values);

    // A locked field shows its value as text that cannot be changed.
    void setLocked(const QString& key, bool locked);
    bool isLocked(const QString& key) const;

    // Changes a field's label.
    void setLabel(const QString& key, const QString& label);
    QString label(const QString& key) const;
    // Changes the small grey line under a field (hidden while empty).
    void setHint(const QString& key, const QString& hint);
    QString hint(const QString& key) const;
    // Puts a small widget on the right of a field's label row.
    void addToCaption(const QString& key, QWidget* widget);

    QGridLayout* grid() const { return m_grid; }

    static inline const QString kTicked = QStringLiteral("true");

Q_SIGNALS:
    // The user changed the field (not emitted by setValue).
    void edited(const QString& key);

private:
    struct Entry {
        FormField field;
        QWidget* input = nullptr;
        QLabel* lockedText = nullptr;
        QLabel* lock = nullptr;
        QLabel* label = nullptr;
        QLabel* hint = nullptr;
        QLayout* caption = nullptr;
    };
    void updateTickIcon(const Entry& entry);
    void nameForReaders(const Entry& entry);

    QGridLayout* m_grid;
    QMap<QString, Entry> m_entries;
    QStringList m_order;
    int m_row = 0;
    int m_column = 0;
    int m_columns = 2;
};

}  // namespace casevane::ui::kit
