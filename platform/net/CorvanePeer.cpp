/*
 * Carries remote calls and their replies over ENet, as a client of one server or as a listening
 * peer with many clients. One service thread drives the ENet host, and other threads reach it by
 * posting commands. On the listening side whole calls become jobs for one worker thread, which
 * runs the handler and posts the replies back. A blocking caller waits on its pending entry under
 * the mutex and carries out TCP transfers itself when a ticket asks for one. Startup or Listen
 * must come first, and stop() joins the threads before releasing what they use.
 */
#include "CorvanePeer.h"

#include "BulkListener.h"
#include "BulkTransfer.h"
#include "MessageParts.h"

#include <enet/enet.h>

#include <QLoggingCategory>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <thread>

Q_LOGGING_CATEGORY(lcNet, "loftwise.net")

namespace CorvaneNet {

namespace {

// A dead connection shows within about this many milliseconds.
constexpr enet_uint32 kTimeoutMinimum = 1000;
constexpr enet_uint32 kTimeoutMaximum = 5000;
// Bounds the unfinished messages an assembler holds, and also the refused calls whose remaining
// parts are being skipped for one peer.
constexpr std::size_t kMaxOpenMessages = 4;

void initializeEnet()
{
    static std::once_flag once;
    // ENet is set up once per process, however many peers are made, and is taken down at exit only
    // if the setup worked.
    std::call_once(once, [] {
        if (enet_initialize() == 0)
            std::atexit(enet_deinitialize);
    });
}

// An empty host means any local interface. A host name may need a lookup, so this can block the
// calling thread.
bool resolve(const SystemAddress &from, ENetAddress *to)
{
    to->port = from.GetPort();
    if (from.GetHost().empty()) {
        to->host = ENET_HOST_ANY;
        return true;
    }
    return enet_address_set_host(to, from.GetHost().c_str()) == 0;
}

SystemAddress addressOf(const ENetAddress &address)
{
    // The zeroed buffer is an empty string should the conversion write nothing.
    char host[64] = {};
    enet_address_get_host_ip(&address, host, sizeof host);
    return SystemAddress(host, address.port);
}

// Parts handed to ENet and not yet acknowledged, per peer. ENet walks its whole queue on every
// service call, so a large message is fed to it a few parts at a time.
constexpr int kPartsInFlight = 4;
// The listening peer whose worker runs on this thread, if any. The worker tells itself by this,
// not by its std::thread, which the thread that starts it may still be writing.
thread_local const void *t_workerOf = nullptr;

// A message on its way to a peer: the parts from 'offset' on are still to be handed to ENet.
struct Outgoing
{
    ENetPeer *peer = nullptr;
    MessageKind kind = MessageKind::Call;
    std::uint64_t callId = 0;
    // Shared because the caller, a posted command and this queue can hold the same bytes at once;
    // the last holder frees them.
    std::shared_ptr<const std::vector<char>> message;
    std::uint64_t offset = 0;
};

// One waiting call. Setting 'done' releases the caller, and 'ok' stays false unless a reply came
// whole, so marking an entry done and nothing more means failure.
struct Pending
{
    bool done = false;
    bool ok = false;
    std::vector<char> reply;
    // A ticket to upload the call or download its reply, waiting for the caller's thread.
    bool hasTicket = false;
    MessageKind ticketKind = MessageKind::BulkUpload;
    BulkTicket ticket;
};

using SharedBytes = std::shared_ptr<const std::vector<char>>;

// The body of a bulk request: the size as eight little-endian bytes, so 300 starts with 2C 01.
// answerBulkRequest() gives no port for a body of another length.
SharedBytes sizeMessage(std::uint64_t size)
{
    auto bytes = std::make_shared<std::vector<char>>(sizeof size);
    qToLittleEndian<quint64>(size, bytes->data());
    return bytes;
}

// Work for the worker thread: a call, a call refused for its size, or the news that a peer has
// gone. The worker tests 'gone' first and then 'tooLarge', where zero means an ordinary call.
struct Job
{
    PeerId peer = 0;
    std::uint64_t callId = 0;
    bool gone = false;
    std::wstring method;
    std::vector<char> request;
    // The size of a call above the limit, refused by it.
    std::uint64_t tooLarge = 0;
};

} // namespace

// State shared by the service thread, the worker and the callers. The mutex guards the commands,
// pending calls, jobs and drops. The peers, assemblers and outgoing parts belong to the service
// thread, which uses them without a lock, so other threads must post a command to reach them.
struct CorvanePeer::Impl
{
    ENetHost *host = nullptr;
    IAsyncHandler *handler = nullptr;
    // Set by Listen() alone; the code below takes a non-null value to mean the listening side.
    ICallHandler *calls = nullptr;
    // Atomic because callers may change the limits while the other threads read them.
    std::atomic<std::uint64_t> maxMessageSize{DefaultMaxMessageSize};
    std::atomic<std::uint64_t> bulkThreshold{DefaultBulkThreshold};
    std::thread service;
    std::thread worker;
    std::atomic<bool> stopping{false};

