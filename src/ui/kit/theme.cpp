#include "ui/kit/theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextEdit>
#include <QVariant>
#include <QWidget>

namespace casevane::ui::kit {

QColor chartColour(int index) {
    const QColor palette[] = {colours::blue, colours::violet, colours::green, colours::amber, colours::red};
    return palette[((index % 5) + 5) % 5];
}

namespace {

// Screen readers (NVDA and Narrator on Windows) read a control by its accessible
// name. Qt takes a button's from its text and a field's from a label made its
// buddy; a button that shows only an icon, or draws its words with labels of its
// own, and a search field with only its grey example inside would be read as
// nothing. As each is first polished it is named: a button by its tooltip, else by
// its labels' words; a field by its example text, else its tooltip.
class ReaderNames : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Polish || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (!widget->accessibleName().isEmpty()) return false;
        QString name;
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            if (!button->text().isEmpty()) return false;
            name = buttonName(button);
        } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
            name = line->placeholderText();
        } else if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) {
            name = box->placeholderText();
        } else if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
            name = rich->placeholderText();
        } else {
            return false;
        }
        if (name.isEmpty()) name = widget->toolTip();
        if (!name.isEmpty()) widget->setAccessibleName(name);
        return false;
    }

private:
    static QString buttonName(const QAbstractButton* button) {
        if (!button->toolTip().isEmpty()) return button->toolTip();
        QStringList words;
        for (const QLabel* label : button->findChildren<QLabel*>())
            if (!label->text().isEmpty() && !label->isHidden()) words.append(label->text());
        return words.join(QLatin1Char(' '));
    }
};

}  // namespace

void applyStyle(QApplication& app) {
    if (!app.findChild<QObject*>(QStringLiteral("readerNames"), Qt::FindDirectChildrenOnly)) {
        auto* names = new ReaderNames(&app);
        names->setObjectName(QStringLiteral("readerNames"));
        app.installEventFilter(names);
    }
    QFile file(QStringLiteral(":/style.qss"));
    if (file.open(QIODevice::ReadOnly)) app.setStyleSheet(QString::fromUtf8(file.readAll()));
    // Qt draws placeholders in a half-transparent text colour, too faint to read
    // (about 3 : 1); the muted grey reads at 4.5 : 1 and more on white.
    QPalette palette = app.palette();
    palette.setColor(QPalette::PlaceholderText, colours::muted);
    app.setPalette(palette);
}

void setStyleProperty(QWidget* widget, const char* name, const QVariant& value) {
    if (widget->property(name) == value) return;
    widget->setProperty(name, value);
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

}  // namespace casevane::ui::kit
