// The edit window's mark-up and measuring tools over a real slice, drawn by Mesa: the tools
// started from their buttons, clicks near known vertices of the cut pieces (snapped onto them),
// the values shown, marks filed per view, and pictures of mark-up and measurements.
#include "DLX3DSliceMeasureHeightCmd.h"
#include "DLX3DSliceViewer.h"
#include "DLXAppContext.h"
#include "DLXHeightMarker.h"
#include "DLXRichEditDlg.h"
#include "DLXSWBatchNode.h"
#include "DLXSimpleSceneObject.h"
#include "DLXSliceMeasureTexts.h"
#include "DLXSliceTools.h"
#include "SliceViewFixture.h"

#include <CCamera.h>
#include <CCommandManager.h>
#include <CGroupNode.h>
#include <CImage.h>
#include <CScene.h>
#include <CStateSet.h>
#include <CVectorText2D.h>
#include <CViewport.h>

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTextEdit>
#include <QWheelEvent>

#include <cmath>

namespace {

class SliceMarksTest : public slicetest::SliceEditWindowTest
{
protected:
    void SetUp() override
    {
        SliceEditWindowTest::SetUp();
        // Box A cut at x 4500 (0 .. 4500, 0 .. 4000, 0 .. 3000) and the three children of C
        // (each 1000 wide, y 6000 .. 7000, z 0 .. 1000).
        defineSlice(screenPoint({-1000, 7500, 3000}), screenPoint({4500, -1000, 3000}));
        ASSERT_TRUE(m_window->isVisible());
    }

    void TearDown() override
    {
        DLX3DSliceEditWnd::s_measureUpperHeight = true;
        SliceEditWindowTest::TearDown();
    }

    vmk::CViewer *sliceViewer() const { return m_window->viewer()->viewer(); }

    QPointF sliceScreenPoint(const vmk::CVec3 &point) const
    {
        double x = 0, y = 0, depth = 0;
        sliceViewer()->ActiveViewport()->WorldToScreen(point, x, y, depth);
        return {x, y};
    }
    // The pixel a point is drawn in, whose centre a click picks along.
    QPoint slicePixel(const vmk::CVec3 &point) const
    {
        const QPointF at = sliceScreenPoint(point);
        return QPoint(int(std::floor(at.x())), int(std::floor(at.y())));
    }

    // A point 2.5 pixels from a vertex into its face: on the piece, within snapping reach.
    QPoint nearVertex(const vmk::CVec3 &vertex, const vmk::CVec3 &inward) const
    {
        const QPointF at = sliceScreenPoint(vertex);
        const QPointF along = sliceScreenPoint(vertex + inward * 100.0) - at;
        const double length = std::hypot(along.x(), along.y());
        return (at + along * (2.5 / length)).toPoint();
    }

    void sliceMouse(QEvent::Type type, const QPoint &at, Qt::MouseButton button)
    {
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
        QMouseEvent event(type, at, type == QEvent::MouseMove ? Qt::NoButton : button, held,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(sliceViewer(), &event);
    }

    // The pointer moves there first, as a hand does.
    void sliceClick(const QPoint &at, Qt::MouseButton button = Qt::LeftButton)
    {
        sliceMouse(QEvent::MouseMove, at, Qt::NoButton);
        sliceMouse(QEvent::MouseButtonPress, at, button);
        sliceMouse(QEvent::MouseButtonRelease, at, button);
    }

    // A wheel notch over the slice view (forward by default), as its window hears it.
    void sliceWheel(const QPoint &at, int notches = 1)
    {
        QWidget *view = m_window->viewer();
        QWheelEvent event(at, view->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view, &event);
    }

    // The texts of the filed marks and of the scene's groups (measurements, height marks).
    QStringList sceneTexts() const
    {
        QStringList texts;
        const vmk::CGroupNode *root = sliceViewer()->Scene()->GetRootNode();
        for (int i = 0; i < root->NumChildren(); ++i) {
            vmk::CSceneNode *child = root->GetChild(i);
            if (const auto *text = dynamic_cast<const vmk::CVectorText2D *>(child))
                texts << QString::fromStdWString(text->Text());
            if (const auto *group = dynamic_cast<const vmk::CGroupNode *>(child))
                for (int j = 0; j < group->NumChildren(); ++j)
                    if (const auto *text =
                            dynamic_cast<const vmk::CVectorText2D *>(group->GetChild(j)))
                        texts << QString::fromStdWString(text->Text());
        }
        return texts;
    }

    vmk::CGroupNode *lastGroup() const
    {
        const vmk::CGroupNode *root = sliceViewer()->Scene()->GetRootNode();
        for (int i = root->NumChildren() - 1; i >= 0; --i)
            if (auto *group = dynamic_cast<vmk::CGroupNode *>(root->GetChild(i)))
                return group;
        return nullptr;
    }

    void saveSlicePicture(const char *name)
    {
        sliceViewer()->SetDirty();
        QCoreApplication::processEvents();
        sliceFrame().save(commandstest::picturePath(QLatin1String(name)));
    }

    const vmk::CVec3 kTopNearCorner{0, 0, 3000}, kTopFarCorner{0, 4000, 3000};
    const vmk::CVec3 kChildCorner{1000, 6000, 1000};
};

// Red pixels of the mark-up: pure red, not the elements' darker red.
int redMarkPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c(image.pixel(x, y));
            count += c.red() > 230 && c.green() < 40 && c.blue() < 40 ? 1 : 0;
        }
    return count;
}