    mutable std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::function<void()>> commands;

    // Client side (service thread writes, callers read under the mutex).
    ENetPeer *server = nullptr;
    SystemAddress serverAddress;
    ENetAddress serverHost{};
    bool connected = false;
    std::uint64_t nextCallId = 0;
    std::map<std::uint64_t, Pending> pending;

    // Listening side.
    PeerId nextPeerId = 0;
    // ENet reuses its peer slots, so jobs and handlers hold ids, which count up. An id whose peer
    // has gone finds nothing here.
    std::map<PeerId, ENetPeer *> peers;
    std::map<PeerId, MessageAssembler> assemblers;
    std::map<PeerId, std::set<std::uint64_t>> refusedCalls; // service thread only
    std::deque<Job> jobs;
    std::condition_variable jobsChanged;
    // Peers the handler wants dropped. During a call they wait here until its reply has been
    // posted.
    std::vector<PeerId> drops;
    std::unique_ptr<BulkListener> bulk;

    MessageAssembler clientAssembler{DefaultMaxMessageSize, kMaxOpenMessages};

    // Service thread only.
    std::deque<Outgoing> outgoing;
    std::map<ENetPeer *, int> partsInFlight;

    // Travels as a packet's user data, because the free callback is given the packet and nothing
    // else.
    struct PartTicket
    {
        Impl *impl;
        ENetPeer *peer;
    };

    // ENet calls this when it destroys a packet, which for a sent reliable one is normally after
    // its acknowledgement. That makes room for the peer's next part.
    static void partFreed(ENetPacket *packet)
    {
        auto *ticket = static_cast<PartTicket *>(packet->userData);
        // Looked up without creating an entry, since the peer may already have been forgotten.
        auto found = ticket->impl->partsInFlight.find(ticket->peer);
        if (found != ticket->impl->partsInFlight.end() && found->second > 0)
            --found->second;
        delete ticket;
    }

    void sendMessage(ENetPeer *peer, MessageKind kind, std::uint64_t callId,
                     std::shared_ptr<const std::vector<char>> message)
    {
        // Pumped at once so that a short message need not wait for the next round of the service
        // loop.
        outgoing.push_back(Outgoing{peer, kind, callId, std::move(message), 0});
        pumpParts();
    }

    static bool isSent(const Outgoing &message)
    {
        // Without the first test an empty message would count as sent before its one part had
        // gone.
        return message.offset > 0 && message.offset >= message.message->size();
    }

    // Hands parts to ENet in message order per peer, a few at a time.
    void pumpParts()
    {
        std::set<ENetPeer *> busy; // an earlier message to the peer is still going
        for (auto it = outgoing.begin(); it != outgoing.end();) {
            Outgoing &next = *it;
            // While a peer's first message has parts left, its later ones wait, but messages to
            // other peers go on. The parts of two messages to one peer are therefore never mixed.
            if (!busy.count(next.peer)) {
                int &inFlight = partsInFlight[next.peer];
                // Stops at the limit or at a failed send; the entry stays queued and is tried
                // again at the next pump. Of six parts, four go now and the other two as earlier
                // ones are acknowledged.
                while (!isSent(next) && inFlight < kPartsInFlight && sendPart(next))
                    ++inFlight;
            }
            if (isSent(next)) {
                // The peer is not marked busy here, so its next message can start in this same
                // pass.
                it = outgoing.erase(it);
                continue;
            }
            busy.insert(next.peer);
            ++it;
        }
    }

