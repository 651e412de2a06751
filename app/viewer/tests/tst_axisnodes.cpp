// Axis grid and auxiliary axis nodes built from rows and references, and the gizmo line
// nodes: what they draw, label, dimension and refuse.
#include "ArcAxisGridNode.h"
#include "AuxAxisNode.h"
#include "AxisAnnotations.h"
#include "AxisIntersection.h"
#include "AxisNaming.h"
#include "AxisVisualNode.h"
#include "CBoundingBoxSymbol.h"
#include "CCirlcle.h"
#include "CLine.h"
#include "LineAxisGridNode.h"

#include <CAxisLabel.h>
#include <CPrimitiveRenderable.h>
#include <CRefVisualNode.h>
#include <CScene.h>
#include <CScenePicker.h>
#include <CStateSet.h>
#include <RaySceneQueryResult.h>
#include <curves/CArc2d.h>
#include <curves/CLine2d.h>

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

template<typename Node>
std::vector<Node *> childrenOf(const vmk::CGroupNodeBase &group)
{
    std::vector<Node *> found;
    for (int i = 0; i < group.NumChildren(); ++i) {
        if (auto *node = dynamic_cast<Node *>(group.GetChild(i)))
            found.push_back(node);
    }
    return found;
}

// Dimension texts: every text child that is no label.
QStringList dimensionTexts(const vmk::CGroupNodeBase &group)
{
    QStringList texts;
    for (vmk::CVectorText2D *text : childrenOf<vmk::CVectorText2D>(group)) {
        if (!dynamic_cast<vmk::CAxisLabel *>(text))
            texts << QString::fromStdWString(text->Text());
    }
    return texts;
}

// Upper row 1, 2, 3 at 0, 3000, 6000 (labelled above), lower row 1, 3 at 0 and 6000 (labelled
// below), left row A, B at 0 and 6000.
vmk::CRefPtr<LineAxisGridNode> sharedAxesGrid()
{
    vmk::CRefPtr<LineAxisGridNode> grid(new LineAxisGridNode(7, 90.0));
    grid->addAxis(0, 0, 2, "1", 1);
    grid->addAxis(0, 3000, 2, "2", 1);
    grid->addAxis(0, 3000, 2, "3", 1);
    grid->addAxis(1, 0, 1, "1", 1);
    grid->addAxis(1, 6000, 1, "3", 1);
    grid->addAxis(2, 0, 2, "A", 1);
    grid->addAxis(2, 6000, 2, "B", 1);
    grid->rebuildAxes();
    grid->rebuildDisplay();
    return grid;
}

TEST(AxisGridNodeTest, KindsByTheIncludedAngle)
{
    EXPECT_EQ(vmk::CRefPtr<LineAxisGridNode>(new LineAxisGridNode(1, 90.0))->kind(), 0);
    const vmk::CRefPtr<LineAxisGridNode> oblique(new LineAxisGridNode(1, 89.999, 3000));
    EXPECT_EQ(oblique->kind(), 1);
    EXPECT_EQ(oblique->elevation(), 3000);
}

TEST(AxisGridNodeTest, SharedPositionsAreOneAxis)
{
    const auto grid = sharedAxesGrid();
    ASSERT_EQ(grid->axisNodes().size(), 5u); // 0, 3000, 6000 across; 0, 6000 along
    // The lower row's axes are the upper row's at 0 and 6000.
    EXPECT_EQ(grid->row(1).entries[1].curve.get(), grid->row(0).entries[2].curve.get());
    const auto near = [](const vmk::CVec2 &a, const vmk::CVec2 &b) {
        return std::hypot(a.x - b.x, a.y - b.y) < 1e-9;
    };
    EXPECT_TRUE(near(grid->row(0).entries[1].curve->StartPoint(), {3000, 0}));
    EXPECT_TRUE(near(grid->row(0).entries[1].curve->EndPoint(), {3000, 6000}));
    // The left row runs from right to left.
    EXPECT_TRUE(near(grid->row(2).entries[1].curve->StartPoint(), {6000, 6000}));
    EXPECT_EQ(childrenOf<vmk::CAxisLabel>(*grid).size(), 7u);
    // Upper row 1-2-3, lower row 1-3, right-hand ends A-B.
    EXPECT_EQ(dimensionTexts(*grid), (QStringList{"3000", "3000", "6000", "6000"}));
    // Each axis across meets both axes along; midpoints lie between its crossings.
    const AxisVisualNode &middle = *grid->axisNodes()[1];
    EXPECT_EQ(middle.crossPoints.size(), 2u);
    ASSERT_EQ(middle.midPoints.size(), 1u);
    EXPECT_TRUE(near(middle.midPoints[0], {3000, 3000}));
}

TEST(AxisGridNodeTest, DimensionChainsByLevel)
{
    vmk::CRefPtr<LineAxisGridNode> grid(new LineAxisGridNode(7, 90.0));
    const int levels[] = {1, 1, 2, 1, 2};
    for (int j = 0; j < 5; ++j)
        grid->addAxis(1, j == 0 ? 0 : 1000, 1, QString::number(j + 1), levels[j]);
    grid->addAxis(2, 0, 0, "A", 1);
    grid->addAxis(2, 8000, 0, "B", 1);
    grid->rebuildAxes();
    grid->rebuildDisplay();
    EXPECT_EQ(dimensionTexts(*grid), (QStringList{"1000", "1000", "1000", "1000", "2000", "2000"}));
    // Two labelled axes ending at one point have no distance to dimension.
    vmk::CRefPtr<LineAxisGridNode> doubled(new LineAxisGridNode(8, 90.0));
    doubled->addAxis(1, 0, 1, "1", 1);
    doubled->addAxis(1, 0, 1, "1'", 1);
    doubled->addAxis(1, 1000, 1, "2", 1);
    doubled->addAxis(2, 0, 0, "A", 1);
    doubled->addAxis(2, 8000, 0, "B", 1);
    doubled->rebuildAxes();
    doubled->rebuildDisplay();
    EXPECT_EQ(dimensionTexts(*doubled), QStringList{"1000"});
    // The first axis holds the row's largest level: labels 3 steps out.
    const std::vector<vmk::CAxisLabel *> labels = childrenOf<vmk::CAxisLabel>(*grid);
    ASSERT_EQ(labels.size(), 5u);
    EXPECT_FLOAT_EQ(labels[0]->Anchor().y, -4500.0f);
}

