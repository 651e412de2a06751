/*
 * Runs CorvanePeer servers and clients against each other on loopback within one process. Each
 * server listens on port 0 and the clients take the real port from BoundPort. Client waits in its
 * constructor until the connection is accepted, then makes blocking calls; the Doubler and Echo
 * handlers answer with the method name and data derived from the request, so a test can tell whose
 * reply it got. The tests cover concurrent clients, large messages on either path, the size limit
 * and a server that vanishes.
 */
#include "CorvanePeer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace CorvaneNet;

namespace {

// Answers each call with the method name and the request's int, doubled.
class Doubler : public ICallHandler
{
public:
    void OnCall(PeerId, const std::wstring &method, MemoryStream &request,
                MemoryStream &response) override
    {
        int value = 0;
        request.ReadVal(value);
        // The pause keeps some calls open for longer, so that calls of the two clients overlap.
        if (method == L"Slow")
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Client::call reads the method and then the number, so the order of these two writes
        // matters.
        response.WriteVal(method);
        response.WriteVal(value * 2);
    }
};

class Connected : public IAsyncHandler
{
public:
    void OnConnectionRequestAccepted(const SystemAddress &) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the mutex, so a waiter cannot test the flag and then miss the notification. It
        // stays set once the connection was accepted.
        m_accepted = true;
        m_changed.notify_all();
    }
    bool wait()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The predicate covers an acceptance that came before the wait began, and wake-ups without
        // cause. After 10 seconds without one the result is false.
        return m_changed.wait_for(lock, std::chrono::seconds(10), [this] { return m_accepted; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_accepted = false;
};

// The handler comes first: the peer's service thread may still call it until the peer is gone.
struct Client
{
    Connected handler;
    CorvanePeer peer;
    SystemAddress server;

    explicit Client(std::uint16_t port)
        : server("127.0.0.1", port)
    {
        // A constructor cannot use the fatal ASSERT macros, so a failed step is recorded here and
        // the test goes on.
        EXPECT_TRUE(peer.Startup(0, &handler));
        EXPECT_TRUE(peer.Connect(server));
        EXPECT_TRUE(handler.wait());
    }

    bool call(const wchar_t *method, int value, std::wstring *echoed, int *answer)
    {
        MemoryStream request;
        request.WriteVal(value);
        MemoryStream response;
        // On failure echoed and answer keep the values the caller gave them.
        if (!peer.CallBlocking(method, request, response, server))
            return false;
        response.ReadVal(*echoed);
        response.ReadVal(*answer);
        return true;
    }
};

} // namespace

TEST(CorvanePeer, TwoClientsGetTheRepliesToTheirOwnCalls)
{
    Doubler doubler;
    CorvanePeer server;
    // Port 0 lets the system pick a free port, so the tests do not depend on a fixed one.
    ASSERT_TRUE(server.Listen(SystemAddress("127.0.0.1", 0), &doubler));
    ASSERT_NE(0, server.BoundPort());

    Client first(server.BoundPort());
    Client second(server.BoundPort());
    // The bases 1000 and 5000 keep the answers apart, 2000 to 2078 against 10000 to 10078, so a
    // reply handed to the wrong client counts as a failure. Every fifth call is slow, 8 of the 40.
    auto run = [](Client *client, int base, int *failures) {
        for (int i = 0; i < 40; ++i) {
            std::wstring method;
            int answer = 0;
            const wchar_t *name = i % 5 == 0 ? L"Slow" : L"Fast";
            if (!client->call(name, base + i, &method, &answer) || method != name ||
                answer != (base + i) * 2)
                ++*failures;
        }
    };
    // Each thread has a counter of its own, read only after join, so no lock is needed.
    int firstFailures = 0;
    int secondFailures = 0;
    std::thread a(run, &first, 1000, &firstFailures);
    std::thread b(run, &second, 5000, &secondFailures);
    a.join();
    b.join();
    EXPECT_EQ(0, firstFailures);
    EXPECT_EQ(0, secondFailures);
}

// Large calls and replies arrive whole whichever way they go: in ENet parts, over the bulk
// path, or in parts again when the server refuses the bulk path to a peer.
TEST(CorvanePeer, LargeMessagesArriveWholeInPartsOrOverTheBulkPath)
{
    class Echo : public ICallHandler
    {
    public:
        bool admitsBulk = true;
        void OnCall(PeerId, const std::wstring &method, MemoryStream &request,
                    MemoryStream &response) override
        {
            response.WriteVal(method);
            // Bytes() is the whole request whatever has been read of it, so the reply is the
            // method name followed by an exact copy.
            response.Write(request.Bytes().data(),
                           static_cast<unsigned long>(request.Bytes().size()));
        }
        bool AdmitsBulk(PeerId) override { return admitsBulk; }
    };
    struct Case
    {
        const char *name;
        std::uint64_t bulkThreshold;
        bool admitsBulk;
    };
    const Case cases[] = {
        {"in ENet parts", CorvanePeer::DefaultBulkThreshold, true},
        {"over the bulk path", 64 * 1024, true},
        {"in parts when the bulk path is refused", 64 * 1024, false},
    };
    // 3145733 bytes, far above the 65536 that the last two cases set as threshold.
    std::vector<char> bytes(3 * (1 << 20) + 5);
    // 251 is prime, so the pattern does not line up with blocks of a power of two, and swapped or
    // repeated blocks show.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i % 251);

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the server, so that it outlives the peer that calls it.
        Echo echo;
        echo.admitsBulk = c.admitsBulk;
        CorvanePeer server;
        ASSERT_TRUE(server.Listen(SystemAddress("127.0.0.1", 0), &echo));
        // Both ends get the threshold, as the call and the reply travel in opposite directions.
        server.SetBulkThreshold(c.bulkThreshold);
        Client client(server.BoundPort());
        client.peer.SetBulkThreshold(c.bulkThreshold);

        // The second round shows that a large call leaves the connection fit for another.
        for (const wchar_t *method : {L"First", L"Second"}) {
            MemoryStream request(bytes);
            MemoryStream response;
            ASSERT_TRUE(client.peer.CallBlocking(method, request, response, client.server));
            std::wstring echoed;
            response.ReadVal(echoed);
            EXPECT_EQ(method, echoed);
            // The echoed bytes begin where reading the method name stopped. The comparison takes
            // both ends, so a short or overlong reply fails too.
            const std::vector<char> &reply = response.Bytes();
            EXPECT_TRUE(std::equal(reply.begin() + std::ptrdiff_t(response.ReadPosition()),
                                   reply.end(), bytes.begin(), bytes.end()));
        }
        // Echo does not double: 4 comes back as 4. A small call must still work after the large
        // ones.
        std::wstring method;
        int answer = 0;
        ASSERT_TRUE(client.call(L"Small", 4, &method, &answer));
        EXPECT_EQ(L"Small", method);
        EXPECT_EQ(4, answer);
    }
}