    bool sendPart(Outgoing &next)
    {
        const MessagePart part = partAt(next.kind, next.callId, *next.message, next.offset);
        // Given no data, ENet sets aside the full size without filling it, and the part is then
        // encoded in place.
        ENetPacket *packet = enet_packet_create(nullptr, MessagePart::HeaderSize + part.length,
                                                ENET_PACKET_FLAG_RELIABLE);
        if (!packet)
            return false;
        part.encode(packet->data);
        // partFreed() deletes this, so the callback has to be set before ENet gets the packet.
        packet->userData = new PartTicket{this, next.peer};
        packet->freeCallback = &Impl::partFreed;
        if (enet_peer_send(next.peer, 0, packet) != 0) {
            enet_packet_destroy(packet);
            return false;
        }
        // An empty message is one empty part; an offset past its end marks it sent.
        next.offset += part.length ? part.length : 1;
        return true;
    }

    // Queued messages point at an ENet slot that a later connection may get. Left in place, they
    // would go to the wrong peer, and the old count would use up the new connection's share.
    void forgetPeer(ENetPeer *peer)
    {
        partsInFlight.erase(peer);
        outgoing.erase(std::remove_if(outgoing.begin(), outgoing.end(),
                                      [peer](const Outgoing &o) { return o.peer == peer; }),
                       outgoing.end());
    }

    // Parts are the largest packets; received data waiting for the service loop may reach a
    // whole message, which the message limit bounds anyway (ENet's own default would drop it).
    void configureHost()
    {
        host->maximumPacketSize = MessagePart::HeaderSize + MessagePart::PartSize;
        // The smaller value is picked in 64 bits before the cast. Where size_t has 32 bits, a
        // limit of 5 GiB becomes 4294967295 and does not wrap to a small number.
        host->maximumWaitingData = std::size_t(std::min<std::uint64_t>(
            maxMessageSize + 4 * MessagePart::PartSize, std::numeric_limits<std::size_t>::max()));
    }

    // Does not wake the service thread, which finds the command in its next round; when idle it
    // waits about a millisecond per round.
    void post(std::function<void()> command)
    {
        std::lock_guard<std::mutex> lock(mutex);
        commands.push_back(std::move(command));
    }

    void runCommands()
    {
        std::deque<std::function<void()>> ready;
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Taken out under the lock and run without it, because commands lock the mutex
            // themselves. What they post in turn runs in the next round.
            ready.swap(commands);
        }
        for (auto &command : ready)
            command();
    }

    void serviceLoop()
    {
        while (!stopping) {
            runCommands();
            pumpParts();
            ENetEvent event;
            enet_uint32 timeout = 1;
            // Waits up to 1 ms for the first event, then takes what has already arrived without
            // waiting. Commands have their turn once no event is left.
            while (!stopping && enet_host_service(host, &event, timeout) > 0) {
                handle(event);
                timeout = 0;
            }
        }
        // Commands posted before the stop, such as a goodbye to the peers, get a last round. The
        // flush sends what they queued, as no service call follows.
        runCommands();
        enet_host_flush(host);
    }

