/*
 * Drives the bulk listener over real loopback sockets. A test announces a call or offers a reply,
 * which yields a ticket with a token and a port; a client then shows the token, sends message
 * parts and reads back one status byte or a bare close. The fixture's callback checks peer and
 * call id, cuts the method name off the message and records it under a mutex, so a test can
 * compare what was delivered with what was sent. The listener must be listening before a client
 * connects, because the server address takes its port from it.
 */
#include "BulkListener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

using namespace CorvaneNet;

namespace {

constexpr PeerId kPeer = 7;
constexpr std::uint64_t kCall = 41;

// A listener on loopback that records the calls it delivers.
class BulkListenerTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        ENetAddress loopback;
        ASSERT_EQ(0, enet_address_set_host(&loopback, "127.0.0.1"));
        ASSERT_TRUE(listener.listen(loopback));
        // Sockets connect to the listener's host and to the port it reports once it listens.
        server = loopback;
        server.port = listener.port();
    }

    // A connection that sends nothing, as a peer that opens the port and waits.
    std::unique_ptr<BulkSocket> openIdle()
    {
        auto socket = std::make_unique<BulkSocket>();
        // EXPECT and not ASSERT, here and in open(): a fatal assertion returns without a value,
        // which a function that returns a socket cannot do.
        EXPECT_TRUE(socket->connect(server));
        return socket;
    }

    // Opens a transfer with the token; the socket is ready for the message's parts.
    std::unique_ptr<BulkSocket> open(const BulkToken &token)
    {
        auto socket = std::make_unique<BulkSocket>();
        EXPECT_TRUE(socket->connect(server));
        EXPECT_TRUE(socket->sendAll(token.data(), token.size()));
        return socket;
    }

    // The server's status byte, or -1 when it closed the connection without one.
    static int statusOf(BulkSocket &socket)
    {
        // A failed receive becomes -1, a value no unsigned byte can hold, so a close without an
        // answer stays distinct from the statuses 0 to 255.
        unsigned char status = 0;
        return socket.receiveAll(&status, 1) ? status : -1;
    }

    // Sends a part header with no payload behind it, so a test can claim a size, offset or call id
    // that no data backs. The fatal assertion leaves only this helper; the calling test goes on.
    static void sendHeader(BulkSocket &socket, std::uint64_t totalSize, std::uint64_t offset = 0,
                           std::uint64_t callId = kCall)
    {
        MessagePart part;
        part.kind = MessageKind::Call;
        part.callId = callId;
        part.totalSize = totalSize;
        part.offset = offset;
        unsigned char header[MessagePart::HeaderSize];
        part.encode(header);
        ASSERT_TRUE(socket.sendAll(header, sizeof header));
    }

    std::vector<std::wstring> delivered()
    {
        // The copy is made under the lock, so the caller compares a fixed list even if the
        // callback adds to the original meanwhile.
        std::lock_guard<std::mutex> lock(mutex);
        return methods;
    }

    // The mutex and the list stand before the listener so that they are destroyed after it; its
    // callback uses both.
    std::mutex mutex;
    std::vector<std::wstring> methods;
    // The message comes by value because splitCallMessage cuts it down to the request. A wrong
    // peer, a wrong call id or a message that does not split returns false and records nothing.
    BulkListener listener{[this](PeerId peer, std::uint64_t callId, std::vector<char> message) {
        std::wstring method;
        if (peer != kPeer || callId != kCall || !splitCallMessage(message, &method))
            return false;
        std::lock_guard<std::mutex> lock(mutex);
        methods.push_back(method);
        return true;
    }};
    ENetAddress server{};
};

// The 3000 bytes of request with the method name behind them; tickets announce the size of the
// whole, not 3000.
const std::vector<char> kCallMessage = callMessage(std::vector<char>(3000, 'r'), L"SaveModelData");

} // namespace

