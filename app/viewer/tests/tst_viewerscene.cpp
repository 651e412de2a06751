#include "DLXAppPaths.h"
#include "DLXBasicVisibleFilter.h"
#include "DLXCameraParameter.h"
#include "DLXDisplayStyleManager.h"
#include "DLXElementStateVisitors.h"
#include "DLXModelDataManager.h"
#include "DLXProject.h"
#include "DLXSWBatchNode.h"
#include "DLXSWNode.h"
#include "DLXSceneSlots.h"
#include "DLXSelectionSet.h"
#include "DLXSimpleSceneObject.h"
#include "DLXUICommand.h"
#include "ViewerSceneFixture.h"

#include <CAnimationManager.h>
#include <CCamera.h>
#include <CScene.h>
#include <CShaderProgramManager.h>
#include <CViewer.h>
#include <GObjectFactory.h>
#include <curves/CLine2d.h>

#include <CAnimation.h>

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QWheelEvent>

#include <cmath>
#include <functional>

namespace viewertest {
namespace {

using NodeTest = ViewerSceneFixture;

// The state set the renderer draws the mesh with.
vmk::CStateSet *lookOf(const DLXSWBatchNode *mesh)
{
    if (mesh->NodeStateOverrides())
        return mesh->GetNodeStateSet();
    vmk::CRenderable *renderable = mesh->GetRenderable(0);
    return renderable->GetStateSet() ? renderable->GetStateSet() : mesh->GetNodeStateSet();
}

TEST_F(NodeTest, ElementsBecomeNodesTaggedWithTheirIds)
{
    buildLowerFloor();
    EXPECT_EQ(m_view->nodeById(kTypeless), nullptr);
    EXPECT_EQ(m_view->nodeById(kUpper), nullptr);

    // One body: its body node is the element's node, tagged with the body's matrix too.
    auto *wall = dynamic_cast<DLXSWNode *>(m_view->nodeById(kWall));
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->Tag().GetObjID(), kWall);
    EXPECT_EQ(wall->kind(), DLXSWNode::EdoBody);
    ASSERT_EQ(wall->NumChildren(), 1);
    EXPECT_EQ(wall->GetChild(0)->Tag().GetObjID(), kWall);
    EXPECT_NE(wall->Tag().GetPointer(), nullptr);
    ASSERT_NE(wall->GetChild(0)->GetTransform(), nullptr);
    EXPECT_EQ(wall->GetChild(0)->GetTransform()->m[12], 1000.0f);

    // Two bodies: a group of two body nodes.
    vmk::CSceneNode *two = m_view->nodeById(kTwoBodies);
    ASSERT_EQ(dynamic_cast<DLXSWNode *>(two), nullptr);
    auto *group = dynamic_cast<vmk::CGroupNode *>(two);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->NumChildren(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NE(dynamic_cast<DLXSWNode *>(group->GetChild(i)), nullptr);
        EXPECT_EQ(group->GetChild(i)->Tag().GetObjID(), kTwoBodies);
    }
    // Both bodies share the mesh of their one stored body.
    EXPECT_EQ(meshOf(kTwoBodies, 0)->GetRenderable(0)->GeometryKey(),
              meshOf(kTwoBodies, 1)->GetRenderable(0)->GeometryKey());

    // A matrix within 1e-12 of the identity places nothing.
    EXPECT_EQ(meshOf(kNearIdentity)->GetTransform(), nullptr);
}

TEST_F(NodeTest, PartsHangUnderTheirParentOnly)
{
    buildLowerFloor();
    vmk::CSceneNode *parent = m_view->nodeById(kParent);
    ASSERT_NE(parent, nullptr);
    for (const quint64 child : {kPart, kOtherChild}) {
        vmk::CSceneNode *node = m_view->nodeById(child);
        ASSERT_NE(node, nullptr) << child;
        EXPECT_EQ(node->GetParent(), parent) << child;
    }
    // Nothing of them hangs in the floor group beside the parent.
    const vmk::CGroupNode *floor =
        static_cast<vmk::CGroupNode *>(m_view->floorNodes().at(kFloor).get());
    for (int i = 0; i < floor->NumChildren(); ++i) {
        const quint64 id = floor->GetChild(i)->Tag().GetObjID();
        EXPECT_NE(id, kPart);
        EXPECT_NE(id, kOtherChild);
    }
}

// Children whose parent is on a floor not loaded: a part type's child is drawn only with its
// parent, any other child on its own.
class StrayChildTest : public ViewerSceneFixture
{
protected:
    static constexpr quint64 kStrayPart = 21, kStrayWall = 22;
    void addContent(ViewerTestProject &p) override
    {
        const qint64 box = p.addBody(boxBlob({0, 0, 0}, {1000, 200, 3000}));
        p.addEdo(kStrayPart, kFloor, kPartType, {{box, datatest::translation(15000, 0, 0)}},
                 kUpper);
        p.addEdo(kStrayWall, kFloor, kWallType, {{box, datatest::translation(17000, 0, 0)}},
                 kUpper);
    }
};

TEST_F(StrayChildTest, APartWithoutItsParentIsNotDrawn)
{
    buildLowerFloor();
    EXPECT_EQ(m_view->nodeById(kStrayPart), nullptr);
    vmk::CSceneNode *wall = m_view->nodeById(kStrayWall);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->GetParent(), m_view->floorNodes().at(kFloor).get());
}

