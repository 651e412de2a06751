#include "TextPool.h"

#include <cstring>

namespace Stepweave {

namespace {

constexpr int kAddressBits = 48;
constexpr uint64_t kAddressMask = (uint64_t(1) << kAddressBits) - 1;

const StoredText *textAt(uint64_t slot)
{
    return reinterpret_cast<const StoredText *>(static_cast<uintptr_t>(slot & kAddressMask));
}

uint64_t wordAt(const char *at)
{
    uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// A word at a time, with a full mix at the end: this runs for every text of a file.
uint64_t hashOf(std::string_view text)
{
    constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15u;
    const char *at = text.data();
    const size_t size = text.size();
    uint64_t h = size * kMultiplier;
    uint64_t last = 0;
    if (size >= 8) {
        for (size_t i = 0; i + 8 < size; i += 8) {
            h = (h ^ wordAt(at + i)) * kMultiplier;
            h = (h << 29) | (h >> 35);
        }
        // The last eight bytes, overlapping the words before when the size is not a multiple.
        last = wordAt(at + size - 8);
    } else {
        for (size_t i = 0; i < size; ++i)
            last |= uint64_t(static_cast<unsigned char>(at[i])) << (8 * i);
    }
    h = (h ^ last) * kMultiplier;
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDu;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53u;
    return h ^ (h >> 33);
}

// The hash bits a slot keeps beside the address; never 0, so a used slot is never 0.
uint64_t tagOf(uint64_t hash)
{
    return ((hash >> kAddressBits) | 1) << kAddressBits;
}

} // namespace

const StoredText *TextPool::intern(std::string_view text)
{
    if (m_stored.size() * 2 >= m_slots.size())
        grow();
    const size_t mask = m_slots.size() - 1;
    const uint64_t hash = hashOf(text);
    const uint64_t tag = tagOf(hash);
    for (size_t index = hash & mask;; index = (index + 1) & mask) {
        uint64_t &slot = m_slots[index];
        if (!slot) {
            const StoredText *stored = store(text);
            slot = tag | reinterpret_cast<uintptr_t>(stored);
            m_stored.push_back({stored, hash});
            return stored;
        }
        if ((slot & ~kAddressMask) == tag && textAt(slot)->view() == text)
            return textAt(slot);
    }
}

void TextPool::release()
{
    m_slots = {};
    m_stored = {};
}

const StoredText *TextPool::store(std::string_view text)
{
    auto *stored = static_cast<StoredText *>(
        m_arena.allocate(sizeof(StoredText) + text.size(), alignof(StoredText)));
    stored->length = static_cast<uint32_t>(text.size());
    std::memcpy(stored + 1, text.data(), text.size());
    return stored;
}

void TextPool::grow()
{
    std::vector<uint64_t> slots(m_slots.empty() ? 1024 : m_slots.size() * 2, 0);
    const size_t mask = slots.size() - 1;
    for (const Stored &entry : m_stored) {
        size_t index = entry.hash & mask;
        while (slots[index])
            index = (index + 1) & mask;
        slots[index] = tagOf(entry.hash) | reinterpret_cast<uintptr_t>(entry.text);
    }
    m_slots.swap(slots);
}

} // namespace Stepweave
