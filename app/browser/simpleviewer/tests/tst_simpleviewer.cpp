// The simple viewer over a component of three cuboids, drawn by Mesa: what it builds, picks,
// highlights and frames, how its commands hear the mouse and the keys, and the select command.
#include "ComponentTestProject.h"
#include "DLXEdoData.h"
#include "DLXModelDataManager.h"
#include "DLXProject.h"
#include "DLXSWBatchNode.h"
#include "DLXSelectionSet.h"
#include "DLXSimpleSelectCommand.h"
#include "DLXSimpleUICommand.h"
#include "DLXSimpleViewer.h"

#include <CCamera.h>
#include <CGroupNode.h>
#include <CScene.h>
#include <CViewer.h>
#include <CViewport.h>
#include <GObjectFactory.h>
#include <GRegObjInfo.h>
#include <curves/CLine2d.h>

#include <QAction>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using componenttest::kComponentId;
using componenttest::kLoneEdoId;

namespace {

// Everything the camera shows from, to compare two cameras exactly.
struct CameraState
{
    vmk::CVec3 position, direction, up;
    int type;
    double fieldOfView, orthoHeight, focus;

    // Copies the values out of the camera, so a state taken earlier still tells what was shown
    // then after the viewer has moved its camera.
    explicit CameraState(const vmk::CCamera &camera)
        : position(camera.Position())
        , direction(camera.Direction())
        , up(camera.UpDirection())
        , type(camera.GetType())
        , fieldOfView(camera.FieldOfView())
        , orthoHeight(camera.GetOrthoWindowHeight())
        , focus(camera.FocusDistance())
    {}
    bool operator==(const CameraState &o) const
    {
        // The doubles have no tolerance. The tests ask whether the camera was left alone, so even
        // a small rounding difference after a new fit counts as a move.
        return position == o.position && direction == o.direction && up == o.up &&
               type == o.type && fieldOfView == o.fieldOfView &&
               orthoHeight == o.orthoHeight && focus == o.focus;
    }
};

// What the viewer has reported, in the order of the calls. It outlives a single test, so the
// fixture empties it before handing out the callback.
std::vector<std::pair<quint64, bool>> heardSelections;

void hearSelection(quint64 edoId, bool selected)
{
    heardSelections.emplace_back(edoId, selected);
}

class SimpleViewerFixture : public ::testing::Test
{
protected:
    // The order matters: the select command is registered before a test can start it, and the
    // model data manager is set before a component is asked for. EXPECT is used for the window
    // because gtest's ASSERT macros return from the function, which a constructor does not allow.
    SimpleViewerFixture()
    {
        registerSimpleSelectCommand();
        heardSelections.clear();
        // A fixed size keeps the pixel tests repeatable: after the fit, pixel (2, 2) has to be
        // empty space in the corner.
        viewer.resize(480, 360);
        viewer.setModelDataManager(project.project()->modelDataManager());
        viewer.setSelectionCallback(&hearSelection);
        viewer.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    }

    vmk::CViewer *view() const { return viewer.viewer(); }
    CameraState camera() const { return CameraState(*view()->ActiveCamera()); }
    const componenttest::Part &part(int index) const { return project.parts()[size_t(index)]; }
    // Gives the pixel a world point is drawn in, for the camera as it is now, so a point taken
    // before a camera move is stale afterwards. The depth is dropped and int() cuts the fraction:
    // 120.9 becomes 120.
    QPoint screenPoint(const vmk::CVec3 &point) const
    {
        double x = 0, y = 0, depth = 0;
        view()->ActiveViewport()->WorldToScreen(point, x, y, depth);
        return QPoint(int(x), int(y));
    }
    QPoint partPoint(int index) const { return screenPoint(part(index).centre()); }
    // Reads the highlight from the face batch, the first child of the part's group, and not from
    // the selection set, so it checks what is drawn. An id without a node, or a node whose first
    // child is no batch, gives false, so a false answer alone does not prove that the part is
    // there.
    bool isSelected(quint64 edoId) const
    {
        auto *body = dynamic_cast<vmk::CGroupNode *>(viewer.edoNode(edoId));
        auto *faces = body ? dynamic_cast<DLXSWBatchNode *>(body->GetChild(0)) : nullptr;
        return faces && faces->IsSelected();
    }
    // Handles the waiting events before returning, so that the camera and the picks read next come
    // after any work the call has queued.
    void showComponent()
    {
        viewer.showComponent(kComponentId);
        QApplication::processEvents();
    }