    void handle(const ENetEvent &event)
    {
        switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
            onConnect(event.peer);
            break;
        case ENET_EVENT_TYPE_DISCONNECT:
            onDisconnect(event.peer);
            break;
        case ENET_EVENT_TYPE_RECEIVE:
            onReceive(event.peer, event.packet);
            // The bytes live until here, so nothing called from onReceive() may keep a pointer
            // into the packet.
            enet_packet_destroy(event.packet);
            break;
        case ENET_EVENT_TYPE_NONE:
            break;
        }
    }

    void onConnect(ENetPeer *peer)
    {
        // Zero leaves ENet's default retry limit in place; the two times replace its longer
        // defaults.
        enet_peer_timeout(peer, 0, kTimeoutMinimum, kTimeoutMaximum);
        if (calls) {
            // Ids start at 1. The slot's data pointer holds the number itself, so there is nothing
            // to free.
            const PeerId id = ++nextPeerId;
            peer->data = reinterpret_cast<void *>(std::uintptr_t(id));
            peers[id] = peer;
            assemblers.emplace(id, MessageAssembler(maxMessageSize, kMaxOpenMessages));
            return;
        }
        {
            std::lock_guard<std::mutex> lock(mutex);
            connected = true;
        }
        changed.notify_all();
        // Called after the lock is released, because a handler may ask IsConnected(), which takes
        // the same mutex.
        if (handler)
            handler->OnConnectionRequestAccepted(addressOf(peer->address));
    }

    void onDisconnect(ENetPeer *peer)
    {
        forgetPeer(peer);
        if (calls) {
            const PeerId id = PeerId(reinterpret_cast<std::uintptr_t>(peer->data));
            qCInfo(lcNet) << "peer" << id << "gone";
            peers.erase(id);
            assemblers.erase(id);
            refusedCalls.erase(id);
            if (bulk)
                bulk->forgetPeer(id);
            // Queued behind the calls already received from this peer, so the handler hears of the
            // parting after them.
            enqueueJob(Job{id, 0, true, {}, {}});
            return;
        }
        // An event for a connection that is no longer the current server must not end the calls of
        // the current one.
        if (peer != server)
            return;
        bool wasConnected = false;
        {
            std::lock_guard<std::mutex> lock(mutex);
            // ENet reports a lost connection and a failed attempt by the same event; this flag
            // tells them apart.
            wasConnected = connected;
            connected = false;
            server = nullptr;
            for (auto &call : pending)
                call.second.done = true;
        }
        // Half a reply from the old connection must not be joined with parts from the next.
        clientAssembler.clear();
        changed.notify_all();
        if (!handler)
            return;
        if (wasConnected)
            handler->OnDisconnectionNotification(addressOf(peer->address));
        else
            handler->OnConnectionAttemptFailed(addressOf(peer->address));
    }

    void onReceive(ENetPeer *peer, const ENetPacket *packet)
    {
        MessagePart part;
        const bool parsed = MessagePart::parse(packet->data, packet->dataLength, &part);
        // A packet that cannot be parsed reaches receiveCall() as null and costs the peer its
        // connection; a client just ignores it.
        if (calls)
            receiveCall(peer, parsed ? &part : nullptr);
        else if (parsed && part.kind == MessageKind::Reply)
            receiveReply(part);
        else if (parsed &&
                 (part.kind == MessageKind::BulkUpload || part.kind == MessageKind::BulkDownload))
            receiveTicket(part);
    }

    // A large call or reply goes beside ENet, over the bulk path, on the caller's thread.
    void receiveTicket(const MessagePart &part)
    {
        BulkTicket ticket;
        // Port 0 is a valid answer to an upload request, meaning the ordinary way. For a download
        // it leaves nowhere to fetch from, so the call fails.
        const bool usable = BulkTicket::parse(part.data, part.length, &ticket) &&
                            (part.kind == MessageKind::BulkUpload || ticket.port != 0);
        {
            std::lock_guard<std::mutex> lock(mutex);
            auto call = pending.find(part.callId);
            if (call == pending.end())
                return;
            if (usable) {
                call->second.hasTicket = true;
                call->second.ticketKind = part.kind;
                call->second.ticket = ticket;
            } else {
                call->second.done = true;
            }
        }
        changed.notify_all();
    }

    // Caller's thread: waits for the call's reply, carrying out the bulk transfers its tickets
    // ask for. A ticket without a port sends the call the ordinary way.
    Pending awaitReply(std::uint64_t callId, const SharedBytes &message, const ENetAddress &host)
    {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            // There is no time limit here. A reply, a ticket, a lost connection or stop() ends the
            // wait, so each path that gives up on a call must mark it done.
            changed.wait(lock, [this, callId] {
                const Pending &call = pending[callId];
                return call.done || call.hasTicket;
            });
            Pending &call = pending[callId];
            if (call.done)
                break;
            // Cleared so that the next wait sleeps until something new comes. The ticket is copied
            // because the entry may change while the lock is off.
            call.hasTicket = false;
            const MessageKind kind = call.ticketKind;
            const BulkTicket ticket = call.ticket;
            // A transfer can take long, and the service thread needs the mutex to go on.
            lock.unlock();
            bool ok = true;
            std::vector<char> reply;
            if (kind == MessageKind::BulkDownload)
                ok = downloadBulk(host, ticket, callId, maxMessageSize, &reply);
            else if (ticket.port != 0)
                ok = uploadBulk(host, ticket, callId, *message);
            else
                post([this, callId, message] { sendCall(MessageKind::Call, callId, message); });
            lock.lock();
            Pending &after = pending[callId];
            // A download brings the reply itself, and a failed transfer ends the call. A good
            // upload changes nothing here and goes back to waiting, since the reply may still come
            // in parts or as a download ticket.
            if (!ok || kind == MessageKind::BulkDownload) {
                after.done = true;
                after.ok = ok;
                after.reply.swap(reply);
            }
        }
        Pending result = std::move(pending[callId]);
        // An answer that comes after this finds no entry and is dropped.
        pending.erase(callId);
        return result;
    }

    void sendCall(MessageKind kind, std::uint64_t callId, const SharedBytes &message)
    {
        // Runs on the service thread, the one that changes these two while it lives, so they are
        // read without the lock. Without a connection the call is marked done, or its caller would
        // wait on.
        if (server && connected) {
            sendMessage(server, kind, callId, message);
            return;
        }
        {
            std::lock_guard<std::mutex> lock(mutex);
            pending[callId].done = true;
        }
        changed.notify_all();
    }

    void receiveCall(ENetPeer *peer, const MessagePart *part)
    {
        const PeerId id = PeerId(reinterpret_cast<std::uintptr_t>(peer->data));
        auto assembler = assemblers.find(id);
        std::vector<char> message;
        std::string error;
        if (part && part->kind == MessageKind::BulkRequest && assembler != assemblers.end()) {
            answerBulkRequest(peer, id, *part);
            return;
        }
        if (!part || part->kind != MessageKind::Call || assembler == assemblers.end()) {
            qCWarning(lcNet) << "peer" << id << "dropped: a packet that is no call";
            // This only starts the parting; onDisconnect() clears the peer's state when the event
            // arrives.
            enet_peer_disconnect(peer, 0);
            return;
        }
        // Must come before the assembler, whose refusal of an oversized message would drop the
        // peer.
        if (skipsPartOfRefusedCall(id, *part))
            return;
        const auto result = assembler->second.add(*part, &message, &error);
        if (result == MessageAssembler::Result::Incomplete)
            return;
        std::wstring method;
        // The split takes the method name out and leaves the request in 'message'. An empty error
        // text is taken to mean that the split failed and not the assembler.
        if (result == MessageAssembler::Result::Refused || !splitCallMessage(message, &method)) {
            qCWarning(lcNet) << "peer" << id << "dropped:"
                             << (error.empty() ? "a call without its method" : error.c_str());
            enet_peer_disconnect(peer, 0);
            return;
        }
        enqueueJob(Job{id, part->callId, false, std::move(method), std::move(message)});
    }

    void receiveReply(const MessagePart &part)
    {
        std::vector<char> message;
        std::string error;
        const auto result = clientAssembler.add(part, &message, &error);
        // Told for each accepted part, the last one included, before the caller is woken.
        if (handler && result != MessageAssembler::Result::Refused)
            handler->OnProgress(nullptr, unsigned(part.offset + part.length),
                                unsigned(part.totalSize), MessagePart::PartSize);
        if (result == MessageAssembler::Result::Incomplete)
            return;
        {
            std::lock_guard<std::mutex> lock(mutex);
            auto call = pending.find(part.callId);
            // A reply to a call its caller gave up on is dropped.
            if (call == pending.end())
                return;
            call->second.done = true;
            // A refused part ends the call too, as a failure.
            call->second.ok = result == MessageAssembler::Result::Complete;
            call->second.reply.swap(message);
        }
        changed.notify_all();
    }

    // A ticket for the announced call, or one without a port (the call then comes the ordinary
    // way, where its size and its peer are checked as any other).
    void answerBulkRequest(ENetPeer *peer, PeerId id, const MessagePart &request)
    {
        // Starts with port 0, which is what goes out if the request has the wrong length, there is
        // no listener or the handler does not admit the peer.
        BulkTicket ticket;
        if (request.length == sizeof(std::uint64_t)) {
            const auto size = qFromLittleEndian<quint64>(request.data);
            if (size > maxMessageSize) {
                refuseTooLarge(id, request.callId, size);
                return;
            }
            // The handler is asked on the service thread here, while its calls run on the worker,
            // so the two can overlap.
            if (bulk && calls->AdmitsBulk(id))
                ticket = bulk->expectCall(id, request.callId, size);
        }
        sendMessage(peer, MessageKind::BulkUpload, request.callId,
                    std::make_shared<std::vector<char>>(ticket.encode()));
    }

    // The handler words the refusal on the worker, in turn with the calls before it.
    void refuseTooLarge(PeerId id, std::uint64_t callId, std::uint64_t size)
    {
        qCWarning(lcNet) << "peer" << id << "call of" << size << "bytes refused: above the limit of"
                         << std::uint64_t(maxMessageSize);
        Job job{id, callId, false, {}, {}};
        job.tooLarge = size;
        enqueueJob(std::move(job));
    }

    // A call above the limit sent in parts is refused at its first part; the parts after it
    // are passed over up to its last. A peer that starts more such calls at once is dropped by
    // the assembler, as for any other message it refuses.
    bool skipsPartOfRefusedCall(PeerId id, const MessagePart &part)
    {
        std::set<std::uint64_t> &refused = refusedCalls[id];
        // Take a limit of 100 and a call of 250 in parts of 100. The part at 0 is refused and its
        // id noted, the part at 100 is passed over, and at 200 the sum 200 + 50 reaches 250 and
        // the id is forgotten.
        const bool first = part.offset == 0 && part.totalSize > maxMessageSize &&
                           refused.size() < kMaxOpenMessages;
        if (!first && !refused.count(part.callId))
            return false;
        if (first)
            refuseTooLarge(id, part.callId, part.totalSize);
        if (part.offset + part.length >= part.totalSize)
            refused.erase(part.callId);
        else if (first)
            refused.insert(part.callId);
        return true;
    }

    void sendReply(PeerId id, std::uint64_t callId, const SharedBytes &reply)
    {
        // The peer may have gone while the worker ran its call; the reply is then dropped.
        auto peer = peers.find(id);
        if (peer == peers.end())
            return;
        if (bulk && reply->size() > bulkThreshold) {
            const BulkTicket ticket = bulk->offerReply(id, callId, reply);
            // Without a port the reply goes on below as ordinary parts, whatever its size.
            if (ticket.port != 0) {
                sendMessage(peer->second, MessageKind::BulkDownload, callId,
                            std::make_shared<std::vector<char>>(ticket.encode()));
                return;
            }
        }
        sendMessage(peer->second, MessageKind::Reply, callId, reply);
    }

    // A call received whole over the bulk path joins the others, unless its peer has gone.
    bool deliverBulkCall(PeerId id, std::uint64_t callId, std::vector<char> message)
    {
        std::wstring method;
        if (!splitCallMessage(message, &method))
            return false;
        // std::function copies what it captures, so the job sits behind a shared pointer and a
        // large request is not copied with it.
        auto job =
            std::make_shared<Job>(Job{id, callId, false, std::move(method), std::move(message)});
        // The peers may be looked up on the service thread only, so the result below says that the
        // message was well formed, not that its peer is still there.
        post([this, job] {
            if (peers.count(job->peer))
                enqueueJob(std::move(*job));
        });
        return true;
    }

    void enqueueJob(Job job)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            jobs.push_back(std::move(job));
        }
        // One is enough, as a single worker waits.
        jobsChanged.notify_one();
    }

    void workerLoop()
    {
        t_workerOf = this;
        for (;;) {
            Job job;
            {
                std::unique_lock<std::mutex> lock(mutex);
                // A stop wins over waiting jobs: those still queued are not run.
                jobsChanged.wait(lock, [this] { return stopping || !jobs.empty(); });
                if (stopping)
                    return;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            if (job.gone) {
                calls->OnPeerGone(job.peer);
                continue;
            }
            MemoryStream request(std::move(job.request));
            MemoryStream response;
            // An exception that left the thread would end the process. One thrown on reading a bad
            // request, such as StreamError, ends in an empty reply instead.
            try {
                if (job.tooLarge)
                    calls->OnCallTooLarge(job.peer, job.tooLarge, maxMessageSize, response);
                else
                    calls->OnCall(job.peer, job.method, request, response);
            } catch (...) {
                // An unreadable reply tells the caller the call failed.
                response.Clear();
            }
            const PeerId peerId = job.peer;
            const std::uint64_t callId = job.callId;
            // A handler that writes no answer to an oversized call, or throws, has the peer
            // dropped.
            if (job.tooLarge && response.Bytes().empty()) {
                dropNow(peerId);
                continue;
            }
            auto reply = std::make_shared<std::vector<char>>(response.TakeBytes());
            // Posted before the drops, so a handler that drops its own caller has the reply queued
            // first.
            post([this, peerId, callId, reply] { sendReply(peerId, callId, reply); });
            postDrops();
        }
    }

    // Unlike the drops after a reply, this does not wait for packets already queued to the peer.
    void dropNow(PeerId id)
    {
        post([this, id] {
            auto peer = peers.find(id);
            if (peer != peers.end())
                enet_peer_disconnect(peer->second, 0);
        });
    }

    void postDrops()
    {
        std::vector<PeerId> dropped;
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Taken out first because post() locks the same mutex.
            dropped.swap(drops);
        }
        for (const PeerId id : dropped) {
            post([this, id] {
                auto peer = peers.find(id);
                if (peer != peers.end())
                    enet_peer_disconnect_later(peer->second, 0);
            });
        }
    }

    // The threads end first: the service thread tells the bulk listener of peers that go, and
    // the handlers hear of the connection until it ends.
    void stop()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Set under the mutex so that the worker cannot test its condition, miss the notice
            // and then sleep for good.
            stopping = true;
            for (auto &call : pending)
                call.second.done = true;
        }
        changed.notify_all();
        jobsChanged.notify_all();
        // A client has no worker, and the destructor may stop a peer that was shut down before or
        // never started, so each thread is tested first.
        if (worker.joinable())
            worker.join();
        if (service.joinable())
            service.join();
        bulk.reset();
        // Destroying the host frees the packets it still holds, and their callback reads
        // partsInFlight, so this struct must outlive the host.
        if (host)
            enet_host_destroy(host);
        host = nullptr;
        server = nullptr;
        connected = false;
        peers.clear();
        assemblers.clear();
        refusedCalls.clear();
    }
};

