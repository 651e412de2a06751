/*
 * Checks viewer commands, picking, overlays and observers by feeding events to a viewer and
 * reading back the camera, the scene and the active command. gtest builds a fresh fixture for each
 * test, so no view or command carries over between tests. Events enter through ProcessEvent: a
 * shown overlay element may take one first, then the active command sees it, and with no command a
 * left drag orbits. Commands are started by name or handed over as objects, and the command
 * manager then owns them. Expected positions are worked out from pixel counts and the orthographic
 * window height, not from stored pictures.
 */
#include "CClipPlaneCmd.h"
#include "CHawkeyeMap.h"
#include "CViewer.h"
#include "CZoomWinCmd.h"
#include "ViewerFixtures.h"

#include <CInputState.h>
#include <IObserver.h>
#include <StringConvert.h>
#include <VirtualKeys.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A viewer that is never shown: commands, picking and camera work need no OpenGL.
class ViewerCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tests depend on this size: the pixel sums divide by 200, and the square shape makes
        // width and height scale alike.
        m_viewer.resize(200, 200);
        m_viewer.ActiveCamera()->SetOrtho(true);
        // The references from the fixtures are temporaries that end with this statement, so the
        // scene has to hold its own.
        m_viewer.Scene()->GetRootOcttreeNode()->AddChild(
            fixtures::flatNode(fixtures::cube(1.0f).get(), vmk::CColor(255, 0, 0), 5).get());
        m_viewer.SetViewPoint(vmk::CViewport::eViewFront);
    }

    // Hands the event straight to the viewer without Qt, so x and y are viewer pixels and nothing
    // waits for an event loop. Only wheel events need a power.
    void mouse(int type, int button, int x, int y, float power = 0.f)
    {
        m_viewer.ProcessEvent(vmk::CMouseEventArgs(type, button, x, y, power, false, false, false));
    }

    vmk::CCommandManager &commands() { return *m_viewer.CommandManager(); }
    vmk::CCamera &camera() { return *m_viewer.ActiveCamera(); }

    vmk::CViewer m_viewer;
};

// Each start replaces the command before it, so the last name in the list is the one still active
// when the failing names are tried.
TEST_F(ViewerCommandTest, BuiltInCommandsStartByName)
{
    for (const wchar_t *name : {L"navigate", L"pan", L"rotate", L"clipPlane"}) {
        ASSERT_TRUE(commands().ExecuteCommand(name)) << vmk::WideToUtf8(name);
        EXPECT_TRUE(commands().IsCommandActive(name));
    }
    EXPECT_FALSE(commands().ExecuteCommand(L"no such command"));
    // The program registers its own zoom commands under these names.
    EXPECT_FALSE(commands().ExecuteCommand(L"Zoom"));
    // A name that isn't found must leave the running command alone, which the next line checks
    // with clipPlane.
    EXPECT_FALSE(commands().ExecuteCommand(L"ZoomWin"));
    EXPECT_TRUE(commands().IsCommandActive(L"clipPlane"));
}

TEST_F(ViewerCommandTest, PickAnswersTheTaggedNodeAndItsFrontFacePoint)
{
    vmk::CVec3 hit;
    // The middle pixel looks along +Y at a cube reaching from -1 to 1, so the ray meets the near
    // face at y = -1 and not the far one at y = 1.
    vmk::CVisualNode *node = m_viewer.PickObject(100, 100, hit);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->Tag().GetObjID(), 5u);
    EXPECT_NEAR(hit.y, -1.0, 1e-4);
    // Near the corner the view shows only background, so a miss has to give null and not the
    // nearest node.
    EXPECT_EQ(m_viewer.PickObject(2, 2, hit), nullptr);

    std::vector<vmk::CSceneNode *> nodes;
    // The rectangle form collects nodes instead of a point. Covering the whole view, it must list
    // the single cube once, not once for each face.
    EXPECT_TRUE(m_viewer.PickObject(0, 0, 199, 199, nodes));
    EXPECT_EQ(nodes.size(), 1u);
}

