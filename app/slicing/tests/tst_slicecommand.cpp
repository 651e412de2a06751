// "Define3DSlice" in the program's window over a project made in code, drawn by Mesa: started as
// the tool bar starts it, framed with real mouse events along both diagonals, the depth dialog
// answered through the dialog seam, and the manager's slice handed to the edit window's runner.
#include "DLX3DSliceCommand.h"
#include "DLX3DSliceController.h"
#include "DLX3DSliceEditWnd.h"
#include "DLX3DSliceManageDlg.h"
#include "DLX3DSliceViewer.h"
#include "DLXCustomUIEvent.h"
#include "DLXDragDropBaseTreeView.h"
#include "DLXMainWindow.h"
#include "DLXModelViewerUI.h"
#include "DLXProject.h"
#include "DLXSimpleDepthSettingDialog.h"
#include "DLXSimpleSceneObject.h"
#include "DLXStatusBar.h"
#include "DLXSliceStore.h"
#include "DLXSliceTools.h"
#include "DLXSliceViewCamera.h"
#include "DLXUIEventDispatcher.h"
#include "ElementNodes.h"
#include "SliceViewFixture.h"
#include "ViewerTestModule.h"
#include "XKQDialogs.h"
#include "XKQMessageBox.h"
#include "XKQMessageBoxRecorder.h"

#include <CCamera.h>
#include <CClipPlane.h>
#include <CCommandManager.h>
#include <CGroupNodeBase.h>
#include <COcttreeNode.h>
#include <CScene.h>
#include <CStateSet.h>
#include <CTextureManager.h>
#include <CViewer.h>
#include <CViewport.h>
#include <GObjectFactory.h>
#include <bodies/CPolyhedronBody.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPolygonF>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTranslator>

#include <functional>