TEST(CorvanePeer, CallsFailWhenTheServerIsGoneOrTheMessageIsTooLarge)
{
    Doubler doubler;
    auto server = std::make_unique<CorvanePeer>();
    ASSERT_TRUE(server->Listen(SystemAddress("127.0.0.1", 0), &doubler));
    // The limit is set on the server alone, so the client does send its 1000 bytes and the refusal
    // comes from the other side.
    server->SetMaxMessageSize(64);
    Client client(server->BoundPort());

    MemoryStream tooLarge(std::vector<char>(1000, 'x'));
    MemoryStream response;
    EXPECT_FALSE(client.peer.CallBlocking(L"Big", tooLarge, response, client.server))
        << "the server drops a peer whose message is above its limit";

    // Not connected any more: the call fails at once.
    std::wstring method;
    int answer = 0;
    EXPECT_FALSE(client.call(L"Fast", 1, &method, &answer));
}

TEST(CorvanePeer, ACallToAServerThatDiedFailsWithinTheTimeout)
{
    Doubler doubler;
    auto server = std::make_unique<CorvanePeer>();
    ASSERT_TRUE(server->Listen(SystemAddress("127.0.0.1", 0), &doubler));
    Client client(server->BoundPort());
    std::wstring method;
    int answer = 0;
    // A call that succeeds first shows that the later failure comes from the loss of the server.
    ASSERT_TRUE(client.call(L"Fast", 2, &method, &answer));

    server.reset(); // gone without a word, as a killed process
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(client.call(L"Fast", 3, &method, &answer));
    // The bound catches a call that would block on a peer that no longer answers.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}