// Bodies whose geometry gives no triangle (a line stored as a body): their element still gets
// its node, a mesh of nothing, so that it can be found, selected and restyled like the others.
class FacelessBodyTest : public ViewerSceneFixture
{
protected:
    static constexpr quint64 kFaceless = 23, kHalfFaceless = 24, kLineless = 25;
    void addContent(ViewerTestProject &p) override
    {
        const vmk::CRefPtr<vmk::CLine2d> stroke(new vmk::CLine2d({0, 0}, {1000, 0}));
        const qint64 line = p.addBody(geometryBlob(*stroke));
        const qint64 box = p.addBody(boxBlob({0, 0, 0}, {1000, 200, 3000}));
        p.addEdo(kFaceless, kFloor, kWallType, {{line, datatest::translation(15000, 0, 0)}});
        p.addEdo(
            kHalfFaceless, kFloor, kWallType,
            {{line, datatest::translation(17000, 0, 0)}, {box, datatest::translation(0, 0, 0)}});
        // A drawing with a body that gives no line.
        const qint64 drawing = p.addBody(drawingBlob()), empty = p.addBody(emptyDrawingBlob());
        p.addEdo(kLineless, kFloor, kLineType,
                 {{drawing, datatest::translation(19000, 0, 0)},
                  {empty, datatest::translation(19000, 0, 0)}});
    }
};

TEST_F(FacelessBodyTest, ABodyWithoutTrianglesGetsAnEmptyMeshNode)
{
    buildLowerFloor();
    auto *faceless = dynamic_cast<DLXSWNode *>(m_view->nodeById(kFaceless));
    ASSERT_NE(faceless, nullptr);
    EXPECT_EQ(faceless->Tag().GetObjID(), kFaceless);
    EXPECT_EQ(faceless->GetParent(), m_view->floorNodes().at(kFloor).get());
    EXPECT_TRUE(m_view->edoNodes().contains(kFaceless));
    EXPECT_TRUE(faceless->GetBoundingBox().IsEmpty());
    auto *group = dynamic_cast<vmk::CGroupNode *>(m_view->nodeById(kHalfFaceless));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->NumChildren(), 2);
    // Likewise every body of a drawing gets its line node, one of no lines included.
    auto *lines = dynamic_cast<vmk::CGroupNode *>(m_view->nodeById(kLineless));
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->NumChildren(), 2);
    for (int i = 0; i < 2; ++i) {
        const auto *body = dynamic_cast<const DLXSWNode *>(lines->GetChild(i));
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->kind(), DLXSWNode::LineBody);
        EXPECT_EQ(body->Tag().GetObjID(), kLineless);
    }
}

// Slot requests over a pool of this test's own: the process-wide pool is put back after it.
TEST_F(NodeTest, SceneSlotRequestsTakeFreshOrKnownSlots)
{
    std::vector<std::unique_ptr<DLXSceneSlot>> &pool = sceneSlotPool();
    std::vector<std::unique_ptr<DLXSceneSlot>> others = std::move(pool);
    pool.clear();
    EXPECT_EQ(m_view->useSceneSlot(-1), 1); // slot 0 first, then a fresh one
    EXPECT_EQ(pool.size(), 2u);
    EXPECT_EQ(m_view->useSceneSlot(-2), 2);
    EXPECT_EQ(m_view->useSceneSlot(5), 2); // another request keeps a slot within the pool
    pool.resize(1);
    EXPECT_EQ(m_view->useSceneSlot(5), 0); // one outside the pool falls back to slot 0
    pool = std::move(others);
    m_view->useSceneSlot(-2);
}

TEST_F(NodeTest, LineOnlyElementsAreDrawnInTheirTypesLineColour)
{
    buildLowerFloor();
    auto *lines = dynamic_cast<vmk::CGroupNode *>(m_view->nodeById(kLines));
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->NumChildren(), 1);
    auto *body = dynamic_cast<DLXSWNode *>(lines->GetChild(0));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->kind(), DLXSWNode::LineBody);
    DLXSWBatchNode *mesh = meshOf(kLines);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->kind(), DLXSWBatchNode::Lines);
    const vmk::CStateSet *look = lookOf(mesh);
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look, DLXDisplayStyleManager::instance()->wireframeStateSet(kLineType).get());
    EXPECT_EQ(look->GetMaterial()->Diffuse().GetBlue(), 255);
    EXPECT_EQ(look->GetMaterial()->Diffuse().GetRed(), 0);
}