namespace {

using commandstest::kBoxA;
using commandstest::kBoxB;
using slicetest::SliceCommandTest;
using slicetest::SliceEditWindowTest;

struct SliceDrag
{
    const char *name;
    bool downRight;
};

TEST_F(SliceCommandTest, AFrameAlongEitherDiagonalSlicesWhatItCrossesAndOpensTheEditWindow)
{
    // Box A from x 0 to 6000: the frame crosses it; box B lies beyond the frame.
    const QPoint topLeft = screenPoint({-1000, 3000, 3000});
    const QPoint bottomRight = screenPoint({3000, -1000, 3000});
    const QPoint bottomLeft(topLeft.x(), bottomRight.y()), topRight(bottomRight.x(), topLeft.y());
    const vmk::CCamera &camera = *m_view->viewer()->ActiveCamera();
    const vmk::CVec3 position = camera.Position(), direction = camera.Direction();
    const double orthoHeight = camera.GetOrthoWindowHeight();
    std::vector<double> volumes;
    for (const SliceDrag drag : {SliceDrag{"top-left to bottom-right", true},
                                 SliceDrag{"bottom-left to top-right", false}}) {
        SCOPED_TRACE(drag.name);
        m_shownPieces.clear();
        clearHeard();
        m_controller->slotDefine3DSlice();
        ASSERT_NE(sliceCommand(), nullptr);
        EXPECT_EQ(heard(2305), (std::vector<std::vector<quint64>>{{1}}));
        const QPoint from = drag.downRight ? topLeft : bottomLeft;
        const QPoint to = drag.downRight ? bottomRight : topRight;

        XKQDialogAnswers answers;
        bool asked = false;
        answers.onExec([&](QDialog &dialog) {
            asked = dynamic_cast<DLXSimpleDepthSettingDialog *>(&dialog) != nullptr;
            if (drag.downRight)
                frame().save(commandstest::picturePath(QStringLiteral("slice-define-depth")));
            EXPECT_NE(sliceCommand()->farMarker(), nullptr);
            dialog.accept();
            return int(QDialog::Accepted);
        });
        click(from);
        // A second click before the pointer moves frames nothing.
        click(from);
        EXPECT_FALSE(asked);
        move(to, Qt::NoButton);
        click(to);
        ASSERT_TRUE(asked);
        EXPECT_EQ(heard(4608).size(), 1u);
        ASSERT_EQ(m_shownPieces.size(), 1u);
        EXPECT_EQ(m_shownPieces[0].edoId, kBoxA);
        const auto *piece = dynamic_cast<const vmk::CPolyhedronBody *>(m_shownPieces[0].body.get());
        ASSERT_NE(piece, nullptr);
        EXPECT_TRUE(piece->IsClosed());
        const vmk::CBox3 box = piece->Box();
        EXPECT_NEAR(box.min.x, 0, 1e-6);
        EXPECT_NEAR(box.min.y, 0, 1e-6);
        EXPECT_NEAR(box.max.x, 3000, 30);
        EXPECT_NEAR(box.max.y, 3000, 30);
        EXPECT_NEAR(box.max.z - box.min.z, 3000, 1e-6);
        volumes.push_back(piece->Volume());
        // Front looks down the view, the left face is seen looking along +x.
        EXPECT_LT((m_shownDirections[0] - vmk::CVec3f(0, 0, -1)).Length(), 1e-5);
        EXPECT_LT((m_shownDirections[2] - vmk::CVec3f(1, 0, 0)).Length(), 1e-5);
        EXPECT_LT((m_shownDirections[4] - vmk::CVec3f(0, 1, 0)).Length(), 1e-5);
        EXPECT_FALSE(m_controller->sliceManager()->sliceReady());

        // Escape ends the command: no plane or marker stays, the camera is as it was.
        key(Qt::Key_Escape, true);
        key(Qt::Key_Escape, false);
        EXPECT_EQ(sliceCommand(), nullptr);
        EXPECT_EQ(heard(2305).back(), std::vector<quint64>{0});
        EXPECT_EQ(heard(2306).back(), (std::vector<quint64>{129, 0}));
        for (int slot = 0; slot < 6; ++slot)
            EXPECT_EQ(m_view->scene()->GetClipPlane(slot), nullptr) << slot;
        EXPECT_LT((camera.Position() - position).Length(), 1e-9);
        EXPECT_LT((camera.Direction() - direction).Length(), 1e-9);
        EXPECT_EQ(camera.GetOrthoWindowHeight(), orthoHeight);
    }
    ASSERT_EQ(volumes.size(), 2u);
    EXPECT_NEAR(volumes[0], volumes[1], 1e-6 * volumes[0]);
}

TEST_F(SliceCommandTest, AFrameOverNothingSaysSoAndAnotherProjectHasNoSliceWaiting)
{
    XKQDialogAnswers answers;
    answers.onExec([](QDialog &) { return int(QDialog::Rejected); });
    XKQMessageBoxRecorder boxes;
    defineAFrameOverNothing();
    ASSERT_EQ(boxes.requests().size(), 1);
    EXPECT_EQ(boxes.requests().last().text, QStringLiteral("No model selected."));
    EXPECT_TRUE(heard(4608).empty());
    EXPECT_NE(sliceCommand(), nullptr);

    // Without a project "Manage Slice" says so instead of opening the dialog.
    m_controller->setProject(nullptr);
    EXPECT_FALSE(m_controller->sliceManager()->sliceReady());
    m_controller->slotManage3DSlice();
    ASSERT_EQ(boxes.requests().size(), 2);
    EXPECT_EQ(boxes.requests().last().text, QStringLiteral("No project is open."));
}

// The frame being drawn is a helper over the model: the scene's box stays the model's.
TEST_F(SliceCommandTest, TheFrameBeingDrawnIsNoPartOfTheModel)
{
    const vmk::CBox3f model = m_view->scene()->GetBoundingBox();
    m_controller->slotDefine3DSlice();
    click(screenPoint({-1000, 3000, 3000}));
    move(screenPoint({3000, -1000, 3000}), Qt::NoButton);
    EXPECT_EQ(temporaryNodes(), 1);
    const vmk::CBox3f drawing = m_view->scene()->GetBoundingBox();
    EXPECT_EQ(drawing.min, model.min);
    EXPECT_EQ(drawing.max, model.max);
}

// The box says why a frame was refused; the status bar keeps the prompt it showed, here the one
// after a slice, and the next frame starts a new definition.
TEST_F(SliceCommandTest, AFrameOverNothingLeavesThePromptShownBeforeIt)
{
    XKQDialogAnswers answers;
    answers.onExec([](QDialog &dialog) {
        dialog.accept();
        return int(QDialog::Accepted);
    });
    XKQMessageBoxRecorder boxes;
    m_controller->slotDefine3DSlice();
    frameBoxA();
    ASSERT_EQ(heard(4608).size(), 1u);
    const QString afterSlice = m_window->statusBar()->sectorText(2);
    EXPECT_EQ(afterSlice, QStringLiteral("Proceed to slice edit or click right button to start a "
                                         "new definition."));

    frameTheEmptyGap();
    ASSERT_EQ(boxes.requests().size(), 1);
    EXPECT_EQ(boxes.requests().last().text, QStringLiteral("No model selected."));
    EXPECT_EQ(m_window->statusBar()->sectorText(2), afterSlice);
    ASSERT_NE(sliceCommand(), nullptr);
    EXPECT_EQ(sliceCommand()->farMarker(), nullptr);
    frameBoxA();
    EXPECT_EQ(heard(4608).size(), 2u);
}

// The box stays English in the Chinese program, its title too.
TEST_F(SliceCommandTest, AFrameOverNothingSaysSoInEnglishInTheChineseProgram)
{
    QTranslator chinese;
    ASSERT_TRUE(chinese.load(QStringLiteral(LOFTWISE_PROGRAM_DIR "/loftwise_zh.qm")));
    QApplication::installTranslator(&chinese);
    XKQDialogAnswers answers;
    answers.onExec([](QDialog &) { return int(QDialog::Rejected); });
    XKQMessageBoxRecorder boxes;
    defineAFrameOverNothing();
    ASSERT_EQ(boxes.requests().size(), 1);
    EXPECT_EQ(boxes.requests().last().title, QStringLiteral("Information"));
    EXPECT_EQ(boxes.requests().last().text, QStringLiteral("No model selected."));
}

// A scene without depth along the view (flat lines seen face-on) holds nothing to slice: the
// command says so as for a frame over nothing and asks no depth.
TEST_F(SliceCommandTest, AFlatSceneSeenFaceOnHasNothingToSlice)
{
    vmk::CRefPtr<DLXSimpleSceneObject> outline(new DLXSimpleSceneObject);
    outline->SetPrimitiveType(vmk::ePrimitiveLineStrip);
    outline->SetVertexArray({{1000, 1000, 1000}, {9000, 1000, 1000}, {9000, 3000, 1000}});
    vmk::COcttreeNode *model = m_view->scene()->GetRootOcttreeNode();
    model->RemoveAllChildren();
    model->AddChild(outline.get());
    XKQDialogAnswers answers;
    bool asked = false;
    answers.onExec([&](QDialog &) {
        asked = true;
        return int(QDialog::Rejected);
    });
    XKQMessageBoxRecorder boxes;
    m_controller->slotDefine3DSlice();
    drawFrame(screenPoint({500, 3500, 1000}), screenPoint({9500, 500, 1000}));
    ASSERT_EQ(boxes.requests().size(), 1);
    EXPECT_EQ(boxes.requests().last().text, QStringLiteral("No model selected."));
    EXPECT_FALSE(asked);
    EXPECT_TRUE(heard(4608).empty());
}

// A frame that crosses something, but no solid element, still asks the depth and makes a slice
// that holds nothing; only a frame over nothing at all says "No model selected.".
struct NonSolidContent
{
    const char *name;
    std::function<vmk::CRefPtr<vmk::CSceneNode>()> make;
};

TEST_F(SliceCommandTest, AFrameOverNoSolidElementSlicesNothingWithoutComplaint)
{
    const NonSolidContent contents[] = {
        {"an element's edge lines",
         [] {
             return vmk::CRefPtr<vmk::CSceneNode>(
                 fixtures::boxNode({7500, 1000, 0}, {9000, 3000, 1000}, 900, DLXSWBatchNode::Lines)
                     .get());
         }},
        {"a scene object of no element", [] {
             vmk::CRefPtr<DLXSimpleSceneObject> outline(new DLXSimpleSceneObject);
             outline->SetPrimitiveType(vmk::ePrimitiveLineStrip);
             outline->SetVertexArray({{7500, 1000, 1000}, {9000, 1000, 1000}, {9000, 3000, 1000}});
             return vmk::CRefPtr<vmk::CSceneNode>(outline.get());
         }}};
    // Between boxes A and B, below the children of C, as in the frame over nothing.
    const QPoint from = screenPoint({7000, 3500, 0}), to = screenPoint({9500, 500, 0});
    for (const NonSolidContent &content : contents) {
        SCOPED_TRACE(content.name);
        const vmk::CRefPtr<vmk::CSceneNode> node = content.make();
        m_view->scene()->GetRootNode()->AddChild(node.get());
        m_shownPieces.assign(1, DLXSlicedElement());
        clearHeard();
        XKQDialogAnswers answers;
        bool asked = false;
        answers.onExec([&](QDialog &dialog) {
            asked = dynamic_cast<DLXSimpleDepthSettingDialog *>(&dialog) != nullptr;
            dialog.accept();
            return int(QDialog::Accepted);
        });
        XKQMessageBoxRecorder boxes;
        m_controller->slotDefine3DSlice();
        drawFrame(from, to);
        EXPECT_TRUE(asked);
        EXPECT_TRUE(boxes.requests().isEmpty()) << boxes.requests().first().text.toStdString();
        EXPECT_EQ(heard(4608).size(), 1u);
        EXPECT_TRUE(m_shownPieces.empty());
        key(Qt::Key_Escape, true);
        key(Qt::Key_Escape, false);
        m_view->scene()->GetRootNode()->RemoveChild(node.get());
    }
}

TEST_F(SliceCommandTest, TinyFramesAndDepthsAndAMissingManagerAreRefused)
{
    // Without a manager the command leaves before any input reaches it.
    static const wchar_t name[] = L"Define3DSlice";
    m_module->send(DLX3DSliceController::RunCommandWithData, {busPointer(name), 0});
    ASSERT_NE(sliceCommand(), nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(sliceCommand(), nullptr);

    XKQDialogAnswers answers;
    int asked = 0;
    answers.onExec([&](QDialog &dialog) {
        ++asked;
        // Half a micrometre, typed in metres.
        dynamic_cast<DLXSimpleDepthSettingDialog &>(dialog).edit()->setText(
            QStringLiteral("0.0000005"));
        dialog.accept();
        return int(QDialog::Accepted);
    });
    m_controller->slotDefine3DSlice();
    const QPoint from = screenPoint({1000, 3000, 3000});
    click(from);
    move(from + QPoint(2, 40), Qt::NoButton);
    click(from + QPoint(2, 40));
    EXPECT_EQ(asked, 0);
    const QPoint to = screenPoint({3000, 1000, 3000});
    move(to, Qt::NoButton);
    click(to);
    ASSERT_EQ(asked, 1);
    const auto corners = m_controller->sliceManager()->boxCorners();
    EXPECT_NEAR((corners[4] - corners[0]).Length(), DLX3DSliceCommand::kMinimumDepth, 1e-3);
}

TEST_F(SliceCommandTest, ANodeTheViewDropsWhileTheDepthIsAskedIsSkipped)
{
    XKQDialogAnswers answers;
    answers.onExec([&](QDialog &dialog) {
        // The view drops box A's nodes meanwhile, as an unloaded floor would.
        std::vector<vmk::CSceneNode *> found;
        m_view->viewer()->PickObjectCrossing(0, 0, m_view->viewer()->width(),
                                             m_view->viewer()->height(), found);
        for (vmk::CSceneNode *node : found)
            if (node->Tag().GetObjID() == kBoxA && node->GetParent())
                node->GetParent()->RemoveChild(node);
        dialog.accept();
        return int(QDialog::Accepted);
    });
    m_controller->slotDefine3DSlice();
    const QPoint from = screenPoint({-1000, 3000, 3000}), to = screenPoint({3000, -1000, 3000});
    click(from);
    move(to, Qt::NoButton);
    click(to);
    EXPECT_EQ(heard(4608).size(), 1u);
    EXPECT_TRUE(m_shownPieces.empty());
}

struct AcceptedDepth
{
    const char *name;
    int sliderValue; // of the dialog's 200 steps over the whole range
};

// The accepted depth sizes the slice; the far clip plane and its marker stay together at the far
// end of the model, where the frame put them, until the next frame.
TEST_F(SliceCommandTest, AnAcceptedDepthSizesTheSliceAndLeavesTheFarPlaneWithItsMarker)
{
    m_controller->slotDefine3DSlice();
    const QPoint from = screenPoint({-1000, 3000, 3000}), to = screenPoint({3000, -1000, 3000});
    for (const AcceptedDepth accepted :
         {AcceptedDepth{"the whole range", 200}, AcceptedDepth{"half the range", 100}}) {
        SCOPED_TRACE(accepted.name);
        vmk::CVec3 rangeEnd;
        XKQDialogAnswers answers;
        answers.onExec([&](QDialog &dialog) {
            rangeEnd = sliceCommand()->farPoint();
            dynamic_cast<DLXSimpleDepthSettingDialog &>(dialog).slider()->setValue(
                accepted.sliderValue);
            dialog.accept();
            return int(QDialog::Accepted);
        });
        click(from);
        move(to, Qt::NoButton);
        click(to);
        ASSERT_NE(sliceCommand(), nullptr);
        const vmk::CVec3 nearPoint = sliceCommand()->nearPoint();
        const double range = (rangeEnd - nearPoint).Length();
        ASSERT_GT(range, 1000);
        const double depth = range * accepted.sliderValue / 200;

        const auto corners = m_controller->sliceManager()->boxCorners();
        EXPECT_NEAR((corners[4] - corners[0]).Length(), depth, 1);
        EXPECT_NEAR((sliceCommand()->farPoint() - nearPoint).Length(), depth, 1);

        const vmk::CClipPlane *farPlane = m_view->scene()->GetClipPlane(5);
        ASSERT_NE(farPlane, nullptr);
        const DLXClipPlaneNode *marker = sliceCommand()->farMarker();
        ASSERT_NE(marker, nullptr);
        EXPECT_NEAR(farPlane->Evaluate(rangeEnd), 0, 1e-3);
        EXPECT_NEAR(farPlane->Evaluate(vmk::CVec3(marker->Centre())), 0, 1);
        EXPECT_GT(farPlane->Evaluate(nearPoint), 0);
    }
}

// Setting the depth by hand, the far marker is dragged only inside the view: a press outside
// starts no drag, and a drag that leaves the view holds the far plane where it was.
TEST_F(SliceCommandTest, TheFarMarkerIsDraggedOnlyInsideTheView)
{
    XKQDialogAnswers answers;
    answers.onExec([](QDialog &dialog) {
        for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
            if (button->text() == QStringLiteral("Manual Adjust"))
                button->click();
        }
        return int(QDialog::Rejected);
    });
    m_controller->slotDefine3DSlice();
    // The frame crosses a corner of box A; its centre, where the marker is gripped, misses it.
    const QPoint from = screenPoint({4000, 6000, 3000}), to = screenPoint({9000, 1000, 3000});
    click(from);
    move(to, Qt::NoButton);
    click(to);
    ASSERT_NE(sliceCommand(), nullptr);
    ASSERT_NE(sliceCommand()->farMarker(), nullptr);
    const QPoint grip = screenPoint(vmk::CVec3(sliceCommand()->farMarker()->Centre()));
    const QPoint outside(-20, grip.y());
    ASSERT_FALSE(m_view->viewer()->ActiveViewport()->ContainsPt(outside.x(), outside.y()));
    const auto cursorShape = [this] { return m_view->viewer()->cursor().shape(); };
    EXPECT_EQ(cursorShape(), Qt::OpenHandCursor);

    press(outside, Qt::LeftButton);
    EXPECT_EQ(cursorShape(), Qt::OpenHandCursor) << "a press outside the view starts no drag";
    release(outside, Qt::LeftButton);

    press(grip, Qt::LeftButton);
    EXPECT_EQ(cursorShape(), Qt::ClosedHandCursor);
    const vmk::CVec3 gripped = sliceCommand()->farPoint();
    move(outside, Qt::LeftButton);
    EXPECT_LT((sliceCommand()->farPoint() - gripped).Length(), 1e-9)
        << "the far plane stays while the pointer is outside the view";
    move(grip + QPoint(0, 30), Qt::LeftButton);
    EXPECT_GT((sliceCommand()->farPoint() - gripped).Length(), 1.0) << "back inside, it moves";
    release(grip + QPoint(0, 30), Qt::LeftButton);
    EXPECT_EQ(cursorShape(), Qt::OpenHandCursor);
}

// The view is drawn again whenever the definition changes what it shows: the frame as the
// pointer draws it, and the box's part of the model with its far marker while the depth is asked
// (the dialog's own loop draws what was asked for before it opened).
TEST_F(SliceCommandTest, TheViewShowsTheFrameAsItIsDrawnAndTheBoxWhileTheDepthIsAsked)
{
    QSignalSpy drawn(m_view->viewer(), &vmk::CViewer::frameRendered);
    int drawnWhileAsked = -1;
    XKQDialogAnswers answers;
    answers.onExec([&](QDialog &dialog) {
        drawn.clear();
        QCoreApplication::processEvents();
        drawnWhileAsked = drawn.size();
        dialog.reject();
        return int(QDialog::Rejected);
    });
    m_controller->slotDefine3DSlice();
    const QPoint from = screenPoint({-1000, 3000, 3000}), to = screenPoint({3000, -1000, 3000});
    click(from);
    QCoreApplication::processEvents();
    drawn.clear();
    move(to, Qt::NoButton);
    QCoreApplication::processEvents();
    EXPECT_GT(drawn.size(), 0) << "the frame is not drawn as the pointer moves";
    click(to);
    EXPECT_GT(drawnWhileAsked, 0) << "the box is not drawn while the depth is asked";
}

// The edit window as the tool bar shows it, on a frame that crosses box A and two children of C.
// Pixels that are neither the viewer's background gradient nor near white.
int sliceModelPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            const QColor c(image.pixel(x, y));
            count += c.red() > c.blue() + 40 ? 1 : 0;
        }
    return count;
}

