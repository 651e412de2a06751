/*
 * Turns four rows of spacings into axis curves, and those into the grid's child nodes. The rows
 * work in two pairs, 1 with 0 and 2 with 3, and walkPair merges each pair by position so that an
 * axis present in both is handled once. Building, hit testing and display all walk the pairs in
 * this same order, so they agree on which row's entry draws a shared axis. rebuildAxes must run
 * after a change to rows, placement or trims, and rebuildDisplay after that, since it draws the
 * stored curves and segments. Trims are kept as parameter ranges in the entries and so outlive a
 * rebuild of the curves.
 */
#include "AxisGridNode.h"

#include "AxisAnnotations.h"
#include "AxisNaming.h"
#include "AxisVisualNode.h"

#include <curves/CCurvCurvIntersector.h>
#include <curves/CCurve2dMindist.h>

#include <algorithm>
#include <cmath>

AxisGridNode::AxisGridNode(quint64 id, int gridKind)
    : AxisNode(id)
    , m_gridKind(gridKind)
{}

// Only stores the values; curves already built stay as they are until rebuildAxes.
void AxisGridNode::setPlacement(const vmk::CVec2 &insertionPoint, double angle)
{
    m_insertionPoint = insertionPoint;
    m_direction = {std::cos(angle), std::sin(angle)};
}

// A spacing is the distance from the axis before, so spacings 0, 6000, 6000 put axes at 0, 6000
// and 12000, and an insertion in the middle shifts the later ones. Entries, levels and spacings
// share one index and must grow together. rowIndex must be 0 to 3.
void AxisGridNode::addAxis(int rowIndex, double spacing, int sideCode, const QString &name,
                           int level, int at)
{
    AxisRow &row = m_rows[rowIndex];
    const int count = int(row.entries.size());
    if (at < 0 || at > count)
        at = count;
    QString axisName = name;
    // Axes after the new one keep their names.
    if (axisName.isEmpty())
        axisName = at == 0 ? firstAxisName(rowIndex) : nextAxisName(row.entries[at - 1].name);
    AxisEntry entry;
    entry.name = axisName;
    entry.sideCode = sideCode;
    row.entries.insert(row.entries.begin() + at, std::move(entry));
    row.levels.insert(at, level);
    row.spacings.insert(at, spacing);
    row.total += spacing;
    // Raises the first axis to the level of an axis added after it, and to at least 1, so it can
    // start that level's dimension line. Levels 1, 1, 3 appended in turn leave 3, 1, 3.
    row.levels[0] = std::max({row.levels[0], level, 1});
}

// Merges two rows whose positions are running sums of spacings; the order holds as long as
// spacings after the first are not negative. Positions 0, 3000, 6000 against 0, 6000 give the
// steps (0, 0), (1, -1) and (2, 1).
std::vector<AxisGridNode::PairStep> AxisGridNode::walkPair(int firstRow, int secondRow) const
{
    const AxisRow &a = m_rows[firstRow];
    const AxisRow &b = m_rows[secondRow];
    std::vector<PairStep> steps;
    int i = 0, j = 0;
    // value() yields 0 for an empty row, where indexing would be out of bounds; that 0 is not used
    // as a position.
    double posA = a.spacings.value(0), posB = b.spacings.value(0);
    while (i < int(a.entries.size()) || j < int(b.entries.size())) {
        PairStep step;
        const bool haveA = i < int(a.entries.size()), haveB = j < int(b.entries.size());
        // Summed spacings can differ by rounding, so equality has a tolerance; without it one axis
        // could appear twice.
        if (haveA && haveB && sameAxisParameter(posA, posB)) {
            step = {i, j, posA};
        } else if (haveA && (!haveB || posA < posB)) {
            step = {i, -1, posA};
        } else {
            step = {-1, j, posB};
        }
        steps.push_back(step);
        // The index moves first and the spacing is read only if another axis follows, which keeps
        // the read inside the list.
        if (step.first >= 0 && ++i < int(a.entries.size()))
            posA += a.spacings[i];
        if (step.second >= 0 && ++j < int(b.entries.size()))
            posB += b.spacings[j];
    }
    return steps;
}

