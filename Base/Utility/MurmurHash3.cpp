#include "MurmurHash3.h"

#include <algorithm>

namespace vtutil {
namespace {

inline std::uint32_t rotl32(std::uint32_t x, int r)
{
    return (x << r) | (x >> (32 - r));
}

inline std::uint64_t rotl64(std::uint64_t x, int r)
{
    return (x << r) | (x >> (64 - r));
}

inline int usableLength(int length)
{
    return length < 0 ? 0 : length;
}

template<typename Word>
void storeLittleEndian(Word value, std::uint8_t *out)
{
    for (std::size_t i = 0; i < sizeof(Word); ++i)
        out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The tail's bytes from index 'from' down to 'to', as the reference's fall-through switch adds
// them: byte i goes to bit position 8 * (i - to).
template<typename Word>
Word tailWord(const std::uint8_t *tail, int from, int to)
{
    Word k = 0;
    for (int i = from; i >= to; --i)
        k ^= static_cast<Word>(tail[i]) << (8 * (i - to));
    return k;
}

} // namespace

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
    const std::uint8_t *p = blocks + 4 * i;
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

std::uint64_t getBlock64(const std::uint8_t *blocks, int i)
{
    return std::uint64_t(getBlock32(blocks, 2 * i)) | std::uint64_t(getBlock32(blocks, 2 * i + 1))
                                                          << 32;
}

void murmurHash3_x86_32(const void *key, int length, std::uint32_t seed, void *out)
{
    length = usableLength(length);
    const auto *data = static_cast<const std::uint8_t *>(key);
    const int nblocks = length / 4;
    const std::uint32_t c1 = 0xcc9e2d51;
    const std::uint32_t c2 = 0x1b873593;
    std::uint32_t h1 = seed;

    for (int i = 0; i < nblocks; ++i) {
        std::uint32_t k1 = getBlock32(data, i);
        k1 *= c1;
        k1 = rotl32(k1, 15);
        k1 *= c2;
        h1 ^= k1;
        h1 = rotl32(h1, 13);
        h1 = h1 * 5 + 0xe6546b64;
    }

    const std::uint8_t *tail = data + nblocks * 4;
    const int rest = length & 3;
    if (rest > 0) {
        std::uint32_t k1 = tailWord<std::uint32_t>(tail, rest - 1, 0);
        k1 *= c1;
        k1 = rotl32(k1, 15);
        k1 *= c2;
        h1 ^= k1;
    }

    h1 ^= static_cast<std::uint32_t>(length);
    storeLittleEndian(fmix32(h1), static_cast<std::uint8_t *>(out));
}

std::uint32_t murmurHashInt32(std::uint32_t value, std::uint32_t seed)
{
    std::uint8_t bytes[4];
    storeLittleEndian(value, bytes);
    std::uint8_t hash[4];
    murmurHash3_x86_32(bytes, 4, seed, hash);
    return getBlock32(hash, 0);
}

void murmurHash3_x86_128(const void *key, int length, std::uint32_t seed, void *out)
{
    length = usableLength(length);
    const auto *data = static_cast<const std::uint8_t *>(key);
    const int nblocks = length / 16;
    std::uint32_t h1 = seed, h2 = seed, h3 = seed, h4 = seed;
    const std::uint32_t c1 = 0x239b961b;
    const std::uint32_t c2 = 0xab0e9789;
    const std::uint32_t c3 = 0x38b34ae5;
    const std::uint32_t c4 = 0xa1e38b93;

    for (int i = 0; i < nblocks; ++i) {
        std::uint32_t k1 = getBlock32(data, i * 4 + 0);
        std::uint32_t k2 = getBlock32(data, i * 4 + 1);
        std::uint32_t k3 = getBlock32(data, i * 4 + 2);
        std::uint32_t k4 = getBlock32(data, i * 4 + 3);

        k1 *= c1;
        k1 = rotl32(k1, 15);
        k1 *= c2;
        h1 ^= k1;
        h1 = rotl32(h1, 19);
        h1 += h2;
        h1 = h1 * 5 + 0x561ccd1b;
        k2 *= c2;
        k2 = rotl32(k2, 16);
        k2 *= c3;
        h2 ^= k2;
        h2 = rotl32(h2, 17);
        h2 += h3;
        h2 = h2 * 5 + 0x0bcaa747;
        k3 *= c3;
        k3 = rotl32(k3, 17);
        k3 *= c4;
        h3 ^= k3;
        h3 = rotl32(h3, 15);
        h3 += h4;
        h3 = h3 * 5 + 0x96cd1c35;
        k4 *= c4;
        k4 = rotl32(k4, 18);
        k4 *= c1;
        h4 ^= k4;
        h4 = rotl32(h4, 13);
        h4 += h1;
        h4 = h4 * 5 + 0x32ac3b17;
    }

    const std::uint8_t *tail = data + nblocks * 16;
    const int rest = length & 15;
    if (rest > 12) {
        std::uint32_t k4 = tailWord<std::uint32_t>(tail, rest - 1, 12);
        k4 *= c4;
        k4 = rotl32(k4, 18);
        k4 *= c1;
        h4 ^= k4;
    }
    if (rest > 8) {
        std::uint32_t k3 = tailWord<std::uint32_t>(tail, std::min(rest, 12) - 1, 8);
        k3 *= c3;
        k3 = rotl32(k3, 17);
        k3 *= c4;
        h3 ^= k3;
    }
    if (rest > 4) {
        std::uint32_t k2 = tailWord<std::uint32_t>(tail, std::min(rest, 8) - 1, 4);
        k2 *= c2;
        k2 = rotl32(k2, 16);
        k2 *= c3;
        h2 ^= k2;
    }
    if (rest > 0) {
        std::uint32_t k1 = tailWord<std::uint32_t>(tail, std::min(rest, 4) - 1, 0);
        k1 *= c1;
        k1 = rotl32(k1, 15);
        k1 *= c2;
        h1 ^= k1;
    }

    const auto len = static_cast<std::uint32_t>(length);
    h1 ^= len;
    h2 ^= len;
    h3 ^= len;
    h4 ^= len;
    h1 += h2;
    h1 += h3;
    h1 += h4;
    h2 += h1;
    h3 += h1;
    h4 += h1;
    h1 = fmix32(h1);
    h2 = fmix32(h2);
    h3 = fmix32(h3);
    h4 = fmix32(h4);
    h1 += h2;
    h1 += h3;
    h1 += h4;
    h2 += h1;
    h3 += h1;
    h4 += h1;

    auto *bytes = static_cast<std::uint8_t *>(out);
    storeLittleEndian(h1, bytes);
    storeLittleEndian(h2, bytes + 4);
    storeLittleEndian(h3, bytes + 8);
    storeLittleEndian(h4, bytes + 12);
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
        std::uint64_t k1 = getBlock64(data, i * 2 + 0);
        std::uint64_t k2 = getBlock64(data, i * 2 + 1);

        k1 *= c1;
        k1 = rotl64(k1, 31);
        k1 *= c2;
        h1 ^= k1;
        h1 = rotl64(h1, 27);
        h1 += h2;
        h1 = h1 * 5 + 0x52dce729;
        k2 *= c2;
        k2 = rotl64(k2, 33);
        k2 *= c1;
        h2 ^= k2;
        h2 = rotl64(h2, 31);
        h2 += h1;
        h2 = h2 * 5 + 0x38495ab5;
    }

    const std::uint8_t *tail = data + nblocks * 16;
    const int rest = length & 15;
    if (rest > 8) {
        std::uint64_t k2 = tailWord<std::uint64_t>(tail, rest - 1, 8);
        k2 *= c2;
        k2 = rotl64(k2, 33);
        k2 *= c1;
        h2 ^= k2;
    }
    if (rest > 0) {
        std::uint64_t k1 = tailWord<std::uint64_t>(tail, std::min(rest, 8) - 1, 0);
        k1 *= c1;
        k1 = rotl64(k1, 31);
        k1 *= c2;
        h1 ^= k1;
    }

    const auto len = static_cast<std::uint64_t>(length);
    h1 ^= len;
    h2 ^= len;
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