CorvanePeer::CorvanePeer()
    : d(new Impl)
{
    initializeEnet();
}

CorvanePeer::~CorvanePeer()
{
    d->stop();
}

bool CorvanePeer::Startup(std::uint16_t localPort, IAsyncHandler *handler)
{
    if (d->host)
        return false;
    ENetAddress local;
    local.host = ENET_HOST_ANY;
    local.port = localPort;
    // Without an address the system picks the port. The host has one peer slot and one channel,
    // and the zeros leave the bandwidth unlimited.
    d->host = enet_host_create(localPort ? &local : nullptr, 1, 1, 0, 0);
    if (!d->host)
        return false;
    d->configureHost();
    // The fields are set before the thread starts, as it reads them without a lock.
    d->handler = handler;
    d->stopping = false;
    d->service = std::thread([this] { d->serviceLoop(); });
    return true;
}

bool CorvanePeer::Listen(const SystemAddress &address, ICallHandler *calls, std::size_t maxPeers)
{
    ENetAddress local;
    if (d->host || !calls || !resolve(address, &local))
        return false;
    d->host = enet_host_create(&local, maxPeers, 1, 0, 0);
    if (!d->host)
        return false;
    d->configureHost();
    d->calls = calls;
    // Made before the threads start, because the service thread reads the pointer without a lock.
    d->bulk = std::make_unique<BulkListener>(
        [this](PeerId id, std::uint64_t callId, std::vector<char> message) {
            return d->deliverBulkCall(id, callId, std::move(message));
        });
    if (!d->bulk->listen(local)) {
        qCWarning(lcNet) << "no bulk port: large messages go the ordinary way";
        // With no listener, announced calls get a ticket without a port and replies of any size go
        // in parts.
        d->bulk.reset();
    }
    d->stopping = false;
    d->service = std::thread([this] { d->serviceLoop(); });
    d->worker = std::thread([this] { d->workerLoop(); });
    return true;
}