// An element handed over by its parts: a solid node and an edge node, both tagged, with the
// looks and the priority given; the edges show in wireframe mode only. No geometry, no nodes.
TEST_F(SliceMarksTest, AnElementGivenByItsPartsAddsASolidAndAnEdgeNode)
{
    DLX3DSliceViewer *viewer = m_window->viewer();
    vmk::COcttreeNode *root = sliceViewer()->Scene()->GetRootOcttreeNode();
    vmk::CGeometry *geometry = nullptr;
    for (int i = 0; i < root->NumChildren() && !geometry; ++i)
        if (auto *node = dynamic_cast<DLXSWBatchNode *>(root->GetChild(i)))
            geometry = node->geometryAt(0);
    ASSERT_NE(geometry, nullptr);
    const int before = root->NumChildren();
    viewer->addElement(77, nullptr, nullptr, nullptr, 3);
    EXPECT_EQ(root->NumChildren(), before);

    const vmk::CRefPtr<vmk::CStateSet> solidLook(new vmk::CStateSet);
    const vmk::CRefPtr<vmk::CStateSet> edgeLook(new vmk::CStateSet);
    viewer->addElement(77, geometry, solidLook.get(), edgeLook.get(), 3);
    ASSERT_EQ(root->NumChildren(), before + 2);
    auto *solid = dynamic_cast<DLXSWBatchNode *>(root->GetChild(before));
    auto *edges = dynamic_cast<DLXSWBatchNode *>(root->GetChild(before + 1));
    ASSERT_TRUE(solid && edges);
    EXPECT_EQ(solid->kind(), DLXSWBatchNode::Solid);
    EXPECT_EQ(edges->kind(), DLXSWBatchNode::Lines);
    for (const DLXSWBatchNode *node : {solid, edges}) {
        EXPECT_EQ(node->Tag().GetObjID(), 77u);
        EXPECT_EQ(node->GetPriority(), 3);
        EXPECT_EQ(node->geometryAt(0), geometry);
    }
    EXPECT_EQ(solid->GetNodeStateSet(), solidLook.get());
    EXPECT_EQ(edges->GetNodeStateSet(), edgeLook.get());
    EXPECT_TRUE(solid->IsVisible());
    EXPECT_FALSE(edges->IsVisible());
    viewer->setWireframeMode(true);
    EXPECT_TRUE(edges->IsVisible());
    viewer->setWireframeMode(false);
}

// A pick over an element that gives no snap answers 0 and leaves the caller's point alone: an
// element node of two geometries has no single body to snap on.
TEST_F(SliceMarksTest, APickWithoutASnapLeavesThePointAsItWas)
{
    DLX3DSliceViewer *viewer = m_window->viewer();
    vmk::COcttreeNode *root = sliceViewer()->Scene()->GetRootOcttreeNode();
    const QPoint overA = slicePixel({3000, 2000, 3000});
    vmk::CVec3f point(1, 2, 3);
    ASSERT_NE(viewer->snapPick(overA.x(), overA.y(), point), 0);
    for (int i = 0; i < root->NumChildren(); ++i)
        if (auto *node = dynamic_cast<DLXSWBatchNode *>(root->GetChild(i)))
            node->addGeometry(node->geometryAt(0));
    point = vmk::CVec3f(1, 2, 3);
    EXPECT_EQ(viewer->snapPick(overA.x(), overA.y(), point), 0);
    EXPECT_EQ(point, vmk::CVec3f(1, 2, 3));
}