TEST_F(SliceEditWindowTest, SixViewsOfEitherDiagonalShowTheSameClosedPiecesUpright)
{
    const QPoint topLeft = screenPoint({-1000, 7500, 3000});
    const QPoint bottomRight = screenPoint({4500, -1000, 3000});
    const QPoint bottomLeft(topLeft.x(), bottomRight.y()), topRight(bottomRight.x(), topLeft.y());
    const char *names[6] = {"front", "back", "left", "right", "down", "up"};
    std::vector<DLXSliceViewCamera> firstCameras;
    for (const SliceDrag drag : {SliceDrag{"down-right", true}, SliceDrag{"up-right", false}}) {
        SCOPED_TRACE(drag.name);
        defineSlice(drag.downRight ? topLeft : bottomLeft, drag.downRight ? bottomRight : topRight);
        ASSERT_TRUE(m_window->isVisible());
        for (int view = 0; view < 6; ++view) {
            m_window->viewCombo()->setCurrentIndex(view);
            QCoreApplication::processEvents();
            const QImage picture = sliceFrame();
            picture.save(commandstest::picturePath(
                QStringLiteral("slice-edit-%1-%2")
                    .arg(QLatin1String(drag.name), QLatin1String(names[view]))));
            EXPECT_GT(sliceModelPixels(picture), 100) << names[view];
            const DLXSliceViewCamera &camera = m_window->viewCamera(view);
            if (firstCameras.size() < 6) {
                firstCameras.push_back(camera);
            } else {
                EXPECT_LT((camera.direction - firstCameras[view].direction).Length(), 1e-5);
                EXPECT_LT((camera.up - firstCameras[view].up).Length(), 1e-5);
                EXPECT_NEAR(camera.orthoHeight, firstCameras[view].orthoHeight, 1e-2);
            }
        }
        // The front view looks down as the main view did, with the main view's up.
        EXPECT_LT((m_window->viewCamera(0).up - vmk::CVec3f(0, 1, 0)).Length(), 1e-5);
        EXPECT_LT((m_window->viewCamera(0).direction - vmk::CVec3f(0, 0, -1)).Length(), 1e-5);
        // The side views stand upright: the main view's direction is their down.
        EXPECT_LT((m_window->viewCamera(2).up - vmk::CVec3f(0, 1, 0)).Length(), 1e-5);
        EXPECT_LT((m_window->viewCamera(4).up - vmk::CVec3f(0, 0, -1)).Length(), 1e-5);
        // A bar ends every group of the tool bar, the last one's ("Wireframe Mode") included.
        const QList<QAction *> tools = m_window->findChild<QToolBar *>()->actions();
        ASSERT_GE(tools.size(), 2);
        EXPECT_EQ(tools[tools.size() - 2], m_window->wireframeAction());
        EXPECT_TRUE(tools.last()->isSeparator());
        m_window->viewCombo()->setCurrentIndex(2);
        m_window->wireframeAction()->trigger();
        QCoreApplication::processEvents();
        if (drag.downRight)
            sliceFrame().save(commandstest::picturePath(QStringLiteral("slice-edit-wireframe")));
        m_window->wireframeAction()->trigger();
        m_window->hide();
        key(Qt::Key_Escape, true);
        key(Qt::Key_Escape, false);
    }
}

