// The 3D view's tool bars: measuring, clip planes and slices, red-lines, building edit, point
// capture, standard views, display modes, projections, walking and axis grids.
#include "PictureKit.h"

#include <QPainterPath>

#include <initializer_list>

using namespace picturekit;

namespace {

// Equal to the prefix of the record tool bars' pictures, so both sets of names share one folder
// and must stay distinct.
const QString kViewerToolbarPrefix = QStringLiteral(":/Icon/Resources/Toolbar/");
const QColor kInk(60, 70, 84);
const QColor kMeasureRed(220, 50, 60);
const QColor kPlaneGreen(46, 160, 67);
const QColor kFaceBlue(120, 180, 240);
const QColor kAxisBlue(40, 110, 200);
const QColor kUnshownGrey(200, 204, 210);

using Stroke = std::initializer_list<QPointF>;

// Draws each stroke as an open polyline of its own. An initializer list doesn't own its points, so
// pass the braces in the call itself rather than keep a Stroke for later. The painter is left with
// this pen and no brush: a caller that goes on to draw filled shapes must set both again.
void drawStrokes(QPainter &painter, const QColor &color, qreal width,
                 std::initializer_list<Stroke> strokes)
{
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    for (const Stroke &stroke : strokes)
        painter.drawPolyline(QPolygonF(QVector<QPointF>(stroke)));
}

// Each dot is a filled circle of radius 2.2 round its point. Leaves the painter without a pen and
// with the dot colour as brush, so outlines drawn afterwards need a new pen.
void drawDots(QPainter &painter, const QColor &color, std::initializer_list<QPointF> dots)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    for (const QPointF &dot : dots)
        painter.drawEllipse(dot, 2.2, 2.2);
}

// A measured polyline: the line and its points.
QImage measureIcon(std::initializer_list<Stroke> strokes, std::initializer_list<QPointF> dots)
{
    return painted(24, 24, [&](QPainter &painter) {
        // The lines come first so that the dots cover their ends and corners. Either list may be
        // empty; the red polyline picture passes no dots.
        drawStrokes(painter, kMeasureRed, 1.6, strokes);
        drawDots(painter, kInk, dots);
    });
}

// A plane in perspective, horizontal or upright, with a mark over it.
QImage planeIcon(bool upright, const QColor &fill, int mark)
{
    return painted(24, 24, [=](QPainter &painter) {
        // Both shapes are parallelograms. The horizontal one has its back corner at (12, 9), just
        // below the foot of the upward arrow at (12, 8).
        const QPolygonF plane = upright ? QPolygonF({{7, 3}, {17, 7}, {17, 21}, {7, 17}})
                                        : QPolygonF({{2, 13}, {12, 9}, {22, 13}, {12, 17}});
        painter.setPen(QPen(kPlaneGreen.darker(130), 1.2));
        painter.setBrush(fill);
        painter.drawPolygon(plane);
        // Mark 1 is an arrow upwards and 2 a red cross at the lower right; other values leave the
        // plane bare. Both are placed for the horizontal plane, the only one drawn with a mark
        // here.
        if (mark == 1)
            drawStrokes(painter, kInk, 1.6, {{{12, 2}, {12, 8}}, {{9, 5}, {12, 2}, {15, 5}}});
        else if (mark == 2)
            drawStrokes(painter, kMeasureRed, 2, {{{16, 16}, {22, 22}}, {{22, 16}, {16, 22}}});
    });
}

// A box cut by a plane: a 3D slice.
QImage sliceIcon(bool managed)
{
    return painted(24, 24, [=](QPainter &painter) {
        painter.setPen(QPen(kInk, 1.2));
        painter.setBrush(kFaceBlue);
        painter.drawPolygon(QPolygonF({{3, 8}, {13, 4}, {21, 8}, {11, 12}}));
        // The two upright faces share a darker blue than the top, which makes the box look solid.
        painter.setBrush(kFaceBlue.darker(115));
        painter.drawPolygon(QPolygonF({{3, 8}, {11, 12}, {11, 21}, {3, 17}}));
        painter.drawPolygon(QPolygonF({{11, 12}, {21, 8}, {21, 17}, {11, 21}}));
        // Drawn after the faces so that the cut stays on top. It overhangs the box by a pixel on
        // both sides and bends at the front edge, x = 11.
        drawStrokes(painter, kMeasureRed, 1.6, {{{2, 13}, {11, 17}, {22, 12}}});
        if (managed)
            drawStrokes(painter, kPlaneGreen, 1.6, {{{15, 2}, {22, 2}}, {{15, 5}, {22, 5}}});
    });
}

