/*
 * Compares two pictures pixel by pixel in the part of an area that both cover. The constructor
 * counts the differing pixels once, and the share is worked out from that count. The search for
 * the nearest differing pixel goes through the area again, testing each closer candidate with its
 * surroundings.
 */
#include "PictureComparison.h"

#include <cstdlib>
#include <limits>

PictureComparison::PictureComparison(const QImage &before, const QImage &after, const QRect &area,
                                     int tolerance)
    : m_before(before)
    , m_after(after)
    , m_area(area & before.rect() & after.rect())
    , m_tolerance(tolerance)
{
    // QRect's bottom() and right() are the last row and column inside, hence <=; an empty area
    // gives no rounds and a count of 0.
    for (int y = m_area.top(); y <= m_area.bottom(); ++y) {
        for (int x = m_area.left(); x <= m_area.right(); ++x)
            m_count += differs(x, y);
    }
}

bool PictureComparison::differs(int x, int y) const
{
    const QRgb a = m_before.pixel(x, y);
    const QRgb b = m_after.pixel(x, y);
    return std::abs(qRed(a) - qRed(b)) > m_tolerance ||
           std::abs(qGreen(a) - qGreen(b)) > m_tolerance ||
           std::abs(qBlue(a) - qBlue(b)) > m_tolerance;
}

double PictureComparison::differingShare() const
{
    const double area = double(m_area.width()) * m_area.height();
    // 250 differing pixels in an area of 100 by 50 give 0.05; an empty area gives 0 instead of a
    // division by zero.
    return area > 0 ? m_count / area : 0.0;
}

bool PictureComparison::differsAround(int x, int y, int margin) const
{
    const QRect around(x - margin, y - margin, 2 * margin + 1, 2 * margin + 1);
    // A margin of 2 needs a full 5 by 5 square inside the area, so pixels closer to its edge never
    // qualify.
    if (!m_area.contains(around))
        return false;
    for (int v = around.top(); v <= around.bottom(); ++v) {
        for (int u = around.left(); u <= around.right(); ++u) {
            if (!differs(u, v))
                return false;
        }
    }
    return true;
}

std::optional<QPoint> PictureComparison::differingPixelNearest(QPoint point, int margin) const
{
    std::optional<QPoint> nearest;
    int best = std::numeric_limits<int>::max();
    for (int y = m_area.top(); y <= m_area.bottom(); ++y) {
        for (int x = m_area.left(); x <= m_area.right(); ++x) {
            const int distance = (QPoint(x, y) - point).manhattanLength();
            // The cheap distance test spares most square checks. Being strict, it keeps the first
            // of equally near pixels, in order of rows from the top.
            if (distance < best && differsAround(x, y, margin)) {
                best = distance;
                nearest = QPoint(x, y);
            }
        }
    }
    return nearest;
}
