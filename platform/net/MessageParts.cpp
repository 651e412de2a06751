/*
 * Turns whole messages into framed parts and back. A sender builds the bytes, takes parts from
 * them with partAt and encodes each one; a receiver parses each packet and feeds it to the
 * assembler, which hands back the message once its claimed size is reached. A complete call is
 * then split into method and request. Parts only point at bytes held elsewhere, so that buffer
 * must outlive them.
 */
#include "MessageParts.h"

#include "LargeBuffer.h"
#include "MemoryStream.h"

#include <QtEndian>

#include <algorithm>
#include <new>

namespace CorvaneNet {

bool MessagePart::parse(const unsigned char *bytes, std::size_t size, MessagePart *part)
{
    // A packet of exactly HeaderSize bytes passes as a part of length 0, which is how an empty
    // message arrives.
    if (size < HeaderSize || bytes[0] < std::uint8_t(MessageKind::Call) ||
        bytes[0] > std::uint8_t(MessageKind::BulkDownload))
        return false;
    part->kind = MessageKind(bytes[0]);
    part->callId = qFromLittleEndian<quint64>(bytes + 1);
    part->totalSize = qFromLittleEndian<quint64>(bytes + 9);
    part->offset = qFromLittleEndian<quint64>(bytes + 17);
    part->data = reinterpret_cast<const char *>(bytes + HeaderSize);
    part->length = std::uint32_t(size - HeaderSize);
    return true;
}

void MessagePart::encode(unsigned char *out) const
{
    out[0] = std::uint8_t(kind);
    qToLittleEndian<quint64>(callId, out + 1);
    qToLittleEndian<quint64>(totalSize, out + 9);
    qToLittleEndian<quint64>(offset, out + 17);
    std::copy(data, data + length, out + HeaderSize);
}

MessagePart partAt(MessageKind kind, std::uint64_t callId, const std::vector<char> &message,
                   std::uint64_t offset)
{
    MessagePart part;
    part.kind = kind;
    part.callId = callId;
    part.totalSize = message.size();
    part.offset = offset;
    part.data = message.data() + offset;
    // The offset must not exceed the message size, or the subtraction wraps. A message of 2621440
    // bytes gives parts at 0, 1048576 and 2097152, the last 524288 long.
    part.length =
        std::uint32_t(std::min<std::uint64_t>(MessagePart::PartSize, message.size() - offset));
    return part;
}

std::vector<char> callMessage(std::vector<char> request, const std::wstring &method)
{
    MemoryStream name;
    name.WriteVal(method);
    const std::vector<char> &nameBytes = name.Bytes();
    request.insert(request.end(), nameBytes.begin(), nameBytes.end());
    unsigned char count[4];
    qToLittleEndian<quint32>(quint32(nameBytes.size()), count);
    request.insert(request.end(), count, count + 4);
    return request;
}

bool splitCallMessage(std::vector<char> &message, std::wstring *method)
{
    if (message.size() < 4)
        return false;
    const quint32 nameSize = qFromLittleEndian<quint32>(
        reinterpret_cast<const uchar *>(message.data()) + message.size() - 4);
    // Comparing with the size less 4 avoids a sum that could overflow. With 100 bytes and a name
    // of 20, the request is the first 76.
    if (nameSize > message.size() - 4)
        return false;
    const std::size_t requestSize = message.size() - 4 - nameSize;
    MemoryStream name(
        std::vector<char>(message.begin() + std::ptrdiff_t(requestSize), message.end() - 4));
    try {
        name.ReadVal(*method);
    } catch (const StreamError &) {
        return false;
    }
    // The name must fill its counted bytes exactly. Until this passes the message is untouched, so
    // a refused one keeps its trailer.
    if (name.BytesLeft() != 0)
        return false;
    message.resize(requestSize);
    return true;
}

MessageAssembler::MessageAssembler(std::uint64_t maxMessageSize, std::size_t maxOpenMessages)
    : m_maxMessageSize(maxMessageSize)
    , m_maxOpenMessages(maxOpenMessages)
{}

MessageAssembler::Result MessageAssembler::add(const MessagePart &part, std::vector<char> *message,
                                               std::string *error)
{
    // The kind is part of the key, so a call and a reply with the same id are assembled apart.
    const auto key = std::make_pair(int(part.kind), part.callId);
    auto it = m_open.find(key);
    if (it == m_open.end()) {
        if (part.offset != 0) {
            *error = "a part that starts no message";
            return Result::Refused;
        }
        // The claimed size is checked before the reserve below, so a header alone cannot make it
        // ask for more than the limit.
        if (part.totalSize > m_maxMessageSize) {
            *error = "a message of " + std::to_string(part.totalSize) + " bytes, above the limit";
            return Result::Refused;
        }
        if (m_open.size() >= m_maxOpenMessages) {
            *error = "too many messages at once";
            return Result::Refused;
        }
        it = m_open.emplace(key, Open{part.totalSize, {}}).first;
        // Growing by doubling would move a large message several times over.
        try {
            it->second.bytes.reserve(part.totalSize);
            adviseLargeBuffer(it->second.bytes.data(), part.totalSize);
        } catch (const std::bad_alloc &) {
            m_open.erase(it);
            *error = "no memory for a message of " + std::to_string(part.totalSize) + " bytes";
            return Result::Refused;
        }
    }
    Open &open = it->second;
    // The offset must equal the bytes held so far, which also keeps the subtraction from wrapping.
    // With 4 of 10 bytes held, only offset 4 with 1 to 6 bytes is accepted. An empty part passes
    // only for an empty message.
    if (part.totalSize != open.totalSize || part.offset != open.bytes.size() ||
        part.length > open.totalSize - part.offset ||
        (part.length == 0 && part.offset < open.totalSize)) {
        // The whole message is given up, so its later parts are refused as starting nothing.
        m_open.erase(it);
        *error = "a part that does not continue its message";
        return Result::Refused;
    }
    open.bytes.insert(open.bytes.end(), part.data, part.data + part.length);
    if (open.bytes.size() < open.totalSize)
        return Result::Incomplete;
    message->swap(open.bytes);
    m_open.erase(it);
    return Result::Complete;
}

} // namespace CorvaneNet