TEST_F(ViewerCommandTest, ZoomWindowZoomsIntoTheDraggedRectangleAndEnds)
{
    const double height = camera().GetOrthoWindowHeight();
    // The command puts one child of its own under the scene's root while it runs. The count is
    // taken first to prove that the child is removed again when the command ends.
    const int rootChildren = m_viewer.Scene()->GetRootNode()->NumChildren();
    ASSERT_TRUE(commands().ExecuteCommand(std::make_unique<vmk::CZoomWinCmd>()));
    EXPECT_EQ(m_viewer.Scene()->GetRootNode()->NumChildren(), rootChildren + 1);

    mouse(vmk::eMousePress, vmk::eLeftButton, 100, 100);
    mouse(vmk::eMouseMove, vmk::eLeftButton, 140, 120);
    mouse(vmk::eMouseRelease, vmk::eLeftButton, 140, 120);
    EXPECT_EQ(commands().GetActiveCommand(), nullptr);
    EXPECT_EQ(m_viewer.Scene()->GetRootNode()->NumChildren(), rootChildren);
    // The rectangle is 40 wide and 20 high. In a square view the wider side decides, so the new
    // height is 40/200 of the old one; using 20/200 would cut off the left and right parts.
    EXPECT_NEAR(camera().GetOrthoWindowHeight(), height * 40 / 200, 1e-9);
    // The rectangle's centre is now in the middle of the view.
    const vmk::CVec3 centre = m_viewer.ActiveViewport()->ScreenToWorld(100, 100, 0.5);
    // The rectangle's centre is (120, 110), 20 pixels right of the old middle. At the old scale of
    // height / 200 per pixel that is height * 20 / 200 in world x.
    EXPECT_NEAR(centre.x, height * 20 / 200, 1e-6);
}

// A move of one pixel still counts as a click. Zooming to such a rectangle would magnify the view
// about 200 times, so the command must end and leave the height exactly equal.
TEST_F(ViewerCommandTest, ClickWithoutDragEndsZoomWindowWithoutZooming)
{
    const double height = camera().GetOrthoWindowHeight();
    ASSERT_TRUE(commands().ExecuteCommand(std::make_unique<vmk::CZoomWinCmd>()));
    mouse(vmk::eMousePress, vmk::eLeftButton, 100, 100);
    mouse(vmk::eMouseRelease, vmk::eLeftButton, 101, 100);
    EXPECT_EQ(commands().GetActiveCommand(), nullptr);
    EXPECT_EQ(camera().GetOrthoWindowHeight(), height);
}

// With no command, and under a navigating command, which must not pan a second time.
TEST_F(ViewerCommandTest, MiddleDragPansOnceWithThePointUnderTheCursor)
{
    for (const bool panCommand : {false, true}) {
        // The first pass leaves the view panned, so it is set again to give both passes the same
        // start.
        m_viewer.SetViewPoint(vmk::CViewport::eViewFront);
        if (panCommand) {
            ASSERT_TRUE(commands().ExecuteCommand(L"pan"));
        }
        vmk::CVec3 grabbed;
        // The world point is kept and projected again after the drag, which checks the pan without
        // knowing the scale.
        ASSERT_NE(m_viewer.PickObject(110, 90, grabbed), nullptr);
        mouse(vmk::eMousePress, vmk::eMiddleButton, 110, 90);
        mouse(vmk::eMouseMove, vmk::eMiddleButton, 150, 70);
        mouse(vmk::eMouseRelease, vmk::eMiddleButton, 150, 70);
        double x = 0, y = 0, depth = 0;
        ASSERT_TRUE(m_viewer.ActiveViewport()->WorldToScreen(grabbed, x, y, depth));
        // The drag is (+40, -20) pixels, so panning twice would put the point near (190, 50).
        // Unlike the wheel test, this one expects the whole-number cursor position and no half
        // pixel.
        EXPECT_NEAR(x, 150, 1e-6) << panCommand;
        EXPECT_NEAR(y, 70, 1e-6) << panCommand;
    }
}

