// How a whole message (a call or its reply) travels: cut into parts of at most PartSize bytes,
// each behind a header (kind, call id, total size, offset of the part). The assembler takes
// parts in order and refuses any that do not continue the message, claim a size above the
// limit, or overrun the size they claimed.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace CorvaneNet {

// A call or reply above the bulk threshold is announced instead: the client asks with BulkRequest
// (the message's size as a little-endian uint64) and the server answers with a ticket
// (BulkTicket) to upload the call, or offers one to download the reply.
enum class MessageKind : std::uint8_t {
    Call = 1,
    Reply = 2,
    BulkRequest = 3,
    BulkUpload = 4,
    BulkDownload = 5
};

struct MessagePart
{
    static constexpr std::uint32_t HeaderSize = 1 + 8 + 8 + 8;
    static constexpr std::uint32_t PartSize = 1 << 20;

    MessageKind kind = MessageKind::Call;
    std::uint64_t callId = 0;
    std::uint64_t totalSize = 0;
    std::uint64_t offset = 0;
    const char *data = nullptr;
    std::uint32_t length = 0;

    // False when the bytes are too short for a header or name an unknown kind.
    static bool parse(const unsigned char *bytes, std::size_t size, MessagePart *part);
    // Writes the header and then the part's bytes: HeaderSize + length bytes.
    void encode(unsigned char *out) const;
};

// The part of 'message' that starts at 'offset' (an empty message is one empty part).
MessagePart partAt(MessageKind kind, std::uint64_t callId, const std::vector<char> &message,
                   std::uint64_t offset);

// A call travels as the request's bytes, the method name (a wide string as ByteStream writes it)
// and the name's byte count as a little-endian uint32, so that the request needs no copy.
std::vector<char> callMessage(std::vector<char> request, const std::wstring &method);
// Splits a call message into method and request; false when the trailer does not fit.
bool splitCallMessage(std::vector<char> &message, std::wstring *method);

class MessageAssembler
{
public:
    MessageAssembler(std::uint64_t maxMessageSize, std::size_t maxOpenMessages);

    enum class Result { Incomplete, Complete, Refused };
    // On Complete, 'message' receives the whole message.
    Result add(const MessagePart &part, std::vector<char> *message, std::string *error);
    void clear() { m_open.clear(); }

private:
    struct Open
    {
        std::uint64_t totalSize = 0;
        std::vector<char> bytes;
    };

    std::uint64_t m_maxMessageSize;
    std::size_t m_maxOpenMessages;
    std::map<std::pair<int, std::uint64_t>, Open> m_open;
};

} // namespace CorvaneNet