// A cube seen from one side (the face drawn blue) or from a corner.
QImage viewIcon(int face)
{
    return painted(24, 24, [=](QPainter &painter) {
        const QPolygonF front({{4, 9}, {15, 9}, {15, 20}, {4, 20}});
        const QPolygonF top({{4, 9}, {9, 4}, {20, 4}, {15, 9}});
        const QPolygonF side({{15, 9}, {20, 4}, {20, 15}, {15, 20}});
        // The index in this array is the face number: 0 top, 1 front, 2 side. Reordering it would
        // change what the view pictures show.
        const QPolygonF faces[] = {top, front, side};
        painter.setPen(QPen(kInk, 1.2));
        for (int i = 0; i < 3; ++i) {
            // Values 3 to 5 mean the side opposite to 0 to 2 and colour the same visible face, as
            // the opposite one can't be seen. Face 4, the back view, gives i = 1 and so the front
            // in blue. Face 6 colours all three.
            const bool chosen = face == i || face == 3 + i % 3 || face == 6;
            painter.setBrush(chosen ? kFaceBlue : QColor(235, 238, 242));
            painter.drawPolygon(faces[i]);
        }
        // The red bar under the cube is what tells an opposite view from its partner: bottom from
        // top, back from front, left from right.
        if (face >= 3 && face < 6)
            drawStrokes(painter, kMeasureRed, 1.6, {{{2, 22}, {8, 22}}});
    });
}

// A compass corner for the four corner views.
QImage cornerViewIcon(bool west, bool south)
{
    return painted(24, 24, [=](QPainter &painter) {
        painter.setPen(QPen(kInk, 1.2));
        painter.setBrush(QColor(235, 238, 242));
        painter.drawPolygon(QPolygonF({{12, 3}, {21, 8}, {12, 13}, {3, 8}}));
        painter.setBrush(kFaceBlue);
        painter.drawPolygon(QPolygonF({{3, 8}, {12, 13}, {12, 22}, {3, 17}}));
        painter.setBrush(kFaceBlue.darker(115));
        painter.drawPolygon(QPolygonF({{12, 13}, {21, 8}, {21, 17}, {12, 22}}));
        // The box is the same in the four pictures and only this dot moves. West puts it at x = 3
        // and east at 21, south at y = 20 and north at 5, so the south-west view gets (3, 20).
        drawDots(painter, kMeasureRed, {QPointF(west ? 3 : 21, south ? 20 : 5)});
    });
}

QImage textIcon(const QString &text, const QColor &color)
{
    return painted(24, 24, [&](QPainter &painter) {
        // Starts from the painter's own font to keep its family. The size is set in pixels, so the
        // letter fits the 24 pixel square whatever the screen's resolution.
        QFont font = painter.font();
        font.setPixelSize(14);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(color);
        painter.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, text);
    });
}

QImage boxIcon(bool textured)
{
    return painted(24, 24, [=](QPainter &painter) {
        painter.setPen(QPen(kInk, 1.2));
        // The dense pattern leaves the pixels between its dots transparent, so the tool bar shows
        // through the textured box, while the solid one hides it.
        painter.setBrush(textured ? QBrush(QColor(196, 120, 70), Qt::Dense4Pattern)
                                  : QBrush(QColor(170, 176, 186)));
        painter.drawRect(QRectF(4, 4, 16, 16));
    });
}

