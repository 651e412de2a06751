#include "DLXCreateHoriPlaneCommamd.h"

#include "DLXClipPlaneManager.h"
#include "DLXCommandRegistration.h"
#include "DLXHoriPlaneInputForm.h"
#include "DLXModelViewerUI.h"

#include <CCommandManager.h>
#include <COcttreeNode.h>
#include <CScene.h>
#include <CViewer.h>

#include <QCoreApplication>
#include <QPointer>

DLX_REGISTER_COMMAND(DLXCreateHoriPlaneCommamd, L"CreateHoriPlane", 3);

namespace {

// Tells one activation of the command from any later command at the same address.
quint64 nextHoriPlaneActivation()
{
    static quint64 counter = 0;
    return ++counter;
}

} // namespace

DLXCreateHoriPlaneCommamd::DLXCreateHoriPlaneCommamd()
    : DLXClipPlaneCommand(97)
{}

void DLXCreateHoriPlaneCommamd::OnActivate(bool first)
{
    if (!first || !view())
        return;
    showSectorMessage(2, QCoreApplication::translate("DLXCreateHoriPlaneCommamd",
                                                     "Set height for horizontal clip plane."));
    m_activation = nextHoriPlaneActivation();
    const QPointer<DLXModelViewerUI> guardedView(view());
    const quint64 activation = m_activation;
    QMetaObject::invokeMethod(
        view(),
        [guardedView, activation] {
            if (!guardedView)
                return;
            auto *command = dynamic_cast<DLXCreateHoriPlaneCommamd *>(
                guardedView->viewer()->CommandManager()->GetActiveCommand());
            if (command && command->m_activation == activation)
                command->askForPlane();
        },
        Qt::QueuedConnection);
}

// Ends by leaving the command manager (removed, or replaced by "EditPlane") once a slot is
// free. Nothing of the command is touched after that.
void DLXCreateHoriPlaneCommamd::askForPlane()
{
    DLXModelViewerUI *ownView = view();
    vmk::CCommandManager *commands = Viewer()->CommandManager();
    DLXClipPlaneManager *planes = clipPlanes();
    const int slot = planes->firstFreeSlot();
    // All six in use: the prompt stays and so does the command, until Escape or a right press.
    if (slot < 0)
        return;
    vmk::COcttreeNode *octree = Scene()->GetRootOcttreeNode();
    double low = 0, high = 0;
    const vmk::CBox3f box = octree->GetBoundingBox();
    if (!box.IsEmpty()) {
        low = box.min.z;
        high = box.max.z;
    }
    DLXHoriPlaneInputForm dialog;
    const bool accepted = dialog.setHeightRange(low, high, octree->NumChildren() != 0);
    // The dialog ran its own event loop: the command may have been replaced meanwhile.
    if (commands->GetActiveCommand() != this)
        return;
    if (!accepted) {
        commands->RemoveActiveCommand(vmk::eCmdFinish);
        return;
    }
    const double height = dialog.mode() == 1 ? dialog.value() : (low + high) / 2;
    planes->setPlane(slot, vmk::CVec3f(0, 0, -1), vmk::CVec3f(0, 0, float(height)));
    if (dialog.mode() == 0)
        ownView->executeCommand(L"EditPlane", nullptr, 0);
    else
        commands->RemoveActiveCommand(vmk::eCmdFinish);
}