TEST(AxisGridNodeTest, ArcLabelsSlideAlongTheirArcUnlessItClosesOnItself)
{
    const struct
    {
        double sweepDegrees, slideBulge;
    } cases[] = {{90, std::tan(M_PI / 8)}, {360, 0.0}};
    for (const auto &c : cases) {
        vmk::CRefPtr<ArcAxisGridNode> grid(new ArcAxisGridNode(7, 1000, false, 2500));
        grid->addAxis(0, 0, 0, "1", 1);
        grid->addAxis(0, c.sweepDegrees, 0, "2", 1);
        grid->addAxis(2, 0, 1, "A", 1);
        grid->rebuildAxes();
        grid->rebuildDisplay();
        EXPECT_EQ(grid->elevation(), 2500);
        const std::vector<vmk::CAxisLabel *> labels = childrenOf<vmk::CAxisLabel>(*grid);
        ASSERT_EQ(labels.size(), 1u) << c.sweepDegrees;
        ASSERT_EQ(labels[0]->SlidePath().size(), 3u);
        EXPECT_NEAR(labels[0]->SlidePath()[1].z, c.slideBulge, 1e-6) << c.sweepDegrees;
    }
}

// The single colour an axis is drawn in.
vmk::CColor axisLineColor(const AxisVisualNode &axis)
{
    const auto *lines = dynamic_cast<const vmk::CPrimitiveRenderable *>(axis.GetRenderable(0));
    return lines->GetColorArray().at(0);
}

TEST(AxisGridNodeTest, OneXRayCopyPerAxisAndRebuildsDrawAfresh)
{
    const auto grid = sharedAxesGrid();
    // The colour starts as the default one: the copies take it until setColor changes it.
    grid->setXRay(true);
    grid->setXRay(false);
    grid->setXRay(true);
    grid->setXRay(true);
    const auto copies = childrenOf<vmk::CRefVisualNode>(*grid);
    ASSERT_EQ(copies.size(), grid->axisNodes().size());
    EXPECT_EQ(copies[0]->GetNodeStateSet()->LineStipplePattern(), 0x03FF);
    EXPECT_EQ(copies[0]->GetNodeStateSet()->GetMaterial()->Ambient(), vmk::CColor(0, 0, 0, 255));
    EXPECT_EQ(axisLineColor(*grid->axisNodes()[0]), vmk::CColor::Red);

    grid->setColor(vmk::CColor::Blue);
    EXPECT_EQ(axisLineColor(*grid->axisNodes()[0]), vmk::CColor::Blue);
    // Copies made while the labels are hidden are shown all the same.
    grid->setLabelsVisible(false);
    grid->setXRay(false);
    grid->setXRay(true);
    for (vmk::CRefVisualNode *copy : childrenOf<vmk::CRefVisualNode>(*grid))
        EXPECT_TRUE(copy->IsVisible());

    // A rebuild keeps the flags and colour, but draws red, labelled and without copies.
    grid->rebuildDisplay();
    EXPECT_TRUE(grid->xRay());
    EXPECT_FALSE(grid->labelsVisible());
    EXPECT_EQ(grid->color(), vmk::CColor::Blue);
    EXPECT_TRUE(childrenOf<vmk::CRefVisualNode>(*grid).empty());
    EXPECT_EQ(axisLineColor(*grid->axisNodes()[0]), vmk::CColor::Red);
    const auto labels = childrenOf<vmk::CAxisLabel>(*grid);
    ASSERT_FALSE(labels.empty());
    for (vmk::CAxisLabel *label : labels)
        EXPECT_TRUE(label->IsVisible());
    // The same colour again changes nothing; another one recolours.
    grid->setColor(vmk::CColor::Blue);
    EXPECT_EQ(axisLineColor(*grid->axisNodes()[0]), vmk::CColor::Red);
    grid->setColor(vmk::CColor::Green);
    EXPECT_EQ(axisLineColor(*grid->axisNodes()[0]), vmk::CColor::Green);
}