std::uint16_t CorvanePeer::BoundPort() const
{
    if (!d->host)
        return 0;
    // A client's socket gets its port from the system at the first send, after the host exists.
    ENetAddress bound;
    return enet_socket_get_address(d->host->socket, &bound) == 0 ? bound.port
                                                                 : d->host->address.port;
}

void CorvanePeer::SetMaxMessageSize(std::uint64_t bytes)
{
    // Stored at once: a peer whose connection the service thread takes in before the posted
    // command runs must get the new limit too.
    d->maxMessageSize = bytes;
    // The rest belongs to the service thread. The new assembler starts empty, so a reply half
    // received is lost. Peers already connected keep the assembler, and the limit, they were
    // given. Before the start the command waits for the service thread.
    d->post([this, bytes] {
        d->clientAssembler = MessageAssembler(bytes, kMaxOpenMessages);
        d->configureHost();
    });
}

bool CorvanePeer::Connect(const SystemAddress &server)
{
    ENetAddress remote;
    // True means the attempt was queued; how it ends is told to the handler. The name is looked up
    // on the caller's thread.
    if (!d->host || d->calls || !resolve(server, &remote))
        return false;
    d->post([this, server, remote] {
        if (d->server) {
            if (d->handler)
                d->handler->OnAlreadyConnected(server);
            return;
        }
        d->serverAddress = server;
        ENetPeer *peer = enet_host_connect(d->host, &remote, 1, 0);
        // Set before the connection is up, so that an attempt nobody answers is given up within
        // the same times.
        if (peer)
            enet_peer_timeout(peer, 0, kTimeoutMinimum, kTimeoutMaximum);
        // Callers read these under the mutex when they begin a call.
        std::lock_guard<std::mutex> lock(d->mutex);
        d->server = peer;
        d->serverHost = remote;
    });
    return true;
}

