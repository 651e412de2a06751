#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include <optional>

// Where two pictures of the screen differ, inside an area: what a journey checks of a drawing
// (a model drawn over the empty view, a panel filled after a click) without knowing its pixels.
class PictureComparison
{
public:
    // A pixel differs when one of its channels differs by more than `tolerance`.
    PictureComparison(const QImage &before, const QImage &after, const QRect &area,
                      int tolerance = 40);

    int differingPixels() const { return m_count; }
    // The share of the area's pixels that differ, 0..1.
    double differingShare() const;
    // The differing pixel nearest to `point`, if any differs; with a margin, only a pixel whose
    // neighbours that far around differ as well (one well inside a differing region).
    std::optional<QPoint> differingPixelNearest(QPoint point, int margin = 0) const;

private:
    bool differs(int x, int y) const;
    bool differsAround(int x, int y, int margin) const;

    QImage m_before;
    QImage m_after;
    QRect m_area;
    int m_tolerance;
    int m_count = 0;
};