TEST_F(BulkListenerTest, AnAnnouncedCallIsTakenOnceWithItsToken)
{
    const BulkTicket ticket = listener.expectCall(kPeer, kCall, kCallMessage.size());
    ASSERT_EQ(listener.port(), ticket.port);

    auto first = open(ticket.token);
    ASSERT_TRUE(first->sendMessage(MessageKind::Call, kCall, kCallMessage));
    // The status is read before delivered() is looked at: the test relies on the callback having
    // run by the time Accepted arrives.
    EXPECT_EQ(BulkSocket::Accepted, statusOf(*first));
    EXPECT_EQ(std::vector<std::wstring>{L"SaveModelData"}, delivered());

    auto again = open(ticket.token);
    // The result of the send is ignored, since the listener may close the connection while parts
    // are still going out. The status decides.
    again->sendMessage(MessageKind::Call, kCall, kCallMessage);
    EXPECT_EQ(-1, statusOf(*again)) << "a token is good for one transfer";
    EXPECT_EQ(1u, delivered().size());
}

TEST_F(BulkListenerTest, TransfersThatDoNotMatchTheirTicketAreRefused)
{
    const std::uint64_t size = kCallMessage.size();
    struct Case
    {
        const char *name;
        // The lambdas have no fixture of their own, so each gets it as an argument; that is why
        // the fixture's members are public.
        std::function<void(BulkListenerTest &, const BulkTicket &)> send;
    };
    // Two kinds of refusal are told apart. A token the listener does not hold gets a close without
    // a status, read as -1; a known token followed by parts that do not fit its ticket gets status
    // 1.
    const Case cases[] = {
        {"a wrong token",
         [](BulkListenerTest &t, const BulkTicket &ticket) {
             BulkToken wrong = ticket.token;
             // One flipped bit is enough to make the token unknown.
             wrong[31] ^= 1;
             auto socket = t.open(wrong);
             socket->sendMessage(MessageKind::Call, kCall, kCallMessage);
             EXPECT_EQ(-1, statusOf(*socket));
         }},
        {"a short payload",
         [size](BulkListenerTest &t, const BulkTicket &ticket) {
             auto socket = t.open(ticket.token);
             sendHeader(*socket, size);
             socket->sendAll(kCallMessage.data(), kCallMessage.size() / 2);
             // Closing the write side tells the listener that no more bytes will come, so it need
             // not wait for the missing half.
             socket->shutdown(ENET_SOCKET_SHUTDOWN_WRITE);
             EXPECT_EQ(1, statusOf(*socket));
         }},
        {"a message smaller than announced",
         [](BulkListenerTest &t, const BulkTicket &ticket) {
             auto socket = t.open(ticket.token);
             // This message is whole and agrees with its own header; only the size announced in
             // the ticket differs.
             socket->sendMessage(MessageKind::Call, kCall,
                                 callMessage(std::vector<char>(10, 'r'), L"SaveModelData"));
             EXPECT_EQ(1, statusOf(*socket));
         }},
        {"an oversize message",
         [size](BulkListenerTest &t, const BulkTicket &ticket) {
             auto socket = t.open(ticket.token);
             // One byte above the ticket's size, and the header alone must bring the refusal, as
             // no payload follows.
             sendHeader(*socket, size + 1);
             EXPECT_EQ(1, statusOf(*socket));
         }},
        {"a part of another call",
         [size](BulkListenerTest &t, const BulkTicket &ticket) {
             auto socket = t.open(ticket.token);
             sendHeader(*socket, size, 0, kCall + 1);
             EXPECT_EQ(1, statusOf(*socket));
         }},
        {"a part that starts mid-message",
         [size](BulkListenerTest &t, const BulkTicket &ticket) {
             auto socket = t.open(ticket.token);
             sendHeader(*socket, size, 100);
             EXPECT_EQ(1, statusOf(*socket));
         }},
        {"a ticket whose peer has gone",
         [](BulkListenerTest &t, const BulkTicket &ticket) {
             // Forgetting the peer withdraws its ticket, so the token ends like a wrong one, with
             // -1.
             t.listener.forgetPeer(kPeer);
             auto socket = t.open(ticket.token);
             socket->sendMessage(MessageKind::Call, kCall, kCallMessage);
             EXPECT_EQ(-1, statusOf(*socket));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh ticket for the same call and size, so one case cannot spend the
        // ticket of the next.
        c.send(*this, listener.expectCall(kPeer, kCall, size));
    }
    EXPECT_TRUE(delivered().empty());

    // The listener still takes a good transfer.
    auto good = open(listener.expectCall(kPeer, kCall, size).token);
    ASSERT_TRUE(good->sendMessage(MessageKind::Call, kCall, kCallMessage));
    EXPECT_EQ(BulkSocket::Accepted, statusOf(*good));
}

TEST_F(BulkListenerTest, AReplyIsFetchedWithItsTokenAndTicketsPerPeerAreBounded)
{
    // Two and a half parts, so the reply needs three parts and the last is not full.
    auto reply = std::make_shared<std::vector<char>>(5 * MessagePart::PartSize / 2, 'y');
    const BulkTicket ticket = listener.offerReply(kPeer, kCall, reply);
    std::vector<char> fetched;
    ASSERT_TRUE(downloadBulk(server, ticket, kCall, reply->size(), &fetched));
    EXPECT_EQ(*reply, fetched);
    // The first download used the ticket up.
    EXPECT_FALSE(downloadBulk(server, ticket, kCall, reply->size(), &fetched));

    // Fills the peer's quota with distinct call ids. The reply's ticket is already spent and takes
    // no place in it.
    for (std::size_t i = 0; i < BulkListener::MaxTicketsPerPeer; ++i)
        EXPECT_NE(0, listener.expectCall(kPeer, kCall + i, 10).port);
    // Port 0 marks a ticket that was not granted. The bound counts per peer, so the next peer id
    // still gets one.
    EXPECT_EQ(0, listener.expectCall(kPeer, kCall, 10).port);
    EXPECT_NE(0, listener.expectCall(kPeer + 1, kCall, 10).port);
}

// Idle connections wait for their token without holding a place a transfer needs; beyond a
// bound the oldest of them is closed.
TEST_F(BulkListenerTest, IdleConnectionsNeverKeepATransferOut)
{
    std::vector<std::unique_ptr<BulkSocket>> idle;
    // The condition is <=, so this opens one connection more than the bound, and the transfer
    // below comes on top.
    for (std::size_t i = 0; i <= BulkListener::MaxGreetings; ++i)
        idle.push_back(openIdle());

    auto transfer = open(listener.expectCall(kPeer, kCall, kCallMessage.size()).token);
    ASSERT_TRUE(transfer->sendMessage(MessageKind::Call, kCall, kCallMessage));
    EXPECT_EQ(BulkSocket::Accepted, statusOf(*transfer));
    EXPECT_EQ(std::vector<std::wstring>{L"SaveModelData"}, delivered());
    EXPECT_EQ(-1, statusOf(*idle.front())) << "the oldest waiting connection is closed";
}

TEST(BulkListenerGreeting, AConnectionSilentPastItsTimeIsClosed)
{
    // Built without the fixture because it needs its own short waiting time of 50 ms.
    BulkListener listener([](PeerId, std::uint64_t, std::vector<char>) { return true; },
                          std::chrono::milliseconds(50));
    ENetAddress server;
    ASSERT_EQ(0, enet_address_set_host(&server, "127.0.0.1"));
    ASSERT_TRUE(listener.listen(server));
    server.port = listener.port();
    // Once with nothing sent and once with ten bytes, less than a token: a partial token must not
    // keep the connection open.
    for (const std::size_t sent : {std::size_t(0), std::size_t(10)}) {
        SCOPED_TRACE(sent);
        BulkSocket socket;
        ASSERT_TRUE(socket.connect(server));
        const BulkToken partOfAToken{};
        ASSERT_TRUE(socket.sendAll(partOfAToken.data(), sent));
        // receiveAll fails for a close and for a time-out alike, so the elapsed time has to tell
        // them apart.
        const auto start = std::chrono::steady_clock::now();
        unsigned char byte = 0;
        EXPECT_FALSE(socket.receiveAll(&byte, 1));
        EXPECT_LT(std::chrono::steady_clock::now() - start,
                  std::chrono::milliseconds(BulkSocket::TimeoutMs))
            << "closed by the listener, not ended by the socket's own time-out";
    }
}