// The slice view looks like the main view (white fading into light blue, the same drawing
// options), keeps the keyboard focus itself, and shows the cursors its viewer announces, as the
// rotate tool sets them.
TEST_F(SliceMarksTest, TheViewLooksLikeTheMainViewAndShowsTheCursorsItsViewerAnnounces)
{
    const vmk::CViewerOptions &options = sliceViewer()->Options();
    EXPECT_EQ(options.BackgroundColor(vmk::CViewerOptions::eTopLeft), vmk::CColor(255, 255, 255));
    EXPECT_EQ(options.BackgroundColor(vmk::CViewerOptions::eTopRight), vmk::CColor(255, 255, 255));
    EXPECT_EQ(options.BackgroundColor(vmk::CViewerOptions::eBottomLeft),
              vmk::CColor(195, 215, 255));
    EXPECT_EQ(options.BackgroundColor(vmk::CViewerOptions::eBottomRight),
              vmk::CColor(195, 215, 255));
    EXPECT_EQ(options.MinFramePerSecond(), 12);
    EXPECT_TRUE(options.IsEnableRenderBufferWhenDrawLine());
    EXPECT_EQ(options.MinRenderVertexCount(), 60000);
    EXPECT_TRUE(options.IsViewAxesEnabled());
    const QImage frame = sliceFrame();
    const QColor topRight(frame.pixel(frame.width() - 1, 0));
    EXPECT_GE(std::min({topRight.red(), topRight.green(), topRight.blue()}), 250)
        << topRight.name().toStdString();

    EXPECT_EQ(m_window->viewer()->focusPolicy(), Qt::WheelFocus);
    EXPECT_EQ(sliceViewer()->focusPolicy(), Qt::NoFocus);

    for (const auto &kind : {std::pair<int, Qt::CursorShape>{17, Qt::CrossCursor},
                             {2, Qt::ClosedHandCursor},
                             {0, Qt::ArrowCursor}}) {
        sliceViewer()->SetCursor(kind.first);
        EXPECT_EQ(m_window->viewer()->cursor().shape(), kind.second) << kind.first;
    }

    const vmk::CRefPtr<vmk::CImage> picture = m_window->viewer()->screenshot();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Image().size(), sliceViewer()->size());
}

// A pan drag ends where its last step left the camera, the release only redraws; the navigating
// tool goes back to its arrow, the pan tool keeps its closed hand between drags.
TEST_F(SliceMarksTest, APanDragEndsWhereItsLastStepLeftTheCamera)
{
    struct DragCase
    {
        const wchar_t *command;
        Qt::MouseButton button;
        Qt::CursorShape after;
    };
    const QPoint from = sliceViewer()->rect().center();
    const QPoint to = from + QPoint(40, 25), releasedAt = to + QPoint(30, -20);
    for (const DragCase &c : {DragCase{L"SliceNavigate", Qt::MiddleButton, Qt::ArrowCursor},
                              DragCase{L"SlicePan", Qt::LeftButton, Qt::ClosedHandCursor}}) {
        ASSERT_TRUE(m_window->viewer()->executeCommand(c.command, m_window.get(), nullptr));
        const vmk::CVec3 start = sliceViewer()->ActiveCamera()->Position();
        sliceMouse(QEvent::MouseButtonPress, from, c.button);
        EXPECT_EQ(m_window->viewer()->cursor().shape(), Qt::ClosedHandCursor);
        QMouseEvent drag(QEvent::MouseMove, to, Qt::NoButton, c.button, Qt::NoModifier);
        QCoreApplication::sendEvent(sliceViewer(), &drag);
        const vmk::CVec3 dragged = sliceViewer()->ActiveCamera()->Position();
        EXPECT_GT((dragged - start).Length(), 1.0);
        sliceMouse(QEvent::MouseButtonRelease, releasedAt, c.button);
        EXPECT_LT((sliceViewer()->ActiveCamera()->Position() - dragged).Length(), 1e-9);
        EXPECT_EQ(m_window->viewer()->cursor().shape(), c.after);
    }
}

