// The 3D view's picks: the element under a point (a child EDO answers its parent), the elements
// in a dragged rectangle, and the snapping of measuring points to axis grids before the
// element geometry.
#include "DLXModelViewerUI.h"

#include "AxisNode.h"
#include "AxisVisualNode.h"
#include "DLXEdoData.h"
#include "DLXElementSnap.h"
#include "DLXModelDataManager.h"
#include "DLXModelNodeFilter.h"
#include "DLXSWBatchNode.h"

#include <CCamera.h>
#include <CViewer.h>
#include <CViewport.h>
#include <curves/CCurve2dMindist.h>
#include <curves/CLine3d.h>

#include <cmath>
#include <unordered_map>

namespace {

// Reach in model units. The test is strict, so a grid point exactly 500 away does not snap.
constexpr double kAxisSnapReach = 500.0;
constexpr int kSnapBox = 5;

// The kinds are what snapPoint returns for an axis snap, where 0 means no snap. The flags are
// separate bits tested against snapFlags.
enum AxisSnapKind { AxisLineSnap = 4, AxisCrossSnap = 5, AxisMidpointSnap = 6 };
enum AxisSnapFlag : quint64 { SnapAxisCross = 1, SnapAxisMiddle = 4, SnapAxisLine = 16 };

// A grid point of an axis node in model coordinates.
vmk::CVec2 modelPoint(const AxisVisualNode &axis, const vmk::CVec2 &local)
{
    // The owner's elevation supplies the missing z for the transform. The z of the result is
    // dropped, so an axis snap moves a point in x and y alone.
    const vmk::CVec3f world = axis.GetWorldTransform().TransformPoint(
        vmk::CVec3f(float(local.x), float(local.y), float(axis.owner()->elevation())));
    return {world.x, world.y};
}

} // namespace

// Answers 0 when nothing is hit. An id that m_data does not know as an EDO is returned as it is,
// and a child is replaced by its direct parent, one level up.
quint64 DLXModelViewerUI::pickObjectId(int x, int y, bool elementsOnly)
{
    vmk::CVec3 hit;
    vmk::CVisualNode *node = m_viewer->PickObject(
        x, y, hit,
        elementsOnly ? DLXModelNodeFilter::elementNodeFilter()
                     : DLXModelNodeFilter::otherNodeFilter(),
        1);
    if (!node)
        return 0;
    const quint64 id = node->Tag().GetObjID();
    const DLXEdoData *edo = m_data ? m_data->edo(id) : nullptr;
    return edo && edo->parentId() != 0 ? edo->parentId() : id;
}

// The drag direction chooses the rule: left to right takes what the window pick finds, while right
// to left, or a drag of no width, takes what the crossing pick finds. Picks are added to out,
// which is not cleared first.
bool DLXModelViewerUI::pickObjectsInRect(int x1, int y1, int x2, int y2,
                                         std::set<quint64> &out)
{
    const bool windowPick = x1 < x2;
    std::vector<vmk::CSceneNode *> nodes;
    if (windowPick)
        m_viewer->PickObject(x1, y1, x2, y2, nodes);
    else
        m_viewer->PickObjectCrossing(x1, y1, x2, y2, nodes);
    // Each child EDO once, whatever number of bodies it has.
    std::unordered_map<quint64, std::set<quint64>> childrenInside;
    for (const vmk::CSceneNode *node : nodes) {
        const quint64 id = node->Tag().GetObjID();
        if (const DLXEdoData *edo = m_data ? m_data->edo(id) : nullptr) {
            // Children are gathered under their parent, because whether the parent counts can be
            // told only after all nodes have been seen.
            if (edo->parentId() != 0)
                childrenInside[edo->parentId()].insert(id);
            else
                out.insert(id);
        } else if (m_data && m_data->slicedEdo(id)) {
            out.insert(id);
        }
    }
    for (const auto &[parentId, children] : childrenInside) {
        const DLXEdoData *parent = m_data->edo(parentId);
        // A window pick needs every child inside: with 2 of 3 children hit the parent is left out,
        // while a crossing pick takes it for one. m_data is not null here, since the map is filled
        // only through it.
        const std::size_t all = parent ? parent->m_children.size() : 0;
        if (!windowPick || children.size() >= all)
            out.insert(parentId);
    }
    return false;
}

