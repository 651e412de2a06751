// The box a slice keeps, built in doubles from the four frame corners on the near plane, the view
// direction and the near and far offsets. Frames come in the corner order of either screen
// diagonal; the box puts them into one winding first (the first edge stays the frame's left
// edge), so faces point outward and the six view directions are the same for every drag.
#pragma once

#include <CRefPtr.h>
#include <bodies/CPolyhedronBody.h>
#include <values/CVec3.h>

#include <QPoint>

#include <array>
#include <vector>

class DLXSliceBox
{
public:
    // A plane keeping the points with normal·p + offset >= 0 (normal of unit length).
    struct KeepPlane
    {
        vmk::CVec3 normal;
        double offset = 0.0;
        double valueAt(const vmk::CVec3 &p) const { return normal.Dot(p) + offset; }
    };
    enum class Side { Outside, Inside, Crossing };

    // False (and an empty box) for fewer than four points, a zero direction, a frame without
    // area or a far offset not beyond the near one.
    bool build(const std::vector<vmk::CVec3f> &framePoints, float nearOffset, float farOffset,
               const vmk::CVec3f &viewDirection);
    bool isValid() const { return m_valid; }

    // Corners 0-3 on the near plane in the frame's winding, 4-7 the same on the far plane.
    const std::array<vmk::CVec3, 8> &corners() const { return m_corners; }
    // Front, back, left, right, bottom, top for a frame seen upright on the screen.
    const std::array<vmk::CVec3f, 6> &viewDirections() const { return m_directions; }
    // The four sides, then the near and far planes.
    const std::array<KeepPlane, 6> &planes() const { return m_planes; }
    // A new closed body of the box, faces outward.
    vmk::CRefPtr<vmk::CPolyhedronBody> makeBody() const;
    // Where an axis-aligned box lies, from its corners alone: outside when no corner lies
    // strictly inside one of the planes (touching counts as outside), inside when every corner
    // lies on the inner side of every plane, within the tolerance.
    Side classify(const vmk::CVec3 &min, const vmk::CVec3 &max, double tolerance) const;

private:
    std::array<vmk::CVec3, 8> m_corners{};
    std::array<vmk::CVec3f, 6> m_directions{};
    std::array<KeepPlane, 6> m_planes{};
    bool m_valid = false;
};

// Four frame corners in the winding that keeps the inside of the frame when seen along the
// direction: the corners of either diagonal's drag, made an exact rectangle square to the
// direction. Empty for a frame without area.
std::vector<vmk::CVec3> normalisedSliceFrame(const std::vector<vmk::CVec3> &corners,
                                             const vmk::CVec3 &direction);

// The frame's screen corners from the first corner and the pointer, in the order the slice
// definition puts them on the near plane: the first always on the frame's left edge.
std::vector<QPoint> sliceFrameScreenCorners(const QPoint &first, const QPoint &pointer);