TEST_F(NodeTest, CutElementsShowTheirPiecesAndTakeBackTheirMark)
{
    buildLowerFloor();
    auto *cut = dynamic_cast<DLXSWNode *>(m_view->nodeById(kCut));
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->kind(), DLXSWNode::SlicedEdoBody);
    for (const quint64 piece : m_pieces) {
        auto *group = dynamic_cast<vmk::CGroupNode *>(m_view->nodeById(piece));
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->Tag().GetObjID(), piece);
        ASSERT_EQ(group->NumChildren(), 1);
        EXPECT_EQ(static_cast<DLXSWNode *>(group->GetChild(0))->kind(), DLXSWNode::SlicedBody);
    }
    m_view->clearSlicedMark(kCut);
    EXPECT_EQ(cut->kind(), DLXSWNode::EdoBody);
    m_view->removeSlicedEdoNode(m_pieces[0]);
    EXPECT_EQ(m_view->nodeById(m_pieces[0]), nullptr);
}

TEST_F(NodeTest, AddingAnElementTwiceGivesOneNodeAndRemovingItTakesItsParts)
{
    m_project->project()->modelDataManager()->loadFloors({kFloor, kUpperFloor});
    vmk::COcttreeNode *root = m_view->scene()->GetRootOcttreeNode();
    m_view->addEdoNode(kUpper);
    m_view->addEdoNode(kUpper);
    EXPECT_EQ(root->NumChildren(), 1);
    EXPECT_EQ(m_view->edoNodes().size(), 1u);

    m_view->buildScene({kFloor}, nullptr, nullptr);
    m_view->removeEdoNode(kParent);
    for (const quint64 id : {kParent, kPart, kOtherChild})
        EXPECT_EQ(m_view->nodeById(id), nullptr) << id;
    EXPECT_NE(m_view->nodeById(kWall), nullptr);
}

TEST_F(NodeTest, TwoViewsKeepTheirNodesApartAndShareTheirPrograms)
{
    buildLowerFloor();
    vmk::CShaderProgramManager &programs = vmk::CShaderProgramManager::GetInstance();
    const auto twoSided = [&programs] {
        return programs.Find(vmk::CShaderProgramManager::kTwoSideLighting);
    };
    ASSERT_NE(twoSided(), nullptr);
    {
        DLXModelViewerUI other(nullptr, nullptr);
        EXPECT_EQ(other.nodeById(kWall), nullptr);
        other.setModelDataManager(m_project->project()->modelDataManager());
        other.addEdoNode(kWall);
        EXPECT_NE(other.nodeById(kWall), m_view->nodeById(kWall));
    }
    // The programs go with the last view only.
    EXPECT_NE(twoSided(), nullptr);
    m_view.reset();
    EXPECT_EQ(twoSided(), nullptr);
}

// What shows, by element-set mode and loader mode, of: a plain element's body, the body of
// the element that was cut, one of its pieces, and the line-only element.
struct FilterCase
{
    int setMode;
    int loaderMode;
    bool body, cutBody, piece, lines;
};

const FilterCase kFilterCases[] = {
    {0, 0, true, true, false, true}, {1, 0, true, false, true, true},
    {2, 0, true, true, true, true},  {3, 0, true, false, true, false},
    {0, 1, true, true, false, true}, {1, 1, true, false, false, true},
    {2, 1, true, true, false, true}, {3, 1, true, false, false, false},
};

TEST_F(NodeTest, TheViewerObserverAndTheEmptyHawkEyeFloorOutliveAReset)
{
    EXPECT_TRUE(m_view->viewer()->IsAttached(m_view->viewerObserver()));
    vmk::CHawkeyeMap::CFloorInfo *floor = m_view->hawkEyeFloor();
    ASSERT_NE(floor, nullptr);
    buildLowerFloor();
    m_view->reset();
    EXPECT_EQ(m_view->hawkEyeFloor(), floor);
    EXPECT_EQ(floor->floorId, 0u);
    EXPECT_FALSE(floor->HasRange());
}

using FilterTest = ViewerSceneFixture;