TEST(AxisNamingTest, EmptyNamesCountOnFromTheAxisBefore)
{
    const struct
    {
        const char *name;
        const char *next;
    } cases[] = {
        {"9", "10"},  {"99", "100"}, {"A9", "A10"},  {"B12", "B13"}, {"H", "J"},
        {"N", "P"},   {"h", "j"},    {"n", "p"},     {"Y", "AA"},    {"y", "aa"},
        {"AY", "BA"}, {"3A", "3B"},  {"1-2", "1-3"}, {"A-", "B-"},   {"-", "-1"},
        {"", "1"},    {"Z", "["},    {"z", "{"},     {"AZ", "A["},   {"1/A", "1/B"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(nextAxisName(c.name), c.next) << c.name;

    vmk::CRefPtr<LineAxisGridNode> grid(new LineAxisGridNode(7, 90.0));
    grid->addAxis(2, 0, 0, "", 1);
    grid->addAxis(2, 100, 0, "", 1);
    grid->addAxis(0, 0, 0, "", 1);
    grid->addAxis(0, 100, 0, "9", 1);
    grid->addAxis(0, 100, 0, "", 1);
    // Inserted before "10": follows "1".
    grid->addAxis(0, 50, 0, "", 2, 1);
    QStringList names;
    for (int row : {2, 0}) {
        for (const AxisGridNode::AxisEntry &entry : grid->row(row).entries)
            names << entry.name;
    }
    EXPECT_EQ(names, (QStringList{"A", "B", "1", "2", "9", "10"}));
    EXPECT_EQ(grid->row(0).spacings, (QVector<double>{0, 50, 100, 100}));
    EXPECT_EQ(grid->row(0).levels, (QVector<int>{2, 2, 1, 1}));
    EXPECT_EQ(grid->row(0).total, 250.0);
}

// The drawn extent of an axis: the ends of its drawn lines along the axis.
vmk::CVec2 drawnExtent(const AxisVisualNode &axis, bool alongY)
{
    const auto *lines = dynamic_cast<const vmk::CPrimitiveRenderable *>(axis.GetRenderable(0));
    double low = 1e300, high = -1e300;
    for (const vmk::CVec3f &v : lines->GetVertexArray()) {
        low = std::min(low, double(alongY ? v.y : v.x));
        high = std::max(high, double(alongY ? v.y : v.x));
    }
    return {low, high};
}

TEST(AxisGridNodeTest, StoredExtentsTrimTheirAxis)
{
    // Axes across (1, 2, 3 at x 0, 3000, 6000) are drawn from y 0 to 6000; axes along (A, B at
    // y 0 and 6000) from x 0 to 6000.
    const struct
    {
        const char *name;
        vmk::CVec2 from, to;
        int drawnIndex; // in axisNodes(): 0-2 across, 3-4 along
        vmk::CVec2 extent;
    } cases[] = {
        {"the middle axis from y 1000 to 4000", {3000, 1000}, {3000, 4000}, 1, {1000, 4000}},
        {"a stored curve running the other way", {3000, 4000}, {3000, 1000}, 1, {1000, 4000}},
        {"a shared axis, trimmed through the lower row",
         {6000, 2000},
         {6000, 6000},
         2,
         {2000, 6000}},
        {"an axis along, from crossing to crossing", {0, 6000}, {3000, 6000}, 4, {0, 3000}},
        {"a point of no length", {3000, 2000}, {3000, 2000}, 1, {0, 6000}},
        {"ends off the axis", {3000.5, 1000}, {3000, 4000}, 1, {0, 6000}},
        {"ends on two different axes", {0, 3000}, {3000, 3000}, 0, {0, 6000}},
    };
    for (const auto &c : cases) {
        const auto grid = sharedAxesGrid();
        AxisHits startHits, endHits;
        grid->findAxisHits(c.from, startHits);
        grid->findAxisHits(c.to, endHits);
        grid->trimAxes(startHits, endHits, true);
        grid->rebuildAxes();
        grid->rebuildDisplay();
        ASSERT_EQ(grid->axisNodes().size(), 5u) << c.name;
        for (int i = 0; i < 5; ++i) {
            const vmk::CVec2 expected = i == c.drawnIndex ? c.extent : vmk::CVec2(0, 6000);
            const vmk::CVec2 drawn = drawnExtent(*grid->axisNodes()[i], i < 3);
            EXPECT_NEAR(drawn.x, expected.x, 1e-3) << c.name << " axis " << i;
            EXPECT_NEAR(drawn.y, expected.y, 1e-3) << c.name << " axis " << i;
        }
        // The shared axis at 6000: both rows' entries draw the same segments.
        EXPECT_EQ(grid->row(0).entries[2].segments.front().get(),
                  grid->row(1).entries[1].segments.front().get())
            << c.name;
    }
}

// A through axis is trimmed once for each of its two rows, by the same stored curve: the second
// trim must keep the stretch, not cut it down to the start hit. A stored curve may run against
// the axis; its range still runs along it, so later hits on the segment keep their parameters.
TEST(AxisGridNodeTest, TrimmingTwiceByOneStretchKeepsIt)
{
    for (const bool reversed : {false, true}) {
        const auto grid = sharedAxesGrid();
        const vmk::CVec2 from(3000, reversed ? 4000 : 1000), to(3000, reversed ? 1000 : 4000);
        for (int pass = 0; pass < 2; ++pass) {
            AxisHits startHits, endHits;
            grid->findAxisHits(from, startHits);
            grid->findAxisHits(to, endHits);
            grid->trimAxes(startHits, endHits, true);
            grid->rebuildAxes();
            // The middle axis (x 3000) has y as its parameter.
            const std::vector<vmk::CVec2> &ranges = grid->row(0).entries[1].ranges;
            ASSERT_EQ(ranges.size(), 1u);
            EXPECT_NEAR(ranges[0].x, 1000, 1e-6) << reversed << pass;
            EXPECT_NEAR(ranges[0].y, 4000, 1e-6) << reversed << pass;
        }
    }
}

TEST(AxisGridNodeTest, HitsFallIntoTheRowOfTheirAxis)
{
    const auto grid = sharedAxesGrid();
    AxisHits hits;
    EXPECT_FALSE(grid->findAxisHits({1500, 1500}, hits));
    // The crossing of 2 (upper row only) and B (left row).
    ASSERT_TRUE(grid->findAxisHits({3000, 6000}, hits));
    ASSERT_TRUE(hits[0] && hits[2]);
    EXPECT_FALSE(hits[1] || hits[3]);
    EXPECT_EQ(hits[0]->axisIndex, 1);
    EXPECT_EQ(hits[2]->axisIndex, 1);
    // The shared axis at 0 goes to the lower row, the first of its direction.
    AxisHits shared;
    ASSERT_TRUE(grid->findAxisHits({0, 3000}, shared));
    ASSERT_TRUE(shared[1]);
    EXPECT_FALSE(shared[0]);
    EXPECT_EQ(shared[1]->axisIndex, 0);
}

TEST(AxisPickTest, RaysHitTheAxesTheyPassNearInTheDrawingsPlane)
{
    const auto grid = sharedAxesGrid();
    const auto raised = sharedAxesGrid();
    raised->setElevation(500); // not drawn there yet
    vmk::CRefPtr<AuxAxisNode> aux(new AuxAxisNode(6));
    aux->setFree("F", new vmk::CLine2d({0, 0}, {5000, 0}));
    constexpr int kNoHit = -1;
    struct Case
    {
        const char *what;
        const AxisNode *node;
        vmk::CVec3 from, to;
        double base, perDepth;
        int slot, axisIndex;
        double hitX; // where the hit point lies on the axis
    } cases[] = {
        {"through grid axis 2",
         grid.get(),
         {3000, 3000, 1000},
         {3000, 3000, -1000},
         1,
         0,
         0,
         1,
         3000},
        {"between the grid axes",
         grid.get(),
         {1500, 1500, 1000},
         {1500, 1500, -1000},
         10,
         0,
         kNoHit,
         0,
         0},
        {"within the base reach", grid.get(), {3005, 3000, 1}, {3005, 3000, -1}, 10, 0, 0, 1, 3000},
        {"the reach grows with depth",
         grid.get(),
         {3020, 3000, 1000},
         {3020, 3000, -1000},
         0,
         0.05,
         0,
         1,
         3000},
        {"too near the eye for that gap",
         grid.get(),
         {3020, 3000, 100},
         {3020, 3000, -1000},
         0,
         0.05,
         kNoHit,
         0,
         0},
        {"in the plane last drawn",
         raised.get(),
         {3030, 3000, 1000},
         {3030, 3000, -1000},
         0,
         0.05,
         0,
         1,
         3000},
        {"parallel to the plane", grid.get(), {3000, 0, 0}, {3000, 6000, 0}, 10, 0, kNoHit, 0, 0},
        {"through the auxiliary axis",
         aux.get(),
         {2500, 0, 500},
         {2500, 0, -500},
         1,
         0,
         0,
         0,
         2500},
        {"beside the auxiliary axis",
         aux.get(),
         {2500, 100, 500},
         {2500, 100, -500},
         10,
         0,
         kNoHit,
         0,
         0},
    };
    for (const Case &c : cases) {
        AxisHits hits;
        EXPECT_EQ(c.node->pick(vmk::CRay(c.from, c.to), c.base, c.perDepth, hits), c.slot != kNoHit)
            << c.what;
        if (c.slot == kNoHit)
            continue;
        ASSERT_TRUE(hits[c.slot]) << c.what;
        EXPECT_EQ(hits[c.slot]->axisIndex, c.axisIndex) << c.what;
        EXPECT_NEAR(hits[c.slot]->curve->GetPoint(hits[c.slot]->parameter).x, c.hitX, 1e-6)
            << c.what;
    }
}

TEST(AxisPickTest, AnAxisNodesHitTestAnswersWithTheAxisPointsInItsBounds)
{
    const auto grid = sharedAxesGrid();
    AxisVisualNode &axis2 = *grid->axisNodes().at(1); // the upper row's axis at 3000
    std::vector<vmk::RaySceneQueryResult> results;
    EXPECT_FALSE(
        axis2.HitTestEX(vmk::CRay({3000, 3000, 1000}, {3000, 3000, -1000}), results, 1, 0));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].point, vmk::CVec3(3000, 3000, 0));
    EXPECT_EQ(results[0].normal, vmk::CVec3(0, 0, 1));
    EXPECT_DOUBLE_EQ(results[0].distance, 1000);
    EXPECT_EQ(results[0].node, &axis2);
    EXPECT_EQ(results[0].nodeId, 7u);
    // The grid would find the axes at 0 and 6000 within this reach, but the ray misses this
    // axis's bounds.
    results.clear();
    axis2.HitTestEX(vmk::CRay({1000, 3000, 1000}, {1000, 3000, -1000}), results, 2000, 0);
    EXPECT_TRUE(results.empty());
}

