#include "DLXCommonUIBase.h"

#include "DLXCustomUIEvent.h"
#include "DLXUIEventDispatcher.h"

#include <QCoreApplication>

void DLXCommonUIBase::sendUICommand(int commandId, std::vector<quint64> params,
                                    int senderKind) const
{
    if (!m_dispatcher)
        return;
    DLXCustomUIEvent event;
    event.setCommandId(commandId);
    event.setSenderKind(senderKind);
    event.params() = std::move(params);
    QCoreApplication::sendEvent(m_dispatcher, &event);
}
