#include "CBatchNode.h"
#include "CIndexBufferDataHelper.h"
#include "CPrimitiveRenderable.h"
#include "CScene.h"
#include "CVertexBufferDataHelper.h"
#include "CVisualNode.h"

#include <gtest/gtest.h>

namespace {

vmk::CRefPtr<vmk::CVisualNode> lineNode(const vmk::CVec3f &a, const vmk::CVec3f &b)
{
    vmk::CRefPtr<vmk::CPrimitiveRenderable> line(new vmk::CPrimitiveRenderable);
    line->SetVertexArray({a, b});
    line->SetPrimitiveType(vmk::ePrimitiveLines);
    vmk::CRefPtr<vmk::CVisualNode> node(new vmk::CVisualNode);
    node->AddRenderable(line.get());
    return node;
}

class SceneNodeTest : public ::testing::Test
{
protected:
    vmk::CRefPtr<vmk::CScene> m_scene{new vmk::CScene};
};

TEST_F(SceneNodeTest, EmptySceneHasInvertedBoxAndSafeBoxIsUsable)
{
    const vmk::CBox3f box = m_scene->GetBoundingBox();
    EXPECT_LT(box.max.x, box.min.x);
    EXPECT_TRUE(box.IsEmpty());
    EXPECT_FALSE(m_scene->GetSafeBoundingBox().IsEmpty());
}

TEST_F(SceneNodeTest, TagCarriesSixtyFourBitIdAndIdsAreUnique)
{
    vmk::CRefPtr<vmk::CVisualNode> a(new vmk::CVisualNode), b(new vmk::CVisualNode);
    a->Tag().SetObjID(0x123456789ABCDEF0ull);
    EXPECT_EQ(a->Tag().GetObjID(), 0x123456789ABCDEF0ull);
    EXPECT_EQ(b->Tag().GetObjID(), 0u);
    EXPECT_NE(a->GetID(), b->GetID());
}

TEST_F(SceneNodeTest, SceneHoldsAReferenceUntilNodeIsRemoved)
{
    auto *node = new vmk::CVisualNode;
    node->Ref();
    m_scene->GetRootOcttreeNode()->AddChild(node);
    EXPECT_EQ(node->RefCount(), 2);
    EXPECT_EQ(node->GetScene(), m_scene.get());
    EXPECT_TRUE(m_scene->DetachObject(node));
    EXPECT_EQ(node->RefCount(), 1);
    EXPECT_EQ(node->GetScene(), nullptr);
    node->Unref();
}

TEST_F(SceneNodeTest, BoundsFollowTransformsAndChildChanges)
{
    vmk::CRefPtr<vmk::CGroupNode> group(new vmk::CGroupNode);
    m_scene->GetRootOcttreeNode()->AddChild(group.get());
    vmk::CRefPtr<vmk::CVisualNode> line = lineNode({0, 0, 0}, {1, 2, 3});
    group->AddChild(line.get());
    EXPECT_EQ(m_scene->GetBoundingBox(), vmk::CBox3f({0, 0, 0}, {1, 2, 3}));

    group->SetTransform(vmk::CMatrix4f::Translation({10, 0, 0}));
    EXPECT_EQ(m_scene->GetBoundingBox(), vmk::CBox3f({10, 0, 0}, {11, 2, 3}));

    // A cached box above must not survive a change far below it.
    line->SetTransform(vmk::CMatrix4f::Scaling({2, 2, 2}));
    EXPECT_EQ(m_scene->GetBoundingBox(), vmk::CBox3f({10, 0, 0}, {12, 4, 6}));
}

TEST_F(SceneNodeTest, HiddenChildrenCountOnlyWhenAsked)
{
    vmk::CRefPtr<vmk::CGroupNode> group(new vmk::CGroupNode);
    vmk::CRefPtr<vmk::CVisualNode> shown = lineNode({0, 0, 0}, {1, 1, 1});
    vmk::CRefPtr<vmk::CVisualNode> hidden = lineNode({5, 5, 5}, {6, 6, 6});
    group->AddChild(shown.get());
    group->AddChild(hidden.get());
    m_scene->GetRootOcttreeNode()->AddChild(group.get());
    EXPECT_EQ(group->GetBoundingBox().max, vmk::CVec3f(6, 6, 6));

    hidden->SetVisible(false);
    EXPECT_EQ(group->GetBoundingBox().max, vmk::CVec3f(1, 1, 1));
    EXPECT_EQ(group->GetBoundingBox(true).max, vmk::CVec3f(6, 6, 6));
    EXPECT_EQ(m_scene->GetBoundingBox(true).max, vmk::CVec3f(6, 6, 6));

    group->SetVisible(false);
    EXPECT_TRUE(m_scene->GetBoundingBox().IsEmpty());
}

TEST(SceneLifetimeTest, NodesOutlivingTheirSceneOrGroupLoseTheirParent)
{
    vmk::CRefPtr<vmk::CVisualNode> kept = lineNode({0, 0, 0}, {1, 1, 1});
    {
        vmk::CRefPtr<vmk::CScene> scene(new vmk::CScene);
        vmk::CRefPtr<vmk::CGroupNode> group(new vmk::CGroupNode);
        group->AddChild(kept.get());
        scene->GetRootOcttreeNode()->AddChild(group.get());
        EXPECT_EQ(kept->GetScene(), scene.get());
    }
    EXPECT_EQ(kept->GetParent(), nullptr);
    EXPECT_EQ(kept->GetScene(), nullptr);
    kept->SetVisible(false); // reports to no scene
    EXPECT_EQ(kept->GetBoundingBox().max, vmk::CVec3f(1, 1, 1));
}

TEST_F(SceneNodeTest, AddChildMovesNodeAndRefusesCycles)
{
    vmk::CRefPtr<vmk::CGroupNode> a(new vmk::CGroupNode), b(new vmk::CGroupNode);
    vmk::CRefPtr<vmk::CVisualNode> leaf(new vmk::CVisualNode);
    a->AddChild(b.get());
    a->AddChild(leaf.get());
    EXPECT_TRUE(b->AddChild(leaf.get()));
    EXPECT_EQ(a->NumChildren(), 1);
    EXPECT_EQ(leaf->GetParent(), b.get());

    EXPECT_FALSE(b->AddChild(a.get()));
    EXPECT_FALSE(a->AddChild(a.get()));
    EXPECT_FALSE(a->AddChild(nullptr));
    EXPECT_EQ(a->GetChild(5), nullptr);
}

TEST_F(SceneNodeTest, NodeChangesMarkSceneDirtyAndClearEmptiesIt)
{
    vmk::CRefPtr<vmk::CVisualNode> line = lineNode({0, 0, 0}, {1, 1, 1});
    m_scene->GetRootNode()->AddChild(line.get());
    m_scene->ClearDirty();
    const auto revision = m_scene->Revision();
    line->SetVisible(false);
    EXPECT_TRUE(m_scene->IsDirty());
    EXPECT_GT(m_scene->Revision(), revision);

    vmk::CRefPtr<vmk::CClipPlane> plane(new vmk::CClipPlane);
    EXPECT_TRUE(m_scene->AddClipPlane(2, plane.get()));
    EXPECT_FALSE(m_scene->AddClipPlane(6, plane.get()));
    EXPECT_EQ(m_scene->GetClipPlane(2), plane.get());
    m_scene->Clear();
    EXPECT_EQ(m_scene->GetClipPlane(2), nullptr);
    EXPECT_EQ(m_scene->GetRootNode()->NumChildren(), 1);
    EXPECT_EQ(m_scene->GetRootOcttreeNode()->GetParent(), m_scene->GetRootNode());
}

TEST(RenderableTest, BatchRenderablesOverOneVertexBufferShareTheirGeometry)
{
    vmk::CRefPtr<vmk::CVertexBufferData> vertices(new vmk::CVertexBufferData);
    vertices->positions = {{0, 0, 0}, {2, 0, 0}, {0, 3, 0}};
    vertices->normals = {{0, 0, 1}};
    vmk::CRefPtr<vmk::CBatchNode> a(new vmk::CBatchNode), b(new vmk::CBatchNode);
    vmk::CBatchRenderable *ra = a->CreateBatchRenderable(vertices.get(), nullptr, 5);
    vmk::CBatchRenderable *rb = b->CreateBatchRenderable(vertices.get(), nullptr, 5);
    EXPECT_EQ(ra->GeometryKey(), rb->GeometryKey());
    EXPECT_EQ(a->GetBoundingBox(), vmk::CBox3f({0, 0, 0}, {2, 3, 0}));
    vmk::VertexData data;
    ra->GetVertexData(data);
    EXPECT_EQ(data.vertexCount, 3u);
    EXPECT_EQ(data.normals, nullptr); // one normal for three vertices is not used
    EXPECT_EQ(data.indices, nullptr);
}

TEST(RenderableTest, BufferHelpersRefuseMismatchedArrays)
{
    vmk::CRefPtr<vmk::CVertexBufferData> vertices(new vmk::CVertexBufferData);
    EXPECT_TRUE(vmk::CVertexBufferDataHelper::Fill(*vertices, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {},
                                                   {{0, 0}, {1, 0}, {0, 1}}));
    EXPECT_FALSE(
        vmk::CVertexBufferDataHelper::Fill(*vertices, {{0, 0, 0}}, {{0, 0, 1}, {0, 0, 1}}));
    EXPECT_EQ(vertices->positions.size(), 3u); // unchanged by the refused fill

    vmk::CRefPtr<vmk::CIndexBufferData> indices(new vmk::CIndexBufferData);
    EXPECT_TRUE(vmk::CIndexBufferDataHelper::Fill(*indices, {0, 1, 2}, 3));
    EXPECT_FALSE(vmk::CIndexBufferDataHelper::Fill(*indices, {0, 1, 3}, 3));
    EXPECT_EQ(indices->indices, (std::vector<std::uint32_t>{0, 1, 2}));
}

TEST(RenderableTest, VertexDataReportsArraysAndIgnoresColourArrayOfWrongLength)
{
    vmk::CRefPtr<vmk::CPrimitiveRenderable> r(new vmk::CPrimitiveRenderable);
    r->SetVertexArray({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    r->SetColorArray({vmk::CColor(255, 0, 0)});
    r->SetIndexArray({0, 1, 2});
    vmk::VertexData data;
    r->GetVertexData(data);
    EXPECT_EQ(data.primitiveType, vmk::ePrimitiveTriangles);
    EXPECT_EQ(data.vertexCount, 3u);
    EXPECT_EQ(data.indexCount, 3u);
    EXPECT_EQ(data.colors, nullptr);

    r->SetColorArray(std::vector<vmk::CColor>(3, vmk::CColor(255, 0, 0)));
    r->GetVertexData(data);
    ASSERT_NE(data.colors, nullptr);
    EXPECT_EQ(data.colors[2], vmk::CColor(255, 0, 0));
    EXPECT_EQ(r->GetBoundingBox(), vmk::CBox3f({0, 0, 0}, {1, 1, 0}));
}

} // namespace
