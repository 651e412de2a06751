#pragma once

#include <values/CBox3.h>

#include <functional>
#include <vector>

namespace vmk {

// A binary tree of boxes over numbered items, for ray and box queries in logarithmic time.
class CBoundingVolumeHierarchy
{
public:
    // Items are numbered by their position in the list; empty boxes never match.
    void Build(std::vector<CBox3> boxes);
    bool IsEmpty() const { return m_nodes.empty(); }

    // Calls test(item) for every item whose box the ray origin + t * direction meets with t in
    // [0, maxT], nearer boxes first. test answers the nearest hit distance found so far (or
    // maxT); boxes beyond it are skipped. Boxes are grown by radius + radiusPerDistance times
    // their farthest distance from the origin, so that a ray of some thickness (picking lines)
    // meets them too.
    void RayQuery(const CVec3 &origin, const CVec3 &direction, double maxT,
                  const std::function<double(int item, double maxT)> &test, double radius = 0.0,
                  double radiusPerDistance = 0.0) const;
    // Every item whose box meets the box.
    void BoxQuery(const CBox3 &box, std::vector<int> &items) const;
    // Every item of the leaves whose boxes, and the boxes of the tree around them, mayHold
    // accepts; the items' own boxes are left to the caller, which tests each item once.
    // mayHold must accept a box that contains one it accepts: a subtree it refuses is skipped
    // whole.
    void CulledQuery(const std::function<bool(const CBox3 &)> &mayHold,
                     std::vector<int> &items) const;

private:
    struct Node
    {
        CBox3 box;
        int first = 0; // first entry of m_order in a leaf
        int count = 0; // 0 for an inner node
        int left = -1;
        int right = -1;
    };

    int build(int begin, int end, const std::vector<CBox3> &boxes,
              const std::vector<CVec3> &centres);
    struct Ray
    {
        CVec3 origin;
        CVec3 inverse;
        double radius;
        double radiusPerDistance;
    };
    static bool rayHitsBox(const CBox3 &box, const Ray &ray, double maxT, double &entry);

    std::vector<Node> m_nodes;
    std::vector<int> m_order;
    std::vector<CBox3> m_boxes;
};

} // namespace vmk
