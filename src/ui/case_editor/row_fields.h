#pragma once

// The small pieces the rows of the case editor's lists are built from: a box
// with a coloured title bar, date and text fields, the tick and the remove
// button, and emptying a list before it is filled again.

#include "ui/kit/variant.h"

#include <QString>

#include <functional>

class QCheckBox;
class QFrame;
class QHBoxLayout;
class QLayout;
class QObject;
class QLineEdit;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace casevane::ui::kit {
class DateField;
class SectionBar;
}

namespace casevane::ui {

// A white box with a title bar; rows go into *rows.
QFrame* makeBox(const QString& iconName, const QString& title, kit::Tone tone, kit::SectionBar** bar,
                QVBoxLayout** rows, QWidget* parent);

// A row: a frame with a row layout (*row) for its fields.
QFrame* rowFrame(QWidget* parent, QHBoxLayout** row);
// A row at the end of a list.
QWidget* makeRow(QVBoxLayout* list, QHBoxLayout** row);

// The width of a row's date field, for the headings above a column of them.
inline constexpr int kDateFieldWidth = 140;
// A row's date field, holding a stored date ("YYYY-MM-DD" or ""); it is read
// as "Date" by a screen reader.
kit::DateField* makeDateField(const QString& objectName, const QString& value, QWidget* parent);
// Marks a date field amber with the tooltip "This date is in the past" when
// its date lies before today.
void markPastDate(kit::DateField* field);
QLineEdit* makeTextField(const QString& objectName, const QString& value, const QString& placeholder,
                         QWidget* parent);
QToolButton* makeRowButton(const QString& objectName, const QString& iconName, const QString& tooltip,
                           QWidget* parent);
// Shows a value in a field unless the field already holds it, so a row shown
// again keeps the cursor of someone typing in it; a long text shows its beginning.
void showText(QLineEdit* field, const QString& value);
QCheckBox* makeDoneTick(const QString& objectName, bool done, QWidget* parent);
// Strikes a field's text through (a done task's title, a done reminder's note).
void strikeOut(QWidget* widget, bool struck);

// Builds the rows 0 … count − 1 of a list with make(i): the first batch at
// once, the rest a batch per turn of the event loop, so a case with hundreds of
// receipts opens at once and fills while the user reads the top. Each fill of a
// list bumps *generation, which stops a fill of it still under way.
void fillInBatches(QObject* owner, int* generation, qsizetype count, std::function<void(qsizetype)> make);

// Takes every widget and layout out of the layout and deletes them (the
// widgets once the current event is over).
void clearLayout(QLayout* layout);

}  // namespace casevane::ui