// The navigating tool's middle-button pan answers "handled", so the view's own middle-button
// navigation stays out of it: the camera moves as far as under the pan tool's left-button drag,
// which the view never navigates with, not twice as far.
TEST_F(SliceMarksTest, AMiddleButtonPanMovesTheCameraOnce)
{
    const QPoint from = sliceViewer()->rect().center(), to = from + QPoint(40, 25);
    const vmk::CVec3 start = sliceViewer()->ActiveCamera()->Position();
    vmk::CVec3 moved[2];
    const std::pair<const wchar_t *, Qt::MouseButton> drags[] = {
        {L"SliceNavigate", Qt::MiddleButton}, {L"SlicePan", Qt::LeftButton}};
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(m_window->viewer()->executeCommand(drags[i].first, m_window.get(), nullptr));
        sliceViewer()->ActiveCamera()->SetPosition(start);
        sliceMouse(QEvent::MouseButtonPress, from, drags[i].second);
        QMouseEvent drag(QEvent::MouseMove, to, Qt::NoButton, drags[i].second, Qt::NoModifier);
        QCoreApplication::sendEvent(sliceViewer(), &drag);
        moved[i] = sliceViewer()->ActiveCamera()->Position() - start;
        sliceMouse(QEvent::MouseButtonRelease, to, drags[i].second);
    }
    EXPECT_GT(moved[1].Length(), 1.0);
    EXPECT_LT((moved[0] - moved[1]).Length(), 1e-6 * moved[1].Length());
}

TEST_F(SliceMarksTest, DistanceAngleAndHeightClickedAtKnownVerticesShowTheirValues)
{
    m_window->toolAction(SliceToolMeasureDistance)->trigger();
    EXPECT_TRUE(m_window->toolAction(SliceToolMeasureDistance)->isChecked());
    EXPECT_EQ(m_window->description(), QStringLiteral("Click the measure start point."));
    sliceClick(nearVertex(kTopNearCorner, {1, 1, 0}));
    EXPECT_EQ(m_window->description(),
              QStringLiteral("Click the measure end point to complete the measurement."));
    sliceClick(nearVertex(kTopFarCorner, {1, -1, 0}));
    // Seen from above, the drawing plane keeps the plan distance of points at other heights.
    sliceClick(nearVertex(kTopFarCorner, {1, -1, 0}));
    sliceClick(nearVertex(kChildCorner, {1, 1, 0}));
    EXPECT_EQ(sceneTexts(), (QStringList{QStringLiteral("4.00m"), QStringLiteral("2.24m")}));
    // Texts in metres take WenQuanYi Micro Hei, found through fontconfig.
    EXPECT_EQ(QFileInfo(sliceMarkFontPath()).fileName(), QStringLiteral("wqy-microhei.ttc"));
    EXPECT_EQ(m_window->markCount(), 2);

    m_window->toolAction(SliceToolMeasureAngle)->trigger();
    EXPECT_FALSE(m_window->toolAction(SliceToolMeasureDistance)->isChecked());
    sliceClick(nearVertex(kTopNearCorner, {1, 1, 0}));
    // An axis on the start point gives no arm: the click is ignored.
    sliceClick(nearVertex(kTopNearCorner, {1, 1, 0}));
    EXPECT_EQ(m_window->description(), QStringLiteral("Click the measure Axis point."));
    sliceClick(nearVertex(kTopFarCorner, {1, -1, 0}));
    EXPECT_EQ(m_window->description(),
              QStringLiteral("Click the measure end point to complete the measurement."));
    // An end on the axis: no angle shown, and its click files nothing.
    sliceClick(nearVertex(kTopFarCorner, {1, -1, 0}));
    EXPECT_EQ(m_window->markCount(), 2);
    sliceClick(nearVertex(kChildCorner, {1, 1, 0}));
    // acos(-8e6 / (4000 * sqrt(5e6))) = 153.43 degrees.
    EXPECT_EQ(sceneTexts().last(), QStringLiteral("153.4°"));
    EXPECT_EQ(m_window->markCount(), 3);

    m_window->toolAction(SliceToolMeasureHeight)->trigger();
    const auto *height = dynamic_cast<DLX3DSliceMeasureHeightCmd *>(
        sliceViewer()->CommandManager()->GetActiveCommand());
    ASSERT_NE(height, nullptr);
    const QPoint overA = slicePixel({3000, 2000, 3000});
    // Inside the cut piece of the middle child, clear of the cut at x 4500.
    const QPoint overChild = slicePixel({4250, 6500, 1000});
    struct HeightCase
    {
        QPoint at;
        bool upper;
        const char *text;
    };
    for (const HeightCase &c :
         {HeightCase{overA, true, "3.000m"}, HeightCase{overChild, true, "1.000m"},
          HeightCase{overA, false, "0.000m"}}) {
        (c.upper ? m_window->upperHeightRadio() : m_window->lowerHeightRadio())->setChecked(true);
        sliceMouse(QEvent::MouseMove, c.at, Qt::NoButton);
        ASSERT_NE(height->previewMarker(), nullptr);
        EXPECT_EQ(QString::fromStdWString(height->previewMarker()->label().Text()),
                  QLatin1String(c.text));
    }
    EXPECT_TRUE(m_window->toolAction(SliceToolMeasureHeight)->isChecked());
    m_window->upperHeightRadio()->setChecked(true);
    sliceClick(overA);
    EXPECT_TRUE(sceneTexts().contains(QStringLiteral("3.000m")));
    saveSlicePicture("slice-measure-groups");

    // Escape ends the command and takes the measurement in progress with it.
    m_window->toolAction(SliceToolMeasureDistance)->trigger();
    sliceClick(nearVertex(kTopNearCorner, {1, 1, 0}));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(m_window.get(), &escape);
    EXPECT_EQ(sliceViewer()->CommandManager()->GetActiveCommand(), nullptr);
    EXPECT_FALSE(m_window->toolAction(SliceToolMeasureDistance)->isChecked());
    EXPECT_EQ(m_window->markCount(), 3);
    EXPECT_TRUE(m_window->description().isEmpty());
}