TEST_F(FilterTest, ModesDecideWhichBodiesShow)
{
    buildLowerFloor();
    DLXBasicVisibleFilter *filter = m_view->visibleFilter();
    filter->addFloorElementTypes({{kFloor, {kWallType, kSlabType, kLineType}}});
    filter->addModelFileElements({{kFloor, 500}},
                                 {{500, {kWall + 1000000, kCut + 1000000, kLines + 1000000}}});
    for (const FilterCase &c : kFilterCases) {
        filter->setElementSetMode(c.setMode);
        filter->setLoaderMode(c.loaderMode);
        filter->elementSet() = {kWall, m_pieces[0]};
        m_view->applyVisibility();
        const std::string at =
            "mode " + std::to_string(c.setMode) + ", loader " + std::to_string(c.loaderMode);
        EXPECT_EQ(meshOf(kWall)->IsVisible(), c.body) << at;
        EXPECT_EQ(meshOf(kCut)->IsVisible(), c.cutBody) << at;
        EXPECT_EQ(meshOf(m_pieces[0])->IsVisible(), c.piece) << at;
        EXPECT_EQ(meshOf(kLines)->IsVisible(), c.lines) << at;
    }
    // Without the line flag the lines go; a type that left the floor goes.
    filter->setElementSetMode(0);
    filter->setLoaderMode(0);
    filter->setFlags(DLXBasicVisibleFilter::SolidMeshes);
    filter->removeFloorElementTypes(kFloor, {kSlabType});
    m_view->applyVisibility();
    EXPECT_FALSE(meshOf(kLines)->IsVisible());
    EXPECT_FALSE(meshOf(kParent)->IsVisible());
    EXPECT_TRUE(meshOf(kWall)->IsVisible());
}

using LookTest = ViewerSceneFixture;

// Restyling visitors pass over nodes that stand for no element of the model.
TEST_F(LookTest, NodesOfNoElementKeepTheirLook)
{
    buildLowerFloor();
    const vmk::CRefPtr<DLXSimpleSceneObject> mark(new DLXSimpleSceneObject);
    mark->Tag().SetObjID(999);
    mark->SetVertexArray({{0, 0, 0}, {1, 0, 0}});
    const vmk::CRefPtr<vmk::CStateSet> own = DLXDisplayStyleManager::redLineStateSet();
    mark->SetNodeStateSet(own.get());
    m_view->scene()->GetRootOcttreeNode()->AddChild(mark.get());
    const std::vector<quint64> types{kWallType}, ids{999, kWall};
    DLXETStateVisitor byType(&types, m_view->modelDataManager());
    DLXEDOSolidStateVisitor byId(ids, m_view->modelDataManager());
    m_view->scene()->GetRootOcttreeNode()->Accept(byType);
    m_view->scene()->GetRootOcttreeNode()->Accept(byId);
    EXPECT_EQ(mark->GetNodeStateSet(), own.get());
}

TEST_F(LookTest, TransparencyLeavesAnotherElementOfTheSameColourOpaque)
{
    buildLowerFloor();
    vmk::CStateSet *shared = meshOf(kNearIdentity)->GetNodeStateSet();
    ASSERT_EQ(meshOf(kWall)->GetNodeStateSet(), shared);
    m_view->setTransparency({77, kWall});
    const vmk::CStateSet *seeThrough = meshOf(kWall)->GetNodeStateSet();
    EXPECT_NE(seeThrough, shared);
    EXPECT_EQ(seeThrough->GetMaterial()->Diffuse().GetAlpha(), 77);
    EXPECT_TRUE(seeThrough->IsBlended());
    EXPECT_EQ(meshOf(kNearIdentity)->GetNodeStateSet(), shared);
    EXPECT_EQ(shared->GetMaterial()->Diffuse().GetAlpha(), 255);
    EXPECT_FALSE(shared->IsBlended());
    // The parts of a listed parent go with it; an opaque alpha draws opaque again.
    m_view->setTransparency({250, kParent});
    EXPECT_FALSE(meshOf(kPart)->GetNodeStateSet()->IsBlended());
    EXPECT_EQ(meshOf(kPart)->GetNodeStateSet()->GetMaterial()->Diffuse().GetAlpha(), 250);
}

// A look given with the build reaches the children built under their parent too.
TEST_F(LookTest, ALookGivenWithTheBuildReachesTheChildren)
{
    const vmk::CRefPtr<vmk::CStateSet> red = DLXDisplayStyleManager::markerStateSet(false);
    const vmk::CRefPtr<vmk::CStateSet> lines = DLXDisplayStyleManager::redLineStateSet();
    m_project->project()->modelDataManager()->loadFloors({kFloor});
    m_view->buildScene({kFloor}, red.get(), lines.get());
    for (const quint64 id : {kParent, kPart, kOtherChild}) {
        ASSERT_NE(m_view->nodeById(id), nullptr) << id;
        ASSERT_EQ(m_view->tmpStateKinds().count(id), 1u) << id;
        EXPECT_EQ(m_view->tmpStateKinds().at(id), int(DLXModelViewerUI::TmpSolidLines)) << id;
    }
}

