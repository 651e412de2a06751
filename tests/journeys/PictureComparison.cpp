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
    return area > 0 ? m_count / area : 0.0;
}

std::optional<QPoint> PictureComparison::differingPixelNearest(QPoint point) const
{
    std::optional<QPoint> nearest;
    int best = std::numeric_limits<int>::max();
    for (int y = m_area.top(); y <= m_area.bottom(); ++y) {
        for (int x = m_area.left(); x <= m_area.right(); ++x) {
            const int distance = (QPoint(x, y) - point).manhattanLength();
            if (distance < best && differs(x, y)) {
                best = distance;
                nearest = QPoint(x, y);
            }
        }
    }
    return nearest;
}
