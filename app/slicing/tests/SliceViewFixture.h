// The program's window over the commands' project with the slice controller on its bus: the
// slice command's tests drive "Define3DSlice" in it, the edit window's tests see its slices.
#pragma once

#include "CommandsViewFixture.h"
#include "DLX3DSliceCommand.h"
#include "DLX3DSliceController.h"
#include "DLX3DSliceEditWnd.h"
#include "DLX3DSliceManager.h"
#include "DLX3DSliceViewer.h"
#include "DLXModelViewerUI.h"
#include "DLXUIEventDispatcher.h"
#include "ViewerTestModule.h"
#include "XKQDialogs.h"

#include <CCommandManager.h>
#include <CViewer.h>

#include <QCoreApplication>

#include <memory>

namespace slicetest {

class SliceCommandTest : public commandstest::CommandsViewTest
{
protected:
    void SetUp() override
    {
        CommandsViewTest::SetUp();
        m_controller = std::make_unique<DLX3DSliceController>(m_module->dispatcher());
        m_module->addBusinessManager(m_controller.get());
        for (const int id :
             {DLX3DSliceController::CommandState, DLX3DSliceController::OpenSliceEdit})
            m_module->dispatcher()->registerEvent(id, m_controller.get());
        for (const int id : {2305, 4608})
            m_module->dispatcher()->registerEvent(id, &m_module->listener());
        m_controller->setEditRunner([this](DLX3DSliceManager &manager) {
            m_shownPieces = *manager.takeSlicedElements();
            m_shownDirections = manager.viewDirections();
        });
        clearHeard();
    }

    // The module keeps the controller among its receivers until the window goes.
    void TearDown() override
    {
        CommandsViewTest::TearDown();
        m_controller.reset();
    }

    // A frame drawn as the user draws one: a click at a corner, a move to the other, a click.
    void drawFrame(const QPoint &from, const QPoint &to)
    {
        click(from);
        move(to, Qt::NoButton);
        click(to);
    }

    // Frames box A, which reaches from x 0 to 6000, from beyond its top-left corner.
    void frameBoxA()
    {
        drawFrame(screenPoint({-1000, 3000, 3000}), screenPoint({3000, -1000, 3000}));
    }
    // Frames the gap between boxes A and B below the children of C, where there is nothing.
    void frameTheEmptyGap()
    {
        drawFrame(screenPoint({7000, 3500, 0}), screenPoint({9500, 500, 0}));
    }
    // Starts a slice definition and frames the empty gap.
    void defineAFrameOverNothing()
    {
        m_controller->slotDefine3DSlice();
        frameTheEmptyGap();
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

class SliceEditWindowTest : public SliceCommandTest
{
protected:
    void SetUp() override
    {
        SliceCommandTest::SetUp();
        DLX3DSliceEditWnd::s_lastSize = QSize(0, 0);
        m_window = std::make_unique<DLX3DSliceEditWnd>();
        m_window->resize(900, 700);
        m_controller->setEditRunner([this](DLX3DSliceManager &manager) {
            m_window->loadSlice(*manager.takeSlicedElements(), manager.boxCorners(),
                                manager.viewDirections());
            m_window->show();
        });
        QObject::connect(m_window.get(), &DLX3DSliceEditWnd::sigManageSlice, m_controller.get(),
                         &DLX3DSliceController::slotManage3DSlice);
    }

    void TearDown() override
    {
        m_window.reset();
        SliceCommandTest::TearDown();
    }

    void defineSlice(const QPoint &from, const QPoint &to)
    {
        XKQDialogAnswers answers;
        answers.onExec([](QDialog &dialog) {
            dialog.accept();
            return int(QDialog::Accepted);
        });
        m_controller->slotDefine3DSlice();
        click(from);
        move(to, Qt::NoButton);
        click(to);
        QCoreApplication::processEvents();
    }

    QImage sliceFrame() const { return m_window->viewer()->viewer()->GrabFrame(); }

    std::unique_ptr<DLX3DSliceEditWnd> m_window;
};

} // namespace slicetest