TEST_F(SliceEditWindowTest, MarksShowInTheirViewAndSavingFilesThePictureAndRecord)
{
    defineSlice(screenPoint({-1000, 7500, 3000}), screenPoint({4500, -1000, 3000}));
    ASSERT_TRUE(m_window->isVisible());
    m_window->viewCombo()->setCurrentIndex(1);
    vmk::CRefPtr<DLXSimpleSceneObject> mark(new DLXSimpleSceneObject);
    mark->SetPrimitiveType(vmk::ePrimitiveLineStrip);
    mark->SetVertexArray({{0, 0, 1500}, {3000, 0, 1500}, {3000, 3000, 1500}});
    m_window->addMarkNode(mark.get());
    EXPECT_TRUE(mark->IsVisible());
    for (int view : {0, 2, 3, 4, 5}) {
        m_window->viewCombo()->setCurrentIndex(view);
        EXPECT_FALSE(mark->IsVisible()) << view;
    }
    m_window->viewCombo()->setCurrentIndex(1);
    EXPECT_TRUE(mark->IsVisible());
    m_window->removeMarksOfView(1);
    EXPECT_EQ(m_window->markCount(), 0);
    EXPECT_EQ(mark->GetParent(), nullptr);

    // Save: the management dialog files the picture as "Core" at the top level.
    XKQDialogAnswers answers;
    answers.onExec([](QDialog &dialog) {
        if (auto *ask = dynamic_cast<QInputDialog *>(&dialog)) {
            ask->setTextValue(QStringLiteral("Core"));
            return int(QDialog::Accepted);
        }
        auto &manage = dynamic_cast<DLX3DSliceManageDlg &>(dialog);
        manage.treeView()->selectionModel()->select(manage.rootItem()->index(),
                                                    QItemSelectionModel::ClearAndSelect);
        manage.saveToButton()->click();
        return int(QDialog::Rejected);
    });
    int questions = 0;
    const auto previous = setMessageBoxHandler([&](const XKQMessageBoxRequest &) {
        ++questions;
        return int(QMessageBox::No);
    });
    m_window->saveAction()->trigger();
    EXPECT_FALSE(m_window->unsaved());
    const TVQTable slices = m_module->project()->table(DLXSliceStore::SliceTable);
    ASSERT_EQ(slices.recordCount(), 1);
    DLXSliceStore store(m_module->project(), DLXSliceStore::defaultImageFolder());
    const QImage picture = store.picture(slices.recordAt(0).uniqueId());
    EXPECT_EQ(picture.size(), m_window->viewer()->viewer()->size() * m_window->devicePixelRatio());
    picture.save(commandstest::picturePath(QStringLiteral("slice-saved-bmp")));
    // Saved: Cancel asks nothing and hides the window.
    QMetaObject::invokeMethod(m_window.get(), "slotCancel");
    EXPECT_EQ(questions, 0);
    EXPECT_FALSE(m_window->isVisible());
    // A mark makes the slice unsaved again, and Cancel asks (No keeps the window as it is).
    m_window->addMarkNode(mark.get());
    EXPECT_TRUE(m_window->unsaved());
    QMetaObject::invokeMethod(m_window.get(), "slotCancel");
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(m_window->markCount(), 1);
    setMessageBoxHandler(previous);

    DLX3DSliceManageDlg reopened(nullptr, m_module->project(), false, QImage(), nullptr);
    ASSERT_EQ(reopened.rootItem()->rowCount(), 1);
    EXPECT_EQ(reopened.rootItem()->child(0)->text(), QStringLiteral("Core"));
}