    // Declared before the viewer, and so destroyed after it: the viewer holds the project's model
    // data manager and must go first.
    componenttest::ComponentTestProject project;
    DLXSimpleViewer viewer;
};

TEST_F(SimpleViewerFixture, AComponentShowsItsPartsWithFacesAndEdgesFittedInTheView)
{
    showComponent();
    vmk::CGroupNode *component = viewer.componentNode();
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->Tag().GetObjID(), kComponentId);
    // The parent has no body: an empty group holding its three parts.
    ASSERT_EQ(component->NumChildren(), 3);
    // The children must stand in the order of the project's parts, faces first and edges second in
    // each. isSelected relies on the faces being child 0.
    for (int i = 0; i < 3; ++i) {
        auto *body = dynamic_cast<vmk::CGroupNode *>(viewer.edoNode(part(i).edoId));
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(component->GetChild(i), body);
        ASSERT_EQ(body->NumChildren(), 2);
        EXPECT_EQ(static_cast<DLXSWBatchNode *>(body->GetChild(0))->kind(), DLXSWBatchNode::Solid);
        EXPECT_EQ(static_cast<DLXSWBatchNode *>(body->GetChild(1))->kind(), DLXSWBatchNode::Lines);
        // The edges carry the part's id in their tag just as the component's group carries its
        // own.
        EXPECT_EQ(body->GetChild(1)->Tag().GetObjID(), part(i).edoId);
        // Each part is in the picture after the fit, and picked at its centre.
        const QPoint at = partPoint(i);
        EXPECT_TRUE(view()->rect().contains(at)) << i;
    }
    // A pick gives the EDO's id, and 0 where nothing is hit.
    EXPECT_EQ(viewer.pickObjectId(partPoint(0).x(), partPoint(0).y()), part(0).edoId);
    EXPECT_EQ(viewer.pickObjectId(2, 2), 0u);
    // The meshes are the model data's, shared with every other view.
    EXPECT_EQ(project.project()->modelDataManager()->meshCache().size(), 3u);
    // Three entries for three parts: the parent has no body and so adds no mesh of its own.
    EXPECT_EQ(project.project()->modelDataManager()->edgeMeshCache().size(), 3u);
}

