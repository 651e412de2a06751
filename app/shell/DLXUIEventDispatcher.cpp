/*
 * Carries a command from sendBusCommand() to its receivers within the same call: event()
 * recognises the event type, and dispatch() either emits a status signal or calls the registered
 * receivers. The receivers are raw pointers, so a dying one has to be taken out through
 * forgetReceiver(). m_depth counts nested dispatches, and m_hasHoles remembers that null places
 * wait to be removed.
 */
#include "DLXUIEventDispatcher.h"

#include "DLXBusinessManagerBase.h"
#include "DLXCustomUIEvent.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// The text a status command points at; null when the parameter is missing or null.
const QString *statusText(const std::vector<quint64> &params, std::size_t index)
{
    return index < params.size() ? busObject<const QString>(params[index]) : nullptr;
}

} // namespace

void sendBusCommand(DLXUIEventDispatcher *dispatcher, int commandId, std::vector<quint64> params,
                    int senderKind)
{
    if (!dispatcher)
        return;
    DLXCustomUIEvent event;
    event.setCommandId(commandId);
    event.setSenderKind(senderKind);
    // The list lives in this local event, so receivers return results through addresses held in
    // the parameters; changes to the list itself are lost.
    event.params() = std::move(params);
    QCoreApplication::sendEvent(dispatcher, &event);
}

DLXUIEventDispatcher::DLXUIEventDispatcher(QObject *parent)
    : QObject(parent)
{}

void DLXUIEventDispatcher::registerEvent(int commandId, DLXBusinessManagerBase *receiver)
{
    m_receivers[commandId].push_back(receiver);
    receiver->noteDispatcher(this);
}

bool DLXUIEventDispatcher::event(QEvent *event)
{
    if (event->type() != DLXCustomUIEvent::kType)
        return QObject::event(event);
    dispatch(static_cast<DLXCustomUIEvent *>(event));
    return true;
}

void DLXUIEventDispatcher::dispatch(DLXCustomUIEvent *event)
{
    // The three status ids end here even when their parameters are missing, so receivers
    // registered for them are not called.
    if (dispatchStatus(*event))
        return;
    const auto entry = m_receivers.find(event->commandId());
    if (entry == m_receivers.end())
        return;
    // Map nodes stay put while receivers register more ids; the vector is read again after
    // every call, so a receiver added during the dispatch is called in it too.
    std::vector<DLXBusinessManagerBase *> &receivers = entry->second;
    ++m_depth;
    try {
        for (std::size_t i = 0; i < receivers.size(); ++i) {
            if (DLXBusinessManagerBase *receiver = receivers[i])
                receiver->handleCommand(event->commandId(), &event->params());
        }
    } catch (...) {
        // The count must also drop when a receiver throws; otherwise it would never reach 0 again
        // and holes would stay for good.
        if (--m_depth == 0)
            removeHoles();
        throw;
    }
    if (--m_depth == 0)
        removeHoles();
}

bool DLXUIEventDispatcher::dispatchStatus(const DLXCustomUIEvent &event)
{
    const std::vector<quint64> &params = event.params();
    switch (event.commandId()) {
    case dlxbus::StatusText:
        if (const QString *text = statusText(params, 0))
            emit sigStatusMsgChanged(*text);
        return true;
    case dlxbus::SectorText:
        // A text at index 2 exists only with at least three parameters, so params[0] and params[1]
        // need no check of their own.
        if (const QString *text = statusText(params, 2))
            emit sigStatusSectorMsgChanged(int(params[0]), params[1] != 0, *text);
        return true;
    case dlxbus::ClearSector:
        if (!params.empty())
            emit sigStatusMsgClean(int(params[0]));
        return true;
    default:
        return false;
    }
}

void DLXUIEventDispatcher::forgetReceiver(DLXBusinessManagerBase *receiver)
{
    // Overwriting keeps the length. If A were erased from A, B, C while B runs at index 1, C would
    // slide to index 1 and the loop would miss it.
    for (auto &entry : m_receivers)
        std::replace(entry.second.begin(), entry.second.end(), receiver,
                     static_cast<DLXBusinessManagerBase *>(nullptr));
    m_hasHoles = true;
    if (m_depth == 0)
        removeHoles();
}

void DLXUIEventDispatcher::removeHoles()
{
    if (!m_hasHoles)
        return;
    for (auto &entry : m_receivers) {
        auto &receivers = entry.second;
        receivers.erase(std::remove(receivers.begin(), receivers.end(), nullptr), receivers.end());
    }
    m_hasHoles = false;
}
