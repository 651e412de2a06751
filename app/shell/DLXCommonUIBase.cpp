/*
 * Passes commands on to the bus with this part's dispatcher, moving the parameter list along.
 */
#include "DLXCommonUIBase.h"

#include "DLXUIEventDispatcher.h"

void DLXCommonUIBase::sendUICommand(int commandId, std::vector<quint64> params,
                                    int senderKind) const
{
    sendBusCommand(m_dispatcher, commandId, std::move(params), senderKind);
}