TEST_F(SimpleViewerFixture, ShowingAnEdoWithoutChildrenEmptiesTheViewWithoutMovingIt)
{
    // Both ids must end the same way. The component is shown again in each round, since the second
    // id would otherwise be tried on a view that the first one has already emptied.
    for (const quint64 id : {kLoneEdoId, quint64(4242)}) {
        showComponent();
        const CameraState fitted = camera();
        viewer.showComponent(id);
        EXPECT_EQ(viewer.componentNode(), nullptr) << id;
        EXPECT_EQ(viewer.edoNode(part(0).edoId), nullptr);
        EXPECT_EQ(view()->Scene()->GetRootOcttreeNode()->NumChildren(), 0);
        // No fit may run for an empty result, or the user would lose the view of the moment.
        EXPECT_TRUE(camera() == fitted);
    }
    // Without the model data only the old component goes.
    viewer.setModelDataManager(nullptr);
    // The same id showed three parts above, so the missing manager is the only reason for the null
    // node.
    viewer.showComponent(kComponentId);
    EXPECT_EQ(viewer.componentNode(), nullptr);
}
// A component whose own body is a line gives no triangle: its node is there with nothing to
// fill, and its parts show below it as they do under a component without a body.
TEST_F(SimpleViewerFixture, AComponentWhoseBodyGivesNoTrianglesStillShowsItsParts)
{
    DLXEdoData *edo = project.project()->modelDataManager()->edo(kComponentId);
    ASSERT_NE(edo, nullptr);
    const vmk::CRefPtr<vmk::CGeometry> stroke(new vmk::CLine2d({0, 0}, {1000, 0}));
    // The line goes into the component's own data before the component is shown, so the nodes are
    // built with it.
    edo->m_bodies.push_back({{stroke}, identityMatrix(), 0});
    showComponent();
    vmk::CGroupNode *component = viewer.componentNode();
    ASSERT_NE(component, nullptr);
    // The component is found by its id like a part, and both ways lead to the same node.
    EXPECT_EQ(component, viewer.edoNode(kComponentId));
    auto *faces = dynamic_cast<DLXSWBatchNode *>(component->GetChild(0));
    ASSERT_NE(faces, nullptr);
    EXPECT_EQ(faces->kind(), DLXSWBatchNode::Solid);
    // An empty box means that the batch adds nothing to the extent of the component, so the parts
    // alone decide the fit checked below.
    EXPECT_TRUE(faces->GetBoundingBox().IsEmpty());
    // The component's own batches are now among its children, so the count is only a lower bound.
    // The parts are looked up by id and checked by their parent, not by their index.
    ASSERT_GE(component->NumChildren(), 3);
    for (int i = 0; i < 3; ++i) {
        vmk::CSceneNode *body = viewer.edoNode(part(i).edoId);
        ASSERT_NE(body, nullptr) << i;
        EXPECT_EQ(body->GetParent(), component) << i;
        EXPECT_TRUE(view()->rect().contains(partPoint(i))) << i;
    }
    EXPECT_EQ(viewer.pickObjectId(partPoint(2).x(), partPoint(2).y()), part(2).edoId);
}


TEST_F(SimpleViewerFixture, SelectingHighlightsAndFramesAPartAndHidingNeverMovesTheCamera)
{
    showComponent();
    const CameraState fitted = camera();
    viewer.selectionSet()->toggle(part(1).edoId);
    EXPECT_TRUE(isSelected(part(1).edoId));
    // Selecting frames the part, so the camera must differ from the fit of the whole component.
    EXPECT_FALSE(camera() == fitted);
    viewer.selectionSet()->toggle(part(1).edoId);
    EXPECT_FALSE(isSelected(part(1).edoId));

    // Taken again because framing the part has moved the camera away from the first state.
    const CameraState before = camera();
    viewer.setEdoVisible(part(2).edoId, false);
    // Events are handled before the comparison, so a camera move that was only queued would be
    // caught too.
    QApplication::processEvents();
    EXPECT_FALSE(viewer.edoNode(part(2).edoId)->IsVisible());
    EXPECT_TRUE(camera() == before);
    // A hidden part is selected and reported, but not framed.
    viewer.selectionSet()->toggle(part(2).edoId);
    EXPECT_TRUE(isSelected(part(2).edoId));
    EXPECT_TRUE(camera() == before);
    viewer.setEdoVisible(part(2).edoId, true);
    QApplication::processEvents();
    EXPECT_TRUE(viewer.edoNode(part(2).edoId)->IsVisible());
    EXPECT_TRUE(camera() == before);
    // Three toggles give three reports. Hiding and showing the part in between must not add one.
    const std::vector<std::pair<quint64, bool>> expected{
        {part(1).edoId, true}, {part(1).edoId, false}, {part(2).edoId, true}};
    EXPECT_EQ(heardSelections, expected);
}