// A projection: parallel lines, or lines meeting at an eye point.
QImage projectionIcon(bool orthographic)
{
    return painted(24, 24, [=](QPainter &painter) {
        if (orthographic)
            drawStrokes(painter, kInk, 1.4, {{{3, 6}, {21, 6}}, {{3, 12}, {21, 12}}, {{3, 18}, {21, 18}}});
        else
            drawStrokes(painter, kInk, 1.4, {{{3, 12}, {21, 3}}, {{3, 12}, {21, 12}}, {{3, 12}, {21, 21}}});
        painter.setPen(QPen(kFaceBlue.darker(130), 2));
        // The picture plane at x = 21 where the lines end. It is longer for the perspective
        // because the outer lines arrive at y = 3 and 21 there, against 6 and 18 for the parallel
        // ones.
        painter.drawLine(QPointF(21, orthographic ? 4 : 2), QPointF(21, orthographic ? 20 : 22));
    });
}

QImage walkerIcon(const QColor &color)
{
    return painted(24, 24, [&](QPainter &painter) {
        // The dot is the head. The first stroke is the body and one leg, the second forks from the
        // hip at (11, 14) for the other leg, and the third is the arms.
        drawDots(painter, color, {QPointF(13, 4)});
        drawStrokes(painter, color, 2,
                    {{{12, 8}, {11, 14}, {7, 21}}, {{11, 14}, {15, 17}, {16, 21}},
                     {{7, 12}, {12, 9}, {17, 12}}});
    });
}

QImage captureIcon(int kind)
{
    return painted(24, 24, [=](QPainter &painter) {
        // The list type is written out because a bare braced list can't be an operand of the
        // conditional operator.
        drawStrokes(painter, kInk, 1.4,
                    kind == 2 ? std::initializer_list<Stroke>{{{3, 3}, {21, 21}}, {{21, 3}, {3, 21}}}
                              : std::initializer_list<Stroke>{{{3, 20}, {12, 4}, {21, 20}}});
        painter.setPen(QPen(kMeasureRed, 1.6));
        painter.setBrush(Qt::NoBrush);
        // The point that the square frames: 0 is the apex of the angle, 1 the middle of its left
        // side, from (3, 20) to (12, 4) and so (7.5, 12), and 2 the crossing of the diagonals. If
        // the strokes move, these points must follow.
        const QPointF at = kind == 0 ? QPointF(12, 4) : kind == 1 ? QPointF(7.5, 12) : QPointF(12, 12);
        painter.drawRect(QRectF(at.x() - 3, at.y() - 3, 6, 6));
    });
}

// An axis grid in plan: two axes each way, circled labels above and to the left.
QImage axisGridIcon()
{
    return painted(24, 24, [](QPainter &painter) {
        drawStrokes(painter, kAxisBlue, 1.4,
                    {{{10, 7}, {10, 22}}, {{18, 7}, {18, 22}}, {{7, 12}, {22, 12}},
                     {{7, 19}, {22, 19}}});
        painter.setPen(QPen(kPlaneGreen, 1.2));
        painter.setBrush(Qt::NoBrush);
        // Each centre repeats the coordinate of its axis, x = 10 and 18 above, y = 12 and 19 at
        // the left. With radius 2.6 a circle ends at 6.6, just short of the axis that starts at 7.
        for (const QPointF &centre : {QPointF(10, 4), QPointF(18, 4), QPointF(4, 12), QPointF(4, 19)})
            painter.drawEllipse(centre, 2.6, 2.6);
    });
}

