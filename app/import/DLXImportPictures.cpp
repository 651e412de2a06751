/*
 * Supplies a tool-bar icon by trying the resource, then a drawing made here, then the shell's
 * picture. drawIcon() chooses the drawing by name and paints it through painted(), with the plus,
 * slabs and tree shared between icons. The shapes are laid out in fixed coordinates for a 20 by 20
 * canvas, so a change of kSize alone would not scale them.
 */
#include "DLXImportPictures.h"

#include "DLXAppPaths.h"
#include "DLXShellPictures.h"

#include <QFileInfo>
#include <QPainter>

#include <functional>

namespace {

constexpr int kSize = 20;
const QColor kInk(70, 84, 104);
const QColor kGreen(46, 160, 67);
const QColor kBlue(10, 147, 247);

// Calls the function at once and keeps no copy of it, so a lambda may capture the caller's locals
// by reference, as the system icons do with the name.
QPixmap painted(const std::function<void(QPainter &)> &paint)
{
    QPixmap picture(kSize, kSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    return picture;
}

// Each arm reaches 3.5 from the centre: around (15.5, 14.5) the plus spans 12 to 19 across and 11
// to 18 down, inside the canvas.
void drawPlusAt(QPainter &painter, QPointF centre)
{
    painter.setPen(QPen(kGreen, 2));
    painter.drawLine(centre - QPointF(3.5, 0), centre + QPointF(3.5, 0));
    painter.drawLine(centre - QPointF(0, 3.5), centre + QPointF(0, 3.5));
}

// Floor slabs, one above the other.
void drawSlabs(QPainter &painter, int count, qreal width)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(kInk);
    // Three slabs have their tops at 4, 9 and 14, the last ending at 16.5.
    for (int i = 0; i < count; ++i)
        painter.drawRect(QRectF(2, 4 + i * 5, width, 2.5));
}

void drawTree(QPainter &painter, bool withChild)
{
    painter.setPen(QPen(kInk, 1.5));
    painter.setBrush(kBlue);
    // The lines come first so that the boxes cover their ends.
    painter.drawLine(QPointF(5, 6), QPointF(5, 15));
    painter.drawLine(QPointF(5, 10), QPointF(10, 10));
    if (withChild)
        painter.drawLine(QPointF(10, 10), QPointF(10, 15));
    painter.drawRect(QRectF(2, 3, 6, 4));
    painter.drawRect(QRectF(8, 8, 5, 4));
    if (withChild)
        painter.drawRect(QRectF(8, 14, 5, 4));
}

QPixmap drawIcon(const QString &name)
{
    if (name == QLatin1String("AddBuilding"))
        return painted([](QPainter &p) {
            p.setPen(QPen(kInk, 1.5));
            p.drawRect(QRectF(3, 3, 9, 15));
            for (int row = 0; row < 3; ++row)
                p.drawLine(QPointF(5, 6 + row * 4), QPointF(10, 6 + row * 4));
            drawPlusAt(p, QPointF(15.5, 14.5));
        });
    if (name == QLatin1String("InsertFloor"))
        return painted([](QPainter &p) {
            drawSlabs(p, 3, 11);
            // Drawn after the slabs, since they reach to x = 13 and the plus begins at 12.
            drawPlusAt(p, QPointF(15.5, 14.5));
        });
    if (name == QLatin1String("BatchSetFloorHeight"))
        return painted([](QPainter &p) {
            drawSlabs(p, 3, 10);
            p.setPen(QPen(kBlue, 1.5));
            // A double-headed arrow beside the slabs: the shaft, then two strokes for each head.
            p.drawLine(QPointF(16, 3), QPointF(16, 17));
            p.drawLine(QPointF(13.5, 5.5), QPointF(16, 3));
            p.drawLine(QPointF(18.5, 5.5), QPointF(16, 3));
            p.drawLine(QPointF(13.5, 14.5), QPointF(16, 17));
            p.drawLine(QPointF(18.5, 14.5), QPointF(16, 17));
        });
    if (name == QLatin1String("AutoGenFloor"))
        return painted([](QPainter &p) {
            drawSlabs(p, 3, 10);
            p.setPen(QPen(kBlue, 1.5));
            // drawSlabs() leaves its brush set on the painter; without this reset the circle would
            // be filled.
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(12, 10, 6, 6));
            p.drawLine(QPointF(15, 7), QPointF(15, 9));
            p.drawLine(QPointF(15, 17), QPointF(15, 19));
        });
    if (name == QLatin1String("AddSystem") || name == QLatin1String("AddSubSystem"))
        return painted([&name](QPainter &p) {
            drawTree(p, name == QLatin1String("AddSubSystem"));
            drawPlusAt(p, QPointF(16, 5));
        });
    if (name == QLatin1String("ImportRules"))
        return painted([](QPainter &p) {
            p.setPen(QPen(kInk, 1.2));
            p.drawRect(QRectF(4, 2, 11, 16));
            for (int row = 0; row < 3; ++row)
                p.drawLine(QPointF(6.5, 6 + row * 3.5), QPointF(12.5, 6 + row * 3.5));
            p.setPen(QPen(kGreen, 2));
            // The tick comes last because it crosses the sheet's right edge at x = 15.
            p.drawLine(QPointF(11, 15), QPointF(13.5, 17.5));
            p.drawLine(QPointF(13.5, 17.5), QPointF(18.5, 11));
        });
    // A null pixmap sends importToolbarIcon() on to the shell's picture.
    return QPixmap();
}

} // namespace

QIcon importToolbarIcon(const QString &name)
{
    const QString path = toolbarIconPath(name);
    const QPixmap resource(path);
    if (!resource.isNull())
        return QIcon(resource);
    // The name is compared without its last suffix: "AddSystem.png" is drawn as "AddSystem". Case
    // matters.
    const QPixmap drawn = drawIcon(QFileInfo(name).completeBaseName());
    return QIcon(drawn.isNull() ? shellPicture(path) : drawn);
}
