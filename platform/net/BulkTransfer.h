// Large messages travel beside ENet over TCP, whose window is not bounded as ENet's reliable
// data is. The ENet connection announces each transfer with a ticket: a TCP port and a one-time
// random token. A connection starts with the token; then come the message's parts, framed as on
// ENet (header, then at most PartSize bytes), and, for a call, the server's one status byte.
#pragma once

#include "MessageParts.h"

#include <enet/enet.h>

#include <array>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace CorvaneNet {

using BulkToken = std::array<unsigned char, 32>;

struct BulkTicket
{
    static constexpr std::size_t Size = 2 + std::tuple_size<BulkToken>::value;

    std::uint16_t port = 0; // 0: no bulk transfer, the message goes the ordinary way
    BulkToken token{};

    std::vector<char> encode() const;
    // False when the bytes are no ticket.
    static bool parse(const char *bytes, std::size_t size, BulkTicket *ticket);
};

BulkToken randomBulkToken();
bool sameBulkToken(const BulkToken &a, const BulkToken &b); // in constant time

// A blocking TCP socket that closes itself; sends and receives fail after 'timeoutMs' of silence.
class BulkSocket
{
public:
    static constexpr int TimeoutMs = 10000;
    static constexpr unsigned char Accepted = 0;

    explicit BulkSocket(ENetSocket socket = ENET_SOCKET_NULL);
    ~BulkSocket();
    BulkSocket(const BulkSocket &) = delete;
    BulkSocket &operator=(const BulkSocket &) = delete;

    bool connect(const ENetAddress &address);
    bool sendAll(const void *data, std::size_t size);
    bool receiveAll(void *data, std::size_t size);
    // Wakes a send or receive blocked in another thread (both ways) or ends what this side sends.
    void shutdown(ENetSocketShutdown how = ENET_SOCKET_SHUTDOWN_READ_WRITE);

    // The message's parts, framed as on ENet.
    bool sendMessage(MessageKind kind, std::uint64_t callId, const std::vector<char> &message);
    // Reads one message's parts of that kind and call; false with 'error' when they do not
    // continue the message, exceed 'maxSize' or the stream ends first.
    bool receiveMessage(MessageKind kind, std::uint64_t callId, std::uint64_t maxSize,
                        std::vector<char> *message, std::string *error);

private:
    void setTimeouts();

    ENetSocket m_socket;
};

// Client side: sends a call's message on its ticket; true once the server accepted it whole.
bool uploadBulk(const ENetAddress &server, const BulkTicket &ticket, std::uint64_t callId,
                const std::vector<char> &message);
// Client side: fetches a reply on its ticket.
bool downloadBulk(const ENetAddress &server, const BulkTicket &ticket, std::uint64_t callId,
                  std::uint64_t maxSize, std::vector<char> *reply);

} // namespace CorvaneNet