// On entry point is the position to snap from; on an axis snap its x and y are replaced. Axis
// midpoints and crossings come first, then the axis line, then the element under the pixel.
// reference and direction are handed to the element snap alone, so an axis snap leaves them as
// they were.
int DLXModelViewerUI::snapPoint(int x, int y, vmk::CVec3f &point, vmk::CVec3f *reference,
                                vmk::CVec3f *direction)
{
    std::vector<vmk::CSceneNode *> nearby;
    m_viewer->PickObjectCrossing(x + kSnapBox, y + kSnapBox, x - kSnapBox, y - kSnapBox, nearby,
                                 DLXModelNodeFilter::otherNodeFilter());
    std::vector<const AxisVisualNode *> axes;
    for (const vmk::CSceneNode *node : nearby) {
        const auto *axis = dynamic_cast<const AxisVisualNode *>(node);
        if (axis && axis->IsShown() && axis->curve() && axis->owner())
            axes.push_back(axis);
    }
    // A fixed copy, because searchList overwrites point while it is still measuring distances.
    const vmk::CVec2 at(point.x, point.y);
    double best = 1e9;
    int kind = 0;
    // Within one list a later point in reach wins over a nearer earlier one.
    const auto searchList = [&](const AxisVisualNode &axis, const std::vector<vmk::CVec2> &list,
                                int listKind) {
        bool hit = false;
        for (const vmk::CVec2 &local : list) {
            const vmk::CVec2 candidate = modelPoint(axis, local);
            const double distance = std::hypot(candidate.x - at.x, candidate.y - at.y);
            if (distance < kAxisSnapReach) {
                point.x = float(candidate.x);
                point.y = float(candidate.y);
                best = distance;
                kind = listKind;
                hit = true;
            }
        }
        return hit;
    };
    // The first list with a hit ends the search. Midpoints go before crossings within one axis,
    // but a crossing of an earlier axis wins over a midpoint of a later one.
    for (const AxisVisualNode *axis : axes) {
        if ((snapFlags & SnapAxisMiddle) && searchList(*axis, axis->midPoints, AxisMidpointSnap))
            break;
        if ((snapFlags & SnapAxisCross) && searchList(*axis, axis->crossPoints, AxisCrossSnap))
            break;
    }
    // best is still 1e9 unless a grid point was in reach, so the line is used only when the point
    // search found nothing. Only the first axis in pick order is considered.
    if (!axes.empty() && (snapFlags & SnapAxisLine) && best > kAxisSnapReach) {
        const AxisVisualNode &first = *axes.front();
        vmk::CMatrix4f toLocal;
        if (!first.GetWorldTransform().Inverse(toLocal))
            toLocal = vmk::CMatrix4f();
        // The curve is stored in the axis's own coordinates, so the query point goes there and
        // modelPoint brings the answer back. No reach applies here: being in the pixel box is
        // enough.
        const vmk::CVec3f local = toLocal.TransformPoint(point);
        vmk::CCurve2dMindist nearest(first.curve());
        nearest.SetQueryPoint({local.x, local.y});
        const vmk::CVec2 onAxis = modelPoint(first, nearest.GetPoint());
        point.x = float(onAxis.x);
        point.y = float(onAxis.y);
        return AxisLineSnap;
    }
    if (best < kAxisSnapReach)
        return kind;
    vmk::CVec3 hit;
    // The picked mesh itself: element groups are no visual nodes.
    auto *element = dynamic_cast<DLXSWBatchNode *>(
        m_viewer->PickObject(x, y, hit, DLXModelNodeFilter::solidNodeFilter(), 1));
    // The cast gives null both for an empty spot and for a node of another type, and either way
    // point is left alone.
    if (!element)
        return 0;
    vmk::CVec3 nearPoint, farPoint;
    m_viewer->ActiveViewport()->PixelToRay(x, y, nearPoint, farPoint);
    const vmk::CVec3 along = (farPoint - nearPoint).Normalized();
    const float tolerance = float(m_viewer->ActiveViewport()->WorldEpsilon(hit, 5));
    setSnapTolerance(tolerance);
    const vmk::CVec3f eye(m_viewer->ActiveCamera()->Position());
    return snapPointOnElement(element, m_viewer, int(snapFlags), vmk::CLine3d(nearPoint, farPoint),
                              eye, vmk::CVec3f(along), point, false, reference, direction);
}
