/*
 * Follows the command manager's changes and restarts the last default command once a tool ends.
 * With data a command has become active; without data none is active any more. Rotate followed by
 * a measuring tool leaves m_default at "Rotate" and the flag false, so the tool's end starts
 * Rotate again.
 */
#include "DLXDefaultCommandKeeper.h"

#include "DLXModelViewerUI.h"

#include <CCommandManager.h>
#include <CViewer.h>

bool DLXDefaultCommandKeeper::isDefaultCommand(const std::wstring &name)
{
    return name == L"Rotate" || name == L"Pan" || name == L"navigate";
}

void DLXDefaultCommandKeeper::Update(unsigned code, void *data)
{
    if (code != vmk::CCommandManager::eActiveCommandChanged)
        return;
    if (data) {
        const vmk::GRegObjInfo *info = m_view->viewer()->CommandManager()->GetActiveCommandInfo();
        m_defaultRunning = info && isDefaultCommand(info->name);
        if (m_defaultRunning)
            m_default = info->name;
        return;
    }
    // Read before the flag is reset: a default command that ended itself is forgotten, not
    // restarted.
    const bool toolEnded = !m_defaultRunning;
    m_defaultRunning = false;
    if (!toolEnded)
        m_default.clear();
    if (m_default.empty())
        return;
    // Its own copy: the command's start tells this keeper of it again.
    const std::wstring name = m_default;
    m_view->executeCommand(name.c_str(), m_view, 0);
}

void DLXDefaultCommandKeeper::forget()
{
    m_default.clear();
    m_defaultRunning = false;
}
