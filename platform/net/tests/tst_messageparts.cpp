/*
 * Checks how a large message is cut into parts and joined again, and how a call message carries
 * its method name. partAt cuts a part, encode and parse take it through its byte form, and
 * MessageAssembler gathers parts until a message is Complete or Refused. The refusal tests hand
 * parts straight to the assembler, with limits small enough to exceed with a few bytes.
 */
#include "MessageParts.h"

#include <gtest/gtest.h>

using namespace CorvaneNet;

namespace {

// The part points at the caller's characters, so the string must outlive it; the tests keep theirs
// in named locals for this reason.
MessagePart part(std::uint64_t total, std::uint64_t offset, const std::string &data,
                 MessageKind kind = MessageKind::Call, std::uint64_t callId = 7)
{
    MessagePart p;
    p.kind = kind;
    p.callId = callId;
    p.totalSize = total;
    p.offset = offset;
    p.data = data.data();
    p.length = std::uint32_t(data.size());
    return p;
}

} // namespace

TEST(MessageParts, ALargeMessageIsCutAndJoinedAgain)
{
    // Two full parts and 17 bytes more, which gives the three parts counted below.
    std::vector<char> message(MessagePart::PartSize * 2 + 17);
    // 31 is odd, so the byte pattern repeats only every 256 bytes and a smaller shift in the
    // joined data shows.
    for (std::size_t i = 0; i < message.size(); ++i)
        message[i] = char(i * 31);
    // The size limit equals the message's size, so a message exactly at the limit must pass.
    MessageAssembler assembler(message.size(), 4);
    std::vector<char> joined;
    std::string error;
    int parts = 0;
    // Starts as Refused so that a loop that never ran could not pass for success.
    MessageAssembler::Result last = MessageAssembler::Result::Refused;
    for (std::uint64_t offset = 0; offset < message.size(); ++parts) {
        const MessagePart p = partAt(MessageKind::Reply, 3, message, offset);
        // This buffer dies at the end of each turn, so the assembler has to keep its own copy of
        // the data.
        std::vector<unsigned char> bytes(MessagePart::HeaderSize + p.length);
        p.encode(bytes.data());
        MessagePart read;
        ASSERT_TRUE(MessagePart::parse(bytes.data(), bytes.size(), &read));
        last = assembler.add(read, &joined, &error);
        offset += p.length;
    }
    EXPECT_EQ(3, parts);
    EXPECT_EQ(MessageAssembler::Result::Complete, last);
    EXPECT_EQ(message, joined);
}

TEST(MessageParts, PartsThatDoNotContinueTheirMessageAreRefused)
{
    struct Case
    {
        const char *name;
        std::vector<MessagePart> parts;
    };
    const std::string four = "abcd";
    // In the overrun case the second part covers bytes 4 to 8 of a message of 6; in the gap case
    // the first part ends at 4 and the next starts at 8.
    const Case cases[] = {
        {"starts in the middle", {part(8, 4, four)}},
        {"above the size limit", {part(1000, 0, four)}},
        {"gap between parts", {part(12, 0, four), part(12, 8, four)}},
        {"total size changes", {part(8, 0, four), part(9, 4, four)}},
        {"overruns its size", {part(6, 0, four), part(6, 4, four)}},
        {"empty part before the end", {part(8, 0, four), part(8, 4, std::string())}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // With a limit of 100, the claimed total of 1000 is refused although the part brings only
        // four bytes.
        MessageAssembler assembler(100, 4);
        std::vector<char> message;
        std::string error;
        MessageAssembler::Result result = MessageAssembler::Result::Incomplete;
        // Only the result of the last part is checked, so the parts before it just set the scene.
        for (const MessagePart &p : c.parts)
            result = assembler.add(p, &message, &error);
        EXPECT_EQ(MessageAssembler::Result::Refused, result);
        EXPECT_FALSE(error.empty());
    }
}

TEST(MessageParts, OpenMessagesAreBounded)
{
    // Room for two unfinished messages. Calls 1 and 2 each stay open with 2 of 4 bytes, so the
    // first part of call 3 finds no place.
    MessageAssembler assembler(100, 2);
    std::vector<char> message;
    std::string error;
    const std::string two = "ab";
    EXPECT_EQ(MessageAssembler::Result::Incomplete,
              assembler.add(part(4, 0, two, MessageKind::Call, 1), &message, &error));
    EXPECT_EQ(MessageAssembler::Result::Incomplete,
              assembler.add(part(4, 0, two, MessageKind::Call, 2), &message, &error));
    EXPECT_EQ(MessageAssembler::Result::Refused,
              assembler.add(part(4, 0, two, MessageKind::Call, 3), &message, &error));
}

TEST(MessageParts, CallMessagesCarryTheirMethodBehindTheRequest)
{
    std::vector<char> message = callMessage({'x', 'y'}, L"SaveModelData");
    std::wstring method;
    // The split also shortens message to the bare request, which the comparison below checks.
    ASSERT_TRUE(splitCallMessage(message, &method));
    EXPECT_EQ(L"SaveModelData", method);
    EXPECT_EQ((std::vector<char>{'x', 'y'}), message);

    // The last four bytes give the size of the name in bytes: {0x7F, 0, 0, 0} claims 127 with
    // nothing in front of it.
    const std::vector<std::vector<char>> broken = {
        {},
        {1, 0, 0},
        {0x7F, 0, 0, 0},                 // name longer than the message
        {0, 0, 0, 0, 0, 1, 0, 0, 0},     // a name of one byte: not a whole string
        {9, 0, 0, 0, 'a', 0, 4, 0, 0, 0} // string count 9 with one unit
    };
    // Copied for each turn, because splitCallMessage changes the vector it is given and the table
    // is const.
    for (std::vector<char> bytes : broken) {
        std::wstring name;
        EXPECT_FALSE(splitCallMessage(bytes, &name));
    }
}
