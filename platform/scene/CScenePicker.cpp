#include "CScenePicker.h"

#include "CGroupNode.h"
#include "CNodeVisitor.h"
#include "CScene.h"
#include "CViewport.h"
#include "CVisualNodeFilter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vmk {

namespace {

// Collects visible, selectable visual nodes with their world transforms.
class CollectVisitor : public CNodeVisitor
{
public:
    explicit CollectVisitor(std::vector<CVisualNode *> &nodes)
        : m_nodes(nodes)
    {}
    void Visit(CVisualNode &node) override
    {
        if (node.IsSelectEnable())
            m_nodes.push_back(&node);
    }

private:
    std::vector<CVisualNode *> &m_nodes;
};

struct Triangle
{
    CVec3 a, b, c;
};

// Möller-Trumbore; answers the ray parameter or a negative value for a miss.
double rayTriangle(const CVec3 &origin, const CVec3 &dir, const Triangle &t, CVec3 &normal)
{
    const CVec3 e1 = t.b - t.a, e2 = t.c - t.a;
    const CVec3 p = dir.Cross(e2);
    const double det = e1.Dot(p);
    if (std::abs(det) < 1e-18)
        return -1.0;
    const double inv = 1.0 / det;
    const CVec3 s = origin - t.a;
    const double u = s.Dot(p) * inv;
    if (u < 0.0 || u > 1.0)
        return -1.0;
    const CVec3 q = s.Cross(e1);
    const double v = dir.Dot(q) * inv;
    if (v < 0.0 || u + v > 1.0)
        return -1.0;
    normal = e1.Cross(e2).Normalized();
    return e2.Dot(q) * inv;
}

// Closest approach of the ray to segment ab: ray parameter and the distance between them.
double raySegment(const CVec3 &origin, const CVec3 &dir, const CVec3 &a, const CVec3 &b,
                  double &gap)
{
    const CVec3 u = dir, v = b - a, w = origin - a;
    const double uu = u.Dot(u), uv = u.Dot(v), vv = v.Dot(v), uw = u.Dot(w), vw = v.Dot(w);
    const double den = uu * vv - uv * uv;
    double s = den > 1e-18 ? std::clamp((uu * vw - uv * uw) / den, 0.0, 1.0) : 0.0;
    double t = (uv * s - uw) / uu;
    if (t < 0.0) {
        t = 0.0;
        s = vv > 0 ? std::clamp(vw / vv, 0.0, 1.0) : 0.0;
    }
    gap = ((origin + u * t) - (a + v * s)).Length();
    return t;
}

} // namespace

CScenePicker::CScenePicker(CScene *scene)
    : m_scene(scene)
{}

void CScenePicker::refresh()
{
    if (m_revision == m_scene->Revision())
        return;
    m_revision = m_scene->Revision();
    std::vector<CVisualNode *> nodes;
    CollectVisitor collect(nodes);
    m_scene->GetRootNode()->Accept(collect);
    m_entries.clear();
    m_entries.reserve(nodes.size());
    std::vector<CBox3> boxes;
    boxes.reserve(nodes.size());
    for (CVisualNode *node : nodes) {
        Entry entry;
        entry.node = node;
        entry.world = CMatrix4(node->GetWorldTransform());
        const CGroupNode *parent = node->GetParent();
        const CBox3f box = node->GetBoundingBox();
        entry.box =
            parent ? CBox3(box).Transformed(CMatrix4(parent->GetWorldTransform())) : CBox3(box);
        boxes.push_back(entry.box);
        m_entries.push_back(std::move(entry));
    }
    m_hierarchy.Build(boxes);
}

bool CScenePicker::accepts(const Entry &entry, const CVisualNodeFilter *filter) const
{
    return !filter || !filter->excludes(*entry.node);
}

