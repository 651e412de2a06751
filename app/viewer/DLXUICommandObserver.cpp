/*
 * When the command manager reports a new active command, casts it and gives it the view; a null
 * pointer or a command of another class fails the cast and is left alone.
 */
#include "DLXUICommandObserver.h"

#include "DLXUICommand.h"

#include <CCommandManager.h>

void DLXUICommandObserver::Update(unsigned code, void *data)
{
    if (code != vmk::CCommandManager::eActiveCommandChanged)
        return;
    if (auto *command = dynamic_cast<DLXUICommand *>(static_cast<vmk::CCommand *>(data)))
        command->setView(m_view);
}