TEST_F(SimpleViewerFixture, ClearingASelectionOfSeveralPartsDeselectsEachOfThem)
{
    showComponent();
    DLXSelectionSet *selection = viewer.selectionSet();
    selection->toggle(part(0).edoId);
    selection->toggle(part(2).edoId);
    // Forgets the two reports of selecting, so that only those of clear() are compared.
    heardSelections.clear();
    selection->clear();
    // One report for each id, in the order in which the ids were selected.
    const std::vector<std::pair<quint64, bool>> expected{{part(0).edoId, false},
                                                         {part(2).edoId, false}};
    EXPECT_EQ(heardSelections, expected);
    EXPECT_FALSE(isSelected(part(0).edoId));
    EXPECT_FALSE(isSelected(part(2).edoId));
    // Ids outside the component are reported all the same.
    heardSelections.clear();
    selection->toggle(77);
    selection->clear();
    EXPECT_EQ(heardSelections, (std::vector<std::pair<quint64, bool>>{{77, true}, {77, false}}));
}

// A simple-viewer command without handling of its own, recording what its hooks hear.
class ProbeCommand : public DLXSimpleUICommand
{
public:
    // One wheel turn as the command heard it: the pixel and the number of notches.
    struct Turn
    {
        int x, y;
        float power;
        bool operator==(const Turn &other) const
        {
            // An exact comparison of the power is enough here, as a single notch is expected to be
            // exactly 1.0f.
            return x == other.x && y == other.y && power == other.power;
        }
        // Found by gtest through the argument's type, so a failed comparison prints the numbers
        // and not the raw bytes.
        friend void PrintTo(const Turn &turn, std::ostream *out)
        {
            *out << "(" << turn.x << ", " << turn.y << ") " << turn.power;
        }
    };
    // Static, because the viewer has the command made by its name and the test never constructs
    // one itself. The turns also outlive the command that heard them.
    static inline std::vector<Turn> wheelTurns;
    // The command alive now. The destructor sets it back to null, which is how the test sees that
    // a command has really been destroyed and not just stopped.
    static inline ProbeCommand *last = nullptr;

    ProbeCommand() { last = this; }
    ~ProbeCommand() override { last = nullptr; }
    void nextStep() { GotoNextStep(); }
    int step() const { return GetStep(); }

protected:
    // Records the turn and lets the command go on. The other hooks are left as they are, so the
    // right button and Esc are answered by the base class.
    vmk::EnCommandResult onMouseWheel(const Mouse &args) override
    {
        wheelTurns.push_back({args.X(), args.Y(), args.Power()});
        return vmk::eCmdContinue;
    }
};

vmk::CCommand *createProbeCommand()
{
    return new ProbeCommand;
}