void CScenePicker::hitEntry(const Entry &entry, const CVec3 &origin, const CVec3 &dir, double maxT,
                            const LineTolerance &tolerance,
                            std::vector<RaySceneQueryResult> &hits) const
{
    RaySceneQueryResult best;
    best.distance = maxT;
    bool found = false;
    auto consider = [&](double t, const CVec3 &normal) {
        if (t >= 0.0 && t <= best.distance) {
            best.distance = t, best.normal = normal, found = true;
        }
    };
    VertexData data;
    for (int r = 0; r < entry.node->GetRenderableCount(); ++r) {
        entry.node->GetRenderable(r)->GetVertexData(data);
        const size_t n = data.ElementCount();
        auto vertex = [&](size_t i) {
            const uint32_t e = data.Element(i);
            return e < data.vertexCount ? entry.world.TransformPoint(CVec3(data.positions[e]))
                                        : CVec3();
        };
        CVec3 normal;
        if (data.primitiveType == ePrimitiveTriangles || data.primitiveType == ePrimitiveQuad) {
            const bool quad = data.primitiveType == ePrimitiveQuad;
            for (size_t i = 0; i + 2 < n; i += quad ? n : 3) {
                consider(
                    rayTriangle(origin, dir, {vertex(i), vertex(i + 1), vertex(i + 2)}, normal),
                    normal);
                if (quad && n >= 4)
                    consider(rayTriangle(origin, dir, {vertex(0), vertex(2), vertex(3)}, normal),
                             normal);
            }
        } else if (IsLinePrimitive(data.primitiveType) && n >= 2) {
            const size_t step = data.primitiveType == ePrimitiveLines ? 2 : 1;
            const size_t segments = data.primitiveType == ePrimitiveLineLoop ? n : n - 1;
            for (size_t i = 0; i < segments; i += step) {
                double gap = 0.0;
                const double t = raySegment(origin, dir, vertex(i), vertex((i + 1) % n), gap);
                if (gap <= tolerance.base + tolerance.perDistance * t)
                    consider(t, -dir);
            }
        }
    }
    if (!found)
        return;
    best.node = entry.node.get();
    best.nodeId = entry.node->GetID();
    best.point = origin + dir * best.distance;
    hits.push_back(best);
}

std::vector<RaySceneQueryResult> CScenePicker::PickRay(const CVec3 &from, const CVec3 &to,
                                                       const CVisualNodeFilter *filter,
                                                       const LineTolerance &tolerance,
                                                       bool nearestOnly)
{
    refresh();
    std::vector<RaySceneQueryResult> hits;
    const double length = (to - from).Length();
    if (length <= 0.0)
        return hits;
    const CVec3 dir = (to - from) / length;
    m_hierarchy.RayQuery(
        from, dir, length,
        [&](int item, double maxT) {
            const Entry &entry = m_entries[static_cast<size_t>(item)];
            if (!accepts(entry, filter))
                return maxT;
            const size_t before = hits.size();
            hitEntry(entry, from, dir, nearestOnly ? maxT : length, tolerance, hits);
            if (hits.size() > before && nearestOnly)
                return hits.back().distance;
            return maxT;
        },
        tolerance.base, tolerance.perDistance);
    std::sort(hits.begin(), hits.end(),
              [](const RaySceneQueryResult &a, const RaySceneQueryResult &b) {
                  return a.distance < b.distance;
              });
    if (nearestOnly && hits.size() > 1)
        hits.resize(1);
    return hits;
}

std::vector<CSceneNode *> CScenePicker::PickRect(const CViewport &viewport, double x1, double y1,
                                                 double x2, double y2,
                                                 const CVisualNodeFilter *filter)
{
    refresh();
    std::vector<CSceneNode *> found;
    const double left = std::min(x1, x2), right = std::max(x1, x2);
    const double top = std::min(y1, y2), bottom = std::max(y1, y2);
    for (const Entry &entry : m_entries) {
        if (!accepts(entry, filter) || entry.box.IsEmpty())
            continue;
        bool inside = true;
        for (int c = 0; c < 8 && inside; ++c) {
            double x = 0, y = 0, depth = 0;
            inside = viewport.WorldToScreen(entry.box.Corner(c), x, y, depth) && x >= left &&
                     x <= right && y >= top && y <= bottom;
        }
        if (inside)
            found.push_back(entry.node.get());
    }
    return found;
}

} // namespace vmk
