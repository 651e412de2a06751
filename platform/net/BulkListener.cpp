#include "BulkListener.h"

#include <QLoggingCategory>

#include <algorithm>

Q_DECLARE_LOGGING_CATEGORY(lcNet)

namespace CorvaneNet {

namespace {

constexpr enet_uint32 kAcceptPollMs = 100;

} // namespace

BulkListener::BulkListener(Delivery deliver)
    : m_deliver(std::move(deliver))
{}

BulkListener::~BulkListener()
{
    stop();
}

bool BulkListener::listen(ENetAddress address)
{
    address.port = 0;
    m_listener = enet_socket_create(ENET_SOCKET_TYPE_STREAM);
    ENetAddress bound;
    if (m_listener == ENET_SOCKET_NULL || enet_socket_bind(m_listener, &address) != 0 ||
        enet_socket_listen(m_listener, int(MaxConnections)) != 0 ||
        enet_socket_get_address(m_listener, &bound) != 0)
        return false;
    m_port = bound.port;
    m_acceptor = std::thread([this] { acceptLoop(); });
    return true;
}

BulkTicket BulkListener::expectCall(PeerId peer, std::uint64_t callId, std::uint64_t size)
{
    return issue(Ticket{{}, peer, callId, size, {}, {}});
}

BulkTicket BulkListener::offerReply(PeerId peer, std::uint64_t callId,
                                    std::shared_ptr<const std::vector<char>> reply)
{
    const std::uint64_t size = reply->size();
    return issue(Ticket{{}, peer, callId, size, std::move(reply), {}});
}

BulkTicket BulkListener::issue(Ticket ticket)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    dropLapsedTickets();
    const auto open = std::count_if(m_tickets.begin(), m_tickets.end(),
                                    [&](const Ticket &t) { return t.peer == ticket.peer; });
    if (m_port == 0 || std::size_t(open) >= MaxTicketsPerPeer)
        return BulkTicket();
    ticket.token = randomBulkToken();
    ticket.expires = std::chrono::steady_clock::now() + TicketLifetime;
    m_tickets.push_back(ticket);
    return BulkTicket{m_port, ticket.token};
}

void BulkListener::forgetPeer(PeerId peer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tickets.remove_if([peer](const Ticket &t) { return t.peer == peer; });
}

void BulkListener::dropLapsedTickets()
{
    const auto now = std::chrono::steady_clock::now();
    m_tickets.remove_if([now](const Ticket &t) { return t.expires <= now; });
}

// Every ticket is compared, whole, so the time taken tells nothing of how near a guess came.
bool BulkListener::takeTicket(const BulkToken &token, Ticket *ticket)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    dropLapsedTickets();
    auto match = m_tickets.end();
    for (auto it = m_tickets.begin(); it != m_tickets.end(); ++it) {
        if (sameBulkToken(it->token, token))
            match = it;
    }
    if (match == m_tickets.end())
        return false;
    *ticket = std::move(*match);
    m_tickets.erase(match);
    return true;
}

void BulkListener::acceptLoop()
{
    while (!m_stopping) {
        m_connections.remove_if([](Connection &c) {
            if (!c.done)
                return false;
            c.thread.join();
            return true;
        });
        enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE;
        if (enet_socket_wait(m_listener, &condition, kAcceptPollMs) != 0 ||
            !(condition & ENET_SOCKET_WAIT_RECEIVE))
            continue;
        const ENetSocket accepted = enet_socket_accept(m_listener, nullptr);
        if (accepted == ENET_SOCKET_NULL)
            continue;
        auto socket = std::make_shared<BulkSocket>(accepted);
        if (m_connections.size() >= MaxConnections) {
            qCWarning(lcNet) << "bulk connection refused: too many at once";
            continue;
        }
        m_connections.emplace_back();
        Connection &connection = m_connections.back();
        connection.socket = socket;
        connection.thread = std::thread([this, &connection] {
            serve(*connection.socket);
            connection.done = true;
        });
    }
    for (Connection &connection : m_connections) {
        connection.socket->shutdown();
        connection.thread.join();
    }
    m_connections.clear();
}

void BulkListener::serve(BulkSocket &socket)
{
    BulkToken token;
    Ticket ticket;
    if (!socket.receiveAll(token.data(), token.size()) || !takeTicket(token, &ticket)) {
        qCWarning(lcNet) << "bulk connection refused: no ticket of ours";
        return;
    }
    if (ticket.reply)
        socket.sendMessage(MessageKind::Reply, ticket.callId, *ticket.reply);
    else
        receiveCall(socket, ticket);
}

void BulkListener::receiveCall(BulkSocket &socket, const Ticket &ticket)
{
    std::vector<char> message;
    std::string error;
    bool accepted =
        socket.receiveMessage(MessageKind::Call, ticket.callId, ticket.size, &message, &error);
    if (accepted && message.size() != ticket.size) {
        accepted = false;
        error = "a message shorter than announced";
    }
    if (accepted && !m_deliver(ticket.peer, ticket.callId, std::move(message))) {
        accepted = false;
        error = "a call without its method";
    }
    if (!accepted)
        qCWarning(lcNet) << "bulk call of peer" << ticket.peer << "refused:" << error.c_str();
    const unsigned char status = accepted ? BulkSocket::Accepted : 1;
    socket.sendAll(&status, 1);
}

void BulkListener::stop()
{
    m_stopping = true;
    if (m_acceptor.joinable())
        m_acceptor.join();
    if (m_listener != ENET_SOCKET_NULL)
        enet_socket_destroy(m_listener);
    m_listener = ENET_SOCKET_NULL;
}

} // namespace CorvaneNet
