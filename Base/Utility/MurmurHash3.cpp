/*
 * Computes MurmurHash3 in its 32-bit form and its two 128-bit forms, which differ in their results
 * for the same key. Each form starts its lanes from the seed, runs whole blocks through scrambled
 * and stepped, folds in the leftover bytes without a step, then mixes in the length and finishes
 * with fmix32 or fmix64. Keys are read and results written byte by byte in little-endian order, so
 * neither the machine's byte order nor the alignment of the buffers matters.
 */
#include "MurmurHash3.h"

#include <algorithm>

namespace vtutil {
namespace {

// The rotation must lie strictly between 0 and the word's width in bits, as a shift by the full
// width is undefined. The callers here pass 13 to 33, the last only with 64-bit words.
template<typename Word>
Word rotl(Word x, int r)
{
    return (x << r) | (x >> (8 * sizeof(Word) - r));
}

// The reference's treatment of one key word before it enters a hash lane.
template<typename Word>
Word scrambled(Word k, Word first, int rotation, Word second)
{
    k *= first;
    k = rotl(k, rotation);
    k *= second;
    return k;
}

// One hash lane taking in its key word: h = rotl(h ^ k, r) + next, * 5 + add.
template<typename Word>
Word stepped(Word h, Word k, int rotation, Word next, Word add)
{
    h ^= k;
    h = rotl(h, rotation);
    h += next;
    return h * 5 + add;
}

// A negative length hashes like an empty key: no key byte is read and the result depends on the
// seed alone.
int usableLength(int length)
{
    return length < 0 ? 0 : length;
}

template<typename Word>
void storeLittleEndian(Word value, std::uint8_t *out)
{
    // The lowest byte goes first: 0x01020304 is stored as 04 03 02 01.
    for (std::size_t i = 0; i < sizeof(Word); ++i)
        out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The tail's bytes from index 'from' down to 'to', as the reference's fall-through switch adds
// them: byte i goes to bit position 8 * (i - to).
template<typename Word>
Word tailWord(const std::uint8_t *tail, int from, int to)
{
    Word k = 0;
    // The cast comes before the shift because a byte would otherwise be shifted as an int, too
    // narrow for the upper half of a 64-bit word.
    for (int i = from; i >= to; --i)
        k ^= static_cast<Word>(tail[i]) << (8 * (i - to));
    return k;
}

} // namespace

// Each step can be undone, so different inputs give different outputs. Zero stays zero, which
// makes the 32-bit hash of an empty key with seed 0 equal to 0.
std::uint32_t fmix32(std::uint32_t h)
{
    h ^= h >> 16;
    h *= 0x85ebca6b;
    h ^= h >> 13;
    h *= 0xc2b2ae35;
    h ^= h >> 16;
    return h;
}

std::uint64_t fmix64(std::uint64_t k)
{
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdULL;
    k ^= k >> 33;
    k *= 0xc4ceb9fe1a85ec53ULL;
    k ^= k >> 33;
    return k;
}

std::uint32_t getBlock32(const std::uint8_t *blocks, int i)
{
    // The index counts blocks of four bytes, not bytes.
    const std::uint8_t *p = blocks + 4 * i;
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

std::uint64_t getBlock64(const std::uint8_t *blocks, int i)
{
    // Block i spans the 32-bit blocks 2i and 2i + 1, the first giving the low half.
    return std::uint64_t(getBlock32(blocks, 2 * i)) | std::uint64_t(getBlock32(blocks, 2 * i + 1))
                                                          << 32;
}

// Writes four bytes to the output.
void murmurHash3_x86_32(const void *key, int length, std::uint32_t seed, void *out)
{
    length = usableLength(length);
    const auto *data = static_cast<const std::uint8_t *>(key);
    const int nblocks = length / 4;
    const std::uint32_t c1 = 0xcc9e2d51;
    const std::uint32_t c2 = 0x1b873593;
    std::uint32_t h1 = seed;

    // With a single lane there is no neighbour to add, hence the 0.
    for (int i = 0; i < nblocks; ++i)
        h1 = stepped(h1, scrambled(getBlock32(data, i), c1, 15, c2), 13, 0u, 0xe6546b64u);

    // Length 7 gives one block and a rest of 3, the bytes 4 to 6.
    const int rest = length & 3;
    if (rest > 0)
        h1 ^= scrambled(tailWord<std::uint32_t>(data + nblocks * 4, rest - 1, 0), c1, 15, c2);

    h1 ^= static_cast<std::uint32_t>(length);
    storeLittleEndian(fmix32(h1), static_cast<std::uint8_t *>(out));
}

// Gives the same hash as the value's four little-endian bytes would; getBlock32 undoes the byte
// order in which the result was stored.
std::uint32_t murmurHashInt32(std::uint32_t value, std::uint32_t seed)
{
    std::uint8_t bytes[4];
    storeLittleEndian(value, bytes);
    std::uint8_t hash[4];
    murmurHash3_x86_32(bytes, 4, seed, hash);
    return getBlock32(hash, 0);
}

// Writes 16 bytes to the output, lane 0 first.
void murmurHash3_x86_128(const void *key, int length, std::uint32_t seed, void *out)
{
    length = usableLength(length);
    const auto *data = static_cast<const std::uint8_t *>(key);
    const int nblocks = length / 16;
    std::uint32_t h[4] = {seed, seed, seed, seed};
    // Lane i scrambles with c[i] and c[i + 1] and rotation r[i].
    const std::uint32_t c[5] = {0x239b961b, 0xab0e9789, 0x38b34ae5, 0xa1e38b93, 0x239b961b};
    const int r[4] = {15, 16, 17, 18};
    const int laneRotation[4] = {19, 17, 15, 13};
    const std::uint32_t add[4] = {0x561ccd1b, 0x0bcaa747, 0x96cd1c35, 0x32ac3b17};

    for (int i = 0; i < nblocks; ++i) {
        // The lanes must run in this order: lanes 0 to 2 add a neighbour not yet stepped for this
        // block, while lane 3 adds the already stepped lane 0.
        for (int lane = 0; lane < 4; ++lane) {
            const std::uint32_t k = getBlock32(data, i * 4 + lane);
            h[lane] = stepped(h[lane], scrambled(k, c[lane], r[lane], c[lane + 1]),
                              laneRotation[lane], h[(lane + 1) % 4], add[lane]);
        }
    }

    const std::uint8_t *tail = data + nblocks * 16;
    const int rest = length & 15;
    for (int lane = 3; lane >= 0; --lane) {
        // With a rest of 7, lanes 3 and 2 get nothing, lane 1 takes bytes 4 to 6 and lane 0 bytes
        // 0 to 3.
        if (rest > 4 * lane) {
            const std::uint32_t k =
                tailWord<std::uint32_t>(tail, std::min(rest, 4 * lane + 4) - 1, 4 * lane);
            h[lane] ^= scrambled(k, c[lane], r[lane], c[lane + 1]);
        }
    }

    for (std::uint32_t &lane : h)
        lane ^= static_cast<std::uint32_t>(length);
    // Lane 0 collects the others before they add it back, so each lane depends on all four. The
    // same sums after fmix32 spread the finished lanes once more.
    h[0] += h[1] + h[2] + h[3];
    h[1] += h[0];
    h[2] += h[0];
    h[3] += h[0];
    for (std::uint32_t &lane : h)
        lane = fmix32(lane);
    h[0] += h[1] + h[2] + h[3];
    h[1] += h[0];
    h[2] += h[0];
    h[3] += h[0];

    auto *bytes = static_cast<std::uint8_t *>(out);
    for (int lane = 0; lane < 4; ++lane)
        storeLittleEndian(h[lane], bytes + 4 * lane);
}

void murmurHash3_x64_128(const void *key, int length, std::uint32_t seed, void *out)
{
    length = usableLength(length);
    const auto *data = static_cast<const std::uint8_t *>(key);
    const int nblocks = length / 16;
    std::uint64_t h1 = seed, h2 = seed;
    const std::uint64_t c1 = 0x87c37b91114253d5ULL;
    const std::uint64_t c2 = 0x4cf5ad432745937fULL;

    for (int i = 0; i < nblocks; ++i) {
        h1 = stepped(h1, scrambled(getBlock64(data, i * 2), c1, 31, c2), 27, h2,
                     std::uint64_t(0x52dce729));
        // This step adds the h1 just updated for the same block, so the two statements cannot be
        // swapped.
        h2 = stepped(h2, scrambled(getBlock64(data, i * 2 + 1), c2, 33, c1), 31, h1,
                     std::uint64_t(0x38495ab5));
    }

    const std::uint8_t *tail = data + nblocks * 16;
    const int rest = length & 15;
    // With a rest of 11, h2 takes bytes 8 to 10 and h1 bytes 0 to 7.
    if (rest > 8)
        h2 ^= scrambled(tailWord<std::uint64_t>(tail, rest - 1, 8), c2, 33, c1);
    if (rest > 0)
        h1 ^= scrambled(tailWord<std::uint64_t>(tail, std::min(rest, 8) - 1, 0), c1, 31, c2);

    h1 ^= static_cast<std::uint64_t>(length);
    h2 ^= static_cast<std::uint64_t>(length);
    h1 += h2;
    h2 += h1;
    h1 = fmix64(h1);
    h2 = fmix64(h2);
    h1 += h2;
    h2 += h1;

    auto *bytes = static_cast<std::uint8_t *>(out);
    storeLittleEndian(h1, bytes);
    storeLittleEndian(h2, bytes + 8);
}

} // namespace vtutil