TEST_F(SliceEditWindowTest, LeavingWithUnsavedWorkAsksAndEscapeEndsACommandFirst)
{
    // The slice defined from the view's default command, which the view runs again once the
    // definition ends.
    start(L"Rotate");
    defineSlice(screenPoint({-1000, 7500, 3000}), screenPoint({4500, -1000, 3000}));
    ASSERT_TRUE(m_window->unsaved());
    EXPECT_STREQ(activeCommandName(), L"Define3DSlice");
    key(Qt::Key_Escape, true);
    key(Qt::Key_Escape, false);
    EXPECT_STREQ(activeCommandName(), L"Rotate");
    QStringList asked;
    QMessageBox::StandardButton answer = QMessageBox::No;
    const auto previous = setMessageBoxHandler([&](const XKQMessageBoxRequest &request) {
        asked << request.text;
        return int(answer);
    });
    // Keys reach the slice viewer, which has the focus: the first Escape ends the running tool,
    // the next one reaches the window, which asks.
    vmk::CViewer *viewer = m_window->viewer()->viewer();
    m_window->toolAction(3)->trigger();
    ASSERT_NE(viewer->CommandManager()->GetActiveCommand(), nullptr);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(viewer, &escape);
    EXPECT_EQ(viewer->CommandManager()->GetActiveCommand(), nullptr);
    EXPECT_TRUE(asked.isEmpty());
    QCoreApplication::sendEvent(viewer, &escape);
    EXPECT_EQ(asked, QStringList{QStringLiteral("No save,proceed?")});
    EXPECT_TRUE(m_window->isVisible());
    answer = QMessageBox::Yes;
    QCoreApplication::sendEvent(m_window.get(), &escape);
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_EQ(m_window->markCount(), 0);
    setMessageBoxHandler(previous);
}