// The scene's ray picks ask the axis nodes where they are hit: a point on the axis at the
// drawing's elevation, facing up, found only inside the node's own bounds.
TEST(AxisPickTest, ScenePicksAnswerWithTheAxisNodesOwnHits)
{
    const auto grid = sharedAxesGrid();
    vmk::CRefPtr<vmk::CScene> scene(new vmk::CScene);
    scene->GetRootNode()->AddChild(grid.get());
    vmk::CScenePicker picker(scene.get());
    AxisVisualNode *axis2 = grid->axisNodes().at(1); // the upper row's axis at 3000
    const struct
    {
        const char *what;
        vmk::CVec3 from, to;
        bool hit;
    } cases[] = {
        {"slanting through the axis at 3000", {2000, 3000, 1000}, {4000, 3000, -1000}, true},
        // The drawn line lies within the reach, but the ray misses the axis's flat bounds.
        {"half a unit beside it", {3000.5, 3000, 1000}, {3000.5, 3000, -1000}, false},
    };
    for (const auto &c : cases) {
        const std::vector<vmk::RaySceneQueryResult> hits =
            picker.PickRay(c.from, c.to, nullptr, {1.0, 0.0}, true);
        ASSERT_EQ(hits.size(), c.hit ? 1u : 0u) << c.what;
        if (!c.hit)
            continue;
        EXPECT_EQ(hits[0].node, axis2) << c.what;
        EXPECT_EQ(hits[0].nodeId, 7u) << c.what;
        EXPECT_LT(hits[0].point.DistanceTo({3000, 3000, 0}), 1e-9) << c.what;
        EXPECT_EQ(hits[0].normal, vmk::CVec3(0, 0, 1)) << c.what;
        EXPECT_NEAR(hits[0].distance, std::sqrt(2.0) * 1000, 1e-6) << c.what;
    }
}

// Dimension texts lie on the floor along their dimension: a distance from the previous axis
// towards the current one, an angle along its chord from the current axis to the previous.
TEST(AxisGridNodeTest, DimensionTextsRunAlongTheirDimension)
{
    vmk::CRefPtr<ArcAxisGridNode> arcs(new ArcAxisGridNode(7, 1000, false, 0));
    arcs->addAxis(0, 0, 2, "1", 1);
    arcs->addAxis(0, 90, 2, "2", 1);
    arcs->addAxis(2, 0, 0, "A", 1);
    arcs->addAxis(2, 3000, 0, "B", 1);
    arcs->rebuildAxes();
    arcs->rebuildDisplay();
    const auto lines = sharedAxesGrid();
    const double half = std::sqrt(0.5);
    const struct
    {
        const char *what;
        const AxisGridNode *grid;
        std::vector<std::pair<QString, vmk::CVec2>> directions; // by text, in child order
    } cases[] = {
        {"line grid",
         lines.get(),
         {{"3000", {1, 0}}, {"3000", {1, 0}}, {"6000", {1, 0}}, {"6000", {0, 1}}}},
        {"arc grid", arcs.get(), {{"90", {half, -half}}}},
    };
    for (const auto &c : cases) {
        std::vector<std::pair<QString, vmk::CVec2>> found;
        for (vmk::CVectorText2D *text : childrenOf<vmk::CVectorText2D>(*c.grid)) {
            if (dynamic_cast<vmk::CAxisLabel *>(text))
                continue;
            ASSERT_TRUE(text->TextDirection()) << c.what;
            found.emplace_back(QString::fromStdWString(text->Text()),
                               vmk::CVec2(text->TextDirection()->x, text->TextDirection()->y));
        }
        ASSERT_EQ(found.size(), c.directions.size()) << c.what;
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].first, c.directions[i].first) << c.what;
            EXPECT_NEAR(found[i].second.x, c.directions[i].second.x, 1e-6) << c.what << " " << i;
            EXPECT_NEAR(found[i].second.y, c.directions[i].second.y, 1e-6) << c.what << " " << i;
        }
    }
}

TEST(AuxAxisNodeTest, ConstructionAnglesAreShown)
{
    const auto grid = sharedAxesGrid();
    vmk::CRefPtr<AuxAxisNode> other(new AuxAxisNode(3));
    other->setFree("X", new vmk::CLine2d({0, 0}, {1000, 0}));
    const AuxAxisNode::Curve extent(new vmk::CLine2d({-2000, -2000}, {2000, 2000}));
    const AuxAxisNode::Curve diagonal(new vmk::CLine2d({0, 0}, {1000, 1000}));
    const struct
    {
        const char *name;
        std::function<bool(AuxAxisNode &)> setUp;
        QStringList texts;
    } cases[] = {
        {"through a point at 30 degrees",
         [&](AuxAxisNode &n) {
             return n.setByPointAndAngle("P", {500, 500}, 30, extent);
         },
         {"30"}},
        {"through a point along X",
         [&](AuxAxisNode &n) {
             return n.setByPointAndAngle("P", {500, 500}, 0, extent);
         },
         {}},
        {"at 45 degrees to grid axis B",
         [&](AuxAxisNode &n) {
             return n.setAngleToGridAxis("P", grid.get(), 2, 1, {3000, 6000}, 45, extent);
         },
         {"45"}},
        {"at 60 degrees to an auxiliary axis",
         [&](AuxAxisNode &n) {
             return n.setAngleToAuxAxis("P", other.get(), {500, 0}, 60, extent);
         },
         {"60"}},
        {"turned from grid axis 3",
         [&](AuxAxisNode &n) { return n.setGridAxisAngle("P", grid.get(), 0, 2, diagonal); },
         {"135"}},
        {"free", [&](AuxAxisNode &n) { return n.setFree("P", diagonal); }, {}},
    };
    for (const auto &c : cases) {
        vmk::CRefPtr<AuxAxisNode> axis(new AuxAxisNode(5));
        ASSERT_TRUE(c.setUp(*axis)) << c.name;
        axis->rebuildDisplay();
        EXPECT_EQ(dimensionTexts(*axis), c.texts) << c.name;
    }
}

