// The listening peer's side of bulk transfers: a TCP port beside the ENet one that accepts a
// connection only with the token of a ticket it gave out. A ticket is good for one transfer, is
// bound to the peer and call it was given for, and lapses when its peer goes or after a minute.
// A call's upload must be exactly the size announced; anything else is refused.
// A connection holds no thread until it has presented a ticket's token: until then one thread
// waits for all of them, closes those silent past the greeting time-out and, when too many
// wait, the oldest. Transfers are bounded by the tickets, a few per peer, so an idle or slow
// connection never holds a place another client's transfer needs.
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
    // Connections waiting for their token at once; a new one closes the oldest beyond it.
    static constexpr std::size_t MaxGreetings = 32;
    static constexpr std::chrono::seconds TicketLifetime{60};
    static constexpr std::chrono::milliseconds DefaultGreetingTimeout{5000};

    // Takes a call message received whole; false refuses it. Runs on a connection's thread.
    using Delivery = std::function<bool(PeerId, std::uint64_t callId, std::vector<char> message)>;

    // A connection that has not sent its whole token within 'greetingTimeout' is closed.
    explicit BulkListener(Delivery deliver,
                          std::chrono::milliseconds greetingTimeout = DefaultGreetingTimeout);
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
    // A connection whose token is still coming.
    struct Greeting
    {
        ENetSocket socket = ENET_SOCKET_NULL;
        BulkToken token{};
        std::size_t received = 0;
        std::chrono::steady_clock::time_point deadline;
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
    void acceptConnection();
    // False once the greeting is over: its transfer has started or its socket is closed.
    bool readGreeting(Greeting &greeting);
    void closeGreetingsPast(std::chrono::steady_clock::time_point now);
    void startTransfer(ENetSocket socket, Ticket ticket);
    void serve(BulkSocket &socket, const Ticket &ticket);
    void receiveCall(BulkSocket &socket, const Ticket &ticket);
    void stop();

    Delivery m_deliver;
    std::chrono::milliseconds m_greetingTimeout;
    ENetSocket m_listener = ENET_SOCKET_NULL;
    std::uint16_t m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::thread m_acceptor;
    std::mutex m_mutex;
    std::list<Ticket> m_tickets;
    std::list<Greeting> m_greetings;     // accept thread only
    std::list<Connection> m_connections; // accept thread only
};

} // namespace CorvaneNet
