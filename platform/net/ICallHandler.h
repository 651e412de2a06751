// The answering side of remote calls: runs each call a listening peer receives, one after
// another on the peer's worker thread, and writes the reply into 'response'.
#pragma once

#include "MemoryStream.h"

#include <cstdint>
#include <string>

namespace CorvaneNet {

using PeerId = std::uint32_t;

class ICallHandler
{
public:
    virtual ~ICallHandler() = default;
    virtual void OnCall(PeerId peer, const std::wstring &method, MemoryStream &request,
                        MemoryStream &response) = 0;
    virtual void OnPeerGone(PeerId) {}
    // Whether the peer may send calls beside the connection, over the bulk path; asked on the
    // network thread, alongside calls running on the worker.
    virtual bool AdmitsBulk(PeerId) { return true; }
    // A call above the message limit is not taken in: this writes the reply that refuses it
    // instead, naming its size and the limit. Without one (empty) the peer is dropped.
    virtual void OnCallTooLarge(PeerId, std::uint64_t /*size*/, std::uint64_t /*limit*/,
                                MemoryStream & /*response*/)
    {}
};

} // namespace CorvaneNet
