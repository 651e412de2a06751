// One end of remote calls over ENet (reliable UDP). A client peer connects to one server and
// makes blocking calls; a listening peer answers calls through an ICallHandler. Each peer runs a
// service thread that alone touches ENet; a listening peer also runs one worker thread that
// answers the calls in the order they arrived. Messages of any size travel in parts; replies
// are matched to their calls by a call id, so a reply that comes late is never taken for the
// reply of a later call.
#pragma once

#include "IAsyncHandler.h"
#include "ICallHandler.h"
#include "MemoryStream.h"
#include "SystemAddress.h"

#include <cstdint>
#include <memory>

namespace CorvaneNet {

class CorvanePeer
{
public:
    static constexpr std::uint64_t DefaultMaxMessageSize = std::uint64_t(1) << 30;
    // Calls and replies above this size travel beside ENet, over a TCP port of the listening
    // peer (see BulkTransfer.h): ENet keeps too little reliable data in flight for them.
    static constexpr std::uint64_t DefaultBulkThreshold = std::uint64_t(4) << 20;

    CorvanePeer();
    ~CorvanePeer();
    CorvanePeer(const CorvanePeer &) = delete;
    CorvanePeer &operator=(const CorvanePeer &) = delete;

    // A client peer on the local port (0: the system chooses one).
    bool Startup(std::uint16_t localPort, IAsyncHandler *handler);
    // A listening peer on the address (port 0: the system chooses one, see BoundPort).
    bool Listen(const SystemAddress &address, ICallHandler *calls, std::size_t maxPeers = 64);
    // The local port the peer is bound to; a client's is known once it has sent (0 before).
    std::uint16_t BoundPort() const;
    // Messages above this size are refused (their peer is dropped, or the call fails).
    void SetMaxMessageSize(std::uint64_t bytes);
    void SetBulkThreshold(std::uint64_t bytes);

    // Starts connecting; the handler hears of the outcome.
    bool Connect(const SystemAddress &server);
    void Disconnect(const SystemAddress &server);
    bool IsConnected() const;
    // Stops the threads, giving pending disconnections up to 'waitMs' to go out.
    void Shutdown(unsigned int waitMs);

    // Sends the request's unread bytes (the stream is emptied) as a call of 'method' and waits
    // for its reply, which replaces the response's contents. False when the peer is not
    // connected to that server or the connection ends before the reply is whole.
    bool CallBlocking(const wchar_t *method, MemoryStream &request, MemoryStream &response,
                      const SystemAddress &server);

    // Listening peer: disconnects one peer. Asked from within a call, it happens once that
    // call's reply is on its way.
    void DropPeer(PeerId peer);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace CorvaneNet