// Axes of one direction span the other direction's axes, so rows 0 and 1 look at rows 2 and 3 and
// the reverse. Rows starting at 0 and 3000 with totals 12000 and 15000 give 0 to 15000; two empty
// rows give 0 to 0.
vmk::CVec2 AxisGridNode::crossExtent(int row) const
{
    const AxisRow &a = m_rows[row < 2 ? 2 : 0];
    const AxisRow &b = m_rows[row < 2 ? 3 : 1];
    double from = 0.0;
    if (!a.entries.empty() && !b.entries.empty())
        from = std::min(a.spacings[0], b.spacings[0]);
    else if (!a.entries.empty() || !b.entries.empty())
        from = (a.entries.empty() ? b : a).spacings[0];
    return {from, std::max(a.total, b.total)};
}

// The first row wins for a shared axis. Hits are filed under this row too, so a trim reaches the
// entry whose ranges are drawn.
std::pair<int, int> AxisGridNode::drawingEntry(const PairStep &step, int firstRow, int secondRow)
{
    return step.first >= 0 ? std::pair{firstRow, step.first} : std::pair{secondRow, step.second};
}

std::vector<AxisGridNode::Curve> AxisGridNode::segmentsOf(const AxisEntry &entry) const
{
    if (!entry.curve)
        return {};
    if (entry.ranges.empty())
        return {entry.curve};
    std::vector<Curve> segments;
    for (const vmk::CVec2 &range : entry.ranges) {
        // SetRange alters the curve it is called on, so each part gets a clone; the entry's curve
        // must keep its full range for trimAxes to start from. Segment i belongs to range i.
        Curve segment(entry.curve->Clone());
        segment->SetRange(range);
        segments.push_back(segment);
    }
    return segments;
}

void AxisGridNode::rebuildAxes()
{
    for (const auto &[first, second, type] : {std::tuple{1, 0, 1}, std::tuple{2, 3, 3}}) {
        const vmk::CVec2 extent = crossExtent(first);
        for (const PairStep &step : walkPair(first, second)) {
            const auto [row, index] = drawingEntry(step, first, second);
            AxisEntry &drawn = m_rows[row].entries[index];
            drawn.curve = makeAxisCurve(type, step.position, extent);
            drawn.segments = segmentsOf(drawn);
            // A shared axis is drawn and trimmed once, through the first row's entry.
            if (step.first >= 0 && step.second >= 0) {
                // The second entry only borrows the results; its own ranges play no part while the
                // axis is shared.
                AxisEntry &shared = m_rows[second].entries[step.second];
                shared.curve = drawn.curve;
                shared.segments = drawn.segments;
            }
        }
    }
}

bool AxisGridNode::findAxisHits(const vmk::CVec2 &point, AxisHits &hits) const
{
    return findHitsWithin(
        point, [](const vmk::CVec2 &) { return kPointOnAxis; }, hits);
}

bool AxisGridNode::pick(const vmk::CRay &ray, double baseTolerance, double depthFactor,
                        AxisHits &hits) const
{
    // If pickPoint yields nothing, the hits stay untouched.
    const auto at = pickPoint(ray, baseTolerance, depthFactor);
    return at && findHitsWithin(at->first, at->second, hits);
}

// Reads the segments left by rebuildAxes. A match overwrites its row's slot, so of several axes in
// reach the last in ascending position remains; a row without a match keeps what the caller passed
// in.
bool AxisGridNode::findHitsWithin(const vmk::CVec2 &point, const PickReach &reach,
                                  AxisHits &hits) const
{
    bool found = false;
    for (const auto &[first, second] : {std::pair{1, 0}, std::pair{2, 3}}) {
        for (const PairStep &step : walkPair(first, second)) {
            const auto [row, index] = drawingEntry(step, first, second);
            const std::vector<Curve> &segments = m_rows[row].entries[index].segments;
            for (int s = 0; s < int(segments.size()); ++s) {
                vmk::CCurve2dMindist nearest(segments[s].get());
                nearest.SetQueryPoint(point);
                // The reach is asked for at the nearest point on the axis, not at the queried
                // point, because it may vary along the axis.
                if (nearest.GetDistance() < reach(nearest.GetPoint())) {
                    hits[row] = AxisIntersection{index, s, segments[s], nearest.GetParam()};
                    found = true;
                }
            }
        }
    }
    return found;
}

