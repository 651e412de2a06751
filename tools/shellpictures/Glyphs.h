// The line drawings the shell's pictures are made of. Each draws into the rectangle in the
// colour given, in coordinates relative to the rectangle, so one drawing serves a title-bar
// button, a menu icon and a cursor alike.
#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>

namespace glyphs {

using Glyph = void (*)(QPainter &, const QRectF &, const QColor &);

// A point of the rectangle from fractions of its width and height.
QPointF at(const QRectF &r, qreal x, qreal y);
// A pen scaled to the rectangle, round-capped.
QPen pen(const QRectF &r, const QColor &color);

void folder(QPainter &p, const QRectF &r, const QColor &c);
void undo(QPainter &p, const QRectF &r, const QColor &c);
void redo(QPainter &p, const QRectF &r, const QColor &c);
void disk(QPainter &p, const QRectF &r, const QColor &c);
void diskWithPencil(QPainter &p, const QRectF &r, const QColor &c);
void leave(QPainter &p, const QRectF &r, const QColor &c);
void tiles(QPainter &p, const QRectF &r, const QColor &c);
void person(QPainter &p, const QRectF &r, const QColor &c);
void personWithPlus(QPainter &p, const QRectF &r, const QColor &c);
void bubble(QPainter &p, const QRectF &r, const QColor &c);
void gear(QPainter &p, const QRectF &r, const QColor &c);
void chevronDown(QPainter &p, const QRectF &r, const QColor &c);
void shirt(QPainter &p, const QRectF &r, const QColor &c);
void minimise(QPainter &p, const QRectF &r, const QColor &c);
void maximise(QPainter &p, const QRectF &r, const QColor &c);
void cross(QPainter &p, const QRectF &r, const QColor &c);
void magnifier(QPainter &p, const QRectF &r, const QColor &c);
void info(QPainter &p, const QRectF &r, const QColor &c);
void plus(QPainter &p, const QRectF &r, const QColor &c);
void newDocument(QPainter &p, const QRectF &r, const QColor &c);
void openLock(QPainter &p, const QRectF &r, const QColor &c);
void cube(QPainter &p, const QRectF &r, const QColor &c);
void house(QPainter &p, const QRectF &r, const QColor &c);
void boxArrowIn(QPainter &p, const QRectF &r, const QColor &c);
void boxArrowOut(QPainter &p, const QRectF &r, const QColor &c);
// A filled arrow pointing up, turned clockwise by the angle in degrees.
void arrow(QPainter &p, const QRectF &r, const QColor &c, qreal angle);

} // namespace glyphs