// The reference's direction is its tangent at its own point nearest the given point: for an arc
// and a point beyond its ends, the tangent at the nearer end, not at the point's angle.
TEST(AuxAxisNodeTest, AnArcReferenceTurnsFromItsNearestPoint)
{
    vmk::CRefPtr<AuxAxisNode> quarter(new AuxAxisNode(3));
    quarter->setFree("Q", new vmk::CArc2d({0, 0}, 1000, 0, M_PI / 2));
    const AuxAxisNode::Curve extent(new vmk::CLine2d({-3000, -3000}, {3000, 3000}));
    vmk::CRefPtr<AuxAxisNode> axis(new AuxAxisNode(5));
    ASSERT_TRUE(axis->setAngleToAuxAxis("P", quarter.get(), {1000, -1000}, 0, extent));
    ASSERT_TRUE(axis->curve());
    vmk::CVec2 direction = axis->curve()->GetFirstDer(axis->curve()->StartParam());
    direction = direction * (1.0 / std::hypot(direction.x, direction.y));
    // The arc starts at (1000, 0) going up; at the point's own angle (-45 degrees) it would lean.
    EXPECT_NEAR(std::abs(direction.x), 0.0, 1e-9);
    EXPECT_NEAR(std::abs(direction.y), 1.0, 1e-9);
}

TEST(AuxAxisNodeTest, ReferencesAreChecked)
{
    const auto grid = sharedAxesGrid();
    vmk::CRefPtr<AuxAxisNode> other(new AuxAxisNode(3));
    other->setFree("X", new vmk::CLine2d({0, 0}, {1000, 0}));
    const AuxAxisNode::Curve line(new vmk::CLine2d({0, 0}, {0, 1000}));
    struct Case
    {
        const char *name;
        std::function<bool(AuxAxisNode &)> setUp;
        bool made;
    } cases[] = {
        {"offset from a grid axis",
         [&](AuxAxisNode &n) { return n.setOffsetFromGridAxis("C", grid.get(), 1, 0, 1200); },
         true},
        {"row out of range",
         [&](AuxAxisNode &n) { return n.setOffsetFromGridAxis("C", grid.get(), 4, 0, 1200); },
         false},
        {"index beyond the row",
         [&](AuxAxisNode &n) { return n.setOffsetFromGridAxis("C", grid.get(), 1, 2, 1200); },
         false},
        {"a grid that is an auxiliary axis",
         [&](AuxAxisNode &n) { return n.setOffsetFromGridAxis("C", other.get(), 0, 0, 1); }, false},
        {"angle to a grid axis",
         [&](AuxAxisNode &n) {
             return n.setAngleToGridAxis("C", grid.get(), 2, 1, {0, 0}, 30, line);
         },
         true},
        {"angle to a negative index",
         [&](AuxAxisNode &n) {
             return n.setAngleToGridAxis("C", grid.get(), 2, -1, {0, 0}, 30, line);
         },
         false},
        {"angle to an auxiliary axis as a grid",
         [&](AuxAxisNode &n) {
             return n.setAngleToGridAxis("C", other.get(), 0, 0, {0, 0}, 30, line);
         },
         false},
        {"grid axis angle beyond the row",
         [&](AuxAxisNode &n) { return n.setGridAxisAngle("C", grid.get(), 3, 0, line); }, false},
        {"grid axis angle",
         [&](AuxAxisNode &n) { return n.setGridAxisAngle("C", grid.get(), 0, 2, line); }, true},
        {"offset from an auxiliary axis",
         [&](AuxAxisNode &n) { return n.setOffsetFromAuxAxis("C", other.get(), 500); }, true},
        {"offset from a grid as an auxiliary axis",
         [&](AuxAxisNode &n) { return n.setOffsetFromAuxAxis("C", grid.get(), 500); }, false},
    };
    for (const Case &c : cases) {
        vmk::CRefPtr<AuxAxisNode> axis(new AuxAxisNode(5));
        EXPECT_EQ(c.setUp(*axis), c.made) << c.name;
        EXPECT_EQ(axis->curve() != nullptr, c.made) << c.name;
        axis->rebuildDisplay();
        EXPECT_EQ(axis->NumChildren() > 0, c.made) << c.name;
    }
}

// Kinds 4 and 6 given a negative grid index take the label and the kind, keep the curve the node
// had and build its segments again; with no curve yet the node stays without one.
TEST(AuxAxisNodeTest, ANegativeGridIndexTakesTheLabelAndRebuildsWhatTheNodeHad)
{
    const auto grid = sharedAxesGrid();
    const AuxAxisNode::Curve line(new vmk::CLine2d({0, 0}, {0, 1000}));
    const struct
    {
        const char *what;
        std::function<bool(AuxAxisNode &)> setUp;
        int kind;
    } cases[] = {
        {"angle to a grid axis",
         [&](AuxAxisNode &n) {
             return n.setAngleToGridAxis("N", grid.get(), 2, -1, {0, 0}, 30, line);
         },
         4},
        {"grid axis angle",
         [&](AuxAxisNode &n) { return n.setGridAxisAngle("N", grid.get(), 0, -1, line); }, 6},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        vmk::CRefPtr<AuxAxisNode> fresh(new AuxAxisNode(5));
        EXPECT_FALSE(c.setUp(*fresh));
        EXPECT_EQ(fresh->curve(), nullptr);

        vmk::CRefPtr<AuxAxisNode> axis(new AuxAxisNode(5));
        ASSERT_TRUE(axis->setFree("F", new vmk::CLine2d({0, 0}, {5000, 0})));
        const vmk::CCurve2d *curve = axis->curve();
        const AuxAxisNode::Curve segment = axis->segments().front();
        EXPECT_TRUE(c.setUp(*axis));
        EXPECT_EQ(axis->kind(), c.kind);
        EXPECT_EQ(axis->curve(), curve);
        ASSERT_EQ(axis->segments().size(), 1u);
        EXPECT_NE(axis->segments().front().get(), segment.get()) << "the segments are built again";
        axis->rebuildDisplay();
        const auto labels = childrenOf<vmk::CAxisLabel>(*axis);
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(QString::fromStdWString(labels.front()->Text()), QString("N"));
    }
}

