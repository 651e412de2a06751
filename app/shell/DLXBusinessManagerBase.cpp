/*
 * Keeps the list of dispatchers that the destructor must sign off from.
 */
#include "DLXBusinessManagerBase.h"

#include "DLXUIEventDispatcher.h"

#include <algorithm>

DLXBusinessManagerBase::~DLXBusinessManagerBase()
{
    for (const QPointer<DLXUIEventDispatcher> &dispatcher : m_dispatchers) {
        // The QPointer is null when the dispatcher died first.
        if (dispatcher)
            dispatcher->forgetReceiver(this);
    }
}

void DLXBusinessManagerBase::handleCommand(int, std::vector<quint64> *) {}

void DLXBusinessManagerBase::noteDispatcher(DLXUIEventDispatcher *dispatcher)
{
    // Listed once however often it is noted, so the destructor calls forgetReceiver once for each.
    if (std::find(m_dispatchers.begin(), m_dispatchers.end(), dispatcher) == m_dispatchers.end())
        m_dispatchers.emplace_back(dispatcher);
}