void CorvanePeer::Disconnect(const SystemAddress &server)
{
    if (!d->host)
        return;
    d->post([this, server] {
        if (!d->server || !(d->serverAddress == server))
            return;
        // ENet gives no disconnect event after this, so the waiting callers have to be released
        // here.
        enet_peer_disconnect_now(d->server, 0);
        {
            std::lock_guard<std::mutex> lock(d->mutex);
            d->server = nullptr;
            d->connected = false;
            for (auto &call : d->pending)
                call.second.done = true;
        }
        d->changed.notify_all();
    });
}

bool CorvanePeer::IsConnected() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->connected;
}

void CorvanePeer::Shutdown(unsigned int waitMs)
{
    if (!d->host)
        return;
    // A listening peer says goodbye to its peers too: a client that is not told would send its
    // next call into a connection a restarted server does not know. The service thread sets
    // the server's connection under the lock.
    bool hasPeers = d->calls != nullptr;
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        hasPeers = hasPeers || d->server;
    }
    if (hasPeers) {
        d->post([this] {
            if (d->server)
                enet_peer_disconnect_later(d->server, 0);
            for (const auto &peer : d->peers)
                enet_peer_disconnect_later(peer.second, 0);
        });
        // Gives the service thread time to send the goodbyes, capped at 200 ms: a wait of 1000
        // becomes 200, and 50 stays 50.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(waitMs, 200u)));
    }
    d->stop();
}

