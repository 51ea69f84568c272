/*
 * Builds and refills the small widgets that list rows consist of. Box and row helpers hand back
 * their layouts through out-pointers, which the caller then fills; field helpers set the value
 * before the caller can connect a signal, so the first value reaches no handler. Long lists go
 * through fillInBatches(), which runs one batch and queues the next on the event loop until the
 * count is reached or a newer fill takes over.
 */
#include "ui/case_editor/row_fields.h"

#include "practice/hearings.h"
#include "ui/kit/date_field.h"
#include "ui/kit/icons.h"
#include "ui/kit/section_bar.h"
#include "ui/kit/theme.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHash>
#include <QIcon>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace casevane::ui {

namespace {

// Rows built per turn of the event loop: a screenful, and little enough that
// typing is not held up while the rest of a long list is built.
constexpr qsizetype kRowBatch = 15;

// Forty rows come as 0 to 14, 15 to 29 and 30 to 39; the last batch has end equal to count and
// queues nothing.
void fillFrom(QPointer<QObject> owner, int* generation, int mine, qsizetype from, qsizetype count,
              std::function<void(qsizetype)> make) {
    // The owner is tested first because the counter usually lives inside it: once the owner is
    // gone, generation must not be read.
    if (!owner || *generation != mine) return;
    const qsizetype end = std::min(count, from + kRowBatch);
    for (qsizetype i = from; i < end; ++i) make(i);
    if (end < count)
        QTimer::singleShot(0, owner.data(), [owner, generation, mine, end, count, make = std::move(make)]() mutable {
            // The lambda is mutable so that make can be moved on to the next batch instead of
            // copied.
            fillFrom(owner, generation, mine, end, count, std::move(make));
        });
}

}  // namespace

// Raising the counter before the first batch makes every batch still queued from an earlier fill
// return without building. Rows already built stay until the caller clears them.
void fillInBatches(QObject* owner, int* generation, qsizetype count, std::function<void(qsizetype)> make) {
    fillFrom(owner, generation, ++*generation, 0, count, std::move(make));
}

QFrame* makeBox(const QString& iconName, const QString& title, kit::Tone tone, kit::SectionBar** bar,
                QVBoxLayout** rows, QWidget* parent) {
    auto* box = new QFrame(parent);
    box->setProperty("box", true);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(6, 6, 6, 8);
    layout->setSpacing(6);
    *bar = new kit::SectionBar(iconName, title, tone, box);
    layout->addWidget(*bar);
    *rows = new QVBoxLayout;
    (*rows)->setContentsMargins(4, 0, 4, 0);
    (*rows)->setSpacing(6);
    layout->addLayout(*rows);
    return box;
}

QFrame* rowFrame(QWidget* parent, QHBoxLayout** row) {
    auto* widget = new QFrame(parent);
    *row = new QHBoxLayout(widget);
    (*row)->setContentsMargins(0, 0, 0, 0);
    (*row)->setSpacing(6);
    return widget;
}

QWidget* makeRow(QVBoxLayout* list, QHBoxLayout** row) {
    // The frame starts without a parent; addWidget() gives it to the widget that holds the list's
    // layout.
    QFrame* widget = rowFrame(nullptr, row);
    list->addWidget(widget);
    return widget;
}

kit::DateField* makeDateField(const QString& objectName, const QString& value, QWidget* parent) {
    auto* field = new kit::DateField(objectName, parent);
    field->setIsoDate(value);
    field->setFixedWidth(kDateFieldWidth);
    return field;
}

void markPastDate(kit::DateField* field) {
    const bool past = practice::isPastDate(field->isoDate());
    // Both property and tooltip are set either way, so a date moved back to the future loses its
    // mark.
    kit::setStyleProperty(field, "past", past);
    field->setToolTip(past ? QStringLiteral("This date is in the past") : QString());
}

QLineEdit* makeTextField(const QString& objectName, const QString& value, const QString& placeholder,
                         QWidget* parent) {
    auto* field = new QLineEdit(value, parent);
    field->setObjectName(objectName);
    field->setPlaceholderText(placeholder);
    // A long text shows its beginning, not its end.
    field->setCursorPosition(0);
    return field;
}

void showText(QLineEdit* field, const QString& value) {
    if (field->text() == value) return;
    field->setText(value);
    field->setCursorPosition(0);
}

QToolButton* makeRowButton(const QString& objectName, const QString& iconName, const QString& tooltip,
                           QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setProperty("cardTool", true);
    // Hundreds of rows share a few icons: each is drawn from its SVG once.
    static QHash<QString, QIcon> drawn;
    auto it = drawn.find(iconName);
    // The cache is keyed by name alone, which holds only while colour and size are the same for
    // every button.
    if (it == drawn.end()) it = drawn.insert(iconName, kit::icon(iconName, kit::colours::muted, 16));
    button->setIcon(*it);
    button->setToolTip(tooltip);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QCheckBox* makeDoneTick(const QString& objectName, bool done, QWidget* parent) {
    auto* tick = new QCheckBox(parent);
    tick->setObjectName(objectName);
    tick->setChecked(done);
    tick->setToolTip(QStringLiteral("Mark as done"));
    return tick;
}

void strikeOut(QWidget* widget, bool struck) {
    QFont font = widget->font();
    font.setStrikeOut(struck);
    widget->setFont(font);
}

void clearLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // A row is often emptied from its own button's click: it goes at
            // once from the screen and the tab, and is deleted once that is over.
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        // A nested layout is its own item, so it must be emptied before the delete below, or its
        // widgets would stay behind.
        if (QLayout* inner = item->layout()) {
            clearLayout(inner);
        }
        delete item;
    }
}

}  // namespace casevane::ui
