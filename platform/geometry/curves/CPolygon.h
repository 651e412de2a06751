#pragma once

#include <curves/CLoop.h>
#include <objects/CGeometry.h>
#include <values/CBox2.h>

#include <vector>

namespace vmk {

// A planar region: an outer loop (anticlockwise) followed by its holes (clockwise). The
// polygon holds one reference on each of its loops.
class CPolygon : public CGeometry
{
public:
    CPolygon() = default;
    // One loop of straight lines through the points; a last point equal to the first is not
    // repeated.
    explicit CPolygon(const std::vector<CVec2> &points);
    CPolygon(const CPolygon &other);
    CPolygon &operator=(const CPolygon &) = delete;

    int Type() const override;
    CPolygon *Clone() const override;
    void Transform(const CMatrix4 &matrix) override;
    void WriteContent(GeoStreamWriter &writer) const override;
    static CPolygon *ReadContent(GeoStreamReader &reader);

    // Appends a new empty loop and answers it.
    CLoop *AddLoop();
    // Appends a loop of the chain's curves (the chain itself when it is a CLoop and copy is
    // false, a copy otherwise).
    void AddLoop(CCoedgeList *chain, bool copy = false);
    CLoop *GetLoop(int index) const;
    int LoopCount() const { return static_cast<int>(m_loops.size()); }

    CBox2 Box() const;
    // Outer area less the holes' areas.
    double Area() const;
    // Turns the first loop anticlockwise and the others clockwise.
    void OrientLoops();

protected:
    ~CPolygon() override;

private:
    std::vector<CLoop *> m_loops;
};

// Turns each loop of the polygon into 2D points (no repeated closing point) within the given
// chord and angle tolerances; answers the number of loops written to out.
int PolygonDiscrete(const CPolygon &polygon, std::vector<std::vector<CVec2>> &out,
                    double chordTolerance, double angleTolerance);

} // namespace vmk
