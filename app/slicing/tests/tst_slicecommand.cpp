// "Define3DSlice" in the program's window over a project made in code, drawn by Mesa: started as
// the tool bar starts it, framed with real mouse events along both diagonals, the depth dialog
// answered through the dialog seam, and the manager's slice handed to the edit window's runner.
#include "SliceViewFixture.h"
#include "DLX3DSliceCommand.h"
#include "DLX3DSliceController.h"
#include "DLX3DSliceEditWnd.h"
#include "DLX3DSliceManageDlg.h"
#include "DLX3DSliceViewer.h"
#include "DLXCustomUIEvent.h"
#include "DLXDragDropBaseTreeView.h"
#include "DLXModelViewerUI.h"
#include "DLXProject.h"
#include "DLXSimpleDepthSettingDialog.h"
#include "DLXSimpleSceneObject.h"
#include "DLXSliceStore.h"
#include "DLXUIEventDispatcher.h"
#include "ViewerTestModule.h"
#include "XKQDialogs.h"
#include "XKQMessageBox.h"

#include <CCamera.h>
#include <CCommandManager.h>
#include <CGroupNodeBase.h>
#include <CScene.h>
#include <CViewer.h>
#include <GObjectFactory.h>
#include <bodies/CPolyhedronBody.h>

#include <QAction>
#include <QComboBox>
#include <QImageReader>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>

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
    QString told;
    const auto previous = setMessageBoxHandler([&](const XKQMessageBoxRequest &request) {
        told = request.text;
        return QMessageBox::Ok;
    });
    m_controller->slotDefine3DSlice();
    // Between boxes A and B, below the children of C: nothing there.
    const QPoint from = screenPoint({7000, 3500, 0}), to = screenPoint({9500, 500, 0});
    click(from);
    move(to, Qt::NoButton);
    click(to);
    setMessageBoxHandler(previous);
    EXPECT_EQ(told, QStringLiteral("No model selected."));
    EXPECT_TRUE(heard(4608).empty());
    EXPECT_NE(sliceCommand(), nullptr);

    m_controller->setProject(nullptr);
    EXPECT_FALSE(m_controller->canManageSlices());
    EXPECT_FALSE(m_controller->sliceManager()->sliceReady());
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
    const QString picture = store.imagePath(slices.recordAt(0).uniqueId());
    QImageReader reader(picture);
    EXPECT_EQ(reader.format(), QByteArray("bmp"));
    EXPECT_EQ(reader.size(), m_window->viewer()->viewer()->size() * m_window->devicePixelRatio());
    QImage(picture).save(commandstest::picturePath(QStringLiteral("slice-saved-bmp")));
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
    defineSlice(screenPoint({-1000, 7500, 3000}), screenPoint({4500, -1000, 3000}));
    ASSERT_TRUE(m_window->unsaved());
    QStringList asked;
    QMessageBox::StandardButton answer = QMessageBox::No;
    const auto previous = setMessageBoxHandler([&](const XKQMessageBoxRequest &request) {
        asked << request.text;
        return int(answer);
    });
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(m_window.get(), &escape);
    EXPECT_EQ(asked, QStringList{QStringLiteral("No save,proceed?")});
    EXPECT_TRUE(m_window->isVisible());
    answer = QMessageBox::Yes;
    QCoreApplication::sendEvent(m_window.get(), &escape);
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_EQ(m_window->markCount(), 0);
    setMessageBoxHandler(previous);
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
