// Mixin of the UI parts that send bus commands to their module's dispatcher.
#pragma once

#include <QtGlobal>

#include <vector>

class DLXUIEventDispatcher;

class DLXCommonUIBase
{
public:
    explicit DLXCommonUIBase(DLXUIEventDispatcher *dispatcher)
        : m_dispatcher(dispatcher)
    {}
    virtual ~DLXCommonUIBase() = default;

    DLXUIEventDispatcher *dispatcher() const { return m_dispatcher; }

protected:
    // Sends synchronously; a part made without a dispatcher sends nothing.
    void sendUICommand(int commandId, std::vector<quint64> params = {}, int senderKind = 0) const;

private:
    DLXUIEventDispatcher *m_dispatcher;
};