TEST_F(ViewerCommandTest, WheelZoomsAboutThePointUnderTheCursor)
{
    vmk::CVec3 grabbed;
    ASSERT_NE(m_viewer.PickObject(120, 110, grabbed), nullptr);
    const double height = camera().GetOrthoWindowHeight();
    mouse(vmk::eMouseWheel, vmk::eNoButton, 120, 110, 2.0f);
    // A power of 2 zooms in by 1.2 for each unit: 1.2 * 1.2 = 1.44. A larger power means a smaller
    // window height.
    EXPECT_NEAR(camera().GetOrthoWindowHeight(), height / 1.44, 1e-9);
    double x = 0, y = 0, depth = 0;
    m_viewer.ActiveViewport()->WorldToScreen(grabbed, x, y, depth);
    // The point was picked at the pixel's centre and stays there.
    EXPECT_NEAR(x, 120.5, 1e-6);
    EXPECT_NEAR(y, 110.5, 1e-6);
}

// The same drag is made twice, first under a command and then without one, so the command alone
// accounts for the different result.
TEST_F(ViewerCommandTest, LeftDragOrbitsWithoutCommandButNotUnderACommand)
{
    const vmk::CVec3 before = camera().Direction();
    ASSERT_TRUE(commands().ExecuteCommand(L"clipPlane"));
    mouse(vmk::eMousePress, vmk::eLeftButton, 100, 100);
    mouse(vmk::eMouseMove, vmk::eLeftButton, 150, 100);
    mouse(vmk::eMouseRelease, vmk::eLeftButton, 150, 100);
    EXPECT_EQ(camera().Direction(), before);

    // Without this the clip plane command would still get the left button and the second drag
    // would not orbit.
    commands().RemoveActiveCommand();
    mouse(vmk::eMousePress, vmk::eLeftButton, 100, 100);
    mouse(vmk::eMouseMove, vmk::eLeftButton, 150, 100);
    mouse(vmk::eMouseRelease, vmk::eLeftButton, 150, 100);
    EXPECT_NE(camera().Direction(), before);
    EXPECT_NEAR(camera().Direction().z, before.z, 1e-9); // a pure turn about Z
}

TEST_F(ViewerCommandTest, ClipPlaneCommandAddsRemovesAndMovesPlanes)
{
    ASSERT_TRUE(commands().ExecuteCommand(L"clipPlane"));
    // The cast gives access to the command's own settings. The pointer is borrowed from the
    // manager and is good only until the command ends.
    auto *command = dynamic_cast<vmk::CClipPlaneCmd *>(commands().GetActiveCommand());
    ASSERT_NE(command, nullptr);
    command->SetClipPlaneCmdMode(vmk::CClipPlaneCmd::eModeAddOrRemove);
    // In this mode the call works as a switch: the first call for a type adds its plane, the next
    // one for the same type takes it away.
    command->SetAddOrRemoveClipPlaneType(5);
    vmk::CClipPlane *plane = m_viewer.Scene()->GetClipPlane(5);
    ASSERT_NE(plane, nullptr);
    double a = 0, b = 0, c = 0, d = 0;
    plane->GetClipPlane(a, b, c, d);
    EXPECT_EQ(vmk::CVec3(a, b, c), vmk::CVec3(0, 0, -1));
    // With the normal along Z, d = 0 puts the plane through the origin, which is also the middle
    // of the cube.
    EXPECT_NEAR(d, 0.0, 1e-9);

    // Dragging up moves the plane along its normal.
    mouse(vmk::eMousePress, vmk::eLeftButton, 100, 100);
    mouse(vmk::eMouseMove, vmk::eLeftButton, 100, 90);
    mouse(vmk::eMouseRelease, vmk::eLeftButton, 100, 90);
    plane->GetClipPlane(a, b, c, d);
    // Only the sign is checked, so the test doesn't depend on how far ten pixels move the plane.
    EXPECT_LT(d, 0.0);

    // Second call for type 5, so the plane goes. The raw pointer taken above is not used after
    // this point.
    command->SetAddOrRemoveClipPlaneType(5);
    EXPECT_EQ(m_viewer.Scene()->GetClipPlane(5), nullptr);
    command->SetAddOrRemoveClipPlaneType(9);

    // Remove mode only removes.
    command->SetAddOrRemoveClipPlaneType(1);
    // Plane 1 was added before the mode changes, because in remove mode the same call can't create
    // one.
    command->SetClipPlaneCmdMode(vmk::CClipPlaneCmd::eModeRemove);
    command->SetAddOrRemoveClipPlaneType(5);
    EXPECT_EQ(m_viewer.Scene()->GetClipPlane(5), nullptr);
    // Plane 5 doesn't exist here. Removing it must do nothing, and above all must leave plane 1,
    // which the next line looks for.
    command->SetRemoveClipPlaneType(5);
    ASSERT_NE(m_viewer.Scene()->GetClipPlane(1), nullptr);
    command->SetRemoveClipPlaneType(1);
    EXPECT_EQ(m_viewer.Scene()->GetClipPlane(1), nullptr);
    m_viewer.ProcessEvent(vmk::CKeyEventArgs(vmk::eKeyDown, vmk::VK_ESCAPE_KEY));
    EXPECT_EQ(commands().GetActiveCommand(), nullptr);
}

