/*
 * Reacts to active-command changes alone; a null pointer or a command of another class fails the
 * cast and is left untouched.
 */
#include "DLXSimpleUICommandObserver.h"

#include "DLXSimpleUICommand.h"

#include <CCommandManager.h>

void DLXSimpleUICommandObserver::Update(unsigned code, void *data)
{
    if (code != vmk::CCommandManager::eActiveCommandChanged)
        return;
    if (auto *command = dynamic_cast<DLXSimpleUICommand *>(static_cast<vmk::CCommand *>(data)))
        command->setView(m_view);
}
