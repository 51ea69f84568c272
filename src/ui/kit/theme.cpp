#include "ui/kit/theme.h"

#include <QApplication>
#include <QFile>
#include <QStyle>
#include <QVariant>
#include <QWidget>

namespace casevane::ui::kit {

QColor chartColour(int index) {
    const QColor palette[] = {colours::blue, colours::violet, colours::green, colours::amber, colours::red};
    return palette[((index % 5) + 5) % 5];
}

void applyStyle(QApplication& app) {
    QFile file(QStringLiteral(":/style.qss"));
    if (file.open(QIODevice::ReadOnly)) app.setStyleSheet(QString::fromUtf8(file.readAll()));
}

void setStyleProperty(QWidget* widget, const char* name, const QVariant& value) {
    if (widget->property(name) == value) return;
    widget->setProperty(name, value);
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

}  // namespace casevane::ui::kit