// Floors stacked from the top, each a grid in perspective: the shown ones in the axis blue.
// pinned marks a chosen set with a tick.
QImage axisFloorsIcon(std::initializer_list<bool> shown, bool pinned)
{
    // The copied initializer list still refers to the caller's array. That array lasts until the
    // end of the calling expression, and painted draws within it.
    return painted(24, 24, [=](QPainter &painter) {
        // A floor is 7 pixels high. Two floors start at y = 3 and 12; three start at 2, 8.5 and
        // 15, overlap by half a pixel and end at 22. A fourth would start at 21.5 and run off the
        // picture.
        const qreal step = shown.size() > 2 ? 6.5 : 9;
        qreal top = shown.size() > 2 ? 2 : 3;
        for (const bool on : shown) {
            const QColor ink = on ? kAxisBlue : kUnshownGrey;
            // Pen and brush are set anew for each floor, because the grid strokes below leave a
            // thinner pen and no brush.
            painter.setPen(QPen(ink, 1.2));
            painter.setBrush(on ? kFaceBlue.lighter(125) : QColor(240, 242, 245));
            painter.drawPolygon(
                QPolygonF({{2, top + 7}, {8, top}, {22, top}, {16, top + 7}}));
            // The two slanted lines repeat the left side, shifted by 5 and 10 pixels. The level
            // one crosses at half the height, where the slanted sides are at x = 5 and 19.
            drawStrokes(painter, ink, 1.0,
                        {{{7, top + 7}, {13, top}}, {{12, top + 7}, {18, top}},
                         {{5, top + 3.5}, {19, top + 3.5}}});
            top += step;
        }
        // Comes after the loop so that the tick lies over the lowest floor.
        if (pinned)
            drawStrokes(painter, kMeasureRed, 2, {{{13, 19}, {16, 22}, {22, 14}}});
    });
}

} // namespace

