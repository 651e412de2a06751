#pragma once

#include <values/CVec3.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace vmk {

// A convex planar polygon of a solid's surface, anticlockwise seen from outside, with its
// plane n . p = w.
struct BspPolygon
{
    std::vector<CVec3> points;
    CVec3 normal;
    double w = 0.0;
    // Set when the polygon's box misses the other operand's box: it lies wholly outside that
    // solid and needs no cutting by it.
    bool far = false;
    // Set when the polygon's whole face is answered at once (a face the other operand pierces
    // without touching its outline): the polygon only describes the solid's surface.
    bool whole = false;

    // The polygon with its plane from Newell's normal; false when the points span no area.
    static bool Make(std::vector<CVec3> points, BspPolygon &out);
    void Flip();
};

// Raised when a tree grows deeper than the limit, so that bad input fails instead of
// exhausting the stack.
struct BspTooDeep : std::runtime_error
{
    BspTooDeep()
        : std::runtime_error("boolean operation: partition tree too deep")
    {}
};

// A binary space partition of a solid's polygons. Space behind every plane on a path that
// ends without a back child is inside the solid. Points within epsilon of a plane count as on
// it, which decides touching and flush faces.
class BspTree
{
public:
    BspTree(std::vector<BspPolygon> polygons, double epsilon);
    ~BspTree();
    BspTree(const BspTree &) = delete;
    BspTree &operator=(const BspTree &) = delete;

    // Turns the solid inside out.
    void Invert();
    // Removes from the given polygons the parts inside this solid; polygons marked far are
    // outside it, so they stay, or go all at once while the solid is inverted.
    std::vector<BspPolygon> Clip(std::vector<BspPolygon> polygons) const;
    // Removes from this tree's polygons the parts inside the other solid.
    void ClipTo(const BspTree &other);
    std::vector<BspPolygon> AllPolygons() const;
    // Adds polygons to the tree, splitting them by its planes.
    void Build(std::vector<BspPolygon> polygons);

    static constexpr int kMaxDepth = 4096;

private:
    struct Node;
    std::unique_ptr<Node> m_root;
    double m_epsilon;
    bool m_inverted = false;
};

} // namespace vmk