TEST_F(LookTest, TemporaryLooksAndTheirReturn)
{
    buildLowerFloor();
    const vmk::CRefPtr<vmk::CStateSet> red = DLXDisplayStyleManager::markerStateSet(false);
    const vmk::CRefPtr<vmk::CStateSet> lines = DLXDisplayStyleManager::redLineStateSet();
    vmk::CStateSet *own = meshOf(kWall)->GetNodeStateSet();
    // Kinds 3 and 5 keep and show the given looks.
    for (const int kind : {DLXModelViewerUI::TmpSolid, DLXModelViewerUI::TmpSolidLines}) {
        m_view->setTmpState(kWall, red.get(), lines.get(), kind);
        EXPECT_EQ(lookOf(meshOf(kWall)), red.get()) << kind;
        m_view->clearTmpState(kWall);
        EXPECT_EQ(lookOf(meshOf(kWall)), own) << kind;
    }
    m_view->setTmpState(kLines, nullptr, lines.get(), DLXModelViewerUI::TmpLines);
    EXPECT_EQ(lookOf(meshOf(kLines)), lines.get());
    m_view->resetTmpStates(true);
    EXPECT_EQ(lookOf(meshOf(kLines)),
              DLXDisplayStyleManager::instance()->wireframeStateSet(kLineType).get());
    EXPECT_TRUE(m_view->tmpStateKinds().empty());

    // Hidden until a later look shows the body again.
    m_view->visibleFilter()->addFloorElementTypes({{kFloor, {kWallType}}});
    m_view->setTmpState(kWall, nullptr, nullptr, DLXModelViewerUI::TmpHidden);
    EXPECT_FALSE(meshOf(kWall)->IsVisible());
    m_view->applyVisibility();
    EXPECT_FALSE(meshOf(kWall)->IsVisible());
    m_view->setTmpState(kWall, nullptr, nullptr, DLXModelViewerUI::TmpOwnLook);
    EXPECT_TRUE(meshOf(kWall)->IsVisible());

    // No node: nothing is kept.
    m_view->setTmpState(kUpper, red.get(), lines.get(), DLXModelViewerUI::TmpSolid);
    EXPECT_EQ(m_view->tmpStateKinds().count(kUpper), 0u);
}

// A slab with a part drawn in lines of another type.
class ChildLinesTest : public ViewerSceneFixture
{
protected:
    static constexpr quint64 kLineChild = 30;
    void addContent(ViewerTestProject &project) override
    {
        const qint64 drawing = project.addBody(drawingBlob());
        project.addEdo(kLineChild, kFloor, kLineType, {{drawing, datatest::translation(0, 0, 0)}},
                       kParent);
    }
};

// The parent's own look comes back to its part's lines as the part's own, not the parent's
// type's line look: a solid look of the part when every temporary look is reset, its type's
// line look when the parent's look is cleared.
TEST_F(ChildLinesTest, APartsLinesGetTheirOwnLookBack)
{
    buildLowerFloor();
    DLXDisplayStyleManager *styles = DLXDisplayStyleManager::instance();
    const vmk::CRefPtr<vmk::CStateSet> red = DLXDisplayStyleManager::markerStateSet(false);
    const vmk::CRefPtr<vmk::CStateSet> lines = DLXDisplayStyleManager::redLineStateSet();
    ASSERT_NE(meshOf(kLineChild), nullptr);
    const DLXEdoData *child = DLXModelDataManager::current()->edo(kLineChild);
    ASSERT_NE(child, nullptr);

    m_view->setTmpState(kParent, red.get(), lines.get(), DLXModelViewerUI::TmpSolidLines);
    EXPECT_EQ(lookOf(meshOf(kLineChild)), lines.get());
    m_view->clearTmpState(kParent);
    EXPECT_EQ(lookOf(meshOf(kLineChild)), styles->wireframeStateSet(kLineType).get());

    m_view->setTmpState(kParent, red.get(), lines.get(), DLXModelViewerUI::TmpSolidLines);
    m_view->resetTmpStates(true);
    EXPECT_EQ(lookOf(meshOf(kLineChild)), styles->solidStateSet(*child, true).get());
}

// A piece of a cut element given a temporary look, and given its own look back, shows exactly
// when the filter's run over the scene shows it: by its element's floor and type in loader
// mode 0, never in loader mode 1 (even with its element among a loaded model file's).
TEST_F(LookTest, TemporaryLooksOfPiecesFollowTheFilter)
{
    struct Case
    {
        int loaderMode;
        QVector<quint64> types;
        bool shown;
    };
    const Case cases[] = {{0, {kWallType}, true}, {0, {kSlabType}, false}, {1, {kWallType}, false}};
    buildLowerFloor();
    const vmk::CRefPtr<vmk::CStateSet> red = DLXDisplayStyleManager::markerStateSet(false);
    const vmk::CRefPtr<vmk::CStateSet> lines = DLXDisplayStyleManager::redLineStateSet();
    DLXBasicVisibleFilter *filter = m_view->visibleFilter();
    filter->addModelFileElements({{kFloor, 500}}, {{500, {kCut + 1000000}}});
    filter->setElementSetMode(1);
    const quint64 piece = m_pieces[0];
    for (const Case &c : cases) {
        const std::string at =
            "loader " + std::to_string(c.loaderMode) + ", type " + std::to_string(c.types.front());
        filter->clearFloorElementTypes();
        filter->addFloorElementTypes({{kFloor, c.types}});
        filter->setLoaderMode(c.loaderMode);
        m_view->applyVisibility();
        ASSERT_EQ(meshOf(piece)->IsVisible(), c.shown) << at;
        m_view->setTmpState(piece, red.get(), lines.get(), DLXModelViewerUI::TmpSolidLines);
        EXPECT_EQ(lookOf(meshOf(piece)), red.get()) << at;
        EXPECT_EQ(meshOf(piece)->IsVisible(), c.shown) << at;
        m_view->clearTmpState(piece);
        EXPECT_EQ(meshOf(piece)->IsVisible(), c.shown) << at;
    }
}