TEST_F(SimpleViewerFixture, CommandsHearTheWheelInNotchesAndEndOnEscapeOrAFirstRightPress)
{
    vmk::GRegObjInfo info;
    info.creator = &createProbeCommand;
    info.name = L"SimpleViewerProbe";
    // Registered before the first executeCommand, which finds the command by this name.
    vmk::CCommand::GetFactory().Register(info.name, info);
    QAction tool;
    tool.setCheckable(true);
    ASSERT_TRUE(viewer.executeCommand(L"SimpleViewerProbe", nullptr, &tool));
    ASSERT_NE(ProbeCommand::last, nullptr);
    EXPECT_EQ(ProbeCommand::last->view(), &viewer);
    EXPECT_EQ(ProbeCommand::last->action(), &tool);
    // An unknown name is refused and must leave the running command alone, so the probe is still
    // there on the next line.
    EXPECT_FALSE(viewer.executeCommand(L"NoSuchCommand", nullptr, nullptr));
    EXPECT_NE(ProbeCommand::last, nullptr);

    // One notch at the pixel it happened in: the position is cut, never rounded up.
    ProbeCommand::wheelTurns.clear();
    QTest::qWait(1);
    const QPointF at(100.75, 40.6);
    // Qt counts wheel turns in eighths of a degree and a usual notch is 15 degrees: 15 * 8 = 120,
    // heard as a power of 1. The position (100.75, 40.6) must arrive as (100, 40); rounding would
    // give (101, 41).
    QWheelEvent wheel(at, at, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&viewer, &wheel);
    EXPECT_EQ(ProbeCommand::wheelTurns, (std::vector<ProbeCommand::Turn>{{100, 40, 1.0f}}));

    // A right press at a later step goes back one step; at the first it ends the command.
    ProbeCommand *probe = ProbeCommand::last;
    // Puts the probe at step 1. The first right press then leads back to step 0 and continues, and
    // the second finds no earlier step and finishes.
    probe->nextStep();
    const vmk::CMouseEventArgs right(vmk::eMousePress, vmk::eRightButton, 5, 5, 0, false, false,
                                     false);
    EXPECT_EQ(probe->OnMouseEvent(right), vmk::eCmdContinue);
    EXPECT_EQ(probe->step(), 0);
    // The event goes to the command directly, so the result is only returned and nobody acts on
    // it. The probe therefore lives on for the key checks that follow.
    EXPECT_EQ(probe->OnMouseEvent(right), vmk::eCmdFinish);
    // 27 is the key code of Esc. Another key, such as 'A', must leave the command running.
    EXPECT_EQ(probe->OnKeyEvent(vmk::CKeyEventArgs(vmk::eKeyDown, 27, 0)), vmk::eCmdFinish);
    EXPECT_EQ(probe->OnKeyEvent(vmk::CKeyEventArgs(vmk::eKeyDown, 'A', 0)), vmk::eCmdContinue);
    // Esc through the widget ends it; its tool button goes off.
    EXPECT_TRUE(tool.isChecked());
    // Unlike the direct calls above, this key passes through the viewer, which acts on the finish:
    // the command is destroyed and the button unchecked.
    QTest::keyClick(&viewer, Qt::Key_Escape);
    EXPECT_EQ(ProbeCommand::last, nullptr);
    EXPECT_FALSE(tool.isChecked());
}

// Starts each test with the component shown and the select command active. Clicks can be sent as
// Qt events to the view, or as separate press, move and release steps straight to the viewer,
// which lets a test look at the state in the middle of a drag.
class SelectCommandFixture : public SimpleViewerFixture
{
protected:
    SelectCommandFixture()
    {
        showComponent();
        EXPECT_TRUE(viewer.startSelect());
        // Stays null if the active command is of another type.
        command = dynamic_cast<DLXSimpleSelectCommand *>(
            view()->CommandManager()->GetActiveCommand());
    }
    void press(const QPoint &at, int button = vmk::eLeftButton)
    {
        view()->ProcessEvent(vmk::CMouseEventArgs(vmk::eMousePress, button, at.x(), at.y(), 0,
                                                  false, false, false));
    }
    void move(const QPoint &to)
    {
        view()->ProcessEvent(vmk::CMouseEventArgs(vmk::eMouseMove, vmk::eLeftButton, to.x(),
                                                  to.y(), 0, false, false, false));
    }
    void release(const QPoint &at, int button = vmk::eLeftButton)
    {
        view()->ProcessEvent(vmk::CMouseEventArgs(vmk::eMouseRelease, button, at.x(), at.y(), 0,
                                                  false, false, false));
    }
    // The ids come in the order the set gives them, and the tests compare that order: a later
    // addition is expected at the end.
    std::vector<quint64> selected() const
    {
        std::vector<quint64> ids;
        viewer.selectionSet()->ids(ids);
        return ids;
    }

    // Belongs to the viewer's side; the fixture only looks at it and does not delete it.
    DLXSimpleSelectCommand *command = nullptr;
};

