/*
 * Tries the picture file first and paints a substitute only when loading leaves a null pixmap. The
 * painted shapes are fractions of the side length, so they scale with it.
 */
#include "DLXQuantityPictures.h"

#include "DLXAppPaths.h"

#include <QPainter>
#include <QPixmap>

namespace {

QPixmap drawExportExcel(int size)
{
    QPixmap picture(size, size);
    // A new QPixmap starts with undefined content, so it is cleared before painting.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor green(33, 115, 70);
    // The sheet: a page with grid lines behind the badge.
    painter.setPen(QPen(green, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(size * 0.35, size * 0.1, size * 0.6, size * 0.8));
    // Lines at 0.3, 0.5 and 0.7 of the height: y = 6, 10 and 14 for size 20.
    for (int line = 1; line < 4; ++line) {
        const qreal y = size * (0.1 + 0.2 * line);
        painter.drawLine(QPointF(size * 0.35, y), QPointF(size * 0.95, y));
    }
    // The badge with its cross.
    painter.setPen(Qt::NoPen);
    painter.setBrush(green);
    painter.drawRoundedRect(QRectF(size * 0.05, size * 0.25, size * 0.5, size * 0.5), 1.5, 1.5);
    // A tenth of the size, 2 at size 20; below size 15 the minimum of 1.5 holds.
    painter.setPen(QPen(Qt::white, qMax(1.5, size / 10.0)));
    painter.drawLine(QPointF(size * 0.15, size * 0.35), QPointF(size * 0.45, size * 0.65));
    painter.drawLine(QPointF(size * 0.45, size * 0.35), QPointF(size * 0.15, size * 0.65));
    return picture;
}

} // namespace

QIcon exportExcelIcon()
{
    const QPixmap resource(toolbarIconPath(QStringLiteral("ExportExcel.png")));
    return QIcon(resource.isNull() ? drawExportExcel(20) : resource);
}
