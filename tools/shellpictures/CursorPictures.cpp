// The 3D view's cursors: 32 by 32, their hot spot at the centre, black lines with a white rim
// so that they show on any background.
#include "PictureKit.h"

#include <QPainterPath>

using namespace picturekit;

namespace {

// Each cursor's path is this prefix, a name from the table at the end of the file and ".png", for
// example ":/Cursor/Resources/Cursor/Zoom.png".
const QString kCursorPrefix = QStringLiteral(":/Cursor/Resources/Cursor/");
constexpr int kSize = 32;

using Drawing = void (*)(QPainter &, const QColor &, qreal width);

// Each drawing twice: a wide white rim, then the black line.
QImage cursor(Drawing drawing)
{
    // The order matters: the black pass covers the middle of the white one, and the 2 pixels of
    // extra pen width stay visible as a rim 1 pixel wide on either side of the line.
    return painted(kSize, kSize, [drawing](QPainter &painter) {
        drawing(painter, Qt::white, 3.5);
        drawing(painter, Qt::black, 1.5);
    });
}

// Leaves its pen set on the painter, so a caller that draws other shapes afterwards sets its own
// pen first. The brush is left as it was.
void line(QPainter &p, const QColor &c, qreal width, QPointF from, QPointF to)
{
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(from, to);
}

// Four arms around a free centre, as every snapping cursor has.
void crosshair(QPainter &p, const QColor &c, qreal width)
{
    // Each arm stops 5 pixels short of the centre (16, 16), which leaves room for the mark a
    // snapping cursor adds there.
    line(p, c, width, {16, 3}, {16, 11});
    line(p, c, width, {16, 21}, {16, 29});
    line(p, c, width, {3, 16}, {11, 16});
    line(p, c, width, {21, 16}, {29, 16});
}

void plainCross(QPainter &p, const QColor &c, qreal width)
{
    line(p, c, width, {16, 4}, {16, 28});
    line(p, c, width, {4, 16}, {28, 16});
}

void vertexPoint(QPainter &p, const QColor &c, qreal width)
{
    crosshair(p, c, width);
    p.setPen(QPen(c, width));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(12.5, 12.5, 7, 7));
}

void linePoint(QPainter &p, const QColor &c, qreal width)
{
    crosshair(p, c, width);
    line(p, c, width, {11, 21}, {21, 11});
}

void facePoint(QPainter &p, const QColor &c, qreal width)
{
    crosshair(p, c, width);
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QPolygonF(QVector<QPointF>{{16, 11.5}, {20.5, 20}, {11.5, 20}}));
}

// The bar from 11 to 21 closes the gap between the horizontal arms, so only the vertical ones stay
// apart from the dot.
void midpoint(QPainter &p, const QColor &c, qreal width)
{
    crosshair(p, c, width);
    line(p, c, width, {11, 16}, {21, 16});
    p.setPen(QPen(c, width));
    p.setBrush(c);
    p.drawEllipse(QPointF(16, 16), 2, 2);
}

// Filled with the pass's own colour: the white square comes out 6 + 3.5 = 9.5 pixels wide, the
// black one 7.5, so the rim survives.
void vertexFilled(QPainter &p, const QColor &c, qreal width)
{
    crosshair(p, c, width);
    p.setPen(QPen(c, width));
    p.setBrush(c);
    p.drawRect(QRectF(13, 13, 6, 6));
}

void vertexRound(QPainter &p, const QColor &c, qreal width)
{
    crosshair(p, c, width);
    p.setPen(QPen(c, width));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(16, 16), 3.5, 3.5);
}

void deleteCursor(QPainter &p, const QColor &c, qreal width)
{
    crosshair(p, c, width);
    // The colour tells which pass is running. The mark must be white in the first pass to get its
    // rim; only the second pass turns it red.
    const QColor mark = c == Qt::white ? c : QColor(210, 30, 40);
    line(p, mark, width, {12, 12}, {20, 20});
    line(p, mark, width, {20, 12}, {12, 20});
}

void rotate(QPainter &p, const QColor &c, qreal width)
{
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // Qt counts arcs in sixteenths of a degree, counterclockwise from three o'clock: this one runs
    // from 40 to 320 degrees and leaves 80 open on the right, with the arrow head at its upper
    // end.
    p.drawArc(QRectF(6, 6, 20, 20), 40 * 16, 280 * 16);
    p.drawPolyline(QPolygonF(QVector<QPointF>{{19, 4}, {24.5, 8.5}, {18.5, 12}}));
    p.drawPoint(QPointF(16, 16));
}

void zoom(QPainter &p, const QColor &c, qreal width)
{
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(14, 14), 8, 8);
    line(p, c, width + 1, {20, 20}, {28, 28});
    line(p, c, width, {10, 14}, {18, 14});
    line(p, c, width, {14, 10}, {14, 18});
}

void walk(QPainter &p, const QColor &c, qreal width)
{
    p.setPen(QPen(c, width));
    // The second pass fills in dark grey inside a black outline. The right foot is the left one
    // moved by 9 across and 4 down.
    p.setBrush(c == Qt::white ? QBrush(c) : QBrush(QColor(60, 60, 60)));
    p.drawEllipse(QRectF(8, 6, 7, 11));
    p.drawEllipse(QRectF(8.5, 18.5, 6, 4));
    p.drawEllipse(QRectF(17, 10, 7, 11));
    p.drawEllipse(QRectF(17.5, 22.5, 6, 4));
}

} // namespace

void addCursorPictures(ShellPictureList &pictures)
{
    const std::pair<const char *, Drawing> cursors[] = {
        {"RotateMouse", rotate},        {"Zoom", zoom},           {"Walkthrough", walk},
        {"VertexPoint", vertexPoint},   {"LinePoint", linePoint}, {"FacePoint", facePoint},
        {"DeleteCursor", deleteCursor}, {"midpoint", midpoint},   {"vertex2", vertexFilled},
        {"vertex3", vertexRound},       {"cross1", plainCross},
    };
    for (const auto &entry : cursors)
        pictures.push_back(
            {kCursorPrefix + QLatin1String(entry.first) + QStringLiteral(".png"), cursor(entry.second)});
}
