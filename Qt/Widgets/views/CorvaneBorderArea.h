#pragma once

#include <QLine>
#include <QPair>
#include <QRect>
#include <QRegion>
#include <QVector>

// The area a grid line may paint in (the painted rectangle less the merged cells), kept as its
// bounds and the rectangles missing from them: a line is placed against it with a few
// rectangle tests, where a clip per line would cost more than the line. The area of the last
// call is remembered, so one pass over a grid builds it once.
class CorvaneBorderArea
{
public:
    enum Placement {
        Inside, // every pixel inside the area
        Hidden, // every pixel in one rectangle missing from it
        Across, // some inside, some not
    };
    Placement place(const QRegion &area, const QRect &pixels);
    // The part of the area last placed against that lies inside the rectangle: a small clip.
    QRegion within(const QRect &rect) const;
    // The pieces of a horizontal or vertical line one pixel wide that lie in that area.
    QVector<QLine> pieces(const QLine &line) const;

private:
    // The missing rectangles that may meet the rows from top to bottom.
    QPair<const QRect *, const QRect *> missingNear(int top, int bottom) const;

    QRegion m_area;
    QRect m_bounds;
    QVector<QRect> m_missing; // by their top edge
    int m_tallest = 0;
};
