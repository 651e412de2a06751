/*
 * Wraps the command id and parameters in a stack event; sendEvent() returns only after delivery,
 * so the event lives long enough.
 */
#include "DLXSliceBus.h"

#include "DLXCustomUIEvent.h"
#include "DLXUIEventDispatcher.h"

#include <QCoreApplication>

void sendSliceBusCommand(DLXUIEventDispatcher *dispatcher, int commandId,
                         std::vector<quint64> params)
{
    if (!dispatcher)
        return;
    DLXCustomUIEvent event;
    event.setCommandId(commandId);
    event.params() = std::move(params);
    QCoreApplication::sendEvent(dispatcher, &event);
}