// Takes every press inside its rectangle.
class Button : public vmk::COverlayElement
{
public:
    // A true result keeps the event from the active command. Releases and moves give false and
    // pass through, as do key events, for which the cast yields null.
    bool processEvent(const vmk::CEventArgs &event) override
    {
        const auto *mouse = dynamic_cast<const vmk::CMouseEventArgs *>(&event);
        return mouse && mouse->EventType() == vmk::eMousePress &&
               Rect().contains(mouse->X(), mouse->Y());
    }
};

TEST_F(ViewerCommandTest, OverlayElementsTakeTheirEventsFirstWhileShown)
{
    vmk::CRefPtr<Button> button(new Button);
    button->SetRect(QRect(0, 0, 50, 50));
    m_viewer.AddOverlayElement(button.get());
    EXPECT_EQ(button->Viewer(), &m_viewer);
    EXPECT_EQ(button->Viewport(), m_viewer.ActiveViewport());
    EXPECT_EQ(m_viewer.ActiveViewport()->OverlayElements().size(), 1u);
    // The zoom command serves as a probe: it ends once it has seen both a press and a release, so
    // whether it is still active tells whether the press got through.
    ASSERT_TRUE(commands().ExecuteCommand(std::make_unique<vmk::CZoomWinCmd>()));
    mouse(vmk::eMousePress, vmk::eLeftButton, 10, 10);
    mouse(vmk::eMouseRelease, vmk::eLeftButton, 150, 150);
    EXPECT_NE(commands().GetActiveCommand(), nullptr); // the command never saw the press

    button->SetVisible(vmk::COverlayElement::kWholeElement, false);
    // Hiding the whole element also makes part 0 answer as hidden.
    EXPECT_FALSE(button->GetVisible(0));
    mouse(vmk::eMousePress, vmk::eLeftButton, 10, 10);
    // The button no longer takes the press, so the command sees a full click and ends.
    mouse(vmk::eMouseRelease, vmk::eLeftButton, 11, 10);
    EXPECT_EQ(commands().GetActiveCommand(), nullptr);
    m_viewer.RemoveOverlayElement(button.get());
    EXPECT_TRUE(m_viewer.OverlayElements().empty());
}

