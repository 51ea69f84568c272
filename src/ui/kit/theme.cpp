#include "ui/kit/theme.h"

#include <QApplication>
#include <QFile>
#include <QPalette>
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