bool CorvanePeer::CallBlocking(const wchar_t *method, MemoryStream &request, MemoryStream &response,
                               const SystemAddress &server)
{
    std::uint64_t callId = 0;
    ENetAddress host;
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        // Checked and entered under one lock, so a disconnect cannot fall in between and leave the
        // new call waiting. The entry also exists before the request goes out, so an answer finds
        // it.
        if (!d->connected || !(d->serverAddress == server) || d->stopping)
            return false;
        callId = ++d->nextCallId;
        d->pending[callId];
        host = d->serverHost;
    }
    std::vector<char> requestBytes;
    // Only the unread rest is sent: of 10 bytes with 4 already read, the last 6 go. An untouched
    // stream gives up its buffer without a copy.
    if (request.ReadPosition() == 0) {
        requestBytes = request.TakeBytes();
    } else {
        const auto &bytes = request.Bytes();
        requestBytes.assign(bytes.begin() + std::ptrdiff_t(request.ReadPosition()), bytes.end());
        request.Clear();
    }
    SharedBytes message = std::make_shared<std::vector<char>>(
        callMessage(std::move(requestBytes), method ? std::wstring(method) : std::wstring()));
    // A larger message is announced by its size alone. The bytes stay with this thread until the
    // server's ticket says which way they go.
    if (message->size() > d->bulkThreshold) {
        const SharedBytes announcement = sizeMessage(message->size());
        d->post([this, callId, announcement] {
            d->sendCall(MessageKind::BulkRequest, callId, announcement);
        });
    } else {
        d->post([this, callId, message] { d->sendCall(MessageKind::Call, callId, message); });
    }

    // Must not be reached from a handler callback on the service thread, which would then wait for
    // work that it alone can do.
    Pending result = d->awaitReply(callId, message, host);
    if (!result.ok)
        return false;
    // A failed call returns above and leaves the response as it was.
    response = MemoryStream(std::move(result.reply));
    return true;
}

void CorvanePeer::SetBulkThreshold(std::uint64_t bytes)
{
    // Each side goes by its own value: the caller's decides for calls, the listening peer's for
    // replies.
    d->bulkThreshold = bytes;
}

void CorvanePeer::DropPeer(PeerId peer)
{
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        d->drops.push_back(peer);
    }
    // Outside a call nothing else would send them on.
    if (t_workerOf != d.get())
        d->postDrops();
}

} // namespace CorvaneNet