// A vertical tool bar of two 12-pixel picture buttons, 4 apart, in the bottom-right corner.
TEST(OverlayElementTest, SceneNodesAndCanvasesArePlacedByAlignmentDrawnAndHit)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage picture(12, 12, QImage::Format_RGB32);
    picture.fill(QColor(0, 0, 255));
    // The folder is deleted when dir goes out of scope at the end of the test, so the picture is
    // there whenever the texture reads it.
    const QString path = dir.filePath("button.png");
    ASSERT_TRUE(picture.save(path));
    vmk::CRefPtr<vmk::CTexture> texture(new vmk::CTexture(path.toStdString()));

    vmk::CRefPtr<vmk::COverlayElement> bar(new vmk::COverlayElement);
    for (int i = 0; i < 2; ++i) {
        vmk::CRefPtr<vmk::CPrimitiveRenderable> square(new vmk::CPrimitiveRenderable);
        // The corners are given row by row, not around the edge.
        square->SetVertexArray({{0, 0, 0}, {12, 0, 0}, {0, 12, 0}, {12, 12, 0}});
        square->SetPrimitiveType(vmk::ePrimitiveQuad);
        vmk::CRefPtr<vmk::CVisualNode> button = fixtures::flatNode(square.get(), vmk::CColor(), 1);
        // Node y grows upwards: the second square covers 16 to 28, which leaves the gap from 12 to
        // 16.
        button->SetTransform(vmk::CMatrix4f::Translation({0, float(16 * i), 0}));
        if (i == 0)
            button->GetNodeStateSet()->SetTexture(0, texture.get()); // the lower one
        else
            button->GetNodeStateSet()->SetMaterial(vmk::CColor(0, 200, 0));
        bar->AddSceneNode(button.get());
    }
    vmk::CRefPtr<vmk::CCanvas> label(new vmk::CCanvas);
    // Canvas y counts down from the top of the content, unlike node y. The yellow pixel is
    // therefore looked for near the top of the bar.
    label->SetRect(QRect(14, 0, 6, 6));
    label->SetFillColor(vmk::CColor(255, 255, 0));
    bar->AddCanvas(label.get());
    bar->SetPadding(3);
    bar->SetMargin(5);
    bar->SetBackground(vmk::CColor(255, 255, 255));
    // The border is drawn inside the padding and adds nothing to the extent, and the margin counts
    // only for placing.
    bar->SetBorder(1, vmk::CColor(0, 0, 0));
    bar->SetAlignment(vmk::COverlayElement::eAlignEnd, vmk::COverlayElement::eAlignEnd);

    // 20 x 28 content (the canvas reaches x 20, the upper button y 28) and 3 pixels around.
    EXPECT_EQ(bar->ComputePixelExtent(), QSize(26, 34));
    const QRect view(0, 0, 200, 100);
    // Same 200 x 100 size as the view rectangle, so the hit test, which is given no rectangle, and
    // PlacedRect agree.
    vmk::CRefPtr<vmk::CViewport> viewport(new vmk::CViewport(0, 0, 200, 100, 100));
    bar->SetViewport(viewport.get());
    const QRect placed = bar->PlacedRect(view);
    EXPECT_EQ(placed, QRect(200 - 5 - 26, 100 - 5 - 34, 26, 34));
    int x = 0, y = 0;
    // The element's own pixels count from its bottom-left corner.
    EXPECT_TRUE(bar->IsMouseHitInThisOverlay(placed.left() + 1, placed.top() + 1, x, y));
    // One pixel below the top of a 34-pixel bar is row 34 - 1 - 1 = 32 counted from the bottom.
    EXPECT_EQ(QPoint(x, y), QPoint(1, 32));
    // One pixel to the left lies in the margin, which belongs to the view and not to the element.
    EXPECT_FALSE(bar->IsMouseHitInThisOverlay(placed.left() - 1, placed.top() + 1, x, y));

    QImage image(view.size(), QImage::Format_RGB32);
    // A new QImage has undefined pixels; a known colour lets the last pixel check show that
    // nothing is drawn outside the bar.
    image.fill(QColor(40, 40, 40));
    {
        // The inner block ends the painter before the image is saved and read.
        QPainter painter(&image);
        bar->Render(painter, view);
    }
    // Kept for looking at by eye. The result isn't checked, so a folder that doesn't exist won't
    // fail the test.
    image.save(QCoreApplication::applicationDirPath() + "/../screenshots/overlay_toolbar.png");
    // QRect::bottom() is the last row inside, here 61 + 34 - 1 = 94, so the content's lowest row
    // is 91. The lower button fills rows 80 to 91, the gap 76 to 79 and the upper button 64 to 75.
    const int left = placed.left() + 3, bottom = placed.bottom() - 3;
    EXPECT_EQ(image.pixelColor(left + 6, bottom - 6), QColor(0, 0, 255));           // lower button
    EXPECT_EQ(image.pixelColor(left + 6, bottom - 22), QColor(0, 200, 0));          // upper button
    EXPECT_EQ(image.pixelColor(left + 6, bottom - 14), QColor(255, 255, 255));      // the gap
    EXPECT_EQ(image.pixelColor(left + 16, placed.top() + 5), QColor(255, 255, 0));  // canvas
    EXPECT_EQ(image.pixelColor(placed.left(), placed.top() + 10), QColor(0, 0, 0)); // border
    EXPECT_EQ(image.pixelColor(placed.left() - 1, placed.top()), QColor(40, 40, 40));

    // Hidden, it neither draws nor is hit; a node taken out no longer counts.
    bar->SetVisible(vmk::COverlayElement::kWholeElement, false);
    EXPECT_FALSE(bar->IsMouseHitInThisOverlay(placed.left() + 1, placed.top() + 1, x, y));
    bar->SetVisible(vmk::COverlayElement::kWholeElement, true);
    // The last node is the upper button. Without it and the canvas a 12 x 12 square remains, and 3
    // pixels on each side make 18 x 18.
    bar->RemoveSceneNode(bar->SceneNodes().back().get());
    bar->RemoveCanvas(label.get());
    EXPECT_EQ(bar->ComputePixelExtent(), QSize(18, 18));
}

