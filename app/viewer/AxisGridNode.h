// An axis grid drawn at its floor's elevation: two directions of axes (rows 0 upper and
// 1 lower, 2 left and 3 right), circled labels at their labelled ends, chains of dimensions
// between labelled neighbours, and the crossing points the view snaps to. Line and arc grids
// differ only in how an axis curve follows from its position.
#pragma once

#include "AxisIntersection.h"
#include "AxisNode.h"

#include <CRefPtr.h>
#include <curves/CCurve2d.h>
#include <values/CVec2.h>

#include <QString>
#include <QVector>

#include <array>
#include <vector>

class AxisVisualNode;

class AxisGridNode : public AxisNode
{
public:
    using Curve = vmk::CRefPtr<vmk::CCurve2d>;
    static constexpr int kRowCount = 4;

    struct AxisEntry
    {
        Curve curve;
        QString name;
        int sideCode = 0;
        // The drawn parts as parameter intervals on the curve; none draws it whole.
        std::vector<vmk::CVec2> ranges;
        // The curve restricted to each range, or the curve itself.
        std::vector<Curve> segments;
    };
    struct AxisRow
    {
        std::vector<AxisEntry> entries;
        QVector<int> levels; // element 0 holds the row's largest level
        QVector<double> spacings;
        double total = 0.0;
    };

    int kind() const override { return m_gridKind; }
    bool isAuxiliary() const override { return false; }

    // The grid's insertion point and angle (radians) in the floor plane.
    void setPlacement(const vmk::CVec2 &insertionPoint, double angle);
    void setBasePoint(const vmk::CVec2 &basePoint) { m_basePoint = basePoint; }
    const vmk::CVec2 &insertionPoint() const { return m_insertionPoint; }
    // Inserts an axis at index at (appended when at is negative or past the end); an empty name
    // follows the name of the axis before it.
    void addAxis(int row, double spacing, int sideCode, const QString &name, int level,
                 int at = -1);
    const AxisRow &row(int index) const { return m_rows[index]; }
    // Makes every axis curve and its drawn segments from the rows.
    void rebuildAxes() override;
    // Per row, the drawn segment within kPointOnAxis of the point (an axis shared by both rows of
    // a direction goes to its first row: 1 or 2); false when none is.
    bool findAxisHits(const vmk::CVec2 &point, AxisHits &hits) const;
    bool pick(const vmk::CRay &ray, double baseTolerance, double depthFactor,
              AxisHits &hits) const override;
    // Keeps of each axis hit at both ends only the part between the hits (setBoth), or cuts it
    // off at the start hit; takes effect at the next rebuildAxes.
    void trimAxes(const AxisHits &startHits, const AxisHits &endHits, bool setBoth) override;
    void rebuildDisplay() override;
    const std::vector<AxisVisualNode *> &axisNodes() const { return m_axisNodes; }

protected:
    AxisGridNode(quint64 id, int gridKind);
    // type 1 for the first direction (rows 0 and 1), 3 for the second; extent is the span
    // across the other direction.
    virtual Curve makeAxisCurve(int type, double position, const vmk::CVec2 &extent) const = 0;
    // Whether labels of a row sit at their curve's end point, and the dimension's arc sense.
    virtual std::pair<bool, int> labelPlacement(int row) const = 0;

    vmk::CVec2 offset() const { return m_insertionPoint - m_basePoint; }
    const vmk::CVec2 &direction() const { return m_direction; }

private:
    struct LabelItem
    {
        Curve curve;
        int level;
        QString name;
        bool atEnd;
        int arcSense;
    };
    struct PairStep
    {
        int first = -1; // index in the pair's first row, or -1
        int second = -1;
        double position = 0.0;
    };
    // The axes of a pair of rows in ascending position, shared positions once.
    std::vector<PairStep> walkPair(int firstRow, int secondRow) const;
    // findAxisHits with a reach that may vary along the axes.
    bool findHitsWithin(const vmk::CVec2 &point, const PickReach &reach, AxisHits &hits) const;
    vmk::CVec2 crossExtent(int row) const;
    std::vector<Curve> segmentsOf(const AxisEntry &entry) const;
    // The row whose entry draws the axis at a paired step, and its index there.
    static std::pair<int, int> drawingEntry(const PairStep &step, int firstRow, int secondRow);
    void buildDirection(int firstRow, int secondRow, std::array<std::vector<LabelItem>, 4> &labels,
                        std::vector<AxisVisualNode *> &axes);
    void addLabelsAndDimensions(const std::array<std::vector<LabelItem>, 4> &labels);
    void addCrossPoints(const std::vector<AxisVisualNode *> &first,
                        const std::vector<AxisVisualNode *> &second);

    int m_gridKind;
    vmk::CVec2 m_basePoint;
    vmk::CVec2 m_insertionPoint;
    vmk::CVec2 m_direction{1.0, 0.0};
    std::array<AxisRow, kRowCount> m_rows;
    std::vector<AxisVisualNode *> m_axisNodes; // children
};