void AxisGridNode::trimAxes(const AxisHits &startHits, const AxisHits &endHits, bool setBoth)
{
    for (int row = 0; row < kRowCount; ++row) {
        const std::optional<AxisIntersection> &start = startHits[row];
        const std::optional<AxisIntersection> &end = endHits[row];
        // Both hits must lie on the same axis at different parameters; otherwise there is no side
        // to cut and the row is left alone.
        if (!start || !end || start->axisIndex != end->axisIndex ||
            sameAxisParameter(start->parameter, end->parameter))
            continue;
        AxisEntry &entry = m_rows[row].entries[start->axisIndex];
        if (!entry.curve)
            continue;
        const double from = std::min(start->parameter, end->parameter);
        const double to = std::max(start->parameter, end->parameter);
        // The end hit only tells which side goes. On a range of 0 to 10000, start 4000 and end
        // 7000 leave 0 to 4000, start 7000 and end 4000 leave 7000 to 10000, and setBoth leaves
        // 4000 to 7000 in either order.
        const bool cutEnd = start->parameter < end->parameter;
        if (entry.ranges.empty()) {
            vmk::CVec2 range = entry.curve->GetRange();
            if (setBoth)
                range = {from, to};
            else
                (cutEnd ? range.y : range.x) = start->parameter;
            // The first trim turns the untrimmed axis, whose only segment has index 0, into one
            // with an explicit range at index 0.
            entry.ranges.push_back(range);
        } else if (start->segmentIndex >= 0 && start->segmentIndex < int(entry.ranges.size())) {
            vmk::CVec2 &range = entry.ranges[start->segmentIndex];
            if (setBoth)
                range = {from, to};
            else
                (cutEnd ? range.y : range.x) = start->parameter;
        }
    }
}

void AxisGridNode::buildDirection(int firstRow, int secondRow,
                                  std::array<std::vector<LabelItem>, 4> &labels,
                                  std::vector<AxisVisualNode *> &axes)
{
    for (const PairStep &step : walkPair(firstRow, secondRow)) {
        const AxisEntry *first = step.first >= 0 ? &m_rows[firstRow].entries[step.first] : nullptr;
        const AxisEntry *second =
            step.second >= 0 ? &m_rows[secondRow].entries[step.second] : nullptr;
        const AxisEntry &drawn = first ? *first : *second;
        const Curve &curve = drawn.curve;
        if (!curve)
            continue;
        std::vector<vmk::CVec3f> lines;
        for (const Curve &segment : drawn.segments) {
            const std::vector<vmk::CVec3f> part = axisCurveLines(*segment, elevation());
            lines.insert(lines.end(), part.begin(), part.end());
        }
        // The caller's list holds plain pointers; AddChild is what keeps the nodes alive.
        vmk::CRefPtr<AxisVisualNode> axis(
            new AxisVisualNode(this, curve.get(), std::move(lines), vmk::CColor::Red));
        axis->Tag().SetObjID(Tag().GetObjID());
        AddChild(axis.get());
        axes.push_back(axis.get());
        // Bit 1 files a label under the pair's first row and bit 2 under its second. That row's
        // own entry is preferred; if it is absent or lacks the bit, the other row's entry supplies
        // name and level together. So an axis only in the first row with side code 3 is labelled
        // at both ends. Placement follows the row the label is filed under.
        const auto addLabel = [&](int bit, int row, const AxisEntry *preferred, int preferredIndex,
                                  int preferredRow, const AxisEntry *other, int otherIndex,
                                  int otherRow) {
            const bool onPreferred = preferred && (preferred->sideCode & bit);
            const AxisEntry *carrier = onPreferred ? preferred : other;
            if (!carrier || !(carrier->sideCode & bit))
                return;
            const int level = onPreferred ? m_rows[preferredRow].levels[preferredIndex]
                                          : m_rows[otherRow].levels[otherIndex];
            const auto [atEnd, arcSense] = labelPlacement(row);
            labels[row].push_back({curve, level, carrier->name, atEnd, arcSense});
        };
        addLabel(1, firstRow, first, step.first, firstRow, second, step.second, secondRow);
        addLabel(2, secondRow, second, step.second, secondRow, first, step.first, firstRow);
    }
}