TEST_F(ViewerCommandTest, HawkeyeMapPlansTheModelCutToTheFloor)
{
    vmk::CRefPtr<vmk::CHawkeyeMap> map(new vmk::CHawkeyeMap(&m_viewer));
    // With no floor heights set, the box is that of the whole model. Setting them cuts only z and
    // leaves x and y alone.
    EXPECT_EQ(map->PlanBox(), vmk::CBox3({-1, -1, -1}, {1, 1, 1}));
    map->FloorInfo()->bottom = 0.0;
    map->FloorInfo()->top = 0.5;
    EXPECT_EQ(map->PlanBox(), vmk::CBox3({-1, -1, 0}, {1, 1, 0.5}));
    // The model's centre is the plan's centre, north is up.
    const QRect area(0, 0, 102, 102);
    EXPECT_EQ(map->ToPlan({0, 0, 0}, area), QPointF(50, 50));
    // The model's 2 units take 100 of the 102 pixels, so one unit is 50. Plan y runs downwards,
    // which puts the north-east corner at (100, 0).
    EXPECT_EQ(map->ToPlan({1, 1, 0}, area), QPointF(100, 0));
    QImage canvas(300, 200, QImage::Format_ARGB32);
    QPainter painter(&canvas);
    map->Draw(painter, canvas.rect()); // draws without a GL context
}

TEST_F(ViewerCommandTest, ViewportZoomsToItsViewersScene)
{
    vmk::CRefPtr<vmk::CScene> other(new vmk::CScene);
    other->GetRootOcttreeNode()->AddChild(
        fixtures::flatNode(fixtures::cube(100.0f).get(), vmk::CColor(), 9).get());
    // The viewport must follow the viewer to the new scene; otherwise ZoomAll would fit the small
    // cube from SetUp.
    m_viewer.SetScene(other.get());
    EXPECT_EQ(m_viewer.ActiveViewport()->Scene(), other.get());
    m_viewer.ActiveViewport()->ZoomAll();
    // The whole 200-unit cube fits: its corners are on screen.
    double x = 0, y = 0, depth = 0;
    ASSERT_TRUE(m_viewer.ActiveViewport()->WorldToScreen({100, -100, 100}, x, y, depth));
    EXPECT_TRUE(m_viewer.ActiveViewport()->ContainsPt(int(x), int(y)));
    // Strictly more than the cube's height, so some room is left around it.
    EXPECT_GT(m_viewer.ActiveCamera()->GetOrthoWindowHeight(), 200.0);
}

// Remembers what the viewer tells its observers.
class ViewerObserver : public vmk::IObserver
{
public:
    // The code decides what data points to: an int for the cursor, a wide string for the prompt.
    // Values are copied, so they outlast the call, and other codes are ignored.
    void Update(unsigned code, void *data) override
    {
        if (code == vmk::CViewer::eViewerCursor)
            cursors.push_back(*static_cast<int *>(data));
        else if (code == vmk::CViewer::eViewerPrompt)
            prompts.push_back(*static_cast<std::wstring *>(data));
    }
    std::vector<int> cursors;
    std::vector<std::wstring> prompts;
};

