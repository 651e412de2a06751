#include "AxisGridNode.h"

#include "AxisAnnotations.h"
#include "AxisVisualNode.h"

#include <curves/CCurvCurvIntersector.h>
#include <values/Tolerance.h>

#include <algorithm>
#include <cmath>

namespace {

bool samePosition(double a, double b)
{
    const double tolerance =
        vmk::g_DistEpsilon > 0 ? vmk::g_DistEpsilon : std::max(1e-12, 1e-12 * std::fabs(a));
    return std::fabs(a - b) <= tolerance;
}

} // namespace

AxisGridNode::AxisGridNode(quint64 id, int gridKind)
    : AxisNode(id)
    , m_gridKind(gridKind)
{}

void AxisGridNode::setPlacement(const vmk::CVec2 &insertionPoint, double angle)
{
    m_insertionPoint = insertionPoint;
    m_direction = {std::cos(angle), std::sin(angle)};
}

void AxisGridNode::addAxis(int rowIndex, double spacing, int sideCode, const QString &name,
                           int level)
{
    AxisRow &row = m_rows[rowIndex];
    row.entries.push_back({Curve(), name, sideCode});
    row.levels << level;
    row.spacings << spacing;
    row.total += spacing;
    row.levels[0] = std::max({row.levels[0], level, 1});
}

std::vector<AxisGridNode::PairStep> AxisGridNode::walkPair(int firstRow, int secondRow) const
{
    const AxisRow &a = m_rows[firstRow];
    const AxisRow &b = m_rows[secondRow];
    std::vector<PairStep> steps;
    int i = 0, j = 0;
    double posA = a.spacings.value(0), posB = b.spacings.value(0);
    while (i < int(a.entries.size()) || j < int(b.entries.size())) {
        PairStep step;
        const bool haveA = i < int(a.entries.size()), haveB = j < int(b.entries.size());
        if (haveA && haveB && samePosition(posA, posB)) {
            step = {i, j, posA};
        } else if (haveA && (!haveB || posA < posB)) {
            step = {i, -1, posA};
        } else {
            step = {-1, j, posB};
        }
        steps.push_back(step);
        if (step.first >= 0 && ++i < int(a.entries.size()))
            posA += a.spacings[i];
        if (step.second >= 0 && ++j < int(b.entries.size()))
            posB += b.spacings[j];
    }
    return steps;
}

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

void AxisGridNode::rebuildAxes()
{
    for (const auto &[first, second, type] : {std::tuple{1, 0, 1}, std::tuple{2, 3, 3}}) {
        const vmk::CVec2 extent = crossExtent(first);
        for (const PairStep &step : walkPair(first, second)) {
            const Curve curve = makeAxisCurve(type, step.position, extent);
            if (step.first >= 0)
                m_rows[first].entries[step.first].curve = curve;
            if (step.second >= 0)
                m_rows[second].entries[step.second].curve = curve;
        }
    }
}

void AxisGridNode::buildDirection(int firstRow, int secondRow,
                                  std::array<std::vector<LabelItem>, 4> &labels,
                                  std::vector<AxisVisualNode *> &axes)
{
    for (const PairStep &step : walkPair(firstRow, secondRow)) {
        const AxisEntry *first =
            step.first >= 0 ? &m_rows[firstRow].entries[step.first] : nullptr;
        const AxisEntry *second =
            step.second >= 0 ? &m_rows[secondRow].entries[step.second] : nullptr;
        const Curve &curve = (first ? first : second)->curve;
        if (!curve)
            continue;
        vmk::CRefPtr<AxisVisualNode> axis(
            new AxisVisualNode(this, curve.get(), axisCurveLines(*curve, elevation()),
                               vmk::CColor::Red));
        axis->Tag().SetObjID(Tag().GetObjID());
        AddChild(axis.get());
        axes.push_back(axis.get());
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

void AxisGridNode::addLabelsAndDimensions(const std::array<std::vector<LabelItem>, 4> &labels)
{
    std::vector<vmk::CVec3f> guides;
    for (const std::vector<LabelItem> &list : labels) {
        int maxLevel = 0;
        for (const LabelItem &item : list)
            maxLevel = std::max(maxLevel, item.level);
        for (const LabelItem &item : list)
            AddChild(makeAxisLabel(guides, *item.curve, item.atEnd, item.name, maxLevel,
                                   elevation())
                         .get());
        // Each level one dimension line further out, joining the axes of at least that level.
        for (int level = 1; level <= maxLevel && !list.empty(); ++level) {
            const LabelItem *previous = &list.front();
            for (std::size_t i = 1; i < list.size(); ++i) {
                if (list[i].level < level)
                    continue;
                if (auto text = makeDimension(guides, *list[i].curve, *previous->curve,
                                              list[i].atEnd, list[i].arcSense, level,
                                              elevation(), m_gridKind))
                    AddChild(text.get());
                previous = &list[i];
            }
        }
    }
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
                a->addCrossPoint(hit->point, hit->param1);
                b->addCrossPoint(hit->point, hit->param2);
            }
            delete found;
        }
    }
}

void AxisGridNode::rebuildDisplay()
{
    RemoveAllChildren();
    m_axisNodes.clear();
    std::array<std::vector<LabelItem>, 4> labels;
    std::vector<AxisVisualNode *> firstDirection, secondDirection;
    buildDirection(1, 0, labels, firstDirection);
    buildDirection(2, 3, labels, secondDirection);
    addLabelsAndDimensions(labels);
    addCrossPoints(firstDirection, secondDirection);
    m_axisNodes = firstDirection;
    m_axisNodes.insert(m_axisNodes.end(), secondDirection.begin(), secondDirection.end());
    applyLooks();
}
