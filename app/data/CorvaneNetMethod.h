// The program's connection to the data server: the network peer, the server's address, and the
// wait for an accepted connection. The wait is bounded and private to this object; a connection
// that is gone is made again before the next call. Another thread may abort a connection
// attempt or a call in flight.
#pragma once

#include "CorvanePeer.h"

#include <QByteArray>

#include <atomic>
#include <condition_variable>
#include <mutex>

class CorvaneNetMethod : public CorvaneNet::IAsyncHandler
{
public:
    static constexpr int DefaultConnectTimeoutMs = 5000;

    // The token, when not empty, is presented in a "Hello" call after each connection.
    CorvaneNetMethod(const CorvaneNet::SystemAddress &server, const QByteArray &token,
                     int connectTimeoutMs = DefaultConnectTimeoutMs);
    ~CorvaneNetMethod() override;

    const CorvaneNet::SystemAddress &serverAddress() const { return m_server; }
    CorvaneNet::CorvanePeer &peer() { return m_peer; }
    const QByteArray &token() const { return m_token; }

    // Connects unless connected; false when the server has not accepted within the time-out or
    // the attempt was aborted.
    bool connect();
    void disconnect();
    // Ends the connection attempt or the call in flight at once; until clearAbort, connecting
    // fails.
    void abort();
    void clearAbort();

    // The notifications of the network peer, on its thread; each but the reconnection and the
    // progress says itself on standard output.
    void OnConnectionRequestAccepted(const CorvaneNet::SystemAddress &address) override;
    void OnReconnect(const CorvaneNet::SystemAddress &address) override;
    void OnAlreadyConnected(const CorvaneNet::SystemAddress &address) override;
    void OnDisconnectionNotification(const CorvaneNet::SystemAddress &address) override;
    void OnNewIncomingConnection(const CorvaneNet::SystemAddress &address) override;
    void OnConnectionAttemptFailed(const CorvaneNet::SystemAddress &address) override;
    void OnProgress(void *, unsigned done, unsigned total, unsigned partSize) override;

private:
    enum class State { Idle, Connecting, Accepted, Failed };
    void settle(State state);

    CorvaneNet::SystemAddress m_server;
    QByteArray m_token;
    int m_connectTimeoutMs;
    CorvaneNet::CorvanePeer m_peer;
    std::atomic<bool> m_started{false};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    State m_state = State::Idle;
    bool m_aborted = false;
};