TEST_F(ViewerCommandTest, ObserversHearCursorKindsAndPromptsWithTheirCodes)
{
    ViewerObserver observer;
    m_viewer.Attach(&observer);
    ASSERT_TRUE(commands().ExecuteCommand(L"pan"));
    ASSERT_FALSE(observer.prompts.empty());
    EXPECT_EQ(observer.prompts.back(), L"Drag to pan the view");
    // The whole list is compared, so starting the command must report its cursor exactly once. For
    // prompts only the last one counts.
    EXPECT_EQ(observer.cursors, std::vector<int>({vmk::CViewer::eCursorOpenHand}));
    commands().RemoveActiveCommand();
    EXPECT_EQ(observer.cursors.back(), vmk::CViewer::eCursorArrow);
    EXPECT_EQ(observer.prompts.back(), L"");
    // The viewer only tells; the widget's own cursor stays as it was.
    EXPECT_EQ(m_viewer.cursor().shape(), Qt::ArrowCursor);
    // The observer is a local and dies before the fixture's viewer, so it must be detached first.
    m_viewer.Detach(&observer);
}

// Keeps the mouse events it is handed.
class RecordingCommand : public vmk::CCustomCommand
{
public:
    // Returning eCmdContinue keeps the command active, so later events reach it too.
    vmk::EnCommandResult OnMouseEvent(const vmk::CMouseEventArgs &args) override
    {
        events.push_back(args);
        return vmk::eCmdContinue;
    }
    std::vector<vmk::CMouseEventArgs> events;
};

TEST_F(ViewerCommandTest, WidgetMovesCarryTheHeldButtonsAndKeysAreQueryable)
{
    auto owned = std::make_unique<RecordingCommand>();
    // Ownership moves to the manager on the next line; this pointer stays usable because the
    // command isn't ended in this test.
    RecordingCommand *command = owned.get();
    ASSERT_TRUE(commands().ExecuteCommand(std::move(owned)));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 30), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // For a move Qt reports no single button, only the set of those held down. The viewer has to
    // read that set, or a drag would look like a hover.
    QMouseEvent drag(QEvent::MouseMove, QPointF(40, 35), Qt::NoButton,
                     Qt::LeftButton | Qt::MiddleButton, Qt::ShiftModifier);
    QMouseEvent hover(QEvent::MouseMove, QPointF(41, 36), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    // sendEvent delivers at once, so the events are recorded by the time it returns.
    QApplication::sendEvent(&m_viewer, &press);
    QApplication::sendEvent(&m_viewer, &drag);
    QApplication::sendEvent(&m_viewer, &hover);
    ASSERT_EQ(command->events.size(), 3u);
    EXPECT_EQ(command->events[0].Buttons(), vmk::eLeftButton);
    EXPECT_EQ(command->events[1].EventType(), vmk::eMouseMove);
    EXPECT_EQ(command->events[1].Buttons(), vmk::eLeftButton | vmk::eMiddleButton);
    EXPECT_TRUE(command->events[1].IsShiftDown());
    EXPECT_EQ(command->events[2].Buttons(), vmk::eNoButton);
    int x = 0, y = 0;
    vmk::CInputState::GetCursorPos(x, y);
    // The hover came last, so its position is the one remembered.
    EXPECT_EQ(QPoint(x, y), QPoint(41, 36));

    QKeyEvent ctrlDown(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    QApplication::sendEvent(&m_viewer, &ctrlDown);
    EXPECT_TRUE(vmk::CInputState::IsKeyDown(vmk::VK_CONTROL_KEY));
    QKeyEvent ctrlUp(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    QApplication::sendEvent(&m_viewer, &ctrlUp);
    EXPECT_FALSE(vmk::CInputState::IsKeyDown(vmk::VK_CONTROL_KEY));
}

TEST_F(ViewerCommandTest, LocksNest)
{
    m_viewer.LockAll();
    m_viewer.LockAll();
    m_viewer.SetDirty();
    // Two locks need two unlocks: after the first of them the viewer is still locked.
    m_viewer.UnlockAll();
    EXPECT_TRUE(m_viewer.IsLocked());
    m_viewer.UnlockAll();
    EXPECT_FALSE(m_viewer.IsLocked());
    // One unlock more than there were locks must leave the viewer unlocked.
    m_viewer.UnlockAll();
    EXPECT_FALSE(m_viewer.IsLocked());
}

} // namespace
