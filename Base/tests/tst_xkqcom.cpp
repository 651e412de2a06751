/*
 * Checks that registry-style GUID text is parsed into the right fields, that malformed text yields
 * the all-zero GUID, and that the interface id accessors return stable, distinct values.
 */
#include "XKQCom.h"

#include <gtest/gtest.h>

TEST(GuidFromString, ParsesRegistryFormatInWindowsByteLayout)
{
    const GUID guid = guidFromString("{0C5D3108-B7B9-4FFE-A233-AA19E6A5FCD0}");
    EXPECT_EQ(guid.Data1, 0x0C5D3108u);
    EXPECT_EQ(guid.Data2, 0xB7B9u);
    EXPECT_EQ(guid.Data3, 0x4FFEu);
    const std::uint8_t tail[8] = {0xA2, 0x33, 0xAA, 0x19, 0xE6, 0xA5, 0xFC, 0xD0};
    EXPECT_EQ(std::memcmp(guid.Data4, tail, 8), 0);
}

TEST(GuidFromString, MalformedTextGivesNullGuid)
{
    EXPECT_EQ(guidFromString("not a guid"), GUID{});
    EXPECT_NE(iidIUnknown(), iidIStream());
    // Comparing addresses shows that repeated calls return the same object.
    EXPECT_EQ(&iidIStream(), &iidIStream());
}