// Labels stand one step beyond the outermost dimension line. Levels 2, 1, 2 put the labels 4500
// out, two dimensions at 1500 joining neighbours, and one at 3000 joining the first axis to the
// third.
void AxisGridNode::addLabelsAndDimensions(const std::array<std::vector<LabelItem>, 4> &labels)
{
    std::vector<vmk::CVec3f> guides;
    for (const std::vector<LabelItem> &list : labels) {
        int maxLevel = 0;
        for (const LabelItem &item : list)
            maxLevel = std::max(maxLevel, item.level);
        for (const LabelItem &item : list)
            AddChild(
                makeAxisLabel(guides, *item.curve, item.atEnd, item.name, maxLevel, elevation())
                    .get());
        // Each level one dimension line further out, joining the axes of at least that level.
        for (int level = 1; level <= maxLevel && !list.empty(); ++level) {
            // The chain starts at the first labelled axis whatever its level. An axis below the
            // current level is skipped without moving previous, so the next dimension spans it.
            const LabelItem *previous = &list.front();
            for (std::size_t i = 1; i < list.size(); ++i) {
                if (list[i].level < level)
                    continue;
                // The grid kind is passed as the mode, so kind 1 measures distances between the
                // axes' own ends.
                if (auto text =
                        makeDimension(guides, *list[i].curve, *previous->curve, list[i].atEnd,
                                      list[i].arcSense, level, elevation(), m_gridKind))
                    AddChild(text.get());
                previous = &list[i];
            }
        }
    }
    if (!guides.empty())
        addGuideLines(std::move(guides));
}

void AxisGridNode::addCrossPoints(const std::vector<AxisVisualNode *> &first,
                                  const std::vector<AxisVisualNode *> &second)
{
    const vmk::CCurvCurvIntersector intersector;
    for (AxisVisualNode *a : first) {
        for (AxisVisualNode *b : second) {
            vmk::CCurvCurvInt *found = nullptr;
            intersector.Intersect(a->curve(), b->curve(), &found);
            for (const vmk::CCurvCurvInt *hit = found; hit; hit = hit->next) {
                // One crossing is recorded on both axes, each with the parameter on its own curve;
                // param1 and param2 follow the order of the curves passed to Intersect.
                a->addCrossPoint(hit->point, hit->param1);
                b->addCrossPoint(hit->point, hit->param2);
            }
            delete found;
        }
    }
}

void AxisGridNode::rebuildDisplay()
{
    placePickPlane();
    RemoveAllChildren();
    // The list holds plain pointers to the children just removed, so it must be emptied with them.
    m_axisNodes.clear();
    std::array<std::vector<LabelItem>, 4> labels;
    std::vector<AxisVisualNode *> firstDirection, secondDirection;
    buildDirection(1, 0, labels, firstDirection);
    buildDirection(2, 3, labels, secondDirection);
    // Needs both directions finished, since they fill the four label lists between them; the
    // crossing points likewise need the axis nodes of both.
    addLabelsAndDimensions(labels);
    addCrossPoints(firstDirection, secondDirection);
    m_axisNodes = firstDirection;
    m_axisNodes.insert(m_axisNodes.end(), secondDirection.begin(), secondDirection.end());
}
