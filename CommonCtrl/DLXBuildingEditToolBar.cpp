/*
 * Runs two checkable buttons that each start and end one named viewer command. A click goes
 * through its slot to switchCommand, which either starts the command and announces it under the
 * command-state id, or ends it by name. The bar registers for that same id, and handleCommand
 * clears the button of a command that another start has replaced.
 */
#include "DLXBuildingEditToolBar.h"

#include "DLXCustomUIEvent.h"
#include "DLXToolBarIcons.h"
#include "DLXUIEventDispatcher.h"
#include "DLXViewerCommandTypes.h"

#include <QAction>

namespace {
constexpr int kStartTransformId = 332;
constexpr int kStartTransformResetId = 333;
constexpr int kEndCommandByNameId = 335;
} // namespace

DLXBuildingEditToolBar::DLXBuildingEditToolBar(QWidget *parent, DLXUIEventDispatcher *dispatcher)
    : QToolBar(QStringLiteral("Building Edit ToolBar"), parent)
    , DLXCommonUIBase(dispatcher)
    , m_transformAction(makeToolBarAction(this, QStringLiteral("BuildingTransform.png"),
                                          tr("Transform Building")))
    , m_resetAction(makeToolBarAction(this, QStringLiteral("RefurbishContracts.png"),
                                      tr("Reset current Building Transformation")))
{
    // triggered comes from user clicks and not from setChecked, so clearing a mark in
    // handleCommand does not send an end command.
    connect(m_transformAction, &QAction::triggered, this,
            &DLXBuildingEditToolBar::DoTransformBuilding);
    connect(m_resetAction, &QAction::triggered, this,
            &DLXBuildingEditToolBar::DoResetBuildingTransformation);
    addActions({m_transformAction, m_resetAction});
    // Without a dispatcher the bar is still built, but it is not registered for command-state
    // changes.
    if (dispatcher)
        dispatcher->registerEvent(viewercmd::CommandState, this);
}

void DLXBuildingEditToolBar::DoTransformBuilding(bool checked)
{
    switchCommand(checked, kStartTransformId, L"TransformBuilding", viewercmd::TransformBuilding);
}

void DLXBuildingEditToolBar::DoResetBuildingTransformation(bool checked)
{
    switchCommand(checked, kStartTransformResetId, L"TransformBuildingReset",
                  viewercmd::TransformBuildingReset);
}

void DLXBuildingEditToolBar::switchCommand(bool checked, int startId, const std::wstring &name,
                                           int type)
{
    if (checked) {
        // The name is sent as a raw pointer into a string that lives only until the calling slot
        // finishes; a receiver that needs it longer has to copy it.
        sendUICommand(startId, {busPointer(name.c_str())});
        sendUICommand(viewercmd::CommandState, {quint64(type), 1});
    } else {
        // Ends only this bar's command: removing whatever is active would also end a
        // measurement or red-line started since.
        sendUICommand(kEndCommandByNameId, {busPointer(name.c_str())});
    }
}

void DLXBuildingEditToolBar::handleCommand(int commandId, std::vector<quint64> *params)
{
    const viewercmd::CommandStateChange change = viewercmd::commandStateChange(commandId, params);
    if (!change.valid || change.state != 1)
        return;
    // The two tests are independent: a start of TransformBuildingReset clears only the transform
    // button, while a start of a type foreign to this bar clears both.
    if (change.type != viewercmd::TransformBuilding)
        m_transformAction->setChecked(false);
    if (change.type != viewercmd::TransformBuildingReset)
        m_resetAction->setChecked(false);
}
