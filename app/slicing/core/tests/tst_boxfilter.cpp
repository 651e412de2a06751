/*
 * Checks the search for solid nodes near a point, from the segment-against-box test up to a
 * visitor that walks a scene, and the bounds of a batch node's geometry list. The fixture's
 * constructor hangs four nodes in a scene, one of them under a moved group. around() turns a point
 * and a half size into a query box, sends the visitor from the root and returns what it collected.
 */
#include "DLXBoxFilterVisitor.h"
#include "ElementNodes.h"

#include <CGroupNode.h>
#include <CScene.h>

#include <gtest/gtest.h>

namespace {

using vmk::CVec3f;

struct SegmentCase
{
    const char *what;
    CVec3f p0, p1;
    bool crosses;
};

// The box (0, 0, 0)-(10, 10, 10), widened by 0.1.
const SegmentCase kSegments[] = {
    {"through the middle", {-5, 5, 5}, {15, 5, 5}, true},
    {"ending inside", {-5, 5, 5}, {5, 5, 5}, true},
    {"a point inside", {5, 5, 5}, {5, 5, 5}, true},
    {"a point within the margin", {10.05f, 5, 5}, {10.05f, 5, 5}, true},
    {"a point beyond the margin", {10.2f, 5, 5}, {10.2f, 5, 5}, false},
    {"parallel above", {-5, 5, 10.2f}, {15, 5, 10.2f}, false},
    {"diagonal past a corner", {9, 12, 5}, {12, 9, 5}, false},
    {"diagonal cutting a corner", {9, 11, 5}, {11, 9, 5}, true},
    {"short of the box", {-5, 5, 5}, {-1, 5, 5}, false},
};

TEST(BoxFilter, SegmentAgainstAWidenedBox)
{
    // The margin widens the box to -0.1 to 10.1 on each axis, so x 10.05 is in and 10.2 is out.
    // The missed diagonal runs along x + y = 21, past the widened corner's 20.2, although its own
    // bounds overlap the box; the one along x + y = 20 cuts the corner.
    for (const SegmentCase &c : kSegments)
        EXPECT_EQ(segmentCrossesBox({0, 0, 0}, {10, 10, 10}, c.p0, c.p1, 0.1f), c.crosses)
            << c.what;
}

class BoxFilterTest : public ::testing::Test
{
protected:
    BoxFilterTest()
    {
        m_scene->GetRootOcttreeNode()->AddChild(m_near.get());
        m_scene->GetRootOcttreeNode()->AddChild(m_far.get());
        m_scene->GetRootOcttreeNode()->AddChild(m_lines.get());
        m_moved->SetTransform(vmk::CMatrix4f::Translation({100, 0, 0}));
        m_moved->AddChild(m_underGroup.get());
        m_scene->GetRootOcttreeNode()->AddChild(m_moved.get());
    }

    std::vector<DLXSWBatchNode *> around(const CVec3f &point, float half,
                                         const vmk::CSceneNode *excluded = nullptr)
    {
        // The minimum corner comes first, then the maximum. A half size of 0 makes both corners
        // the point itself.
        const float box[6] = {point.x - half, point.y - half, point.z - half,
                              point.x + half, point.y + half, point.z + half};
        std::vector<DLXSWBatchNode *> found;
        DLXBoxFilterVisitor visitor(box, &found, excluded);
        m_scene->GetRootOcttreeNode()->Accept(visitor);
        return found;
    }

    vmk::CRefPtr<vmk::CScene> m_scene{new vmk::CScene};
    vmk::CRefPtr<DLXSWBatchNode> m_near = fixtures::boxNode({0, 0, 0}, {10, 10, 10}, 1);
    vmk::CRefPtr<DLXSWBatchNode> m_far = fixtures::boxNode({50, 0, 0}, {60, 10, 10}, 2);
    // Shares the plane x = 10 with the near box, so a query there touches both and only the node's
    // kind tells them apart.
    vmk::CRefPtr<DLXSWBatchNode> m_lines =
        fixtures::boxNode({10, 0, 0}, {20, 10, 10}, 3, DLXSWBatchNode::Lines);
    vmk::CRefPtr<vmk::CGroupNode> m_moved{new vmk::CGroupNode};
    vmk::CRefPtr<DLXSWBatchNode> m_underGroup = fixtures::boxNode({0, 0, 0}, {10, 10, 10}, 4);
};

TEST_F(BoxFilterTest, FindsSolidNodesNearAPointWhereTheyAreDrawn)
{
    // Touching the near box and the line node: only the solid node counts.
    EXPECT_EQ(around({10.05f, 5, 5}, 0.01f), std::vector<DLXSWBatchNode *>{m_near.get()});
    // The node under the moved group is drawn at x 100-110, not where its own box lies.
    EXPECT_EQ(around({105, 5, 5}, 0.01f), std::vector<DLXSWBatchNode *>{m_underGroup.get()});
    EXPECT_TRUE(around({30, 5, 5}, 1.0f).empty());
    // A degenerate query box tests the point alone.
    EXPECT_EQ(around({55, 5, 5}, 0.0f), std::vector<DLXSWBatchNode *>{m_far.get()});
}

TEST_F(BoxFilterTest, TheExcludedNodeIsNeverFound)
{
    // The query spans 4 to 6 on each axis, inside the near box alone. The grouped node has the
    // same box of its own but is drawn 100 further along x, so excluding the near node leaves
    // nothing.
    EXPECT_TRUE(around({5, 5, 5}, 1.0f, m_near.get()).empty());
}

TEST(SWBatchNode, GeometryAtAnIndexOutsideTheListIsNull)
{
    const vmk::CRefPtr<DLXSWBatchNode> node = fixtures::boxNode({0, 0, 0}, {1, 1, 1}, 1);
    // Stops the test unless the count is 1, which makes index 1 below the first one past the end.
    ASSERT_EQ(node->geometryCount(), 1);
    EXPECT_NE(node->geometryAt(0), nullptr);
    EXPECT_EQ(node->geometryAt(-1), nullptr);
    EXPECT_EQ(node->geometryAt(1), nullptr);
}

} // namespace
