#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace vmk {

// Keys to non-null pointers in one flat array (open addressing, linear probing): a look-up
// touches one or two cache lines, and entries move without allocating. The draw list moves tens
// of thousands of batches to new keys in one look change, where a node-based map's look-ups
// miss the cache several times each.
template<class Key, class T, class Hash>
class PointerIndex
{
public:
    std::size_t size() const { return m_size; }

    // The pointer listed under the key, or null.
    T *find(const Key &key) const
    {
        if (m_slots.empty())
            return nullptr;
        for (std::size_t i = home(key);; i = next(i)) {
            const Slot &slot = m_slots[i];
            if (!slot.value)
                return nullptr;
            if (slot.key == key)
                return slot.value;
        }
    }

    // Lists a non-null pointer under a key not listed yet; false (and no change) when the key
    // is listed.
    bool insert(const Key &key, T *value)
    {
        if ((m_size + 1) * 2 > m_slots.size())
            grow();
        std::size_t i = home(key);
        for (; m_slots[i].value; i = next(i)) {
            if (m_slots[i].key == key)
                return false;
        }
        m_slots[i] = {key, value};
        ++m_size;
        return true;
    }

    // Takes the key out; false when it was not listed.
    bool erase(const Key &key)
    {
        if (m_slots.empty())
            return false;
        std::size_t gap = home(key);
        for (; !(m_slots[gap].value && m_slots[gap].key == key); gap = next(gap)) {
            if (!m_slots[gap].value)
                return false;
        }
        // Entries after the gap that would not be found past it move back into it, so that
        // every entry stays reachable from its home without markers of erased ones.
        for (std::size_t i = next(gap); m_slots[i].value; i = next(i)) {
            const std::size_t h = home(m_slots[i].key);
            const bool reachable = gap <= i ? (gap < h && h <= i) : (gap < h || h <= i);
            if (!reachable) {
                m_slots[gap] = std::move(m_slots[i]);
                gap = i;
            }
        }
        m_slots[gap] = Slot();
        --m_size;
        return true;
    }

    void clear()
    {
        m_slots.clear();
        m_size = 0;
    }

private:
    struct Slot
    {
        Key key{};
        T *value = nullptr;
    };

    // Fibonacci hashing: the top bits of the product mix every bit of the hash, which may be a
    // pointer with its low bits all zero.
    std::size_t home(const Key &key) const
    {
        return std::size_t((std::uint64_t(Hash()(key)) * 0x9e3779b97f4a7c15ull) >> m_shift);
    }
    std::size_t next(std::size_t i) const { return (i + 1) & (m_slots.size() - 1); }

    void grow()
    {
        std::vector<Slot> old(m_slots.empty() ? 16 : m_slots.size() * 2);
        old.swap(m_slots);
        m_shift = 64;
        for (std::size_t n = m_slots.size(); n > 1; n /= 2)
            --m_shift;
        m_size = 0;
        for (Slot &slot : old) {
            if (slot.value)
                insert(slot.key, slot.value);
        }
    }

    std::vector<Slot> m_slots; // a power of two long, at most half full
    std::size_t m_size = 0;
    unsigned m_shift = 64; // 64 - log2 of the slot count
};

} // namespace vmk