using SelectionTest = ViewerSceneFixture;

TEST_F(SelectionTest, SelectionLookAndMessages)
{
    buildLowerFloor();
    vmk::CStateSet *lineLook = lookOf(meshOf(kLines));
    m_view->selectionSet()->addIds({kWall, kLines, m_pieces[0], m_pieces[1], kTypeless});
    EXPECT_TRUE(meshOf(kWall)->IsSelected());
    EXPECT_EQ(lookOf(meshOf(kLines)), DLXDisplayStyleManager::selectionStateSet().get());
    ASSERT_EQ(heard(1025).size(), 1u);
    EXPECT_EQ(heard(1025)[0].params,
              (std::vector<quint64>{kWall, kLines, m_pieces[0], m_pieces[1], kTypeless}));
    // Pieces stand for the element they were cut from, once.
    EXPECT_EQ(heard(1024)[0].params, (std::vector<quint64>{kWall, kLines, kCut, kTypeless}));

    m_view->selectionSet()->clear();
    EXPECT_FALSE(meshOf(kWall)->IsSelected());
    EXPECT_EQ(lookOf(meshOf(kLines)), lineLook);
    EXPECT_EQ(heard(1025).back().params, std::vector<quint64>{});
}

// Any key clears the selection; with nothing selected, any key leaves full screen, except an
// Escape that ends a running tool. Modifier keys and auto-repeats do neither.
TEST_F(SelectionTest, KeysClearTheSelectionOrLeaveFullScreen)
{
    // A tool that hears keys though the offscreen view has no focus.
    struct KeyTool : DLXUICommand
    {
        KeyTool() { keysWithoutFocus = true; }
    };
    vmk::GRegObjInfo tool;
    tool.creator = []() -> vmk::CCommand * { return new KeyTool; };
    tool.name = L"KeyTestTool";
    vmk::CCommand::GetFactory().Register(tool.name, tool);
    buildLowerFloor();
    vmk::CCommandManager *commands = m_view->viewer()->CommandManager();
    m_view->fullScreen = true;
    const auto press = [this](int qtKey, bool autoRepeat = false) {
        QKeyEvent key(QEvent::KeyPress, qtKey, Qt::NoModifier, QString(), autoRepeat);
        QCoreApplication::sendEvent(m_view.get(), &key);
    };
    const auto left = [this] { return heard(2307).size(); };

    m_view->selectionSet()->addIds({kWall});
    press(Qt::Key_Control);
    press(Qt::Key_A, true);
    EXPECT_EQ(m_view->selectionSet()->count(), 1);
    press(Qt::Key_A);
    EXPECT_EQ(m_view->selectionSet()->count(), 0);
    press(Qt::Key_Control);
    press(Qt::Key_A, true);
    EXPECT_EQ(left(), 0u);
    press(Qt::Key_A);
    ASSERT_EQ(heard(2306).size(), 1u);
    EXPECT_EQ(heard(2306)[0].params, (std::vector<quint64>{22, 1}));
    ASSERT_EQ(left(), 1u);
    EXPECT_EQ(heard(2307)[0].params, std::vector<quint64>{0});

    // Escape ends the running tool first; the default command comes back.
    ASSERT_TRUE(commands->ExecuteCommand(L"navigate"));
    ASSERT_TRUE(commands->ExecuteCommand(L"KeyTestTool"));
    press(Qt::Key_Escape);
    EXPECT_TRUE(commands->IsCommandActive(L"navigate"));
    EXPECT_EQ(left(), 1u);
    // Then it leaves full screen with the default command still running.
    press(Qt::Key_Escape);
    EXPECT_EQ(left(), 2u);
    EXPECT_TRUE(commands->IsCommandActive(L"navigate"));
    // Another key leaves full screen while a tool runs, and reaches the tool.
    ASSERT_TRUE(commands->ExecuteCommand(L"KeyTestTool"));
    press(Qt::Key_Up);
    EXPECT_EQ(left(), 3u);
    EXPECT_TRUE(commands->IsCommandActive(L"KeyTestTool"));
    // Out of full screen no key sends anything.
    m_view->fullScreen = false;
    press(Qt::Key_Escape);
    press(Qt::Key_A);
    EXPECT_EQ(left(), 3u);
}