// The cameras of a slice shown in the window: each frames its face in the viewer's real shape.
void expectCamerasFitTheViewer(const DLX3DSliceEditWnd &window, const DLX3DSliceManager &manager)
{
    const QSize viewer = window.viewer()->viewer()->size();
    const DLXSliceViewCameras fitted = sliceViewCameras(
        manager.boxCorners(), manager.viewDirections(), double(viewer.width()) / viewer.height());
    for (int view = 0; view < 6; ++view)
        EXPECT_NEAR(window.viewCamera(view).orthoHeight, fitted[std::size_t(view)].orthoHeight,
                    1e-3 * fitted[std::size_t(view)].orthoHeight)
            << view;
}

TEST_F(SliceEditWindowTest, OkLeavesWithoutAskingAndEveryLaterShowTakesTheLastSize)
{
    const QPoint from = screenPoint({-1000, 7500, 3000}), to = screenPoint({4500, -1000, 3000});
    defineSlice(from, to);
    ASSERT_TRUE(m_window->isVisible());
    QPushButton *ok = m_window->okButton();
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_TRUE(ok->isHidden());
    QCoreApplication::processEvents();
    m_window->grab().save(commandstest::picturePath(QStringLiteral("slice-edit-window")));

    int questions = 0;
    QMessageBox::StandardButton answer = QMessageBox::No;
    const auto previous = setMessageBoxHandler([&](const XKQMessageBoxRequest &) {
        ++questions;
        return int(answer);
    });
    vmk::CRefPtr<DLXSimpleSceneObject> mark(new DLXSimpleSceneObject);
    mark->SetPrimitiveType(vmk::ePrimitiveLineStrip);
    mark->SetVertexArray({{0, 0, 1500}, {3000, 0, 1500}});
    m_window->addMarkNode(mark.get());
    ASSERT_TRUE(m_window->unsaved());
    // OK leaves without asking and keeps no size.
    m_window->resize(1040, 780);
    ok->click();
    EXPECT_EQ(questions, 0);
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_FALSE(m_window->unsaved());
    EXPECT_EQ(m_window->markCount(), 0);
    EXPECT_EQ(mark->GetParent(), nullptr);
    EXPECT_EQ(m_window->viewer()->viewer()->Scene()->GetRootOcttreeNode()->NumChildren(), 0);
    EXPECT_EQ(DLX3DSliceEditWnd::s_lastSize, QSize(0, 0));

    // Cancel asks about the unsaved slice and remembers the size it leaves at.
    defineSlice(from, to);
    ASSERT_TRUE(m_window->isVisible());
    m_window->resize(1040, 780);
    answer = QMessageBox::Yes;
    QMetaObject::invokeMethod(m_window.get(), "slotCancel");
    EXPECT_EQ(questions, 1);
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_EQ(DLX3DSliceEditWnd::s_lastSize, QSize(1040, 780));
    setMessageBoxHandler(previous);

    // The next slice in this window, and a window made later in the run, open at that size
    // with their cameras fitted to it.
    m_window->resize(980, 730);
    defineSlice(from, to);
    ASSERT_TRUE(m_window->isVisible());
    EXPECT_EQ(m_window->size(), QSize(1040, 780));
    expectCamerasFitTheViewer(*m_window, *m_controller->sliceManager());
    DLX3DSliceEditWnd later;
    DLX3DSliceManager &manager = *m_controller->sliceManager();
    later.loadSlice(*manager.takeSlicedElements(), manager.boxCorners(), manager.viewDirections());
    later.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(later.size(), QSize(1040, 780));
    expectCamerasFitTheViewer(later, manager);
}

