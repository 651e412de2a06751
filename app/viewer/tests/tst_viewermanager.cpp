/*
 * Drives a viewer manager through numbered bus commands and checks what they leave in the view,
 * the scene graph, the project tables and the notices heard back. Lists, records and answers
 * travel as addresses inside quint64 parameters, so a test keeps the variable alive across the
 * send and reads an answer from it afterwards. Tests that look at meshes load a floor first,
 * because the commands act on what is loaded. The walk tests first check the frame computation by
 * itself, then the records, lines and animations that the manager builds from such frames.
 */
#include "DLXBasicVisibleFilter.h"
#include "DLXCameraParameter.h"
#include "DLXCustomUIEvent.h"
#include "DLXDisplayStyleManager.h"
#include "DLXModelDataManager.h"
#include "DLXProject.h"
#include "DLXSWBatchNode.h"
#include "DLXSelectionSet.h"
#include "DLXViewerManager.h"
#include "DLXWalkFrames.h"
#include "TVQModel.h"
#include "TVQRecord.h"
#include "TVQTable.h"
#include "ViewerSceneFixture.h"

#include <CAnimationManager.h>
#include <CScene.h>
#include <CViewer.h>

#include <QCoreApplication>

#include <set>

namespace viewertest {
namespace {

using FloorTypes = QHash<quint64, QVector<quint64>>;

class ManagerTest : public ViewerManagerFixture
{
protected:
    // The map is taken by value so that it has an address for the whole send, even when the caller
    // passes a braced list.
    void loadFloor(FloorTypes floors = {{kFloor, {kWallType, kSlabType, kLineType, kPartType}}})
    {
        send(281, {busPointer(&floors)});
    }
    vmk::CCamera *camera() const { return m_view->viewer()->ActiveCamera(); }
};

// The 7 sent with 365 must not reach the view's snap flags, which stay at 25 whether the project,
// the view or both links are missing.
TEST_F(ManagerTest, NothingHappensWithoutAProjectOrAView)
{
    m_manager->setProject(nullptr);
    send(365, {7});
    send(281, {0});
    EXPECT_EQ(m_view->snapFlags, 25u);
    m_manager->setProject(m_project->project());
    m_manager->setViewerUI(nullptr);
    // This manager never had a view, so no view's bus leads to it and the command is handed over
    // directly.
    DLXViewerManager unbound;
    unbound.setProject(m_project->project());
    std::vector<quint64> params{7};
    unbound.handleCommand(365, &params);
    send(365, {7}); // the old view's bus no longer reaches a manager that left it
    EXPECT_EQ(m_view->snapFlags, 25u);
}

// An empty floor map and a null address must both stay silent, so the single 1026 notice below can
// come from the real load alone.
TEST_F(ManagerTest, LoadingFloors)
{
    FloorTypes none;
    send(281, {busPointer(&none)});
    send(281, {0});
    EXPECT_TRUE(heard(1026).empty());
    EXPECT_TRUE(m_view->floorNodes().empty());

    loadFloor();
    ASSERT_EQ(heard(1026).size(), 1u);
    EXPECT_EQ(heard(1026)[0].params, std::vector<quint64>{0});
    std::vector<quint64> loaded;
    // Command 265 answers by filling the caller's vector with the ids of the loaded floors.
    send(265, {busPointer(&loaded)});
    EXPECT_EQ(loaded, std::vector<quint64>{kFloor});
    EXPECT_NE(m_view->nodeById(kWall), nullptr);
    EXPECT_TRUE(m_view->visibleFilter()->floorElementTypes().value(kFloor).contains(kWallType));

    // The slabs leave; a refresh hides them and keeps the camera.
    FloorTypes slabs{{kFloor, {kSlabType}}};
    const vmk::CVec3 position = camera()->Position();
    send(283, {busPointer(&slabs)});
    // Taking the types away with 283 is followed by 267 before visibility is checked. The mesh of
    // kParent stands for the slabs, as it carries that element type.
    send(267, {});
    EXPECT_FALSE(meshOf(kParent)->IsVisible());
    EXPECT_EQ(camera()->Position(), position);
}

// The model tree names the chunk (a model file's revision) its rows stand for: a floor shared
// by model files shows and hides each one's elements apart. Commands without a chunk, as the
// viewpoints send them, stand for every chunk; one chunk hidden later leaves the others shown.
TEST_F(ManagerTest, ChunksOfASharedFloorShowAndHideApart)
{
    constexpr quint64 kOwn = ViewerTestProject::kChunkId, kOther = 4242;
    FloorTypes walls{{kFloor, {kWallType}}};
    QVector<quint64> floors{kFloor};
    struct Step
    {
        const char *what;
        int command;
        std::vector<quint64> chunk; // none: every chunk
        bool wallShown;
    };
    // The steps build on one another, so their order matters. The wall belongs to kOwn: hiding
    // kOther leaves it shown, and showing kOther does not bring it back. The step without a chunk
    // shows it again, and from there the last two steps repeat the check with 283, which takes
    // element types away instead of whole floors.
    const Step steps[] = {
        {"shown for its own model file", 281, {kOwn}, true},
        {"the other one's floor hidden", 282, {kOther}, true},
        {"its own floor hidden", 282, {kOwn}, false},
        {"shown for another model file", 281, {kOther}, false},
        {"shown for every chunk", 281, {}, true},
        {"then the other one's walls hidden", 283, {kOther}, true},
        {"then its own walls hidden", 283, {kOwn}, false},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        // The address carries no type, so it must match the command: 282 reads a list of floor
        // ids, while 281 and 283 read a map from floor to element types.
        std::vector<quint64> params{step.command == 282 ? busPointer(&floors) : busPointer(&walls)};
        params.insert(params.end(), step.chunk.begin(), step.chunk.end());
        send(step.command, params);
        send(267, {});
        EXPECT_EQ(meshOf(kWall)->IsVisible(), step.wallShown);
    }
}

TEST_F(ManagerTest, WalkSettings)
{
    // The first value picks the setting: 1 is showing the model, 2 collision, 3 gravity. Gravity
    // needs collision, so turning gravity on turns collision on, and turning collision off turns
    // gravity off. The other two directions leave the partner alone: {3, 0} from true, true gives
    // true, false, and {2, 1} from false, false gives true, false.
    struct Case
    {
        quint64 what, value;
        bool collisionBefore, gravityBefore;
        bool collision, gravity, showModel;
    } cases[] = {
        {2, 0, true, true, false, false, true},  {3, 1, false, false, true, true, true},
        {3, 0, true, true, true, false, true},   {3, 0, false, true, false, false, true},
        {2, 1, false, false, true, false, true}, {1, 0, false, false, false, false, false},
    };
    for (const Case &c : cases) {
        // Every case sets its own starting state, so none depends on the one before it.
        m_view->collision = c.collisionBefore;
        m_view->gravity = c.gravityBefore;
        m_view->showModelWhileWalking = true;
        send(368, {c.what, c.value});
        EXPECT_EQ(m_view->collision, c.collision) << c.what << "," << c.value;
        EXPECT_EQ(m_view->gravity, c.gravity) << c.what << "," << c.value;
        EXPECT_EQ(m_view->showModelWhileWalking, c.showModel) << c.what << "," << c.value;
    }
    // The view tool bar hands the speed as a float.
    const float speed = 1.0f;
    send(367, {busPointer(&speed)});
    EXPECT_EQ(m_view->walkSpeed, 1.0f);
    const float faster = 2.5f;
    send(367, {busPointer(&faster)});
    EXPECT_EQ(m_view->walkSpeed, 2.5f);
    // A null address is ignored, and the speed stays at the last one given.
    send(367, {0});
    EXPECT_EQ(m_view->walkSpeed, 2.5f);
}

TEST_F(ManagerTest, StandardViews)
{
    // Looking down at the focus of nothing changes nothing.
    const vmk::CVec3 unloaded = camera()->Direction();
    send(324, {});
    EXPECT_EQ(camera()->Direction(), unloaded);
    loadFloor();
    send(324, {});
    EXPECT_EQ(camera()->Direction(), vmk::CVec3(0, 0, -1));
    // Indexed by the view number sent with 323: 0 looks down, 1 up, 2 and 3 along x, 4 and 5 along
    // y. Reordering this list breaks the match.
    const vmk::CVec3 expected[] = {{0, 0, -1}, {0, 0, 1},  {1, 0, 0},
                                   {-1, 0, 0}, {0, -1, 0}, {0, 1, 0}};
    for (quint64 view = 0; view < 6; ++view) {
        send(323, {view});
        EXPECT_LT((camera()->Direction() - expected[view]).Length(), 1e-9) << view;
    }
    for (quint64 view = 6; view < 10; ++view) {
        send(323, {view});
        EXPECT_LT(camera()->Direction().z, 0.0) << view; // the corners look down
    }
    // View 9 is still set here. A number past the last view and a command with two values must
    // both leave its direction as it is.
    const vmk::CVec3 before = camera()->Direction();
    send(323, {10});
    send(323, {1, 2});
    EXPECT_EQ(camera()->Direction(), before);
}

TEST_F(ManagerTest, CurrentViewpointAndMarkUp)
{
    loadFloor();
    const TVQTable viewpoints = m_project->project()->table("ViewPoint");
    TVQRecord viewpoint = viewpoints.newRecord();
    viewpoint.setAsUInt64("ViewPointID", 31);
    viewpoints.appendRecord(viewpoint);
    // The viewpoint stores the camera as it stands now, so the comparison after it is applied
    // starts from a known match.
    DLXCameraParameter now;
    m_view->cameraParameter(&now);
    viewpoint.setAsString("CameraParameter", now.toText());

    // The flag starts true so that the false answer proves the command wrote to it.
    bool changed = true;
    send(360, {busPointer(&changed)});
    EXPECT_FALSE(changed); // no mark-up results, moved or not
    // With a mark-up result present the answer depends on the viewpoint: changed while none is
    // current, unchanged while the camera stands where the viewpoint put it, and changed again
    // once the camera moves.
    m_manager->markupResults()[5] = QStringLiteral("2.50 m");
    send(360, {busPointer(&changed)});
    EXPECT_TRUE(changed); // no viewpoint current

    // The id -1 stands for no viewpoint: nothing counts as applied and there is no saved target.
    send(321, {quint64(-1)});
    EXPECT_EQ(m_manager->currentId(L"CurViewPointID"), quint64(-1));
    EXPECT_FALSE(m_manager->viewpointApplied());
    // Starts at -1, which is neither of the two answers expected below, 0 for refused and 1 for
    // accepted.
    int result = -1;
    QString message;
    send(340, {busPointer(&result), busPointer(&message)});
    EXPECT_EQ(result, 0);
    EXPECT_EQ(message, QStringLiteral("Need the saved viewpoint or collision result."));
    EXPECT_FALSE(m_manager->hasSavedTarget(nullptr));

    send(321, {31});
    EXPECT_TRUE(m_manager->viewpointApplied());
    EXPECT_TRUE(m_manager->hasSavedTarget(nullptr));
    send(340, {busPointer(&result), busPointer(&message)});
    EXPECT_EQ(result, 1);
    send(360, {busPointer(&changed)});
    EXPECT_FALSE(changed); // the camera is where the viewpoint put it
    // The first move ends the applied state and is announced once with 4101. The second move finds
    // that state already ended, so the count stays at one.
    camera()->SetPosition(camera()->Position() + vmk::CVec3(10, 0, 0));
    EXPECT_FALSE(m_manager->viewpointApplied());
    EXPECT_EQ(heard(4101).size(), 1u);
    camera()->SetPosition(camera()->Position() + vmk::CVec3(10, 0, 0));
    EXPECT_EQ(heard(4101).size(), 1u);
    send(360, {busPointer(&changed)});
    EXPECT_TRUE(changed);
    // Sending 322 for the current viewpoint sets the current id back to -1.
    send(322, {31});
    EXPECT_EQ(m_manager->currentId(L"CurViewPointID"), quint64(-1));
}

TEST_F(ManagerTest, AViewpointKeepsWhatIsLoaded)
{
    loadFloor({{kFloor, {kWallType, kSlabType}}});
    const TVQTable viewpoints = m_project->project()->table("ViewPoint");
    TVQRecord viewpoint = viewpoints.newRecord();
    viewpoint.setAsUInt64("ViewPointID", 32);
    viewpoints.appendRecord(viewpoint);
    // Saving writes one row for each pair of floor and element type, so one floor with two types
    // gives two rows. LoaderType 1 marks this kind of record.
    send(320, {32});
    send(320, {99}); // no such viewpoint: nothing
    EXPECT_EQ(viewpoint.asInteger("LoaderType"), 1);
    const TVQTable rows = m_project->project()->table("ViewPointFloorElementType");
    ASSERT_EQ(rows.recordCount(), 2);
    // A set is compared because the order of the rows is no part of the rule.
    std::set<int> types;
    for (int i = 0; i < rows.recordCount(); ++i) {
        EXPECT_EQ(rows.record(i).asUInt64("ViewPointID"), 32u);
        EXPECT_EQ(rows.record(i).asUInt64("FloorID"), quint64(kFloor));
        types.insert(rows.record(i).asInteger("ElementTypeID"));
    }
    EXPECT_EQ(types, (std::set<int>{kWallType, kSlabType}));

    // By model file and element: the elements of each model file.
    send(285, {});
    // The two maps are chained: the first leads from the floor to model file 500, the second from
    // file 500 to its elements. Saving viewpoint 32 again after this load switches its LoaderType
    // to 2 and writes one row for the one element.
    QHash<quint64, quint64> files{{kFloor, 500}};
    QHash<quint64, QVector<quint64>> elements{{500, {kWall + 1000000}}};
    send(286, {busPointer(&files), busPointer(&elements)});
    send(320, {32});
    EXPECT_EQ(viewpoint.asInteger("LoaderType"), 2);
    const TVQTable byFile = m_project->project()->table("ViewPointModelFileElement");
    ASSERT_EQ(byFile.recordCount(), 1);
    EXPECT_EQ(byFile.record(0).asUInt64("ModelFileID"), 500u);
    EXPECT_EQ(byFile.record(0).asUInt64("ElementID"), kWall + 1000000);
}

TEST_F(ManagerTest, TemporaryLooksNeedListsOfOneLength)
{
    loadFloor();
    // The lists below hold raw pointers, so this reference keeps the state set alive while they
    // are in use.
    const vmk::CRefPtr<vmk::CStateSet> red = DLXDisplayStyleManager::markerStateSet(false);
    std::vector<quint64> ids{kWall, kNearIdentity};
    std::vector<vmk::CStateSet *> solids{red.get()}, lines{nullptr, nullptr};
    // Refused because two ids come with one solid look. The next send has lists of equal length
    // but lacks the fourth value, and is refused too. With both put right, the third send gives
    // two temporary looks.
    send(297, {busPointer(&ids), busPointer(&solids), busPointer(&lines), 3});
    EXPECT_TRUE(m_view->tmpStateKinds().empty());
    solids.push_back(red.get());
    send(297, {busPointer(&ids), busPointer(&solids), busPointer(&lines)});
    EXPECT_TRUE(m_view->tmpStateKinds().empty());
    send(297, {busPointer(&ids), busPointer(&solids), busPointer(&lines), 3});
    EXPECT_EQ(m_view->tmpStateKinds().size(), 2u);
    EXPECT_EQ(meshOf(kWall)->GetRenderable(0)->GetStateSet(), red.get());
    // Command 304 takes the temporary looks off the listed ids. With a null address it does
    // nothing.
    send(304, {busPointer(&ids)});
    EXPECT_TRUE(m_view->tmpStateKinds().empty());
    send(304, {0});
}

TEST_F(ManagerTest, SelectingIdsAgainChangesNothing)
{
    loadFloor();
    // kLines is given twice but counts once, so two ids are selected and one 1025 notice is heard.
    // Selecting it again below changes nothing and adds no notice.
    send(290, {kLines, kWall, kLines});
    EXPECT_EQ(m_view->selectionSet()->count(), 2);
    ASSERT_EQ(heard(1025).size(), 1u);
    send(290, {kLines});
    EXPECT_EQ(m_view->selectionSet()->count(), 2);
    EXPECT_EQ(heard(1025).size(), 1u);
    // The line look comes back whole after the selection ends.
    send(292, {});
    EXPECT_EQ(meshOf(kLines)->GetNodeStateSet(), nullptr);
    EXPECT_EQ(meshOf(kLines)->GetRenderable(0)->GetStateSet(),
              DLXDisplayStyleManager::instance()->wireframeStateSet(kLineType).get());
    EXPECT_FALSE(meshOf(kWall)->IsSelected());
}

TEST_F(ManagerTest, RestylingElementTypes)
{
    loadFloor();
    // Both meshes get a new colour in the model, but the first restyle names the wall type alone.
    // kParent must therefore keep its old look until its own type is restyled.
    m_project->setEdoColour(kWall, 0xffff00ff);
    m_project->setEdoColour(kParent, 0xffff00ff);
    // From the processing unit: one parameter, the element types.
    std::vector<quint64> types{kWallType};
    const int flags = m_view->visibleFilter()->flags();
    // The orthographic camera is set so that an unwanted switch to perspective would show. The
    // one-parameter form must leave both the camera mode and the filter flags alone, while the
    // three-value form sets them.
    camera()->SetOrtho(true);
    send(269, {busPointer(&types)});
    EXPECT_EQ(meshOf(kWall)->GetNodeStateSet()->GetMaterial()->Diffuse(),
              vmk::CColor(255, 0, 255, 255));
    EXPECT_NE(meshOf(kParent)->GetNodeStateSet()->GetMaterial()->Diffuse(),
              vmk::CColor(255, 0, 255, 255));
    EXPECT_EQ(m_view->visibleFilter()->flags(), flags);
    EXPECT_TRUE(camera()->IsOrtho());
    send(269, {0});
    // Solid colours shown: the type's elements take their new colour at once, not at the next
    // display-mode switch. Three values: the type, lines off, perspective.
    send(325, {1});
    m_project->setEdoColour(kParent, 0xff00ff00);
    send(269, {kSlabType, 0, 0});
    EXPECT_EQ(meshOf(kParent)->GetNodeStateSet()->GetMaterial()->Diffuse(),
              vmk::CColor(0, 255, 0, 255));
    EXPECT_FALSE(m_view->visibleFilter()->flags() & DLXBasicVisibleFilter::LineMeshes);
    EXPECT_FALSE(camera()->IsOrtho());
}

// Restyling an element type gives its solid meshes the type's new look; its line meshes keep
// the line look (a textured or solid state set on a line mesh would draw edges as faces are).
TEST_F(ManagerTest, RestylingLeavesLineMeshesTheirLineLook)
{
    loadFloor();
    std::vector<quint64> types{kLineType};
    // Solid and textured display are both run, because the look a restyle gives depends on the
    // mode and neither may reach the line mesh.
    for (const int flags : {DLXBasicVisibleFilter::SolidMeshes | DLXBasicVisibleFilter::LineMeshes,
                            DLXBasicVisibleFilter::Textures | DLXBasicVisibleFilter::LineMeshes}) {
        send(325, {quint64(flags)});
        send(269, {busPointer(&types)});
        // The line look sits on the renderable and the node carries no state set of its own, so
        // both places are checked.
        EXPECT_EQ(meshOf(kLines)->GetNodeStateSet(), nullptr) << flags;
        EXPECT_EQ(meshOf(kLines)->GetRenderable(0)->GetStateSet(),
                  DLXDisplayStyleManager::instance()->wireframeStateSet(kLineType).get())
            << flags;
    }
}

TEST_F(ManagerTest, TheCameraForgetsAManagerThatIsGone)
{
    // The count is compared with its own earlier value, since the camera may have other observers.
    const int observers = camera()->ObserverCount();
    m_manager.reset();
    EXPECT_EQ(camera()->ObserverCount(), observers - 1);
    // Moving the camera notifies its observers, so a pointer left behind by the destroyed manager
    // would be called here.
    camera()->SetPosition({1, 2, 3});
}

TEST_F(ManagerTest, ACameraRecordTheCameraCannotTakeIsIgnored)
{
    loadFloor();
    DLXCameraParameter before;
    // Command 337 reads the camera into a record and 336 sets the camera from one. Comparing the
    // texts of two readings covers the whole record at once.
    send(337, {busPointer(&before)});
    for (const auto &change : std::vector<std::function<void(DLXCameraParameter &)>>{
             [](DLXCameraParameter &p) { std::fill(p.direction, p.direction + 3, 0.0f); },
             [](DLXCameraParameter &p) { p.position[0] = std::nanf(""); },
             [](DLXCameraParameter &p) { p.fieldOfView = 0; }}) {
        // Each change starts from a fresh copy of the good record, so exactly one fault is tested
        // at a time: no direction, a position that is no number, or no field of view.
        DLXCameraParameter bad = before;
        change(bad);
        send(336, {busPointer(&bad)});
        DLXCameraParameter after;
        send(337, {busPointer(&after)});
        EXPECT_EQ(after.toText(), before.toText());
    }
    send(336, {0});
    // A good record must still get through after the refused ones, which shows that 336 was not
    // simply ignoring everything.
    DLXCameraParameter moved = before;
    moved.position[2] += 100.0f;
    send(336, {busPointer(&moved)});
    DLXCameraParameter after;
    send(337, {busPointer(&after)});
    EXPECT_EQ(after.toText(), moved.toText());
}

// One call of walkFrames and the number of frames it must return; what names the case when it
// fails.
struct WalkCase
{
    const char *what;
    std::vector<vmk::CVec3f> vertices;
    double linear, angular;
    std::size_t frames;
};

// A speed of 1000 covers 40 units in a frame of 0.04 s. A segment gives its length divided by 40,
// plus one, and the path ends with one more frame: 10000 gives 250 + 1 + 1 = 252. A right angle is
// about 1.5708 radians and turns by a thousandth of the angular value per frame, so 10 gives 157
// whole steps plus one, 158. A path without length, or a speed of zero where that speed is needed,
// gives no frames.
const WalkCase kWalks[] = {
    {"a straight path of 10000", {{0, 0, 0}, {10000, 0, 0}}, 1000, 0.04, 252},
    {"a right-angle turn",
     {{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}},
     1000,
     0.04,
     26 + 39270 + 26 + 1},
    {"a right-angle turn, turning faster",
     {{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}},
     1000,
     10,
     26 + 158 + 26 + 1},
    {"a repeated vertex is passed over", {{0, 0, 0}, {0, 0, 0}, {10000, 0, 0}}, 1000, 0.04, 252},
    {"one vertex", {{0, 0, 0}}, 1000, 0.04, 0},
    {"one vertex twice", {{5, 5, 0}, {5, 5, 0}}, 1000, 0.04, 0},
    {"no walking speed", {{0, 0, 0}, {10000, 0, 0}}, 0, 0.04, 0},
    {"no turning speed on a straight path", {{0, 0, 0}, {10000, 0, 0}}, 1000, 0, 252},
    {"no turning speed where the path turns",
     {{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}},
     1000,
     0,
     0},
    {"a walk longer than the cap", {{0, 0, 0}, {1e9f, 0, 0}}, 1, 0.04, 1000000},
};

TEST(WalkFrames, FramesAlongSegmentsAndTurns)
{
    for (const WalkCase &c : kWalks)
        EXPECT_EQ(walkFrames(c.vertices, 2.0, c.linear, c.angular).size(), c.frames) << c.what;
    // The eye stands 1200 above the floor; a left turn turns the view anticlockwise.
    const std::vector<DLXWalkPoint> frames =
        walkFrames({{0, 0, 2000}, {1000, 0, 2000}, {1000, 1000, 2000}}, 2.0, 1000, 10);
    // The height of 2.0 and the vertices' z of 2000 together give an eye at 1200, not at 3200.
    EXPECT_EQ(frames.front().position, vmk::CVec3f(0, 0, 1200));
    EXPECT_EQ(frames.front().direction, vmk::CVec3f(1, 0, 0));
    // The first segment takes frames 0 to 25 and the turn the next 158. Frame 80 of the turn has
    // turned by about 0.8 radians, roughly half of the right angle, while the position stays at
    // the corner.
    const DLXWalkPoint &turning = frames[26 + 80];
    EXPECT_EQ(turning.position, vmk::CVec3f(1000, 0, 1200));
    EXPECT_GT(turning.direction.y, 0.0f);
    EXPECT_EQ(frames.back().position, vmk::CVec3f(1000, 1000, 1200));
}

TEST_F(ManagerTest, WalkPathsKeepOneLineAndOneAnimation)
{
    const TVQTable paths = m_project->project()->table("WalkPath");
    TVQRecord path = paths.newRecord();
    path.setAsUInt64("WalkPathID", 77);
    path.setAsString("Name", "Round");
    path.setAsUInt64("FloorID", kFloor);
    paths.appendRecord(path);
    std::vector<vmk::CVec3f> vertices{{0, 0, 0}, {10000, 0, 0}};
    // Command 312 takes the path, its vertices and the floor height, but no speeds.
    send(312, {77, busPointer(&vertices), 0});
    // All 252 frames count here, at 0.04 s each. Command 315 below stores the 251 steps between
    // them instead, so the two times differ by one frame.
    EXPECT_DOUBLE_EQ(path.asFloat("WalkTime"), 10.08);
    ASSERT_NE(m_manager->walkFramesOf(77), nullptr);
    EXPECT_EQ(m_manager->walkFramesOf(77)->size(), 252u);

    // Counts the root's children tagged with the path's id, so a line left over from an earlier
    // build shows up as a second one.
    const auto lines = [this] {
        int count = 0;
        vmk::CGroupNode *root = m_view->scene()->GetRootNode();
        for (int i = 0; i < root->NumChildren(); ++i)
            count += root->GetChild(i)->Tag().GetObjID() == 77;
        return count;
    };
    // Built twice on purpose: the second build must replace the line and the animation of the
    // first.
    for (int made = 0; made < 2; ++made)
        send(315, {77, busPointer(&vertices), 0, 1000, 40});
    EXPECT_EQ(lines(), 1);
    EXPECT_TRUE(m_view->hasWalkPath(77));
    EXPECT_NEAR(path.asFloat("WalkTime"), 251 * 0.04, 1e-4);
    vmk::CAnimationManager *animations = m_view->viewer()->AnimationManager();
    ASSERT_NE(animations->GetAnimation("77"), nullptr);

    // New speeds: the frames are made again, one line and one animation stay.
    std::map<quint64, std::vector<vmk::CVec3f>> renewed{{77, vertices}};
    send(318, {busPointer(&renewed), 2000, 40});
    // At 2000 a frame covers 80 units, so 10000 gives 125 + 1 + 1 = 127 frames and 126 steps.
    EXPECT_EQ(m_manager->walkFramesOf(77)->size(), 127u);
    EXPECT_EQ(lines(), 1);
    EXPECT_NEAR(path.asFloat("WalkTime"), 126 * 0.04, 1e-4);

    const QString folder = QStringLiteral("/videos");
    // A second value of 2 starts the walk with a video in the given folder, and 0 below stops it.
    // Only the start of the file name is compared, as more follows the dash.
    send(317, {77, 2, busPointer(&folder)});
    EXPECT_TRUE(path.asString("VideoName").startsWith("/videos/Round-"));
    // Names cannot leave the folder or name another one.
    path.setAsString("Name", QStringLiteral("../up/a\\b\tc"));
    send(317, {77, 2, busPointer(&folder)});
    // The leading "../" becomes two underscores, and the slash, the backslash and the tab after it
    // one each, so the name stays a single file name in the folder.
    EXPECT_TRUE(path.asString("VideoName").startsWith("/videos/__up_a_b_c-"))
        << path.asString("VideoName").toStdString();
    EXPECT_TRUE(animations->GetAnimator("77")->IsEnabled());
    send(317, {77, 0, 0});
    EXPECT_FALSE(animations->GetAnimator("77")->IsEnabled());

    // Command 311 takes away the line, the frames and the animation together.
    send(311, {77});
    EXPECT_EQ(lines(), 0);
    EXPECT_EQ(m_manager->walkFramesOf(77), nullptr);
    EXPECT_EQ(animations->GetAnimation("77"), nullptr);
    // New speeds make frames again but draw no line.
    send(318, {busPointer(&renewed), 1000, 40});
    EXPECT_EQ(m_manager->walkFramesOf(77)->size(), 252u);
    EXPECT_EQ(lines(), 0);
}

TEST_F(ManagerTest, WalkPathsWalkAtTheStoredFloorHeight)
{
    // The height is given a fraction so that the stored 3.3 and the whole 3 sent on the bus lead
    // to different eye heights.
    m_project->project()
        ->table("Floor")
        .locate("FloorID", QVariant(quint64(kFloor)))
        .setAsFloat("Height", 3.3);
    const TVQTable paths = m_project->project()->table("WalkPath");
    TVQRecord path = paths.newRecord();
    path.setAsUInt64("WalkPathID", 78);
    path.setAsUInt64("FloorID", kFloor);
    paths.appendRecord(path);
    std::vector<vmk::CVec3f> vertices{{0, 0, 0}, {10000, 0, 0}};
    // The bus carries the height as a whole number; the record's 3.3 is what counts.
    send(315, {78, busPointer(&vertices), 3, 1000, 40});
    // Kept for comparison: 318 carries no height, so remaking the frames must find the same one
    // through the path's floor record.
    const float drawn = m_manager->walkFramesOf(78)->front().position.z;
    std::map<quint64, std::vector<vmk::CVec3f>> renewed{{78, vertices}};
    send(318, {busPointer(&renewed), 1000, 40});
    EXPECT_FLOAT_EQ(m_manager->walkFramesOf(78)->front().position.z, drawn);
    // A path without a record walks at the height the bus gives.
    send(315, {79, busPointer(&vertices), 3, 1000, 40});
    EXPECT_NE(m_manager->walkFramesOf(79)->front().position.z, drawn);
}

// An opened project has the view build every stored path again: a walk that comes out as long
// as it was stored leaves the project unmodified, so closing it asks nothing.
TEST_F(ManagerTest, AWalkPathBuiltAgainAsStoredLeavesTheProjectUnmodified)
{
    const TVQTable paths = m_project->project()->table("WalkPath");
    TVQRecord path = paths.newRecord();
    path.setAsUInt64("WalkPathID", 80);
    path.setAsUInt64("FloorID", kFloor);
    paths.appendRecord(path);
    std::vector<vmk::CVec3f> vertices{{0, 0, 0}, {10000, 0, 0}, {10000, 5000, 0}};
    send(315, {80, busPointer(&vertices), 0, 1000, 40});
    const double stored = path.asFloat("WalkTime");
    // A time of zero would make the comparisons below meaningless.
    ASSERT_GT(stored, 0.0);
    const TVQModel model = m_project->project()->model();
    // Creating the record and building the walk for the first time have changed the model, so the
    // flag is cleared to watch the second build alone.
    model.setModified(false);
    send(315, {80, busPointer(&vertices), 0, 1000, 40});
    EXPECT_FALSE(model.isModified());
    // Other speeds make another walk, which is written.
    send(315, {80, busPointer(&vertices), 0, 2000, 40});
    EXPECT_TRUE(model.isModified());
    EXPECT_LT(path.asFloat("WalkTime"), stored);
}

// Choosing a path in the walk-path window (313) brings the path's floor into the view with the
// element types stored for that floor, so that the walk goes through the model.
TEST_F(ManagerTest, AChosenWalkPathShowsItsFloorAndItsElementTypes)
{
    // Both floors store the wall type, and command 313 must read it from here, as it is sent
    // nothing but the path's id.
    const TVQTable links = m_project->project()->table("FloorElementType");
    for (const quint64 floor : {kUpperFloor, kFloor}) {
        TVQRecord link = links.newRecord();
        link.setAsUInt64("FloorID", floor);
        link.setAsInteger("ElementTypeID", kWallType);
        links.appendRecord(link);
    }
    const TVQTable paths = m_project->project()->table("WalkPath");
    // Path 80 lies on a floor not yet loaded, 81 on the loaded one, and 82 on a floor 99 that has
    // no record.
    const std::pair<quint64, quint64> pathFloors[] = {{80, kUpperFloor}, {81, kFloor}, {82, 99}};
    for (const auto &[id, floor] : pathFloors) {
        TVQRecord path = paths.newRecord();
        path.setAsUInt64("WalkPathID", id);
        path.setAsUInt64("FloorID", floor);
        paths.appendRecord(path);
    }
    // The lower floor is loaded with its slabs alone, so its walls start hidden.
    loadFloor({{kFloor, {kSlabType}}});

    // The upper floor was never loaded: it is, with its walls shown.
    send(313, {80});
    EXPECT_EQ(m_view->floorNodes().count(kUpperFloor), 1u);
    EXPECT_EQ(m_view->visibleFilter()->floorElementTypes().value(kUpperFloor),
              QSet<quint64>{kWallType});
    const DLXSWBatchNode *upper = meshOf(kUpper);
    ASSERT_NE(upper, nullptr);
    EXPECT_TRUE(upper->IsVisible());

    // The lower floor stays as it was built; its walls join its slabs. Further parameters are
    // not read.
    const vmk::CSceneNode *wall = m_view->nodeById(kWall);
    ASSERT_NE(wall, nullptr);
    EXPECT_FALSE(meshOf(kWall)->IsVisible());
    send(313, {81, 0});
    EXPECT_EQ(m_view->nodeById(kWall), wall);
    EXPECT_EQ(m_view->visibleFilter()->floorElementTypes().value(kFloor),
              (QSet<quint64>{kSlabType, kWallType}));
    EXPECT_TRUE(meshOf(kWall)->IsVisible());
    EXPECT_TRUE(meshOf(kParent)->IsVisible());

    // A path without a record, or on a floor without one, loads nothing.
    send(313, {82});
    send(313, {83});
    // Path 82 has no floor record and 83 has no record at all, so the two floors loaded before are
    // still the only ones.
    EXPECT_EQ(m_view->floorNodes().size(), 2u);

    // No walk point answers an index.
    bool found = true;
    send(314, {busPointer(&found)});
    EXPECT_FALSE(found);
}

} // namespace
} // namespace viewertest
