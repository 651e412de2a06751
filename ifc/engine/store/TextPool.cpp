#include "TextPool.h"

#include <cstring>
#include <functional>

namespace Stepweave {

namespace {

constexpr int kAddressBits = 48;
constexpr uint64_t kAddressMask = (uint64_t(1) << kAddressBits) - 1;

const StoredText *textAt(uint64_t slot)
{
    return reinterpret_cast<const StoredText *>(static_cast<uintptr_t>(slot & kAddressMask));
}

std::string_view textOf(const StoredText *stored)
{
    return {stored->bytes(), stored->length};
}

uint64_t hashOf(std::string_view text)
{
    return std::hash<std::string_view>()(text);
}

// The hash bits a slot keeps beside the address; never 0, so a used slot is never 0.
uint64_t tagOf(uint64_t hash)
{
    return ((hash >> kAddressBits) | 1) << kAddressBits;
}

} // namespace

const StoredText *TextPool::intern(std::string_view text)
{
    if (m_used * 2 >= m_slots.size())
        grow();
    const size_t mask = m_slots.size() - 1;
    const uint64_t hash = hashOf(text);
    const uint64_t tag = tagOf(hash);
    for (size_t index = hash & mask;; index = (index + 1) & mask) {
        uint64_t &slot = m_slots[index];
        if (!slot) {
            const StoredText *stored = store(text);
            slot = tag | reinterpret_cast<uintptr_t>(stored);
            ++m_used;
            return stored;
        }
        if ((slot & ~kAddressMask) == tag && textOf(textAt(slot)) == text)
            return textAt(slot);
    }
}

void TextPool::release()
{
    m_slots = {};
    m_used = 0;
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
    for (const uint64_t used : m_slots) {
        if (!used)
            continue;
        size_t index = hashOf(textOf(textAt(used))) & mask;
        while (slots[index])
            index = (index + 1) & mask;
        slots[index] = used;
    }
    m_slots.swap(slots);
}

} // namespace Stepweave
