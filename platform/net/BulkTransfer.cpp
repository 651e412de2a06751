/*
 * Moves one large message over a TCP connection, cut into the same parts that ENet carries. The
 * client functions open a socket to the ticket's port and send the token before anything else; an
 * upload then sends the call and waits for a status byte, while a download reads the reply.
 * Sending and receiving share one loop that repeats a socket call until the whole count has
 * passed, so a failure, a time-out or an early end comes back as false. The socket closes when its
 * object goes.
 */
#include "BulkTransfer.h"

#include <QRandomGenerator>
#include <QtEndian>

#include <algorithm>

namespace CorvaneNet {

std::vector<char> BulkTicket::encode() const
{
    // The port takes two bytes, low byte first, and the token the other 32. Port 5000 (0x1388) is
    // written as 88 13.
    std::vector<char> bytes(Size);
    qToLittleEndian<quint16>(port, bytes.data());
    std::copy(token.begin(), token.end(), bytes.begin() + 2);
    return bytes;
}

bool BulkTicket::parse(const char *bytes, std::size_t size, BulkTicket *ticket)
{
    // The exact size keeps the fixed copies below within the bytes; on false the ticket is left as
    // it was.
    if (size != Size)
        return false;
    ticket->port = qFromLittleEndian<quint16>(bytes);
    std::copy(bytes + 2, bytes + Size, ticket->token.begin());
    return true;
}

BulkToken randomBulkToken()
{
    // The generator fills whole 32-bit words, and 32 / 4 = 8 of them cover the token. A token size
    // that is no multiple of four would make the copy read past them.
    std::array<quint32, sizeof(BulkToken) / sizeof(quint32)> words;
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    BulkToken token;
    std::copy_n(reinterpret_cast<const unsigned char *>(words.data()), token.size(), token.begin());
    return token;
}

bool sameBulkToken(const BulkToken &a, const BulkToken &b)
{
    // Differences are gathered over the full length with no early exit, so the time taken does not
    // tell how many leading bytes matched.
    unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        difference |= a[i] ^ b[i];
    return difference == 0;
}

BulkSocket::BulkSocket(ENetSocket socket)
    : m_socket(socket)
{
    // A socket handed in open gets its options here; a null one gets them in connect(), once it
    // exists.
    if (m_socket != ENET_SOCKET_NULL)
        setTimeouts();
}

BulkSocket::~BulkSocket()
{
    if (m_socket != ENET_SOCKET_NULL)
        enet_socket_destroy(m_socket);
}

void BulkSocket::setTimeouts()
{
    // The time-outs keep a silent peer from blocking a thread for good. NODELAY sends small
    // writes, such as a header, without holding them back for more data.
    enet_socket_set_option(m_socket, ENET_SOCKOPT_RCVTIMEO, TimeoutMs);
    enet_socket_set_option(m_socket, ENET_SOCKOPT_SNDTIMEO, TimeoutMs);
    enet_socket_set_option(m_socket, ENET_SOCKOPT_NODELAY, 1);
}

bool BulkSocket::connect(const ENetAddress &address)
{
    if (m_socket == ENET_SOCKET_NULL) {
        m_socket = enet_socket_create(ENET_SOCKET_TYPE_STREAM);
        if (m_socket == ENET_SOCKET_NULL)
            return false;
        setTimeouts();
    }
    return enet_socket_connect(m_socket, &address) == 0;
}

namespace {

// ENet's socket calls answer 0 both for "nothing yet" (a time-out) and for the stream's end;
// either ends the transfer.
template<class Call>
bool transferAll(char *next, std::size_t size, Call call)
{
    // A socket may move fewer bytes than asked: if 4 of 10 are done, the next call starts 4
    // further on with 6 left. A size of zero succeeds without a socket call, which an empty
    // message relies on.
    while (size > 0) {
        ENetBuffer buffer;
        buffer.data = next;
        buffer.dataLength = size;
        const int done = call(&buffer);
        if (done <= 0)
            return false;
        next += done;
        size -= std::size_t(done);
    }
    return true;
}

} // namespace

bool BulkSocket::sendAll(const void *data, std::size_t size)
{
    return transferAll(
        static_cast<char *>(const_cast<void *>(data)), size,
        [this](ENetBuffer *buffer) { return enet_socket_send(m_socket, nullptr, buffer, 1); });
}

bool BulkSocket::receiveAll(void *data, std::size_t size)
{
    return transferAll(static_cast<char *>(data), size, [this](ENetBuffer *buffer) {
        return enet_socket_receive(m_socket, nullptr, buffer, 1);
    });
}

void BulkSocket::shutdown(ENetSocketShutdown how)
{
    enet_socket_shutdown(m_socket, how);
}

bool BulkSocket::sendMessage(MessageKind kind, std::uint64_t callId,
                             const std::vector<char> &message)
{
    std::uint64_t offset = 0;
    // The test comes last so that an empty message still sends one header, which the receiver
    // waits for.
    do {
        const MessagePart part = partAt(kind, callId, message, offset);
        unsigned char header[MessagePart::HeaderSize];
        // encode() also writes a part's bytes behind its header. With the length zeroed it fits
        // the header-only buffer, and the bytes go out straight from the message.
        MessagePart headerOnly = part;
        headerOnly.length = 0;
        headerOnly.encode(header);
        if (!sendAll(header, sizeof header) || !sendAll(part.data, part.length))
            return false;
        offset += part.length;
    } while (offset < message.size());
    return true;
}

bool BulkSocket::receiveMessage(MessageKind kind, std::uint64_t callId, std::uint64_t maxSize,
                                std::vector<char> *message, std::string *error)
{
    MessageAssembler assembler(maxSize, 1);
    std::vector<char> data;
    std::uint64_t received = 0;
    for (;;) {
        unsigned char header[MessagePart::HeaderSize];
        MessagePart part;
        if (!receiveAll(header, sizeof header)) {
            *error = "the stream ended before the message was whole";
            return false;
        }
        if (!MessagePart::parse(header, sizeof header, &part) || part.kind != kind ||
            part.callId != callId) {
            *error = "a part of another message";
            return false;
        }
        // Parts must follow on without a gap: once 100 bytes are in, the next offset must be 100.
        // The limit is checked before anything is read for the part.
        if (part.totalSize > maxSize || part.offset != received) {
            *error = "a part that does not continue its message within its limit";
            return false;
        }
        // The length is worked out, not received: each part is full except the last. With PartSize
        // + 10 bytes to go, this reads a full part and then 10 bytes.
        data.resize(std::min<std::uint64_t>(MessagePart::PartSize, part.totalSize - part.offset));
        if (!receiveAll(data.data(), data.size())) {
            *error = "the stream ended before the message was whole";
            return false;
        }
        part.data = data.data();
        part.length = std::uint32_t(data.size());
        received += part.length;
        switch (assembler.add(part, message, error)) {
        case MessageAssembler::Result::Complete:
            return true;
        case MessageAssembler::Result::Refused:
            return false;
        case MessageAssembler::Result::Incomplete:
            break;
        }
    }
}

namespace {

bool openTransfer(BulkSocket &socket, const ENetAddress &server, const BulkTicket &ticket)
{
    // The server's address is the one ENet uses; just the port comes from the ticket.
    ENetAddress address = server;
    address.port = ticket.port;
    return socket.connect(address) && socket.sendAll(ticket.token.data(), ticket.token.size());
}

} // namespace

bool uploadBulk(const ENetAddress &server, const BulkTicket &ticket, std::uint64_t callId,
                const std::vector<char> &message)
{
    BulkSocket socket;
    unsigned char status = 1;
    return openTransfer(socket, server, ticket) &&
           socket.sendMessage(MessageKind::Call, callId, message) &&
           socket.receiveAll(&status, 1) && status == BulkSocket::Accepted;
}

bool downloadBulk(const ENetAddress &server, const BulkTicket &ticket, std::uint64_t callId,
                  std::uint64_t maxSize, std::vector<char> *reply)
{
    BulkSocket socket;
    std::string error;
    return openTransfer(socket, server, ticket) &&
           socket.receiveMessage(MessageKind::Reply, callId, maxSize, reply, &error);
}

} // namespace CorvaneNet