TEST_F(SliceMarksTest, TheHeightSwitchStartsTheHeightToolOnlyWhenAnotherToolRuns)
{
    vmk::CCommandManager *commands = sliceViewer()->CommandManager();
    m_window->toolAction(SliceToolMeasureDistance)->trigger();
    m_window->lowerHeightRadio()->setChecked(true);
    EXPECT_FALSE(DLX3DSliceEditWnd::s_measureUpperHeight);
    EXPECT_TRUE(m_window->toolAction(SliceToolMeasureHeight)->isChecked());
    EXPECT_FALSE(m_window->toolAction(SliceToolMeasureDistance)->isChecked());
    const auto *height = dynamic_cast<DLX3DSliceMeasureHeightCmd *>(commands->GetActiveCommand());
    ASSERT_NE(height, nullptr);
    m_window->upperHeightRadio()->setChecked(true);
    EXPECT_TRUE(DLX3DSliceEditWnd::s_measureUpperHeight);
    EXPECT_EQ(commands->GetActiveCommand(), height);

    // From the side looking along x: box A's face x = 0, 4000 wide and 3000 high.
    int side = 0;
    while (side < 6 &&
           (m_window->viewCamera(side).direction - vmk::CVec3f(1, 0, 0)).Length() > 1e-4)
        ++side;
    ASSERT_LT(side, 6);
    m_window->viewCombo()->setCurrentIndex(side);
    const QPoint overA = slicePixel({0, 2000, 1500});
    struct SwitchCase
    {
        QRadioButton *radio;
        float z;
        const char *text;
    };
    for (const SwitchCase &c : {SwitchCase{m_window->upperHeightRadio(), 3000, "3.000m"},
                                SwitchCase{m_window->lowerHeightRadio(), 0, "0.000m"}}) {
        c.radio->setChecked(true);
        EXPECT_EQ(commands->GetActiveCommand(), height);
        sliceMouse(QEvent::MouseMove, overA, Qt::NoButton);
        ASSERT_NE(height->previewMarker(), nullptr);
        EXPECT_EQ(QString::fromStdWString(height->previewMarker()->label().Text()),
                  QLatin1String(c.text));
        EXPECT_NEAR(height->previewMarker()->position().z, c.z, 1e-3);
        sliceClick(overA);
    }
    EXPECT_TRUE(sceneTexts().contains(QStringLiteral("3.000m")));
    EXPECT_TRUE(sceneTexts().contains(QStringLiteral("0.000m")));
    // Ending the tool takes its orange preview away; the two blue marks stay.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(m_window.get(), &escape);
    saveSlicePicture("slice-height-switch");
    // Height marks belong to no view: they are not filed and show in the others too.
    EXPECT_EQ(m_window->markCount(), 0);
    m_window->viewCombo()->setCurrentIndex(0);
    const vmk::CGroupNode *root = sliceViewer()->Scene()->GetRootNode();
    int shown = 0;
    for (int i = 0; i < root->NumChildren(); ++i)
        if (const auto *marker = dynamic_cast<const DLXHeightMarker *>(root->GetChild(i)))
            shown += marker->IsVisible() ? 1 : 0;
    EXPECT_EQ(shown, 2);
}

