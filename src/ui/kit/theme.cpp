#include "ui/kit/theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPalette>
#include <QStyle>
#include <QVariant>
#include <QWidget>

namespace casevane::ui::kit {

QColor chartColour(int index) {
    const QColor palette[] = {colours::blue, colours::violet, colours::green, colours::amber, colours::red};
    return palette[((index % 5) + 5) % 5];
}

namespace {

// Screen readers (NVDA and Narrator on Windows) read a button by its accessible
// name, which Qt takes from the button's text. A button that shows only an icon,
// or draws its words with labels of its own, would be read as nothing; as each
// button is first polished it is named by its tooltip, else by its labels' words.
class ButtonNames : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Polish) return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button || !button->text().isEmpty() || !button->accessibleName().isEmpty()) return false;
        QString name = button->toolTip();
        if (name.isEmpty()) {
            QStringList words;
            for (const QLabel* label : button->findChildren<QLabel*>())
                if (!label->text().isEmpty() && !label->isHidden()) words.append(label->text());
            name = words.join(QLatin1Char(' '));
        }
        if (!name.isEmpty()) button->setAccessibleName(name);
        return false;
    }
};

}  // namespace

void applyStyle(QApplication& app) {
    if (!app.findChild<QObject*>(QStringLiteral("buttonNames"), Qt::FindDirectChildrenOnly)) {
        auto* names = new ButtonNames(&app);
        names->setObjectName(QStringLiteral("buttonNames"));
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