// A wheel turn reaches the command at the whole pixel it happened in (a position cut to
// integers, never rounded up to the next pixel), one notch as a power of 1.0.
TEST_F(SelectionTest, WheelTurnsReachTheCommandAtTheirWholePixel)
{
    struct WheelTool : DLXUICommand
    {
        WheelTool() { mouseWithoutFocus = true; }
        vmk::EnCommandResult onWheel(const vmk::CMouseEventArgs &args) override
        {
            heard.push_back({args.X(), args.Y(), args.Power()});
            return vmk::eCmdHandled;
        }
        struct Turn
        {
            int x, y;
            float power;
        };
        std::vector<Turn> heard;
    };
    vmk::GRegObjInfo tool;
    tool.creator = []() -> vmk::CCommand * { return new WheelTool; };
    tool.name = L"WheelTestTool";
    vmk::CCommand::GetFactory().Register(tool.name, tool);
    buildLowerFloor();
    vmk::CCommandManager *commands = m_view->viewer()->CommandManager();
    ASSERT_TRUE(commands->ExecuteCommand(L"WheelTestTool"));
    auto *wheelTool = dynamic_cast<WheelTool *>(commands->GetActiveCommand());
    ASSERT_NE(wheelTool, nullptr);
    const QPointF at(10.75, 20.6);
    QWheelEvent wheel(at, at, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(m_view.get(), &wheel);
    ASSERT_EQ(wheelTool->heard.size(), 1u);
    EXPECT_EQ(wheelTool->heard[0].x, 10);
    EXPECT_EQ(wheelTool->heard[0].y, 20);
    EXPECT_FLOAT_EQ(wheelTool->heard[0].power, 1.0f);
}

TEST_F(SelectionTest, SectorsAreClearedOnce)
{
    QSignalSpy cleared(&m_dispatcher, &DLXUIEventDispatcher::sigStatusMsgClean);
    QString text = QStringLiteral("Pick a point");
    m_view->showSectorMessage(1, &text);
    m_view->clearSectorMessage(1);
    m_view->clearSectorMessage(1);
    EXPECT_EQ(cleared.count(), 1);
    m_view->clearSectorMessage(3);
    m_view->clearSectorMessage(0);
    EXPECT_EQ(cleared.count(), 2);
    EXPECT_EQ(cleared.last().at(0).toInt(), 3);
}

using CameraTest = ViewerSceneFixture;

// A record the camera can take is applied whole; one it cannot take leaves the camera as it was.
TEST_F(CameraTest, OnlyUsableCameraRecordsAreApplied)
{
    DLXCameraParameter usable;
    usable.cameraType = 1;
    const float values[] = {100, 200, 300, 0, 0, -1, 0, 1, 0};
    std::copy(values, values + 3, usable.position);
    std::copy(values + 3, values + 6, usable.direction);
    std::copy(values + 6, values + 9, usable.upDirection);
    usable.orthoWindowHeight = 2500;
    m_view->setCameraParameter(&usable);
    DLXCameraParameter read;
    m_view->cameraParameter(&read);
    EXPECT_EQ(read.toText(), usable.toText());

    const std::function<void(DLXCameraParameter &)> damages[] = {
        [](DLXCameraParameter &p) { p.upDirection[2] = -1, p.upDirection[1] = 0; }, // parallel
        [](DLXCameraParameter &p) { std::fill(p.direction, p.direction + 3, 0.0f); },
        [](DLXCameraParameter &p) { p.position[0] = NAN; },
        [](DLXCameraParameter &p) { p.fieldOfView = 0; },
        [](DLXCameraParameter &p) { p.orthoWindowHeight = -1; },
    };
    for (const auto &damage : damages) {
        DLXCameraParameter damaged = usable;
        damaged.position[1] = 999;
        damage(damaged);
        m_view->setCameraParameter(&damaged);
        m_view->cameraParameter(&read);
        EXPECT_EQ(read.toText(), usable.toText()) << damaged.toText().toStdString();
    }
}

using WalkTest = ViewerSceneFixture;

TEST_F(WalkTest, AWalkPathMadeAgainKeepsOneAnimation)
{
    vmk::CAnimationManager *animations = m_view->viewer()->AnimationManager();
    std::vector<DLXWalkPoint> points(3);
    for (int i = 0; i < 3; ++i)
        points[size_t(i)] = {{float(i) * 100, 0, 1200}, {1, 0, 0}, 0};
    EXPECT_FLOAT_EQ(m_view->createWalkPath(7, m_view->walkMarker(), points), 0.08f);
    EXPECT_EQ(m_view->createWalkPath(7, m_view->walkMarker(), {points[0]}), 0.0f);
    ASSERT_NE(animations->GetAnimation("7"), nullptr);
    EXPECT_FLOAT_EQ(animations->GetAnimation("7")->Length(), 0.04f);
    ASSERT_NE(animations->GetAnimator("7"), nullptr);
    // The camera follows 1500 behind the walker.
    vmk::CAnimationTrack *camera = animations->GetAnimation("7")->GetTrack(1001);
    ASSERT_NE(camera, nullptr);
    ASSERT_EQ(camera->KeyFrames().size(), 1u);
    EXPECT_EQ(camera->KeyFrames()[0].position.x, -1500.0);

    // A plan view's up direction would roll the walk on its side: the walker's eye is level.
    vmk::CCamera *eye = m_view->viewer()->ActiveCamera();
    eye->SetDirection({1, 0, 0});
    eye->SetUpDirection({0, 1, 0});
    m_view->playWalkPath(7, DLXModelViewerUI::WalkPlay, m_view->walkMarker(), QString());
    EXPECT_TRUE(eye->UpDirection().IsEqual({0, 0, 1}, 1e-9));
    EXPECT_TRUE(animations->GetAnimator("7")->IsEnabled());
    EXPECT_TRUE(m_view->walkMarker()->IsVisible());
    EXPECT_FALSE(animations->GetOrCreateVideoRecorder()->IsEnabled());
    m_view->playWalkPath(7, DLXModelViewerUI::WalkStop, m_view->walkMarker(), QString());
    EXPECT_FALSE(animations->GetAnimator("7")->IsEnabled());
    EXPECT_FALSE(m_view->walkMarker()->IsVisible());

    m_view->removeWalkPath(7);
    EXPECT_EQ(animations->GetAnimation("7"), nullptr);
    EXPECT_FALSE(m_view->hasWalkPath(7));
}

// A recording ends after the walk's time in frames; a filmed pause would use them up and cut
// the walk's end off the video, so the recorder rests while the walk rests.
TEST_F(WalkTest, APauseIsLeftOutOfTheRecording)
{
    std::vector<DLXWalkPoint> points(3);
    for (int i = 0; i < 3; ++i)
        points[size_t(i)] = {{float(i) * 100, 0, 1200}, {1, 0, 0}, 0};
    m_view->createWalkPath(7, m_view->walkMarker(), points);
    vmk::CVideoRecorder *recorder =
        m_view->viewer()->AnimationManager()->GetOrCreateVideoRecorder();
    const QString video = QDir(dataFolderPath()).filePath(QStringLiteral("walk.avi"));
    struct Step
    {
        int action;
        bool recording;
    };
    for (const Step &step :
         {Step{DLXModelViewerUI::WalkPlay, true}, Step{DLXModelViewerUI::WalkPause, false},
          Step{DLXModelViewerUI::WalkPlay, true}, Step{DLXModelViewerUI::WalkPause, false},
          Step{DLXModelViewerUI::WalkStop, false}}) {
        m_view->playWalkPath(7, step.action, m_view->walkMarker(), video);
        EXPECT_EQ(recorder->IsEnabled(), step.recording) << step.action;
    }
}

// Play on a walk that is not paused starts it again from its beginning, also while it runs;
// a paused one goes on where it rested.
TEST_F(WalkTest, PlayStartsAgainUnlessPaused)
{
    std::vector<DLXWalkPoint> points(3);
    for (int i = 0; i < 3; ++i)
        points[size_t(i)] = {{float(i) * 1000, 0, 1200}, {1, 0, 0}, 0};
    m_view->createWalkPath(7, m_view->walkMarker(), points);
    m_view->playWalkPath(7, DLXModelViewerUI::WalkPlay, m_view->walkMarker(), QString());
    vmk::CAnimator *animator = m_view->viewer()->AnimationManager()->GetAnimator("7");
    ASSERT_NE(animator, nullptr);
    animator->SetTimePosition(1.0f);
    m_view->playWalkPath(7, DLXModelViewerUI::WalkPlay, m_view->walkMarker(), QString());
    EXPECT_TRUE(animator->IsEnabled());
    EXPECT_FLOAT_EQ(animator->GetTimePosition(), 0.0f);
    animator->SetTimePosition(1.0f);
    m_view->playWalkPath(7, DLXModelViewerUI::WalkPause, m_view->walkMarker(), QString());
    m_view->playWalkPath(7, DLXModelViewerUI::WalkPlay, m_view->walkMarker(), QString());
    EXPECT_FALSE(animator->IsPaused());
    EXPECT_FLOAT_EQ(animator->GetTimePosition(), 1.0f);
    m_view->playWalkPath(7, DLXModelViewerUI::WalkStop, m_view->walkMarker(), QString());
}

using PictureTest = ViewerSceneFixture;

TEST_F(PictureTest, AScreenshotOfNothingWritesNothing)
{
    const QString file = QDir(dataFolderPath()).filePath(QStringLiteral("shot.png"));
    m_view->saveScreenshot(0, 100, file);
    m_view->saveScreenshot(100, -1, file);
    EXPECT_FALSE(QFile::exists(file));
}

} // namespace
} // namespace viewertest
