/*
 * Implements a single construction axis that can stand alone or be derived from a grid axis or
 * another such axis by offset or angle. Each setter records the kind of construction in m_auxKind,
 * works out m_curve and, where there is one, the reference, then calls rebuildAxes to cut m_curve
 * into one segment per entry of m_ranges. Picking searches those segments, and trimAxes narrows a
 * range and cuts again. None of these touch the scene: rebuildDisplay turns the segments into
 * child nodes and uses the kind and reference to choose the dimensions.
 */
#include "AuxAxisNode.h"

#include "AxisAnnotations.h"
#include "AxisGridNode.h"
#include "AxisIntersection.h"
#include "AxisVisualNode.h"

#include <curves/CArc2d.h>
#include <curves/CCurve2dMindist.h>
#include <curves/CLine2d.h>

#include <cmath>

namespace {

// The curve moved sideways, to the left of its direction when the distance is positive (an arc
// keeps its centre); null when it has no such parallel (an arc turned inside out).
AuxAxisNode::Curve offsetCopy(const vmk::CCurve2d &curve, double distance)
{
    // Offset changes the curve in place, so it works on a clone and the reference axis keeps its
    // own shape.
    AuxAxisNode::Curve copy(curve.Clone());
    if (!copy || !copy->Offset(distance))
        return {};
    return copy;
}

vmk::CVec2 turned(const vmk::CVec2 &v, double degrees)
{
    // Positive degrees turn counter-clockwise: (1, 0) turned by 90 becomes (0, 1).
    const double a = degrees * M_PI / 180.0;
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

double distanceBetween(const vmk::CVec2 &a, const vmk::CVec2 &b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

AuxAxisNode::AuxAxisNode(quint64 id)
    : AxisNode(id)
{}

void AuxAxisNode::setReference(AxisNode *node, int row, int index)
{
    m_refNode = node;
    m_refRow = row;
    m_refIndex = index;
}

void AuxAxisNode::setGridReference(AxisNode *grid, int row, int index)
{
    setReference(grid, row, index);
    // The cast is unchecked and the index is used directly, so callers first get a non-null result
    // from gridAxis for the same grid, row and index.
    m_labelSides = static_cast<AxisGridNode *>(grid)->row(row).entries[index].sideCode;
}

const vmk::CCurve2d *AuxAxisNode::gridAxis(AxisNode *grid, int row, int index) const
{
    // Null stands for a wrong node type as well as a row or index out of range, so callers need
    // only one test. The pointer is borrowed from the grid's entry.
    const auto *axes = dynamic_cast<AxisGridNode *>(grid);
    if (!axes || row < 0 || row >= AxisGridNode::kRowCount || index < 0 ||
        index >= int(axes->row(row).entries.size()))
        return nullptr;
    return axes->row(row).entries[index].curve.get();
}

bool AuxAxisNode::setFree(const QString &label, const Curve &curve)
{
    // Kind 0 has no reference: referenceCurve returns null for it, even if an earlier setter left
    // a node in m_refNode.
    m_auxKind = 0;
    m_name = label;
    m_curve = curve;
    m_labelSides = 1;
    rebuildAxes();
    return bool(curve);
}

bool AuxAxisNode::setThroughPoint(const QString &label, const vmk::CVec2 &point,
                                  const vmk::CVec2 &along, const Curve &extent)
{
    m_name = label;
    // The extent curve only supplies lengths, not a direction. With the point at (3, 0) and an
    // extent from (0, 0) to (10, 0), before is 3 and after is 7, so the new line runs from -3 to 7
    // along its own direction.
    const double before = extent ? distanceBetween(point, extent->StartPoint()) : 0.0;
    const double after = extent ? distanceBetween(point, extent->EndPoint()) : 0.0;
    // Both distances are zero when there is no extent or when its two ends coincide with the
    // point; no line can be made then and m_curve stays as it was.
    if (before + after <= 0.0)
        return false;
    // The point sits at parameter 0, which makeConstructionAngle relies on to find the vertex of
    // the angle.
    m_curve = new vmk::CLine2d(point, along, -before, after);
    return true;
}

bool AuxAxisNode::setByPointAndAngle(const QString &label, const vmk::CVec2 &point, double degrees,
                                     const Curve &curve)
{
    m_auxKind = 1;
    m_labelSides = 2;
    // The angle is measured from the positive x direction, the same base that
    // makeConstructionAngle uses for kind 1.
    if (!setThroughPoint(label, point, turned({1.0, 0.0}, degrees), curve))
        return false;
    rebuildAxes();
    return true;
}

bool AuxAxisNode::setOffsetFromGridAxis(const QString &label, AxisNode *grid, int row, int index,
                                        double offset)
{
    m_auxKind = 2;
    m_name = label;
    const vmk::CCurve2d *axis = gridAxis(grid, row, index);
    // The sign is flipped for offsetCopy, so a positive offset moves to the right of the
    // reference's direction: 2 is passed on as -2.
    const Curve moved = axis ? offsetCopy(*axis, -offset) : Curve();
    if (!moved)
        return false;
    m_curve = moved;
    setGridReference(grid, row, index);
    rebuildAxes();
    return true;
}

bool AuxAxisNode::setOffsetFromAuxAxis(const QString &label, AxisNode *axis, double offset)
{
    m_auxKind = 3;
    m_name = label;
    const auto *other = dynamic_cast<AuxAxisNode *>(axis);
    const Curve moved = other && other->curve() ? offsetCopy(*other->curve(), -offset) : Curve();
    if (!moved)
        return false;
    m_curve = moved;
    // An auxiliary axis has no rows or entries; referenceCurve does not read the row and index for
    // kinds 3 and 5.
    setReference(axis, -1, -1);
    m_labelSides = other->labelSides();
    rebuildAxes();
    return true;
}

bool AuxAxisNode::setAngleToGridAxis(const QString &label, AxisNode *grid, int row, int index,
                                     const vmk::CVec2 &point, double degrees, const Curve &curve)
{
    m_auxKind = 4;
    m_name = label;
    if (!dynamic_cast<AxisGridNode *>(grid))
        return false;
    // A negative index keeps the curve and reference already held and only updates the kind and
    // name, so the result then depends on whether a curve exists.
    if (index >= 0) {
        const vmk::CCurve2d *axis = gridAxis(grid, row, index);
        if (!axis)
            return false;
        // The angle is taken from the tangent at the place on the axis nearest the point, which
        // matters for arcs, where the direction changes along the curve.
        vmk::CCurve2dMindist nearest(axis);
        nearest.SetQueryPoint(point);
        if (!setThroughPoint(label, point, turned(axis->GetFirstDer(nearest.GetParam()), degrees),
                             curve))
            return false;
        setGridReference(grid, row, index);
    }
    rebuildAxes();
    return bool(m_curve);
}

bool AuxAxisNode::setAngleToAuxAxis(const QString &label, AxisNode *axis, const vmk::CVec2 &point,
                                    double degrees, const Curve &curve)
{
    m_auxKind = 5;
    const auto *other = dynamic_cast<AuxAxisNode *>(axis);
    if (!other || !other->curve())
        return false;
    // As with a grid axis, the direction to turn is the reference's tangent nearest the point.
    vmk::CCurve2dMindist nearest(other->curve());
    nearest.SetQueryPoint(point);
    if (!setThroughPoint(label, point,
                         turned(other->curve()->GetFirstDer(nearest.GetParam()), degrees), curve))
        return false;
    setReference(axis, -1, -1);
    m_labelSides = other->labelSides();
    rebuildAxes();
    return true;
}

bool AuxAxisNode::setGridAxisAngle(const QString &label, AxisNode *grid, int row, int index,
                                   const Curve &curve)
{
    m_auxKind = 6;
    m_name = label;
    if (!curve || !dynamic_cast<AxisGridNode *>(grid))
        return false;
    if (index >= 0) {
        if (!gridAxis(grid, row, index))
            return false;
        // The curve is taken as given and the grid axis serves only as the reference for the angle
        // dimension and label sides. As in setAngleToGridAxis, a negative index keeps what is
        // already set.
        m_curve = curve;
        setGridReference(grid, row, index);
    }
    rebuildAxes();
    return bool(m_curve);
}

bool AuxAxisNode::findSegmentHit(const vmk::CVec2 &point, AxisIntersection &hit) const
{
    return findSegmentWithin(
        point, [](const vmk::CVec2 &) { return kPointOnAxis; }, hit);
}

bool AuxAxisNode::pick(const vmk::CRay &ray, double baseTolerance, double depthFactor,
                       AxisHits &hits) const
{
    const auto at = pickPoint(ray, baseTolerance, depthFactor);
    AxisIntersection hit;
    if (!at || !findSegmentWithin(at->first, at->second, hit))
        return false;
    // The point is the nearest on the whole construction curve, also past a trimmed end.
    vmk::CCurve2dMindist onCurve(m_curve.get());
    // The segment index still says which piece was hit, while the parameter is replaced by one on
    // m_curve, the curve whose range trimAxes cuts.
    onCurve.SetQueryPoint(at->first);
    hit.parameter = onCurve.GetParam();
    hits[0] = hit;
    return true;
}

bool AuxAxisNode::findSegmentWithin(const vmk::CVec2 &point, const PickReach &reach,
                                    AxisIntersection &hit) const
{
    for (int index = 0; index < int(m_segments.size()); ++index) {
        vmk::CCurve2dMindist nearest(m_segments[index].get());
        nearest.SetQueryPoint(point);
        // The first segment within reach wins, even if a later one is nearer. The reach is
        // evaluated at the nearest point, so it can vary along the axis, and hit is left untouched
        // on a miss.
        if (nearest.GetDistance() < reach(nearest.GetPoint())) {
            hit = AxisIntersection{0, index, m_segments[index], nearest.GetParam()};
            return true;
        }
    }
    return false;
}

void AuxAxisNode::trimAxes(const std::optional<AxisIntersection> &startHit,
                           const std::optional<AxisIntersection> &endHit, bool setBoth)
{
    // Equal parameters give no side to cut, so nothing changes.
    if (!startHit || !endHit || sameAxisParameter(startHit->parameter, endHit->parameter))
        return;
    const double start = startHit->parameter, end = endHit->parameter;
    // With setBoth the range becomes the stretch between the hits. Otherwise the start hit is the
    // cut and the end hit marks the side to drop: for a range of 0 to 10, a start of 4 and an end
    // of 7 leave 0 to 4, while an end of 1 leaves 4 to 10.
    const auto trim = [&](vmk::CVec2 &range) {
        if (setBoth)
            range = {std::min(start, end), std::max(start, end)};
        else
            (start < end ? range.y : range.x) = start;
    };
    if (m_ranges.empty()) {
        if (!m_curve)
            return;
        vmk::CVec2 range = m_curve->GetRange();
        trim(range);
        m_ranges.push_back(range);
    } else if (startHit->segmentIndex >= 0 && startHit->segmentIndex < int(m_ranges.size())) {
        // Segment indices match range indices because rebuildAxes makes one segment per range in
        // the same order.
        trim(m_ranges[size_t(startHit->segmentIndex)]);
    }
    rebuildAxes();
}

void AuxAxisNode::rebuildAxes()
{
    if (!m_curve)
        return;
    m_segments.clear();
    // An untrimmed axis gets its full range once; after that the stored ranges are reapplied on
    // each rebuild, which is how trims persist.
    if (m_ranges.empty())
        m_ranges.push_back(m_curve->GetRange());
    for (const vmk::CVec2 &range : m_ranges) {
        // Each segment is its own clone, so narrowing its range leaves m_curve whole for later
        // trims and picks.
        Curve segment(m_curve->Clone());
        segment->SetRange(range);
        m_segments.push_back(segment);
    }
}

const vmk::CCurve2d *AuxAxisNode::referenceCurve() const
{
    // The grid axis is looked up again on each call, so the current grid curve is used, and null
    // comes back if that entry no longer exists.
    if (m_auxKind == 2 || m_auxKind == 4 || m_auxKind == 6)
        return gridAxis(m_refNode.get(), m_refRow, m_refIndex);
    if (m_auxKind == 3 || m_auxKind == 5)
        return static_cast<const AuxAxisNode *>(m_refNode.get())->curve();
    return nullptr;
}

void AuxAxisNode::rebuildDisplay()
{
    if (m_segments.empty() || !m_segments.front())
        return;
    placePickPlane();
    RemoveAllChildren();
    // All segments are drawn, but the labels and dimensions attach to the first one only.
    vmk::CCurve2d *drawn = m_segments.front().get();
    std::vector<vmk::CVec3f> lines;
    for (const Curve &segment : m_segments) {
        const std::vector<vmk::CVec3f> part = axisCurveLines(*segment, elevation());
        lines.insert(lines.end(), part.begin(), part.end());
    }
    vmk::CRefPtr<AxisVisualNode> axis(
        new AxisVisualNode(this, drawn, std::move(lines), vmk::CColor::Red));
    AddChild(axis.get());
    std::vector<vmk::CVec3f> guides;
    // Bit 1 of m_labelSides stands for the start and bit 2 for the end, so 3 labels both.
    const auto labelledAt = [this](bool atEnd) { return (m_labelSides & (atEnd ? 2 : 1)) != 0; };
    // The labels first, then the dimensions, each at the start before the end.
    for (const bool atEnd : {false, true}) {
        if (labelledAt(atEnd) && !m_name.isEmpty())
            AddChild(makeAxisLabel(guides, *drawn, atEnd, m_name, 1.0, elevation()).get());
    }
    // The offset's dimension stands at the labelled ends, also when the label has no text: from
    // the drawn end to the nearest point of the reference axis.
    const vmk::CCurve2d *reference = referenceCurve();
    for (const bool atEnd : {false, true}) {
        if (!labelledAt(atEnd) || !reference || (m_auxKind != 2 && m_auxKind != 3))
            continue;
        if (auto text = makeDimension(guides, *reference, *drawn, atEnd, 0, 0.6, elevation(), 3))
            AddChild(text.get());
    }
    if (auto angle = makeConstructionAngle(guides, *drawn))
        AddChild(angle.get());
    // Always a guide line child, empty when nothing is annotated: the children keep one layout.
    addGuideLines(std::move(guides));
    // A pick on any part of the axis, its labels and texts included, reports this axis.
    for (int i = 0; i < NumChildren(); ++i)
        GetChild(i)->Tag().SetObjID(Tag().GetObjID());
}

vmk::CRefPtr<vmk::CVectorText2D>
AuxAxisNode::makeConstructionAngle(std::vector<vmk::CVec3f> &guides,
                                   const vmk::CCurve2d &drawn) const
{
    const vmk::CVec2 vertex = drawn.GetPoint(0.0);
    const vmk::CVec2 along = drawn.GetFirstDer(0.0);
    // Kind 1 is handled before the reference test because it has none; its angle starts at the x
    // axis.
    if (m_auxKind == 1)
        return makeAngleDimension(guides, vertex, {1.0, 0.0}, along, true, elevation(), 0.0);
    const vmk::CCurve2d *reference = referenceCurve();
    if (!reference)
        return {};
    if (m_auxKind == 4 || m_auxKind == 5) {
        vmk::CVec2 first(-1.0, 0.0);
        if (dynamic_cast<const vmk::CArc2d *>(reference)) {
            // An arc has no one direction: the angle is shown from a line drawn to the left.
            guides.push_back(vmk::CVec3f(float(vertex.x), float(vertex.y), float(elevation())));
            guides.push_back(vmk::CVec3f(float(vertex.x - kAxisLeaderStep), float(vertex.y),
                                         float(elevation())));
        } else {
            // For other curves the base direction is the reference's tangent nearest the vertex,
            // matching how the setters turned it.
            vmk::CCurve2dMindist nearest(reference, true);
            nearest.SetQueryPoint(vertex);
            first = reference->GetFirstDer(nearest.GetParam());
        }
        return makeAngleDimension(guides, vertex, first, along, false, elevation(), 0.0);
    }
    if (m_auxKind == 6) {
        // A non-null reference for kind 6 came through gridAxis, which has already checked that
        // the node is a grid, so the cast holds.
        const vmk::CVec2 centre =
            static_cast<const AxisGridNode *>(m_refNode.get())->insertionPoint();
        // Radial axes of an arc grid run from the outer end inwards, so reversing the tangent
        // makes it point away from the centre.
        const vmk::CVec2 first = reference->GetFirstDer(0.0) * -1.0;
        return makeAngleDimension(guides, centre, first, along, false, elevation(),
                                  distanceBetween(centre, drawn.StartPoint()));
    }
    return {};
}
