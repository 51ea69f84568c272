#include "ui/kit/icons.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace casevane::ui::kit {

QPixmap iconPixmap(const QString& name, const QColor& colour, int size) {
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    // A page of cards or rows asks for the same few icons hundreds of times:
    // each is read from its SVG and drawn once per colour, size and scale.
    const QString key = QStringLiteral("casevane-icon:%1:%2:%3:%4").arg(name).arg(colour.rgba()).arg(size).arg(ratio);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) return pixmap;
    pixmap = QPixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/icons/%1.svg").arg(name));
    if (!renderer.isValid()) return pixmap;
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, size, size));
        // Keep the drawing's shape, replace its colour.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(QRectF(0, 0, size, size), colour);
    }
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QIcon icon(const QString& name, const QColor& colour, int size) {
    return QIcon(iconPixmap(name, colour, size));
}

}  // namespace casevane::ui::kit