// Measuring lines have no look of their own: the preview line takes the temporary nodes' look,
// the filed line (the group's third child) draws plainly.
TEST_F(SliceMarksTest, MeasuringLinesCarryNoStateSetOfTheirOwn)
{
    const auto lineState = [](vmk::CSceneNode *node) {
        auto *line = dynamic_cast<DLXSimpleSceneObject *>(node);
        EXPECT_NE(line, nullptr);
        return line ? line->renderable()->GetStateSet() : nullptr;
    };
    m_window->toolAction(SliceToolMeasureDistance)->trigger();
    sliceClick(nearVertex(kTopNearCorner, {1, 1, 0}));
    sliceMouse(QEvent::MouseMove, nearVertex(kTopFarCorner, {1, -1, 0}), Qt::NoButton);
    const vmk::CGroupNode *root = sliceViewer()->Scene()->GetRootNode();
    vmk::CSceneNode *preview = nullptr;
    for (int i = 0; i < root->NumChildren(); ++i)
        if (dynamic_cast<DLXSimpleSceneObject *>(root->GetChild(i)) &&
            root->GetChild(i)->GetTempNodeType() != 0)
            preview = root->GetChild(i);
    ASSERT_NE(preview, nullptr);
    EXPECT_NE(preview->GetNodeStateSet(), nullptr);
    EXPECT_EQ(lineState(preview), nullptr);

    sliceClick(nearVertex(kTopFarCorner, {1, -1, 0}));
    vmk::CGroupNode *filed = lastGroup();
    ASSERT_NE(filed, nullptr);
    ASSERT_EQ(filed->NumChildren(), 4);
    EXPECT_EQ(filed->GetChild(2)->GetNodeStateSet(), nullptr);
    EXPECT_EQ(lineState(filed->GetChild(2)), nullptr);
}

TEST_F(SliceMarksTest, AMarkFiledUnderBackShowsOnlyThereAndGoesWithItsGroup)
{
    m_window->toolAction(SliceToolMeasureDistance)->trigger();
    sliceClick(nearVertex(kTopNearCorner, {1, 1, 0}));
    sliceClick(nearVertex(kTopFarCorner, {1, -1, 0}));
    m_window->viewCombo()->setCurrentIndex(1);
    // From below: the bottom face of box A.
    sliceClick(nearVertex({0, 0, 0}, {1, 1, 0}));
    sliceClick(nearVertex({0, 4000, 0}, {1, -1, 0}));
    // Held here, so that the mark can still be asked once the delete band has taken it away.
    const vmk::CRefPtr<vmk::CGroupNode> backMark = lastGroup();
    ASSERT_TRUE(backMark);
    EXPECT_EQ(sceneTexts(), (QStringList{QStringLiteral("4.00m"), QStringLiteral("4.00m")}));
    EXPECT_TRUE(backMark->IsVisible());
    for (int view : {0, 2, 3, 4, 5}) {
        m_window->viewCombo()->setCurrentIndex(view);
        EXPECT_FALSE(backMark->IsVisible()) << view;
    }
    m_window->viewCombo()->setCurrentIndex(1);
    EXPECT_TRUE(backMark->IsVisible());

    // A band around the mark: its crosses, line and text go together.
    m_window->toolAction(SliceToolDelete)->trigger();
    const QPointF a = sliceScreenPoint({-500, -500, 0}), b = sliceScreenPoint({500, 4500, 0});
    sliceClick(a.toPoint());
    sliceMouse(QEvent::MouseMove, b.toPoint(), Qt::NoButton);
    sliceClick(b.toPoint());
    EXPECT_EQ(backMark->GetParent(), nullptr);
    EXPECT_EQ(m_window->markCount(), 1);
    EXPECT_EQ(sceneTexts(), QStringList{QStringLiteral("4.00m")});
}

