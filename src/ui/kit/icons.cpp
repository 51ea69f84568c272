#include "ui/kit/icons.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

namespace casevane::ui::kit {

QPixmap iconPixmap(const QString& name, const QColor& colour, int size) {
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/icons/%1.svg").arg(name));
    if (!renderer.isValid()) return pixmap;
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, size, size));
    // Keep the drawing's shape, replace its colour.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRectF(0, 0, size, size), colour);
    return pixmap;
}

QIcon icon(const QString& name, const QColor& colour, int size) {
    return QIcon(iconPixmap(name, colour, size));
}

}  // namespace casevane::ui::kit