// Appends one picture for each name and leaves the list's earlier entries alone. Pictures with two
// names are drawn once and added twice; QImage shares its pixels between copies, so the second
// entry costs little.
void addViewerToolbarPictures(ShellPictureList &pictures)
{
    // Names go through QLatin1String, so they must stay within Latin-1.
    const auto add = [&pictures](const char *name, const QImage &image) {
        pictures.push_back({kViewerToolbarPrefix + QLatin1String(name), image});
    };
    const QImage distance = measureIcon({{{4, 18}, {20, 6}}}, {{4, 18}, {20, 6}});
    add("MeasureDistance.png", distance);
    add("MeasureDistance_small.png", distance); // the slice tools' name for it
    add("Measure1ToNDistance.png",
        measureIcon({{{4, 20}, {20, 4}}, {{4, 20}, {21, 14}}, {{4, 20}, {11, 3}}},
                    {{4, 20}, {20, 4}, {21, 14}, {11, 3}}));
    // One stroke through four points gives three joined segments; the sum picture that follows
    // uses two separate strokes instead.
    add("MeasurePolyDistance.png",
        measureIcon({{{3, 19}, {9, 7}, {15, 17}, {21, 5}}}, {{3, 19}, {9, 7}, {15, 17}, {21, 5}}));
    add("MeasureSumDistance.png", measureIcon({{{3, 8}, {11, 4}}, {{6, 20}, {20, 14}}},
                                              {{3, 8}, {11, 4}, {6, 20}, {20, 14}}));
    // The second stroke marks the angle between the arms. It gets no dots, as its ends are not
    // measured points.
    const QImage angle = measureIcon({{{20, 5}, {4, 19}, {21, 19}}, {{10, 14}, {12, 19}}},
                                     {{20, 5}, {4, 19}, {21, 19}});
    add("MeasureAngle.png", angle);
    add("MeasureAngle_small.png", angle);
    // A height: the vertical between two levels.
    add("MeasureHeight.png", measureIcon({{{12, 4}, {12, 20}}, {{5, 4}, {19, 4}}, {{5, 20}, {19, 20}}},
                                         {{12, 4}, {12, 20}}));
    // The stroke repeats its first point because a polyline doesn't close itself. The dots leave
    // the repeat out.
    add("MeasureArea.png", measureIcon({{{4, 18}, {8, 5}, {20, 8}, {18, 20}, {4, 18}}},
                                       {{4, 18}, {8, 5}, {20, 8}, {18, 20}}));
    add("ClearMeasurement.png", painted(24, 24, [](QPainter &painter) {
            drawStrokes(painter, kMeasureRed, 1.6, {{{3, 17}, {13, 7}}});
            glyphs::cross(painter, QRectF(12, 12, 10, 10), kInk);
        }));
    add("ConvertToRedLine.png", painted(24, 24, [](QPainter &painter) {
            drawStrokes(painter, kInk, 1.4, {{{3, 8}, {10, 8}}, {{7, 5}, {10, 8}, {7, 11}}});
            drawStrokes(painter, kMeasureRed, 2.2, {{{10, 20}, {14, 13}, {18, 18}, {22, 11}}});
        }));
    // The fill tells the unmarked horizontal planes apart: light green for the new one, full green
    // for shown and grey for hidden.
    add("HoriPlane.png", planeIcon(false, kPlaneGreen.lighter(150), 0));
    add("VertPlane.png", planeIcon(true, kPlaneGreen.lighter(150), 0));
    add("MovePlane.png", planeIcon(false, kPlaneGreen.lighter(150), 1));
    add("DeletePlane.png", planeIcon(false, kPlaneGreen.lighter(150), 2));
    add("ShowPlane.png", planeIcon(false, kPlaneGreen, 0));
    add("HidePlane.png", planeIcon(false, QColor(220, 224, 228), 0));
    add("CreateSlice.png", sliceIcon(false));
    add("ManageSlice.png", sliceIcon(true));
    add("PolyLine.png", measureIcon({{{3, 19}, {9, 6}, {15, 16}, {21, 4}}}, {}));
    add("Rect.png", painted(24, 24, [](QPainter &painter) {
            painter.setPen(QPen(kMeasureRed, 1.8));
            // No brush is set, and a new painter has none, so only the outline is drawn.
            painter.drawRect(QRectF(4, 6, 16, 12));
        }));
    add("Label.png", textIcon(QStringLiteral("A"), kMeasureRed));
    add("DeleteLabel.png", painted(24, 24, [](QPainter &painter) {
            drawStrokes(painter, kMeasureRed, 1.6, {{{3, 18}, {8, 8}, {13, 14}}});
            glyphs::cross(painter, QRectF(12, 3, 10, 10), kInk);
        }));
    add("BuildingTransform.png", painted(24, 24, [](QPainter &painter) {
            glyphs::house(painter, QRectF(2, 6, 14, 14), kInk);
            drawStrokes(painter, kFaceBlue.darker(130), 1.6,
                        {{{14, 4}, {21, 4}}, {{18, 1.5}, {21, 4}, {18, 6.5}}});
        }));
    add("RefurbishContracts.png", painted(24, 24, [](QPainter &painter) {
            glyphs::house(painter, QRectF(2, 6, 14, 14), kInk);
            glyphs::undo(painter, QRectF(12, 1, 11, 11), kFaceBlue.darker(130));
        }));
    add("vertex.png", captureIcon(0));
    add("midpoint.png", captureIcon(1));
    add("cross.png", captureIcon(2));
    // The numbers pair each view with its opposite, 3 apart: top 0 and bottom 3, front 1 and back
    // 4, right 2 and left 5.
    add("TopView.png", viewIcon(0));
    add("BottomView.png", viewIcon(3));
    add("FrontView.png", viewIcon(1));
    add("BackView.png", viewIcon(4));
    add("RightView.png", viewIcon(2));
    add("LeftView.png", viewIcon(5));
    add("WSView.png", cornerViewIcon(true, true));
    add("WNView.png", cornerViewIcon(true, false));
    add("ESView.png", cornerViewIcon(false, true));
    add("ENView.png", cornerViewIcon(false, false));
    add("Texture.png", boxIcon(true));
    add("Solid.png", boxIcon(false));
    add("Ortho.png", projectionIcon(true));
    add("Perspective.png", projectionIcon(false));
    add("Cruise.png", walkerIcon(kInk));
    add("Walk.png", walkerIcon(kPlaneGreen));
    add("Axis.png", axisGridIcon());
    // The flags run from the top floor down, so true and false together show the upper one only.
    // The ampersand in the name is a plain character of the path.
    add("upper&lower.png", axisFloorsIcon({true, true}, false));
    add("upperAxis.png", axisFloorsIcon({true, false}, false));
    add("lower.png", axisFloorsIcon({false, true}, false));
    add("allAxis.png", axisFloorsIcon({true, true, true}, false));
    // Top and bottom floors shown, the middle one grey, with the tick on the lowest.
    add("fixedAxis.png", axisFloorsIcon({true, false, true}, true));
}
