// The listening peer's side of bulk transfers: a TCP port beside the ENet one that accepts a
// connection only with the token of a ticket it gave out. A ticket is good for one transfer, is
// bound to the peer and call it was given for, and lapses when its peer goes or after a minute.
// A call's upload must be exactly the size announced; anything else is refused.
#pragma once

#include "BulkTransfer.h"
#include "ICallHandler.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace CorvaneNet {

class BulkListener
{
public:
    static constexpr std::size_t MaxTicketsPerPeer = 4;
    static constexpr std::size_t MaxConnections = 8;
    static constexpr std::chrono::seconds TicketLifetime{60};

    // Takes a call message received whole; false refuses it. Runs on a connection's thread.
    using Delivery = std::function<bool(PeerId, std::uint64_t callId, std::vector<char> message)>;

    explicit BulkListener(Delivery deliver);
    ~BulkListener();
    BulkListener(const BulkListener &) = delete;
    BulkListener &operator=(const BulkListener &) = delete;

    // Listens on the address's host and a port the system chooses.
    bool listen(ENetAddress address);
    std::uint16_t port() const { return m_port; }

    // Tickets; a port of 0 when none can be given (too many open for the peer).
    BulkTicket expectCall(PeerId peer, std::uint64_t callId, std::uint64_t size);
    BulkTicket offerReply(PeerId peer, std::uint64_t callId,
                          std::shared_ptr<const std::vector<char>> reply);
    void forgetPeer(PeerId peer);

private:
    struct Ticket
    {
        BulkToken token;
        PeerId peer = 0;
        std::uint64_t callId = 0;
        std::uint64_t size = 0;
        std::shared_ptr<const std::vector<char>> reply; // empty for a call's upload
        std::chrono::steady_clock::time_point expires;
    };
    struct Connection
    {
        std::shared_ptr<BulkSocket> socket;
        std::thread thread;
        std::atomic<bool> done{false};
    };

    BulkTicket issue(Ticket ticket);
    bool takeTicket(const BulkToken &token, Ticket *ticket);
    void dropLapsedTickets();
    void acceptLoop();
    void serve(BulkSocket &socket);
    void receiveCall(BulkSocket &socket, const Ticket &ticket);
    void stop();

    Delivery m_deliver;
    ENetSocket m_listener = ENET_SOCKET_NULL;
    std::uint16_t m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::thread m_acceptor;
    std::mutex m_mutex;
    std::list<Ticket> m_tickets;
    std::list<Connection> m_connections; // accept thread only
};

} // namespace CorvaneNet
