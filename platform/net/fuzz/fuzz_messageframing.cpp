// Fuzz target: arbitrary bytes as the packets a peer receives, each a 16-bit little-endian
// length and that many bytes. Every packet is read as a message part and given to the
// assembler; a whole call is split into its method and request, a bulk answer read as a ticket.
// None may crash or allocate without bound, and a message is only ever as long as it claimed.
#include "BulkTransfer.h"
#include "MessageParts.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Small bounds, so that the fuzzer reaches them.
constexpr std::uint64_t maxMessageSize = 1 << 16;
constexpr std::size_t maxOpenMessages = 4;

void take(const CorvaneNet::MessagePart &part, std::vector<char> &message)
{
    using CorvaneNet::MessageKind;
    if (part.kind == MessageKind::Call) {
        std::wstring method;
        CorvaneNet::splitCallMessage(message, &method);
    } else if (part.kind == MessageKind::BulkUpload || part.kind == MessageKind::BulkDownload) {
        CorvaneNet::BulkTicket ticket;
        CorvaneNet::BulkTicket::parse(message.data(), message.size(), &ticket);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    CorvaneNet::MessageAssembler assembler(maxMessageSize, maxOpenMessages);
    std::size_t at = 0;
    while (at + 2 <= size) {
        const std::size_t length =
            std::min<std::size_t>(data[at] | (data[at + 1] << 8), size - at - 2);
        const unsigned char *packet = data + at + 2;
        at += 2 + length;
        CorvaneNet::MessagePart part;
        if (!CorvaneNet::MessagePart::parse(packet, length, &part))
            continue;
        std::vector<char> message;
        std::string error;
        if (assembler.add(part, &message, &error) != CorvaneNet::MessageAssembler::Result::Complete)
            continue;
        if (message.size() != part.totalSize)
            std::abort();
        take(part, message);
    }
    return 0;
}
