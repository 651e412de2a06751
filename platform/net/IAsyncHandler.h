// What a peer tells its owner, on the peer's own service thread. Every notification does nothing
// unless overridden.
#pragma once

#include "SystemAddress.h"

namespace CorvaneNet {

class IAsyncHandler
{
public:
    virtual ~IAsyncHandler() = default;

    virtual void OnConnectionRequestAccepted(const SystemAddress &) {}
    // A notification that names an address to connect to again.
    virtual void OnReconnect(const SystemAddress &) {}
    virtual void OnAlreadyConnected(const SystemAddress &) {}
    virtual void OnDisconnectionNotification(const SystemAddress &) {}
    virtual void OnNewIncomingConnection(const SystemAddress &) {}
    virtual void OnConnectionAttemptFailed(const SystemAddress &) {}
    virtual void OnReceive(const SystemAddress &) {}
    // Parts of a reply received so far: bytes done of total, in parts of partSize bytes.
    virtual void OnProgress(void *, unsigned, unsigned, unsigned) {}
};

} // namespace CorvaneNet
