/*
 * Checks the three hash variants against fixed values and against each other's building blocks.
 * verificationValue condenses 256 hashes of growing keys into one number per variant, so a wrong
 * block, tail or length step is likely to change it. The other tests pin down single keys, empty
 * and negative lengths, the integer shortcut and the mixing and block helpers.
 */
#include "Utility/MurmurHash3.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

using namespace vtutil;

namespace {

using HashFunction = void (*)(const void *, int, std::uint32_t, void *);

// SMHasher's verification: hash the keys {}, {0}, {0,1}, ..., {0..254} with seed 256 - length,
// hash the concatenated hashes with seed 0 and read the first four bytes little-endian.
std::uint32_t verificationValue(HashFunction hash, int hashBytes)
{
    std::vector<std::uint8_t> key(256);
    std::vector<std::uint8_t> hashes(static_cast<std::size_t>(hashBytes) * 256);
    for (int i = 0; i < 256; ++i) {
        // Byte i is stored before the hash of length i, which does not read it yet; the next
        // round's key is the first to include it.
        key[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
        // The seed runs from 256 for the empty key down to 1 for the 255-byte key.
        hash(key.data(), i, static_cast<std::uint32_t>(256 - i),
             &hashes[static_cast<std::size_t>(i * hashBytes)]);
    }
    std::vector<std::uint8_t> final(static_cast<std::size_t>(hashBytes));
    // For a 4-byte hash this covers 1024 bytes, for a 16-byte hash 4096.
    hash(hashes.data(), hashBytes * 256, 0, final.data());
    return getBlock32(final.data(), 0);
}

std::uint32_t hash32(const void *key, int length, std::uint32_t seed)
{
    std::uint8_t out[4];
    murmurHash3_x86_32(key, length, seed, out);
    return getBlock32(out, 0);
}

} // namespace

TEST(MurmurHash3Test, PublishedVerificationValues)
{
    EXPECT_EQ(verificationValue(murmurHash3_x86_32, 4), 0xB0F57EE3u);
    EXPECT_EQ(verificationValue(murmurHash3_x86_128, 16), 0xB3ECE62Au);
    EXPECT_EQ(verificationValue(murmurHash3_x64_128, 16), 0x6384BA69u);
}

TEST(MurmurHash3Test, EmptyKeys)
{
    // With seed 0 and length 0 the state stays 0, and the final mix maps 0 to 0.
    EXPECT_EQ(hash32("", 0, 0), 0u);
    EXPECT_EQ(hash32("", 0, 1), 0x514E28B7u);
    // A null key is allowed at length 0, as no byte is read.
    EXPECT_EQ(hash32(nullptr, 0, 1), 0x514E28B7u);
}

TEST(MurmurHash3Test, KnownKeys)
{
    // Values the reference implementation gives; lengths cover every tail size of x86_32.
    EXPECT_EQ(hash32("a", 1, 0), 0x3C2569B2u);
    EXPECT_EQ(hash32("ab", 2, 0), 0x9BBFD75Fu);
    EXPECT_EQ(hash32("abc", 3, 0), 0xB3DD93FAu);
    EXPECT_EQ(hash32("abcd", 4, 0), 0x43ED676Au);
    // 13 bytes make three whole blocks and a tail of one, here with a seed other than 0.
    EXPECT_EQ(hash32("Hello, world!", 13, 1234), 0xFAF6CDB3u);
    const char fox[] = "The quick brown fox jumps over the lazy dog";
    EXPECT_EQ(hash32(fox, 43, 0), 0x2E4FF723u);
}

TEST(MurmurHash3Test, IntegerHashIsTheHashOfItsBytes)
{
    for (const std::uint32_t value : {0u, 1u, 0x12345678u, 0xFFFFFFFFu}) {
        // Lowest byte first: 0x12345678 gives 78 56 34 12, on a machine of either byte order.
        const std::uint8_t bytes[4] = {
            static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
        EXPECT_EQ(murmurHashInt32(value, 99), hash32(bytes, 4, 99));
    }
}

TEST(MurmurHash3Test, NegativeLengthHashesNothing)
{
    const char key[] = "abc";
    std::uint8_t negative[16];
    std::uint8_t empty[16];
    for (HashFunction hash : {murmurHash3_x86_128, murmurHash3_x64_128}) {
        hash(key, -5, 7, negative);
        hash(key, 0, 7, empty);
        // All 16 bytes are compared, so both output words must agree.
        EXPECT_EQ(std::memcmp(negative, empty, 16), 0);
    }
    EXPECT_EQ(hash32(key, -1, 7), hash32(key, 0, 7));
}

TEST(MurmurHash3Test, FinalMixes)
{
    EXPECT_EQ(fmix32(0), 0u);
    EXPECT_EQ(fmix64(0), 0u);
    EXPECT_NE(fmix32(1), 1u);
    const std::uint8_t bytes[] = {1, 2, 3, 4, 5, 6, 7, 8};
    // The index counts blocks, not bytes: block 1 is bytes 4 to 7, which hold 5, 6, 7, 8.
    EXPECT_EQ(getBlock32(bytes, 1), 0x08070605u);
    EXPECT_EQ(getBlock64(bytes, 0), 0x0807060504030201ull);
}
