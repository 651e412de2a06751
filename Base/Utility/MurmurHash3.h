// The three MurmurHash3 variants, as the published reference computes them. A negative length
// hashes as zero bytes.
#pragma once

#include <cstdint>

namespace vtutil {

void murmurHash3_x86_32(const void *key, int length, std::uint32_t seed, void *out);
// The x86_32 hash of the integer's four little-endian bytes.
std::uint32_t murmurHashInt32(std::uint32_t value, std::uint32_t seed);
// Four 32-bit words, h1 first.
void murmurHash3_x86_128(const void *key, int length, std::uint32_t seed, void *out);
// Two 64-bit words, h1 first.
void murmurHash3_x64_128(const void *key, int length, std::uint32_t seed, void *out);

std::uint32_t fmix32(std::uint32_t h);
std::uint64_t fmix64(std::uint64_t k);
// Block i of the key, read little-endian whatever the machine's byte order.
std::uint32_t getBlock32(const std::uint8_t *blocks, int i);
std::uint64_t getBlock64(const std::uint8_t *blocks, int i);

} // namespace vtutil