TEST_F(SelectCommandFixture, ClicksSelectAloneCtrlAddsAndASelectedPartIsDeselected)
{
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->view(), &viewer);
    const quint64 column = part(0).edoId, slab = part(2).edoId;
    QTest::mouseClick(view(), Qt::LeftButton, Qt::NoModifier, partPoint(0));
    EXPECT_EQ(selected(), std::vector<quint64>{column});
    // A plain click on another part replaces the selection: {column} becomes {slab}.
    QTest::mouseClick(view(), Qt::LeftButton, Qt::NoModifier, partPoint(2));
    EXPECT_EQ(selected(), std::vector<quint64>{slab});
    // Ctrl keeps what is there and appends: {slab} becomes {slab, column}. Ctrl on the slab again
    // takes out just that one.
    QTest::mouseClick(view(), Qt::LeftButton, Qt::ControlModifier, partPoint(0));
    EXPECT_EQ(selected(), (std::vector<quint64>{slab, column}));
    QTest::mouseClick(view(), Qt::LeftButton, Qt::ControlModifier, partPoint(2));
    EXPECT_EQ(selected(), std::vector<quint64>{column});
    // The column is the only selected part now, and a plain click on it empties the selection.
    QTest::mouseClick(view(), Qt::LeftButton, Qt::NoModifier, partPoint(0));
    EXPECT_TRUE(selected().empty());
    // Empty space changes nothing.
    QTest::mouseClick(view(), Qt::LeftButton, Qt::NoModifier, partPoint(2));
    QTest::mouseClick(view(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_EQ(selected(), std::vector<quint64>{slab});
}

TEST_F(SelectCommandFixture, AShortSlideStillSelectsAtThePressAndADragShowsTheRectangleOnly)
{
    const QPoint at = partPoint(0);
    press(at);
    // Five pixels across but only one down still counts as a click, while 2 by 2 further below
    // already shows the rectangle, so the longer side alone does not make a drag.
    move(at + QPoint(5, 1));
    release(at + QPoint(5, 1));
    EXPECT_EQ(selected(), std::vector<quint64>{part(0).edoId});
    EXPECT_FALSE(command->rubberRect()->IsVisible());

    const QPoint from = partPoint(2);
    press(from);
    move(from + QPoint(2, 2));
    EXPECT_TRUE(command->rubberRect()->IsVisible());
    // A right press meanwhile does nothing; the release of any button ends the drag.
    press(from, vmk::eRightButton);
    release(from + QPoint(2, 2), vmk::eRightButton);
    EXPECT_FALSE(command->rubberRect()->IsVisible());
    // The drag began on the slab, yet the column stays selected: the rectangle is drawn but
    // selects nothing.
    EXPECT_EQ(selected(), std::vector<quint64>{part(0).edoId});
    // The rectangle is one node of the scene's root, also after the command starts again.
    const auto rectangles = [this] {
        // Counts the direct children of the root only, which is where the rectangle is expected.
        int count = 0;
        vmk::CGroupNode *root = view()->Scene()->GetRootNode();
        for (int i = 0; i < root->NumChildren(); ++i)
            count += dynamic_cast<vmk::CRubberRect *>(root->GetChild(i)) != nullptr;
        return count;
    };
    EXPECT_EQ(rectangles(), 1);
    // Activates the running command a second time. If activation added a rectangle each time, the
    // count would be 2.
    command->OnActivate(true);
    EXPECT_EQ(rectangles(), 1);
}

TEST_F(SelectCommandFixture, EscapeClearsTheSelectionAndTheCommandStays)
{
    // With nothing selected, Esc must still not end the command, unlike the probe above.
    QTest::keyClick(&viewer, Qt::Key_Escape);
    EXPECT_EQ(view()->CommandManager()->GetActiveCommand(), command);
    QTest::mouseClick(view(), Qt::LeftButton, Qt::NoModifier, partPoint(0));
    QTest::mouseClick(view(), Qt::LeftButton, Qt::ControlModifier, partPoint(1));
    // Two parts are needed to show that one Esc clears the whole selection and not just the last
    // part.
    ASSERT_EQ(selected().size(), 2u);
    QTest::keyClick(&viewer, Qt::Key_Escape);
    EXPECT_TRUE(selected().empty());
    EXPECT_FALSE(isSelected(part(0).edoId));
    EXPECT_FALSE(isSelected(part(1).edoId));
    EXPECT_EQ(view()->CommandManager()->GetActiveCommand(), command);
}

} // namespace