// An auxiliary axis's children: its line, its labels, its dimension or angle texts, and last one
// green guide line node, empty when nothing is annotated.
TEST(AuxAxisNodeTest, ChildrenAreTheLineTheLabelsTheTextsAndTheGuideLines)
{
    const auto grid = sharedAxesGrid();
    const AuxAxisNode::Curve extent(new vmk::CLine2d({-2000, -2000}, {2000, 2000}));
    const AuxAxisNode::Curve along(new vmk::CLine2d({0, 0}, {5000, 0}));
    const struct
    {
        const char *what;
        std::function<bool(AuxAxisNode &)> setUp;
        int labelSides;
        QStringList children;
        bool guideLines;
    } cases[] = {
        {"offset, labelled at both ends",
         [&](AuxAxisNode &n) { return n.setOffsetFromGridAxis("C", grid.get(), 1, 0, 1200); },
         3,
         {"line", "label", "label", "text", "text", "guides"},
         true},
        {"offset, no label text",
         [&](AuxAxisNode &n) { return n.setOffsetFromGridAxis("", grid.get(), 1, 0, 1200); },
         3,
         {"line", "text", "text", "guides"},
         true},
        {"through a point at 30 degrees, labelled at its end",
         [&](AuxAxisNode &n) {
             return n.setByPointAndAngle("P", {500, 500}, 30, extent);
         },
         2,
         {"line", "label", "text", "guides"},
         true},
        {"free, labelled at its start",
         [&](AuxAxisNode &n) { return n.setFree("F", along); },
         1,
         {"line", "label", "guides"},
         true},
        {"free, no label text",
         [&](AuxAxisNode &n) { return n.setFree("", along); },
         3,
         {"line", "guides"},
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        vmk::CRefPtr<AuxAxisNode> axis(new AuxAxisNode(5));
        ASSERT_TRUE(c.setUp(*axis));
        axis->setLabelSides(c.labelSides);
        axis->rebuildDisplay();
        QStringList children;
        for (int i = 0; i < axis->NumChildren(); ++i) {
            vmk::CSceneNode *child = axis->GetChild(i);
            children << (dynamic_cast<AxisVisualNode *>(child)       ? "line"
                         : dynamic_cast<vmk::CAxisLabel *>(child)    ? "label"
                         : dynamic_cast<vmk::CVectorText2D *>(child) ? "text"
                         : dynamic_cast<vmk::CVisualNode *>(child)   ? "guides"
                                                                     : "other");
        }
        EXPECT_EQ(children.join(' ').toStdString(), c.children.join(' ').toStdString());
        const auto *guides =
            dynamic_cast<vmk::CVisualNode *>(axis->GetChild(axis->NumChildren() - 1));
        ASSERT_TRUE(guides && guides->GetRenderableCount() == 1);
        const auto *lines = dynamic_cast<vmk::CPrimitiveRenderable *>(guides->GetRenderable(0));
        ASSERT_TRUE(lines);
        EXPECT_EQ(lines->GetVertexCount() > 0, c.guideLines);
        for (const vmk::CColor &colour : lines->GetColorArray())
            EXPECT_EQ(colour, vmk::CColor::Green);
    }
}

TEST(AuxAxisNodeTest, AnOffsetAxisShowsItsDistance)
{
    const auto grid = sharedAxesGrid();
    vmk::CRefPtr<AuxAxisNode> axis(new AuxAxisNode(5));
    ASSERT_TRUE(axis->setOffsetFromGridAxis("1/1", grid.get(), 1, 0, 1200));
    axis->setLabelSides(1);
    axis->rebuildDisplay();
    EXPECT_EQ(std::fabs(axis->curve()->StartPoint().x), 1200.0);
    EXPECT_EQ(dimensionTexts(*axis), QStringList{"1200"});
    EXPECT_EQ(childrenOf<vmk::CAxisLabel>(*axis).size(), 1u);
    // Without a label text: no label, the distance all the same.
    ASSERT_TRUE(axis->setOffsetFromGridAxis(QString(), grid.get(), 1, 0, 1200));
    axis->setLabelSides(1);
    axis->rebuildDisplay();
    EXPECT_EQ(dimensionTexts(*axis), QStringList{"1200"});
    EXPECT_TRUE(childrenOf<vmk::CAxisLabel>(*axis).empty());
    // A free axis labelled at both ends, trimmed to its visible part.
    vmk::CRefPtr<AuxAxisNode> free(new AuxAxisNode(6));
    free->setFree("F", new vmk::CLine2d({0, 0}, {5000, 0}));
    free->setLabelSides(3);
    AxisIntersection at500, at200;
    ASSERT_TRUE(free->findSegmentHit({500, 0}, at500));
    ASSERT_TRUE(free->findSegmentHit({200, 0.005}, at200));
    EXPECT_FALSE(free->findSegmentHit({200, 1}, at200));
    free->trimAxes(at500, at200, true);
    free->rebuildDisplay();
    ASSERT_EQ(free->segments().size(), 1u);
    EXPECT_EQ(free->segments().front()->GetRange(), vmk::CVec2(200, 500));
    EXPECT_EQ(childrenOf<vmk::CAxisLabel>(*free).size(), 2u);
}

// A positive offset puts the axis to the right of its reference's direction, for a line and for
// an arc of either winding alike; an offset that would turn an arc inside out makes no axis.
TEST(AuxAxisNodeTest, AnOffsetAxisLiesRightOfItsReference)
{
    const struct
    {
        const char *what;
        AuxAxisNode::Curve reference;
        double offset;
        bool made;
        vmk::CVec2 start; // the offset axis's start point
    } cases[] = {
        {"a line along X", new vmk::CLine2d({0, 0}, {1000, 0}), 500, true, {0, -500}},
        {"an anticlockwise arc", new vmk::CArc2d({0, 0}, 1000, 0, M_PI / 2), 500, true, {1500, 0}},
        {"a clockwise arc", new vmk::CArc2d({0, 0}, 1000, M_PI / 2, 0), 500, true, {0, 500}},
        {"a negative offset", new vmk::CArc2d({0, 0}, 1000, 0, M_PI / 2), -300, true, {700, 0}},
        {"a clockwise arc inside out", new vmk::CArc2d({0, 0}, 1000, M_PI / 2, 0), 1500, false,
         {}},
    };
    for (const auto &c : cases) {
        vmk::CRefPtr<AuxAxisNode> reference(new AuxAxisNode(3));
        reference->setFree("R", c.reference);
        vmk::CRefPtr<AuxAxisNode> axis(new AuxAxisNode(5));
        EXPECT_EQ(axis->setOffsetFromAuxAxis("C", reference.get(), c.offset), c.made) << c.what;
        ASSERT_EQ(axis->curve() != nullptr, c.made) << c.what;
        if (c.made) {
            EXPECT_LT((axis->curve()->StartPoint() - c.start).Length(), 1e-9) << c.what;
        }
    }
}

// An axis 500 out from the 1000 ring of an anticlockwise arc grid (the grid's radii grow
// outwards) is the 1500 ring, and its stored visible stretch on that ring trims it.
TEST(AuxAxisNodeTest, AnAxisOffsetFromAGridRingTrimsToItsStretch)
{
    vmk::CRefPtr<ArcAxisGridNode> grid(new ArcAxisGridNode(7, 1000, false, 0));
    grid->addAxis(0, 0, 0, "1", 1);
    grid->addAxis(0, 90, 0, "2", 1);
    grid->addAxis(2, 0, 1, "A", 1);
    grid->rebuildAxes();
    vmk::CRefPtr<AuxAxisNode> axis(new AuxAxisNode(5));
    ASSERT_TRUE(axis->setOffsetFromGridAxis("1/A", grid.get(), 2, 0, 500));
    const auto *ring = dynamic_cast<const vmk::CArc2d *>(axis->curve());
    ASSERT_TRUE(ring);
    EXPECT_NEAR(ring->Radius(), 1500, 1e-9);
    const double r = 1500 / std::sqrt(2.0);
    AxisIntersection from, to;
    ASSERT_TRUE(axis->findSegmentHit({1500, 0}, from));
    ASSERT_TRUE(axis->findSegmentHit({r, r}, to));
    axis->trimAxes(from, to, true);
    ASSERT_EQ(axis->segments().size(), 1u);
    EXPECT_LT((axis->segments().front()->EndPoint() - vmk::CVec2(r, r)).Length(), 1e-6);
}

// An offset axis trimmed to a visible stretch measures from its own labelled end across to the
// reference axis, not from the reference's end to the stretch.
TEST(AuxAxisNodeTest, ATrimmedOffsetAxisMeasuresFromItsOwnEnd)
{
    const auto grid = sharedAxesGrid();
    vmk::CRefPtr<AuxAxisNode> longAxis(new AuxAxisNode(3));
    longAxis->setFree("L", new vmk::CLine2d({0, 0}, {0, 30000}));
    const struct
    {
        const char *what;
        std::function<bool(AuxAxisNode &)> setUp;
        const vmk::CCurve2d *reference;
    } cases[] = {
        {"from a grid axis",
         [&](AuxAxisNode &n) { return n.setOffsetFromGridAxis("C", grid.get(), 1, 0, 1200); },
         grid->row(1).entries[0].curve.get()},
        {"from an auxiliary axis",
         [&](AuxAxisNode &n) { return n.setOffsetFromAuxAxis("C", longAxis.get(), 1200); },
         longAxis->curve()},
    };
    for (const auto &c : cases) {
        vmk::CRefPtr<AuxAxisNode> axis(new AuxAxisNode(5));
        ASSERT_TRUE(c.setUp(*axis)) << c.what;
        axis->setLabelSides(1);
        // Keep the middle third.
        const vmk::CVec2 range = axis->curve()->GetRange();
        const double third = (range.y - range.x) / 3;
        AxisIntersection from, to;
        ASSERT_TRUE(axis->findSegmentHit(axis->curve()->GetPoint(range.x + third), from));
        ASSERT_TRUE(axis->findSegmentHit(axis->curve()->GetPoint(range.y - third), to));
        axis->trimAxes(from, to, true);
        axis->rebuildDisplay();
        const vmk::CVec2 start = axis->segments().front()->StartPoint();
        std::vector<vmk::CVectorText2D *> dimensions;
        for (vmk::CVectorText2D *text : childrenOf<vmk::CVectorText2D>(*axis)) {
            if (!dynamic_cast<vmk::CAxisLabel *>(text))
                dimensions.push_back(text);
        }
        ASSERT_EQ(dimensions.size(), 1u) << c.what;
        const vmk::CVectorText2D &dimension = *dimensions.front();
        EXPECT_EQ(QString::fromStdWString(dimension.Text()), QString("1200")) << c.what;
        // Beside the stretch's start (900 out along the axis), running towards the reference.
        const vmk::CVec3f &at = dimension.Anchor();
        EXPECT_LT(std::hypot(at.x - start.x, at.y - start.y), 1200.0) << c.what;
        ASSERT_TRUE(dimension.TextDirection()) << c.what;
        const vmk::CVec2 across = c.reference->StartPoint() - start;
        const vmk::CVec2f along = *dimension.TextDirection();
        EXPECT_NEAR(along.x * across.x + along.y * across.y, std::hypot(along.x, along.y) * 1200.0,
                    0.01)
            << c.what;
    }
}

// Every part an auxiliary axis shows, labels and texts included, carries the axis's id.
TEST(AuxAxisNodeTest, EveryPartCarriesTheAxisId)
{
    const auto grid = sharedAxesGrid();
    const AuxAxisNode::Curve extent(new vmk::CLine2d({-2000, -2000}, {2000, 2000}));
    const struct
    {
        const char *what;
        std::function<bool(AuxAxisNode &)> setUp;
    } cases[] = {
        {"offset, labelled at both ends",
         [&](AuxAxisNode &n) { return n.setOffsetFromGridAxis("C", grid.get(), 1, 0, 1200); }},
        {"through a point at 30 degrees",
         [&](AuxAxisNode &n) {
             return n.setByPointAndAngle("P", {500, 500}, 30, extent);
         }},
    };
    for (const auto &c : cases) {
        vmk::CRefPtr<AuxAxisNode> axis(new AuxAxisNode(5));
        ASSERT_TRUE(c.setUp(*axis)) << c.what;
        axis->setLabelSides(3);
        axis->rebuildDisplay();
        EXPECT_EQ(childrenOf<vmk::CAxisLabel>(*axis).size(), 2u) << c.what;
        EXPECT_FALSE(dimensionTexts(*axis).isEmpty()) << c.what;
        for (int i = 0; i < axis->NumChildren(); ++i)
            EXPECT_EQ(axis->GetChild(i)->Tag().GetObjID(), 5u) << c.what << " child " << i;
    }
}

// The construction angle's degrees lie on the floor across the chord from the first direction's
// tick to the second's, 50 inside the arc's middle.
TEST(AxisAnnotationsTest, AngleTextsLieAcrossTheirChord)
{
    const double half = std::sqrt(0.5);
    const struct
    {
        vmk::CVec2 first, second;
        vmk::CVec2 direction, anchor;
    } cases[] = {
        {{1, 0}, {0, 1}, {-half, -half}, {(1000 - 50) * half, (1000 - 50) * half}},
        {{0, 2}, {-3, 0}, {half, -half}, {-(1000 - 50) * half, (1000 - 50) * half}},
    };
    for (const auto &c : cases) {
        std::vector<vmk::CVec3f> vertices;
        const auto text = makeAngleDimension(vertices, {0, 0}, c.first, c.second, false, 0, 0);
        ASSERT_TRUE(text);
        EXPECT_EQ(QString::fromStdWString(text->Text()), QString("90"));
        ASSERT_TRUE(text->TextDirection());
        EXPECT_NEAR(text->TextDirection()->x, c.direction.x, 1e-6);
        EXPECT_NEAR(text->TextDirection()->y, c.direction.y, 1e-6);
        EXPECT_NEAR(text->Anchor().x, c.anchor.x, 1e-3);
        EXPECT_NEAR(text->Anchor().y, c.anchor.y, 1e-3);
    }
}

// Trims cut the drawn range: both ends, or the end the start hit lies towards; two hits on one
// parameter, or a missing one, cut nothing.
// A pick just past a trimmed axis's drawn end answers the nearest point of the whole construction
// curve, not the drawn end.
TEST(AuxAxisNodeTest, APickAnswersThePointOnTheWholeConstructionCurve)
{
    vmk::CRefPtr<AuxAxisNode> axis(new AuxAxisNode(6));
    axis->setFree("F", new vmk::CLine2d({0, 0}, {5000, 0}));
    AxisIntersection start, end;
    ASSERT_TRUE(axis->findSegmentHit({1000, 0}, start));
    ASSERT_TRUE(axis->findSegmentHit({3000, 0}, end));
    axis->trimAxes(start, end, true);
    ASSERT_EQ(axis->ranges().size(), 1u);
    AxisHits hits;
    ASSERT_TRUE(axis->pick(vmk::CRay({3005, 0, 500}, {3005, 0, -500}), 10, 0, hits));
    ASSERT_TRUE(hits[0]);
    EXPECT_NEAR(hits[0]->curve->GetPoint(hits[0]->parameter).x, 3005, 1e-6);
}

TEST(AuxAxisNodeTest, TrimsCutTheDrawnRange)
{
    struct Case
    {
        const char *what;
        double start, end;
        bool setBoth, bothHits;
        vmk::CVec2 range;
    } cases[] = {
        {"both ends", 500, 200, true, true, {200, 500}},
        {"the start hit cuts the end", 1000, 3000, false, true, {0, 1000}},
        {"the start hit cuts the start", 3000, 1000, false, true, {3000, 5000}},
        {"one parameter", 700, 700, true, true, {0, 5000}},
        {"a missing hit", 700, 900, true, false, {0, 5000}},
    };
    for (const Case &c : cases) {
        vmk::CRefPtr<AuxAxisNode> axis(new AuxAxisNode(6));
        axis->setFree("F", new vmk::CLine2d({0, 0}, {5000, 0}));
        AxisIntersection start, end;
        ASSERT_TRUE(axis->findSegmentHit({c.start, 0}, start)) << c.what;
        ASSERT_TRUE(axis->findSegmentHit({c.end, 0}, end)) << c.what;
        axis->trimAxes(start, c.bothHits ? std::optional<AxisIntersection>(end) : std::nullopt,
                       c.setBoth);
        ASSERT_EQ(axis->segments().size(), 1u) << c.what;
        EXPECT_EQ(axis->segments().front()->GetRange(), c.range) << c.what;
        // The same through the interface of every axis node: the hits in slot 0.
        vmk::CRefPtr<AuxAxisNode> same(new AuxAxisNode(6));
        same->setFree("F", new vmk::CLine2d({0, 0}, {5000, 0}));
        AxisHits startHits, endHits;
        startHits[0] = start;
        if (c.bothHits)
            endHits[0] = end;
        static_cast<AxisNode &>(*same).trimAxes(startHits, endHits, c.setBoth);
        EXPECT_EQ(same->ranges(), axis->ranges()) << c.what;
    }
}

TEST(GizmoLinesTest, BoxEdgesCircleAndLineStipples)
{
    vmk::CRefPtr<CBoundingBoxSymbol> box(new CBoundingBoxSymbol);
    box->SetVisible(false);
    box->setBox({0, 0, 0}, {1, 2, 3}, false, vmk::CColor::Red);
    const std::vector<vmk::CVec3f> &v = box->renderable()->GetVertexArray();
    ASSERT_EQ(v.size(), 24u);
    // Every pair is one edge: its ends differ in exactly one coordinate.
    for (std::size_t i = 0; i < v.size(); i += 2) {
        const int differing =
            (v[i].x != v[i + 1].x) + (v[i].y != v[i + 1].y) + (v[i].z != v[i + 1].z);
        EXPECT_EQ(differing, 1) << i;
    }
    EXPECT_EQ(v[2], vmk::CVec3f(1, 0, 0)); // P1-P3 follows P0-P1
    EXPECT_EQ(v[3], vmk::CVec3f(1, 2, 0));
    EXPECT_EQ(v[16], vmk::CVec3f(0, 0, 0)); // the sides come last
    EXPECT_EQ(v[17], vmk::CVec3f(0, 0, 3));
    EXPECT_FALSE(box->IsVisible());
    const vmk::CStateSet *look = box->renderable()->GetStateSet();
    EXPECT_EQ(look->LineStipplePattern(), 0xFFFF);
    EXPECT_FALSE(look->IsDepthTestEnabled());
    box->setBox({0, 0, 0}, {1, 1, 1}, true, vmk::CColor::Red);
    EXPECT_EQ(look->LineStipplePattern(), 0xE007);

    vmk::CRefPtr<CLine> line(new CLine);
    line->SetVisible(false);
    line->setLine({0, 0, 0}, {1, 0, 0}, true, vmk::CColor::Blue);
    EXPECT_TRUE(line->IsVisible());
    EXPECT_EQ(line->renderable()->GetVertexCount(), 2);

    vmk::CRefPtr<CCirlcle> circle(new CCirlcle);
    circle->setCircle({10, 0, 5}, 1000, false, vmk::CColor::Green);
    const std::vector<vmk::CVec3f> &ring = circle->renderable()->GetVertexArray();
    ASSERT_GT(ring.size(), 8u);
    for (const vmk::CVec3f &p : ring) {
        EXPECT_NEAR(std::hypot(p.x - 10, p.y), 1000, 1e-2);
        EXPECT_EQ(p.z, 5.0f);
    }
}

} // namespace