// A band over a filed red line, a group no view files (as a height mark is) and a loose line
// hung on the scene root by someone else: the filed mark and the group go, the loose line stays.
TEST_F(SliceMarksTest, TheDeleteBandTakesFiledMarksAndGroupsButNoLooseNodeOfTheRoot)
{
    m_window->toolAction(SliceToolPolyline)->trigger();
    sliceClick(slicePixel({1000, 3000, 3000}));
    sliceClick(slicePixel({2000, 3000, 3000}));
    sliceClick(slicePixel({2000, 3000, 3000}), Qt::RightButton);
    ASSERT_EQ(m_window->markCount(), 1);

    const auto line = [](float y) {
        vmk::CRefPtr<DLXSimpleSceneObject> node(new DLXSimpleSceneObject);
        node->SetVertexArray({vmk::CVec3f(1000, y, 3000), vmk::CVec3f(2000, y, 3000)});
        node->SetColorArray(std::vector<vmk::CColor>(2, vmk::CColor(0, 0, 255, 255)));
        node->SetPrimitiveType(vmk::ePrimitiveLineStrip);
        node->SetVisible(true);
        return node;
    };
    vmk::CGroupNode *root = sliceViewer()->Scene()->GetRootNode();
    const vmk::CRefPtr<DLXSimpleSceneObject> loose = line(1000);
    root->AddChild(loose.get());
    const vmk::CRefPtr<vmk::CGroupNode> group(new vmk::CGroupNode);
    group->AddChild(line(2000).get());
    root->AddChild(group.get());

    m_window->toolAction(SliceToolDelete)->trigger();
    const QRect band =
        QRectF(sliceScreenPoint({1000, 1000, 3000}), sliceScreenPoint({2000, 3000, 3000}))
            .normalized()
            .toAlignedRect()
            .adjusted(-30, -30, 30, 30);
    sliceClick(band.topLeft());
    sliceMouse(QEvent::MouseMove, band.bottomRight(), Qt::NoButton);
    sliceClick(band.bottomRight());
    EXPECT_EQ(m_window->markCount(), 0);
    EXPECT_EQ(group->GetParent(), nullptr);
    EXPECT_EQ(loose->GetParent(), root);
}

// While a red line or rectangle is being drawn the wheel does nothing, the view's own zoom
// included; before the shape is begun and once it is filed the wheel zooms.
TEST_F(SliceMarksTest, TheWheelDoesNotZoomWhileARedShapeIsDrawn)
{
    const QPoint centre = sliceViewer()->rect().center();
    const auto wheelZooms = [&] {
        const vmk::CVec3 before = sliceViewer()->ActiveCamera()->Position();
        sliceWheel(centre);
        return (sliceViewer()->ActiveCamera()->Position() - before).Length() > 1.0;
    };
    const vmk::CVec3 a(500, 500, 3000), b(4000, 1000, 3000);

    m_window->toolAction(SliceToolPolyline)->trigger();
    EXPECT_TRUE(wheelZooms());
    sliceClick(slicePixel(a));
    EXPECT_FALSE(wheelZooms());
    sliceClick(slicePixel(b));
    EXPECT_FALSE(wheelZooms());
    sliceClick(slicePixel(b), Qt::RightButton);
    EXPECT_EQ(m_window->markCount(), 1);
    EXPECT_TRUE(wheelZooms());

    m_window->toolAction(SliceToolRectangle)->trigger();
    sliceClick(slicePixel(a));
    EXPECT_FALSE(wheelZooms());
    sliceClick(slicePixel(b));
    EXPECT_EQ(m_window->markCount(), 2);
    EXPECT_TRUE(wheelZooms());
}