// Tool states set before the first slice stay; the height switch shows the height measured and
// its menu closes whichever way a choice goes; marks keep their view in their tag; "Save image"
// hands out the viewer's picture and the unsaved flag.
TEST_F(SliceEditWindowTest, TheToolsHeightSwitchMarksAndSaveSignalSpeakTheirPublishedForms)
{
    DLX3DSliceEditWnd::s_measureUpperHeight = false;
    m_window->setToolChecked(SliceToolPan, true);
    defineSlice(screenPoint({-1000, 7500, 3000}), screenPoint({4500, -1000, 3000}));
    ASSERT_TRUE(m_window->isVisible());
    EXPECT_TRUE(m_window->toolAction(SliceToolPan)->isChecked());
    // The switch never shows "Upper Height" while the lower height is measured.
    EXPECT_TRUE(m_window->lowerHeightRadio()->isChecked());
    EXPECT_FALSE(m_window->upperHeightRadio()->isChecked());
    EXPECT_FALSE(DLX3DSliceEditWnd::s_measureUpperHeight);
    DLX3DSliceEditWnd::s_measureUpperHeight = true;

    auto *menu = qobject_cast<QWidget *>(m_window->upperHeightRadio()->parent());
    ASSERT_NE(menu, nullptr);
    for (bool checked : {false, true}) {
        menu->show();
        m_window->slotUpperHeightToggled(checked);
        EXPECT_FALSE(menu->isVisible()) << checked;
    }

    // A view keeps the field of view it was left with, also through the next slice.
    m_window->viewCombo()->setCurrentIndex(2);
    vmk::CCamera *camera = m_window->viewer()->viewer()->ActiveCamera();
    camera->SetFieldOfView(40);
    m_window->viewCombo()->setCurrentIndex(0);
    EXPECT_NEAR(camera->FieldOfView(), 30, 1e-4);
    m_window->viewCombo()->setCurrentIndex(2);
    EXPECT_NEAR(camera->FieldOfView(), 40, 1e-4);
    defineSlice(screenPoint({-1000, 7500, 3000}), screenPoint({4500, -1000, 3000}));
    EXPECT_NEAR(m_window->viewCamera(2).fieldOfView, 40 * M_PI / 180, 1e-6);
    EXPECT_NEAR(m_window->viewCamera(0).fieldOfView, M_PI / 6, 1e-6);

    m_window->viewCombo()->setCurrentIndex(1);
    vmk::CRefPtr<DLXSimpleSceneObject> mark(new DLXSimpleSceneObject);
    mark->SetPrimitiveType(vmk::ePrimitiveLineStrip);
    mark->SetVertexArray({{0, 0, 1500}, {3000, 0, 1500}});
    m_window->addMarkNode(mark.get());
    EXPECT_EQ(mark->Tag().GetPointer(), reinterpret_cast<void *>(quintptr(1)));
    m_window->removeMarkNode(mark.get());
    EXPECT_EQ(m_window->markCount(), 0);

    QObject::disconnect(m_window.get(), &DLX3DSliceEditWnd::sigManageSlice, nullptr, nullptr);
    vmk::CRefPtr<vmk::CImage> picture;
    bool *needSave = nullptr;
    QObject::connect(m_window.get(), &DLX3DSliceEditWnd::sigManageSlice,
                     [&](bool add, vmk::CImage *image, bool *flag) {
                         EXPECT_TRUE(add);
                         picture = image;
                         needSave = flag;
                     });
    m_window->saveAction()->trigger();
    ASSERT_NE(picture.get(), nullptr);
    EXPECT_EQ(picture->Image().size(),
              m_window->viewer()->viewer()->size() * m_window->devicePixelRatio());
    ASSERT_NE(needSave, nullptr);
    *needSave = false;
    EXPECT_FALSE(m_window->unsaved());
}

