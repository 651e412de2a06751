/*
 * Draws each picture as a few strokes or filled shapes whose corners are fractions of the target
 * rectangle, so the same code works at any size. Most glyphs first call outline(), which sets a
 * pen scaled to the rectangle and clears the brush, then place their points with at() and their
 * boxes with part(). Pen and brush stay changed on the painter afterwards, except where a glyph
 * saves and restores it, so a glyph has to set both before it draws. Shapes that come in variants
 * share a helper: turnArrow() for undo and redo, head() for the two persons, trayArrow() for the
 * two box arrows.
 */
#include "Glyphs.h"

#include <QPainterPath>
#include <QtMath>

namespace glyphs {

// (0, 0) is the top left corner and (1, 1) the bottom right, with y growing downwards. In a 20 by
// 20 rectangle at (10, 10), the fractions 0.5 and 0.25 give (20, 15). Nothing is clamped.
QPointF at(const QRectF &r, qreal x, qreal y)
{
    return QPointF(r.left() + x * r.width(), r.top() + y * r.height());
}

QPen pen(const QRectF &r, const QColor &color)
{
    // A ninth of the shorter side, but at least 1.2 so that small glyphs stay visible: 18 pixels
    // give a pen of 2, while 7 would give 0.78 and get 1.2.
    return QPen(color, qMax<qreal>(1.2, qMin(r.width(), r.height()) / 9.0), Qt::SolidLine,
                Qt::RoundCap, Qt::RoundJoin);
}

namespace {

// The last two fractions are a width and a height, not a second corner.
QRectF part(const QRectF &r, qreal x, qreal y, qreal w, qreal h)
{
    return QRectF(at(r, x, y), QSizeF(w * r.width(), h * r.height()));
}

// Clearing the brush matters as much as the pen: polygons, rectangles and closed paths would
// otherwise be filled with whatever the last drawing left.
void outline(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(pen(r, c));
    p.setBrush(Qt::NoBrush);
}

// A curved arrow from the right over the top to the left, mirrored for redo.
void turnArrow(QPainter &p, const QRectF &r, const QColor &c, bool mirrored)
{
    p.save();
    if (mirrored) {
        // Moves the centre to the origin, flips x and moves back, so the picture turns over in
        // place: with the centre at 12, x = 20 lands on 4. The restore at the end keeps the flip
        // from later drawings.
        p.translate(r.center());
        p.scale(-1, 1);
        p.translate(-r.center());
    }
    outline(p, r, c);
    QPainterPath path(at(r, 0.85, 0.85));
    path.cubicTo(at(r, 0.95, 0.25), at(r, 0.45, 0.1), at(r, 0.15, 0.42));
    p.drawPath(path);
    // The middle point of the head is the end of the curve, so the two must be changed together.
    p.drawPolyline(
        QPolygonF(QVector<QPointF>{at(r, 0.12, 0.12), at(r, 0.15, 0.42), at(r, 0.45, 0.45)}));
    p.restore();
}

// x is the centre line of the figure as a fraction of the width. The shoulders reach 0.34 to
// either side, so x has to stay between 0.34 and 0.66 for them to fit.
void head(QPainter &p, const QRectF &r, const QColor &c, qreal x)
{
    outline(p, r, c);
    p.drawEllipse(part(r, x - 0.17, 0.08, 0.34, 0.36));
    QPainterPath body(at(r, x - 0.34, 0.95));
    // The curve only rises to 0.65, not to its control points at 0.55, which keeps it clear of the
    // head that ends at 0.44.
    body.cubicTo(at(r, x - 0.34, 0.55), at(r, x + 0.34, 0.55), at(r, x + 0.34, 0.95));
    p.drawPath(body);
}

} // namespace

void folder(QPainter &p, const QRectF &r, const QColor &c)
{
    outline(p, r, c);
    p.drawPolygon(
        QPolygonF(QVector<QPointF>{at(r, 0.05, 0.2), at(r, 0.4, 0.2), at(r, 0.5, 0.32),
                                   at(r, 0.95, 0.32), at(r, 0.95, 0.88), at(r, 0.05, 0.88)}));
    p.drawLine(at(r, 0.05, 0.45), at(r, 0.95, 0.45));
}

void undo(QPainter &p, const QRectF &r, const QColor &c)
{
    turnArrow(p, r, c, false);
}

void redo(QPainter &p, const QRectF &r, const QColor &c)
{
    turnArrow(p, r, c, true);
}

void disk(QPainter &p, const QRectF &r, const QColor &c)
{
    outline(p, r, c);
    p.drawPolygon(
        QPolygonF(QVector<QPointF>{at(r, 0.08, 0.08), at(r, 0.75, 0.08), at(r, 0.92, 0.25),
                                   at(r, 0.92, 0.92), at(r, 0.08, 0.92)}));
    p.drawRect(part(r, 0.28, 0.08, 0.4, 0.26));
    p.drawRect(part(r, 0.24, 0.55, 0.52, 0.37));
}

void diskWithPencil(QPainter &p, const QRectF &r, const QColor &c)
{
    disk(p, part(r, 0, 0, 0.78, 0.78), c);
    // disk() left a pen scaled to its smaller rectangle; this sets the full-size one again for the
    // pencil. At 24 pixels that is 2.67 instead of 2.08.
    outline(p, r, c);
    p.drawLine(at(r, 0.55, 0.95), at(r, 0.95, 0.55));
    p.drawLine(at(r, 0.5, 0.98), at(r, 0.55, 0.95));
}

void leave(QPainter &p, const QRectF &r, const QColor &c)
{
    outline(p, r, c);
    p.drawPolyline(
        QPolygonF(QVector<QPointF>{at(r, 0.55, 0.25), at(r, 0.55, 0.08), at(r, 0.08, 0.08),
                                   at(r, 0.08, 0.92), at(r, 0.55, 0.92), at(r, 0.55, 0.75)}));
    // The shaft passes through the opening the frame leaves between 0.25 and 0.75 on its right
    // side.
    p.drawLine(at(r, 0.3, 0.5), at(r, 0.95, 0.5));
    p.drawPolyline(
        QPolygonF(QVector<QPointF>{at(r, 0.78, 0.32), at(r, 0.95, 0.5), at(r, 0.78, 0.68)}));
}

void tiles(QPainter &p, const QRectF &r, const QColor &c)
{
    outline(p, r, c);
    // Two tiles of 0.36 with a gap of 0.12 between them fill the range from 0.08 to 0.92.
    for (qreal x : {0.08, 0.56}) {
        for (qreal y : {0.08, 0.56})
            p.drawRect(part(r, x, y, 0.36, 0.36));
    }
}

void person(QPainter &p, const QRectF &r, const QColor &c)
{
    head(p, r, c, 0.5);
}

void personWithPlus(QPainter &p, const QRectF &r, const QColor &c)
{
    head(p, r, c, 0.38);
    p.drawLine(at(r, 0.8, 0.2), at(r, 0.8, 0.56));
    p.drawLine(at(r, 0.62, 0.38), at(r, 0.98, 0.38));
}

void bubble(QPainter &p, const QRectF &r, const QColor &c)
{
    outline(p, r, c);
    QPainterPath path;
    path.addRoundedRect(part(r, 0.05, 0.1, 0.9, 0.6), r.width() * 0.12, r.height() * 0.12);
    p.drawPath(path);
    p.drawPolyline(
        QPolygonF(QVector<QPointF>{at(r, 0.3, 0.7), at(r, 0.25, 0.95), at(r, 0.5, 0.7)}));
    // A point drawn with a round-capped pen is a disc as wide as the pen, which makes the three
    // dots.
    for (qreal x : {0.3, 0.5, 0.7})
        p.drawPoint(at(r, x, 0.4));
}

void gear(QPainter &p, const QRectF &r, const QColor &c)
{
    outline(p, r, c);
    const QPointF centre = r.center();
    // Measured from the shorter side, so the gear stays round in a rectangle that is not square.
    const qreal outer = qMin(r.width(), r.height()) * 0.48;
    const qreal inner = outer * 0.72;
    QPolygonF teeth;
    for (int i = 0; i < 32; ++i) {
        // The 32 corners lie 11.25 degrees apart and change radius in pairs: 0 and 1 are outer, 2
        // and 3 inner, which makes eight teeth. The half step added turns the wheel so that a
        // tooth is centred on 11.25 degrees.
        const qreal angle = i * M_PI / 16 + M_PI / 32;
        const qreal radius = (i / 2) % 2 == 0 ? outer : inner;
        teeth << centre + QPointF(radius * qCos(angle), radius * qSin(angle));
    }
    p.drawPolygon(teeth);
    p.drawEllipse(centre, outer * 0.3, outer * 0.3);
}

void chevronDown(QPainter &p, const QRectF &r, const QColor &c)
{
    outline(p, r, c);
    p.drawPolyline(
        QPolygonF(QVector<QPointF>{at(r, 0.2, 0.25), at(r, 0.5, 0.75), at(r, 0.8, 0.25)}));
}

void shirt(QPainter &p, const QRectF &r, const QColor &c)
{
    outline(p, r, c);
    p.drawPolygon(QPolygonF(
        QVector<QPointF>{at(r, 0.35, 0.1), at(r, 0.05, 0.3), at(r, 0.18, 0.5), at(r, 0.27, 0.45),
                         at(r, 0.27, 0.92), at(r, 0.73, 0.92), at(r, 0.73, 0.45), at(r, 0.82, 0.5),
                         at(r, 0.95, 0.3), at(r, 0.65, 0.1), at(r, 0.5, 0.22)}));
}

void minimise(QPainter &p, const QRectF &r, const QColor &c)
{
    outline(p, r, c);
    p.drawLine(at(r, 0.18, 0.7), at(r, 0.82, 0.7));
}

void maximise(QPainter &p, const QRectF &r, const QColor &c)
{
    outline(p, r, c);
    p.drawRect(part(r, 0.18, 0.18, 0.64, 0.64));
}

void cross(QPainter &p, const QRectF &r, const QColor &c)
{
    outline(p, r, c);
    p.drawLine(at(r, 0.2, 0.2), at(r, 0.8, 0.8));
    p.drawLine(at(r, 0.8, 0.2), at(r, 0.2, 0.8));
}

void magnifier(QPainter &p, const QRectF &r, const QColor &c)
{
    outline(p, r, c);
    p.drawEllipse(part(r, 0.08, 0.08, 0.56, 0.56));
    // Starts just outside the glass, whose rim crosses the diagonal at about 0.56.
    p.drawLine(at(r, 0.58, 0.58), at(r, 0.92, 0.92));
}

void info(QPainter &p, const QRectF &r, const QColor &c)
{
    outline(p, r, c);
    p.drawEllipse(part(r, 0.06, 0.06, 0.88, 0.88));
    p.drawLine(at(r, 0.5, 0.44), at(r, 0.5, 0.74));
    p.drawPoint(at(r, 0.5, 0.28));
}

void plus(QPainter &p, const QRectF &r, const QColor &c)
{
    outline(p, r, c);
    p.drawLine(at(r, 0.5, 0.15), at(r, 0.5, 0.85));
    p.drawLine(at(r, 0.15, 0.5), at(r, 0.85, 0.5));
}

void newDocument(QPainter &p, const QRectF &r, const QColor &c)
{
    outline(p, r, c);
    p.drawPolygon(
        QPolygonF(QVector<QPointF>{at(r, 0.15, 0.05), at(r, 0.62, 0.05), at(r, 0.85, 0.28),
                                   at(r, 0.85, 0.95), at(r, 0.15, 0.95)}));
    p.drawLine(at(r, 0.5, 0.42), at(r, 0.5, 0.78));
    p.drawLine(at(r, 0.32, 0.6), at(r, 0.68, 0.6));
}

void openLock(QPainter &p, const QRectF &r, const QColor &c)
{
    outline(p, r, c);
    p.drawRect(part(r, 0.18, 0.45, 0.64, 0.48));
    QPainterPath shackle(at(r, 0.32, 0.45));
    shackle.lineTo(at(r, 0.32, 0.25));
    // The right end stops at 0.22, well above the body's top edge at 0.45; that gap is what shows
    // the lock as open.
    shackle.cubicTo(at(r, 0.32, 0.0), at(r, 0.72, 0.0), at(r, 0.72, 0.22));
    p.drawPath(shackle);
}

void cube(QPainter &p, const QRectF &r, const QColor &c)
{
    outline(p, r, c);
    const QPointF top = at(r, 0.5, 0.06), left = at(r, 0.08, 0.28), right = at(r, 0.92, 0.28);
    const QPointF middle = at(r, 0.5, 0.5), bottom = at(r, 0.5, 0.95);
    p.drawPolygon(QPolygonF(
        QVector<QPointF>{top, right, at(r, 0.92, 0.73), bottom, at(r, 0.08, 0.73), left}));
    p.drawPolyline(QPolygonF(QVector<QPointF>{left, middle, right}));
    p.drawLine(middle, bottom);
}

void house(QPainter &p, const QRectF &r, const QColor &c)
{
    // Solid rather than outlined, so it skips outline(). The door is white whatever the colour
    // given, and that white brush is still set on return.
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(
        QPolygonF(QVector<QPointF>{at(r, 0.5, 0.04), at(r, 0.98, 0.48), at(r, 0.02, 0.48)}));
    p.drawRect(part(r, 0.16, 0.48, 0.68, 0.48));
    p.setBrush(Qt::white);
    p.drawRect(part(r, 0.42, 0.64, 0.16, 0.32));
}

namespace {

// A tray with an arrow between the heights 'from' and 'to', its head at 'to'.
void trayArrow(QPainter &p, const QRectF &r, const QColor &c, qreal from, qreal to)
{
    outline(p, r, c);
    p.drawPolyline(QPolygonF(QVector<QPointF>{at(r, 0.08, 0.55), at(r, 0.08, 0.92),
                                              at(r, 0.92, 0.92), at(r, 0.92, 0.55)}));
    p.drawLine(at(r, 0.5, from), at(r, 0.5, to));
    // Puts the barbs 0.2 behind the tip, whichever way the arrow points: a tip at 0.68 coming from
    // above has them at 0.48, a tip at 0.06 coming from below at 0.26.
    const qreal back = to > from ? to - 0.2 : to + 0.2;
    p.drawPolyline(QPolygonF(QVector<QPointF>{at(r, 0.3, back), at(r, 0.5, to), at(r, 0.7, back)}));
}

} // namespace

void boxArrowIn(QPainter &p, const QRectF &r, const QColor &c)
{
    trayArrow(p, r, c, 0.06, 0.68);
}

void boxArrowOut(QPainter &p, const QRectF &r, const QColor &c)
{
    trayArrow(p, r, c, 0.68, 0.06);
}

// Works around the origin, with the tip at (0, -half), so that the rotation turns the arrow about
// the rectangle's centre; 90 points it right. The extra angle keeps it from being used as a Glyph.
// Unlike the outlined glyphs it has a border of fixed width and gives the painter back unchanged.
void arrow(QPainter &p, const QRectF &r, const QColor &c, qreal angle)
{
    p.save();
    p.translate(r.center());
    p.rotate(angle);
    const qreal half = qMin(r.width(), r.height()) / 2.0;
    const qreal shaft = half * 0.35;
    const QPolygonF shape(QVector<QPointF>{
        {0, -half}, {half, 0}, {shaft, 0}, {shaft, half}, {-shaft, half}, {-shaft, 0}, {-half, 0}});
    p.setPen(QPen(c.darker(130), 1));
    p.setBrush(c);
    p.drawPolygon(shape);
    p.restore();
}

} // namespace glyphs
