/*
 * Links the tool bar, the bus and the slice manager, so that a slice cut in the view ends up in
 * the edit window. slotDefine3DSlice hands the manager to the view command over the bus; messages
 * coming back reach handleCommand, which goes through slotEdit3DSlice and the edit runner once the
 * manager has a slice ready. The management dialog runs from here too, and its slice errors end as
 * a message.
 */
#include "DLX3DSliceController.h"

#include "DLX3DSliceEditWnd.h"
#include "DLX3DSliceManageDlg.h"
#include "DLXCustomUIEvent.h"
#include "DLXMessages.h"
#include "DLXUIEventDispatcher.h"
#include "XKQDialogs.h"

#include <QAction>
#include <QScreen>

namespace {

const wchar_t kDefineSliceCommandName[] = L"Define3DSlice";

} // namespace

DLX3DSliceController::DLX3DSliceController(DLXUIEventDispatcher *dispatcher, QObject *parent)
    : QObject(parent)
    , m_dispatcher(dispatcher)
    , m_manager(std::make_unique<DLX3DSliceManager>())
{
    if (m_dispatcher)
        m_dispatcher->registerEvent(DLX3DSliceManager::DisplayModeCommand, m_manager.get());
}

DLX3DSliceController::~DLX3DSliceController() = default;

void DLX3DSliceController::setProject(DLXProject *project)
{
    DLXBusinessManagerBase::setProject(project);
    m_manager->setProject(project);
}

void DLX3DSliceController::useEditWindow(DLX3DSliceEditWnd *window)
{
    // slotEdit3DSlice calls the runner only after sliceReady(), hence the dereference of the taken
    // elements without a check.
    setEditRunner([window](DLX3DSliceManager &manager) {
        window->loadSlice(*manager.takeSlicedElements(), manager.boxCorners(),
                          manager.viewDirections());
        // At the corner of the screen showing the program's window.
        if (QWidget *parent = window->parentWidget())
            window->move(parent->window()->screen()->geometry().topLeft() + QPoint(100, 100));
        execDialog(*window);
    });
}

void DLX3DSliceController::followActions(QAction *defineSlice, QAction *manageSlice)
{
    connect(this, &DLX3DSliceController::defineSliceChecked, defineSlice, &QAction::setChecked);
    connect(this, &DLX3DSliceController::manageSliceChecked, manageSlice, &QAction::setChecked);
}

void DLX3DSliceController::slotDefine3DSlice()
{
    // The bus carries plain integers, so name and manager travel as addresses; the name is a
    // static array and stays valid however late it is read.
    sendBusCommand(m_dispatcher, RunCommandWithData,
                   {busPointer(kDefineSliceCommandName), busPointer(m_manager.get())});
    sendBusCommand(m_dispatcher, CommandState, {DefineSliceType, 1});
}

void DLX3DSliceController::slotEdit3DSlice()
{
    if (m_editRunner && m_manager->sliceReady())
        m_editRunner(*m_manager);
}

void DLX3DSliceController::slotManage3DSlice(bool saveMode, vmk::CImage *image, bool *unsaved)
{
    // Holds the picture while the dialog runs; a null image becomes an empty QImage.
    const vmk::CRefPtr<vmk::CImage> held(image);
    try {
        DLX3DSliceManageDlg dialog(nullptr, project(), saveMode, held ? held->Image() : QImage(),
                                   unsaved);
        execDialog(dialog);
    } catch (const DLXSliceError &error) {
        showErrorMessage(error.message());
    }
    // Reached after a normal end and after a caught slice error alike.
    emit manageSliceChecked(false);
    emit defineSliceChecked(false);
}

void DLX3DSliceController::handleCommand(int commandId, std::vector<quint64> *params)
{
    if (commandId == OpenSliceEdit) {
        slotEdit3DSlice();
        return;
    }
    // The payload is {type, state}: {129, 0} unchecks the action, {129, 1} leaves it, and either
    // one opens a waiting slice.
    if (commandId != CommandState || !params || params->size() < 2 ||
        (*params)[0] != DefineSliceType)
        return;
    if ((*params)[1] == 0)
        emit defineSliceChecked(false);
    // A slice generated just before the command ended still waits for its window.
    if (m_manager->sliceReady())
        slotEdit3DSlice();
}
