#include "DLXUICommand.h"

#include "DLXModelViewerUI.h"

#include <CViewer.h>

#include <QAction>

void DLXUICommand::OnActivate(bool first)
{
    if (first)
        GotoFirstStep();
    if (m_toolAction)
        m_toolAction->setChecked(true);
}

vmk::EnCommandResult DLXUICommand::OnDeactivate(bool ending)
{
    if (m_toolAction)
        m_toolAction->setChecked(false);
    clearSectorMessage(2);
    if (vmk::CViewer *viewer = Viewer())
        viewer->Options().SetMiddleButtonNavEnabled(true);
    return vmk::CCustomCommand::OnDeactivate(ending);
}

void DLXUICommand::setCursorShape(int kind)
{
    if (kind == m_cursorKind)
        return;
    m_cursorKind = kind;
    if (m_view)
        m_view->setCursorShape(kind);
}

void DLXUICommand::showStatusMessage(const QString &text)
{
    if (m_view) {
        QString message = text;
        m_view->showStatusMessage(&message);
    }
}

void DLXUICommand::showSectorMessage(int sector, const QString &text)
{
    if (m_view) {
        QString message = text;
        m_view->showSectorMessage(sector, &message);
    }
}

void DLXUICommand::clearSectorMessage(int sector)
{
    if (m_view)
        m_view->clearSectorMessage(sector);
}

void DLXUICommand::notifyCommandState(int commandType, bool active)
{
    if (m_view)
        m_view->notifyCommandState(commandType, active);
}