// The slice views are orthographic: a zoom step scales the window height as well as moving the
// camera. Under a slice command, zooming out stops 1000 box diagonals from the model, the height
// with the position, whether the steps come one by one or in one big turn.
TEST_F(SliceMarksTest, ZoomingOutStopsAtTheLimitInAnOrthographicView)
{
    m_window->toolAction(SliceToolPan)->trigger();
    const QPoint centre = sliceViewer()->rect().center();
    vmk::CCamera *camera = sliceViewer()->ActiveCamera();
    ASSERT_TRUE(camera->IsOrtho());
    const double startHeight = camera->GetOrthoWindowHeight();

    sliceWheel(centre, -200);
    EXPECT_EQ(camera->GetOrthoWindowHeight(), startHeight);

    int notches = 0;
    vmk::CVec3 before;
    do {
        before = camera->Position();
        sliceWheel(centre, -1);
    } while ((camera->Position() - before).Length() > 0 && ++notches < 200);
    ASSERT_LT(notches, 200);
    const double stoppedHeight = camera->GetOrthoWindowHeight();
    EXPECT_GT(stoppedHeight, startHeight * 100);
    for (int i = 0; i < 3; ++i)
        sliceWheel(centre, -1);
    EXPECT_EQ(camera->GetOrthoWindowHeight(), stoppedHeight);
    EXPECT_EQ(camera->Position(), before);
}

TEST_F(SliceMarksTest, RedLinesAndAChineseLabelAreFiledAsMarksOfTheView)
{
    m_window->toolAction(SliceToolPolyline)->trigger();
    EXPECT_EQ(m_window->description(),
              QStringLiteral("Draw red polyline,click RightButton to confirm."));
    for (const vmk::CVec3 &corner :
         {vmk::CVec3(500, 500, 3000), vmk::CVec3(4000, 1000, 3000), vmk::CVec3(2500, 3500, 3000)})
        sliceClick(slicePixel(corner));
    sliceClick(slicePixel({2500, 3500, 3000}), Qt::RightButton);
    EXPECT_EQ(m_window->markCount(), 1);

    m_window->toolAction(SliceToolRectangle)->trigger();
    sliceClick(slicePixel({800, 6200, 1000}));
    sliceClick(slicePixel({3800, 6800, 1000}));
    EXPECT_EQ(m_window->markCount(), 2);

    XKQDialogAnswers answers;
    QPoint dialogAt;
    answers.onExec([&](QDialog &dialog) {
        auto &remark = dynamic_cast<DLXRichEditDlg &>(dialog);
        dialogAt = remark.pos();
        remark.edit()->setPlainText(QStringLiteral("  核心筒 切口  "));
        return int(QDialog::Accepted);
    });
    m_window->toolAction(SliceToolLabel)->trigger();
    const QPoint labelAt = slicePixel({3000, 2000, 3000});
    sliceClick(labelAt);
    EXPECT_EQ(dialogAt, labelAt);
    EXPECT_EQ(m_window->markCount(), 3);
    EXPECT_EQ(sceneTexts(), QStringList{QStringLiteral("核心筒 切口")});
    // A label is written in the program's vector-text font, as red-line labels of the 3D view
    // are. That file (msyhbd.ttf or simfang.ttf of the system font folder) is no file here: the
    // text takes the default font, which draws Chinese, and still shows.
    ASSERT_NE(appContext(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(appContext()->vectorTextFontPath()));
    const vmk::CGroupNode *root = sliceViewer()->Scene()->GetRootNode();
    const vmk::CVectorText2D *label = nullptr;
    for (int i = 0; i < root->NumChildren() && !label; ++i)
        label = dynamic_cast<const vmk::CVectorText2D *>(root->GetChild(i));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(QString::fromStdString(label->FontPath()), appContext()->vectorTextFontPath());
    saveSlicePicture("slice-markup-chinese-label");
    EXPECT_GT(redMarkPixels(sliceFrame()), 300);

    // A blank remark adds nothing.
    answers.onExec([](QDialog &dialog) {
        dynamic_cast<DLXRichEditDlg &>(dialog).edit()->setPlainText(QStringLiteral("   "));
        return int(QDialog::Accepted);
    });
    sliceClick(labelAt);
    EXPECT_EQ(m_window->markCount(), 3);
    // Marks of the front view are not shown from the back.
    m_window->viewCombo()->setCurrentIndex(1);
    QCoreApplication::processEvents();
    EXPECT_LT(redMarkPixels(sliceFrame()), 20);
}

} // namespace
