#include "ui/case_editor/row_fields.h"

#include "practice/hearings.h"
#include "ui/kit/icons.h"
#include "ui/kit/section_bar.h"
#include "ui/kit/theme.h"

#include <QCheckBox>
#include <QFrame>
#include <QLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace casevane::ui {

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

QLineEdit* makeDateField(const QString& objectName, const QString& value, QWidget* parent) {
    auto* field = new QLineEdit(value, parent);
    field->setObjectName(objectName);
    field->setPlaceholderText(QStringLiteral("YYYY-MM-DD"));
    field->setMaxLength(10);
    field->setFixedWidth(112);
    return field;
}

void markPastDate(QLineEdit* field) {
    const bool past = practice::isPastDate(field->text());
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

QToolButton* makeRowButton(const QString& objectName, const QString& iconName, const QString& tooltip,
                           QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setProperty("cardTool", true);
    button->setIcon(kit::icon(iconName, kit::colours::muted, 16));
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
        if (QLayout* inner = item->layout()) {
            clearLayout(inner);
        }
        delete item;
    }
}

}  // namespace casevane::ui
