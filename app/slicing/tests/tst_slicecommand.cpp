// "Define3DSlice" in the program's window over a project made in code, drawn by Mesa: started as
// the tool bar starts it, framed with real mouse events along both diagonals, the depth dialog
// answered through the dialog seam, and the manager's slice handed to the edit window's runner.
#include "CommandsViewFixture.h"
#include "DLX3DSliceCommand.h"
#include "DLX3DSliceController.h"
#include "DLXModelViewerUI.h"
#include "DLXSimpleDepthSettingDialog.h"
#include "DLXUIEventDispatcher.h"
#include "ViewerTestModule.h"
#include "XKQDialogs.h"
#include "XKQMessageBox.h"

#include <CCamera.h>
#include <CCommandManager.h>
#include <GObjectFactory.h>
#include <CScene.h>
#include <CViewer.h>
#include <bodies/CPolyhedronBody.h>

#include <QMessageBox>

namespace {

using commandstest::kBoxA;
using commandstest::kBoxB;

class SliceCommandTest : public commandstest::CommandsViewTest
{
protected:
    void SetUp() override
    {
        CommandsViewTest::SetUp();
        m_controller = std::make_unique<DLX3DSliceController>(m_module->dispatcher());
        m_module->addBusinessManager(m_controller.get());
        for (const int id : {DLX3DSliceController::CommandState, DLX3DSliceController::OpenSliceEdit})
            m_module->dispatcher()->registerEvent(id, m_controller.get());
        for (const int id : {2305, 4608})
            m_module->dispatcher()->registerEvent(id, &m_module->listener());
        m_controller->setEditRunner([this](DLX3DSliceManager &manager) {
            m_shownPieces = *manager.takeSlicedElements();
            m_shownDirections = manager.viewDirections();
        });
        clearHeard();
    }

    void TearDown() override
    {
        m_controller.reset();
        CommandsViewTest::TearDown();
    }

    DLX3DSliceCommand *sliceCommand() const
    {
        return dynamic_cast<DLX3DSliceCommand *>(
            m_view->viewer()->CommandManager()->GetActiveCommand());
    }

    std::unique_ptr<DLX3DSliceController> m_controller;
    std::vector<DLXSlicedElement> m_shownPieces;
    std::array<vmk::CVec3f, 6> m_shownDirections{};
};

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

TEST(SliceCommandRegistryTest, Define3DSliceCreatesTheSliceCommandOfKindThree)
{
    const vmk::GRegObjInfo *info = vmk::CCommand::GetFactory().Find(L"Define3DSlice");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->kind, 3);
    const std::unique_ptr<vmk::CCommand> command(vmk::CCommand::GetFactory().Create(L"Define3DSlice"));
    EXPECT_NE(dynamic_cast<DLX3DSliceCommand *>(command.get()), nullptr);
}

} // namespace