// A picture of 2 x 2 squares, yellow and blue, one picture per metre on the pieces.
QString checkerPicture(const QString &folder)
{
    QImage picture(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            picture.setPixel(x, y, (x < 32) == (y < 32) ? qRgb(255, 255, 0) : qRgb(0, 0, 255));
    const QString path = folder + QStringLiteral("/checker.png");
    picture.save(path);
    return path;
}

struct TexturedShares
{
    double yellow = 0;
    double blue = 0;
};

// The shares of the checker's two colours inside the screen rectangle of a face, its rim left out.
TexturedShares checkerShares(const QImage &image, vmk::CViewer &viewer,
                             const std::vector<vmk::CVec3> &face)
{
    QPolygonF corners;
    for (const vmk::CVec3 &corner : face) {
        double x = 0, y = 0, depth = 0;
        viewer.ActiveViewport()->WorldToScreen(corner, x, y, depth);
        corners << QPointF(x, y) * image.devicePixelRatio();
    }
    const QRectF rect = corners.boundingRect();
    const QRect inner = rect.adjusted(rect.width() * 0.15, rect.height() * 0.15,
                                      -rect.width() * 0.15, -rect.height() * 0.15)
                            .toRect()
                            .intersected(image.rect());
    TexturedShares shares;
    int total = 0;
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x) {
            const QColor c(image.pixel(x, y));
            ++total;
            shares.yellow += c.red() > 100 && c.green() > 100 && c.blue() < 60 ? 1 : 0;
            shares.blue += c.blue() > 100 && c.red() < 60 && c.green() < 60 ? 1 : 0;
        }
    if (total > 0) {
        shares.yellow /= total;
        shares.blue /= total;
    }
    return shares;
}

TEST_F(SliceEditWindowTest, TexturedPiecesShowTheirPictureOnTheirFacesAndTheCutFaces)
{
    defineSlice(screenPoint({-1000, 7500, 3000}), screenPoint({4500, -1000, 3000}));
    ASSERT_TRUE(m_window->isVisible());
    QTemporaryDir folder;
    vmk::CRefPtr<vmk::CStateSet> textured(new vmk::CStateSet);
    textured->SetMaterial(vmk::CColor(255, 255, 255, 255));
    textured->AddTexture(0, vmk::CTextureManager::GetInstance().LoadFromFile(
                                checkerPicture(folder.path()).toStdWString()));
    DLX3DSliceManager &manager = *m_controller->sliceManager();
    std::vector<DLXSlicedElement> pieces = *manager.takeSlicedElements();
    for (DLXSlicedElement &piece : pieces)
        piece.elementStateSet = textured;
    m_window->loadSlice(pieces, manager.boxCorners(), manager.viewDirections());

    // Box A's own top (seen from the front) and the face the box cut at x 4500 (seen from the
    // side looking back along x).
    struct FaceCase
    {
        const char *picture;
        vmk::CVec3f direction;
        std::vector<vmk::CVec3> face;
    };
    const FaceCase cases[] = {
        {"slice-textured-top", {0, 0, -1}, {{0, 0, 3000}, {4500, 4000, 3000}}},
        {"slice-textured-cut-face", {-1, 0, 0}, {{4500, 0, 0}, {4500, 4000, 3000}}},
    };
    for (const FaceCase &c : cases) {
        SCOPED_TRACE(c.picture);
        int view = 0;
        while (view < 6 && (m_window->viewCamera(view).direction - c.direction).Length() > 1e-4)
            ++view;
        ASSERT_LT(view, 6);
        m_window->viewCombo()->setCurrentIndex(view);
        QCoreApplication::processEvents();
        const QImage picture = sliceFrame();
        picture.save(commandstest::picturePath(QLatin1String(c.picture)));
        const TexturedShares shares = checkerShares(picture, *m_window->viewer()->viewer(), c.face);
        EXPECT_GT(shares.yellow, 0.25);
        EXPECT_GT(shares.blue, 0.25);
    }
}

TEST(SliceCommandRegistryTest, Define3DSliceCreatesTheSliceCommandOfKindThree)
{
    const vmk::GRegObjInfo *info = vmk::CCommand::GetFactory().Find(L"Define3DSlice");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->kind, 3);
    const std::unique_ptr<vmk::CCommand> command(
        vmk::CCommand::GetFactory().Create(L"Define3DSlice"));
    EXPECT_NE(dynamic_cast<DLX3DSliceCommand *>(command.get()), nullptr);
}

} // namespace
