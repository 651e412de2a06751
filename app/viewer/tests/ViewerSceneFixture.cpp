/*
 * Builds a small project on disk, loads it into the program-wide managers and puts a view over it,
 * afresh for each test. The scene itself stays empty until a test calls buildLowerFloor. The
 * derived fixture adds a viewer manager on top, and teardown runs in the reverse order, because
 * view and manager work on objects the project owns.
 */
#include "ViewerSceneFixture.h"

#include "DLXCustomUIEvent.h"
#include "DLXDisplayStyleManager.h"
#include "DLXMaterialManager.h"
#include "DLXModelDataManager.h"
#include "DLXProject.h"
#include "DLXSWBatchNode.h"
#include "DataTestEnvironment.h"

#include <CScene.h>

#include <QCoreApplication>

namespace viewertest {

namespace {

constexpr quint64 kProjectId = 5050;

datatest::Matrix nearIdentity()
{
    datatest::Matrix m = datatest::translation(0, 0, 0);
    // Makes the matrix differ from the identity in an exact comparison while staying inside the
    // 1e-12 tolerance.
    m[12] = 1e-13;
    return m;
}

} // namespace

void ViewerSceneFixture::SetUp()
{
    datatest::resetEnvironment();
    useLineDrawings();
    m_project = std::make_unique<ViewerTestProject>(kProjectId);
    ViewerTestProject &p = *m_project;
    p.addBuilding(kBuilding);
    p.addFloor(kFloor, kBuilding);
    p.addFloor(kUpperFloor, kBuilding);
    p.addElementType(kWallType, 0xc83232, 0x000000);
    p.addElementType(kSlabType, 0x32c832, 0x000000);
    p.addElementType(kPartType, 0x3232c8, 0x000000);
    p.addElementType(kLineType, 0x808080, 0x0000ff);
    // One stored box serves many elements, each with its own shift along x. It is 1000 wide and
    // the shifts from 1000 to 13000 are 2000 apart, so those boxes have gaps of 1000 between them.
    const qint64 box = p.addBody(boxBlob({0, 0, 0}, {1000, 200, 3000}));
    const qint64 slab = p.addBody(boxBlob({0, 0, -200}, {4000, 4000, 0}));
    const qint64 drawing = p.addBody(drawingBlob());
    const auto at = [](double x) { return datatest::translation(x, 0, 0); };
    p.addEdo(kTypeless, kFloor, 0, {{box, at(0)}});
    p.addEdo(kWall, kFloor, kWallType, {{box, at(1000)}});
    p.addEdo(kTwoBodies, kFloor, kWallType, {{box, at(3000)}, {box, at(5000)}});
    p.addEdo(kParent, kFloor, kSlabType, {{slab, at(0)}});
    p.addEdo(kPart, kFloor, kPartType, {{box, at(7000)}}, kParent);
    p.addEdo(kOtherChild, kFloor, kWallType, {{box, at(9000)}}, kParent);
    p.addEdo(kLines, kFloor, kLineType, {{drawing, at(0)}});
    p.addEdo(kNearIdentity, kFloor, kWallType, {{box, nearIdentity()}});
    p.addEdo(kCut, kFloor, kWallType, {{box, at(11000)}});
    p.addEdo(kUpper, kUpperFloor, kWallType, {{box, at(13000)}});
    // The pieces are given in model coordinates: the wall shifted to 11000 spans 11000 to 12000
    // and is split at 11500.
    m_pieces[0] = p.addSlicedEdo(kCut, {11000, 0, 0}, {11500, 200, 3000});
    m_pieces[1] = p.addSlicedEdo(kCut, {11500, 0, 0}, {12000, 200, 3000});
    // Called before writeChunk, so bodies a derived test adds still reach the file.
    addContent(p);
    p.writeChunk();
    const TVQModel model = p.project()->model();
    // These managers outlive the test, so they are loaded with this project here and emptied again
    // in TearDown.
    DLXMaterialManager::instance()->loadProject(model);
    DLXDisplayStyleManager::instance()->loadProject(model);
    DLXModelDataManager::setCurrent(p.project()->modelDataManager());
    for (const int id : {1024, 1025, 1026, 2306, 2307, 4101})
        m_dispatcher.registerEvent(id, &m_listener);
    m_view = std::make_unique<DLXModelViewerUI>(nullptr, &m_dispatcher);
    m_view->resize(400, 300);
    m_view->setModelDataManager(p.project()->modelDataManager());
}

void ViewerSceneFixture::TearDown()
{
    // The view goes first, while the data manager it was given still exists; the shared managers
    // let go of the project before it is deleted.
    m_view.reset();
    DLXModelDataManager::setCurrent(nullptr);
    DLXDisplayStyleManager::instance()->loadProject(TVQModel());
    DLXMaterialManager::instance()->loadProject(TVQModel());
    m_project.reset();
}

void ViewerSceneFixture::buildLowerFloor()
{
    // The floor's data has to be loaded before the scene is built from it.
    m_project->project()->modelDataManager()->loadFloors({kFloor});
    m_view->buildScene({kFloor}, nullptr, nullptr);
}

std::vector<HeardCommand> ViewerSceneFixture::heard(int commandId) const
{
    std::vector<HeardCommand> found;
    for (const HeardCommand &command : m_listener.heard) {
        if (command.commandId == commandId)
            found.push_back(command);
    }
    return found;
}

// The mesh node of an element's body: the first mesh found below its node, or the n-th.
DLXSWBatchNode *ViewerSceneFixture::meshOf(quint64 id, int body) const
{
    vmk::CSceneNode *node = m_view->nodeById(id);
    // A failed expectation does not stop the function: the queue then stays empty and the answer
    // is null.
    EXPECT_NE(node, nullptr) << "no node for " << id;
    std::vector<DLXSWBatchNode *> meshes;
    std::vector<vmk::CSceneNode *> pending;
    if (node)
        pending.push_back(node);
    while (!pending.empty()) {
        // Taking from the front and adding children at the back searches level by level, so meshes
        // nearer the element's node come first and siblings keep their child order. For
        // kTwoBodies, body 1 is the second mesh found.
        vmk::CSceneNode *current = pending.front();
        pending.erase(pending.begin());
        if (auto *mesh = dynamic_cast<DLXSWBatchNode *>(current))
            meshes.push_back(mesh);
        if (auto *group = dynamic_cast<vmk::CGroupNodeBase *>(current)) {
            for (int i = 0; i < group->NumChildren(); ++i)
                pending.push_back(group->GetChild(i));
        }
    }
    // An index past the last mesh answers null, so a test can also check that a body has none.
    return body < int(meshes.size()) ? meshes[size_t(body)] : nullptr;
}

void ViewerManagerFixture::SetUp()
{
    // The base runs first, since it makes the view and the project that the manager is bound to.
    ViewerSceneFixture::SetUp();
    m_manager = std::make_unique<DLXViewerManager>();
    m_manager->setViewerUI(m_view.get());
    m_manager->setProject(m_project->project());
}

void ViewerManagerFixture::TearDown()
{
    // Released before the view and project it holds plain pointers to.
    m_manager.reset();
    ViewerSceneFixture::TearDown();
}

void ViewerManagerFixture::send(int commandId, std::vector<quint64> params)
{
    DLXCustomUIEvent event;
    event.setCommandId(commandId);
    event.params() = std::move(params);
    // Delivered before the call returns, so a test can check the effects and the heard commands
    // right after it.
    QCoreApplication::sendEvent(&m_dispatcher, &event);
}

} // namespace viewertest
