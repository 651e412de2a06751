// Keys to non-null pointers (plain pointers, std::unique_ptr or any smart pointer with get()) in
// one flat array: open addressing with linear probing, a power-of-two slot count, at most half
// full. A look-up reads one or two cache lines where a node-based hash map follows two or three
// pointers, and entries move without allocating: it suits large tables looked up once per
// element or per batch, as the 3D view's commands and the draw list do. A null pointer marks a
// free slot, so null values are refused. Iteration order is unspecified, and inserting or
// erasing invalidates iterators and pointers to slots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

namespace vmk {

constexpr std::uint64_t kFibonacciMultiplier = 0x9E3779B97F4A7C15ull; // 2^64 / golden ratio

// Where a key's probe starts among 2^bits slots. Fibonacci hashing of Hash's answer: the top
// bits of the product mix every bit of the hash, which may be a pointer's with its low bits all
// zero.
template<class Hash>
struct ScatteredHome
{
    template<class Key>
    std::size_t operator()(const Key &key, unsigned bits) const
    {
        return std::size_t((std::uint64_t(Hash()(key)) * kFibonacciMultiplier) >> (64 - bits));
    }
};

// Ids that differ only in the bits below the table's size keep their order in neighbouring
// slots, so that a walk over ids that follow each other (as element ids do) reads the array in
// order; the bits above are mixed in so that ranges far apart, or ids that differ only in their
// high bits, land apart.
struct NeighbourIdHome
{
    std::size_t operator()(std::uint64_t id, unsigned bits) const
    {
        return std::size_t(id ^ (((id >> bits) * kFibonacciMultiplier) >> (64 - bits)));
    }
};

// Home()(key, bits) answers the slot among 2^bits where the key's probe starts (only its low
// `bits` bits count): ScatteredHome or NeighbourIdHome.
template<class Key, class Ptr, class Home>
class PointerTable
{
public:
    struct Slot
    {
        Key key{};
        Ptr value{}; // null: the slot is free
    };
    using Pointee = std::remove_reference_t<decltype(*std::declval<const Ptr &>())>;

    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Slot;
        using difference_type = std::ptrdiff_t;
        using pointer = const Slot *;
        using reference = const Slot &;

        const_iterator(const Slot *at, const Slot *end)
            : m_at(at)
            , m_end(end)
        {
            skipFree();
        }
        reference operator*() const { return *m_at; }
        pointer operator->() const { return m_at; }
        const_iterator &operator++()
        {
            ++m_at;
            skipFree();
            return *this;
        }
        bool operator==(const const_iterator &other) const { return m_at == other.m_at; }
        bool operator!=(const const_iterator &other) const { return m_at != other.m_at; }

    private:
        void skipFree()
        {
            while (m_at != m_end && !m_at->value)
                ++m_at;
        }

        const Slot *m_at;
        const Slot *m_end;
    };

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const_iterator begin() const { return {m_slots.data(), m_slots.data() + m_slots.size()}; }
    const_iterator end() const
    {
        const Slot *last = m_slots.data() + m_slots.size();
        return {last, last};
    }

    // The pointer listed under the key, or null.
    Pointee *value(const Key &key) const
    {
        if (m_size == 0)
            return nullptr;
        return raw(m_slots[probe(key)].value);
    }
    bool contains(const Key &key) const { return value(key) != nullptr; }

    // Lists the value under a key not listed yet; a listed key keeps its value and this one is
    // dropped (as a std::map's emplace drops it). A null value is refused. Answers whether it
    // was inserted.
    bool insert(const Key &key, Ptr value)
    {
        if (!value)
            return false;
        std::size_t at = 0;
        if (!m_slots.empty()) {
            at = probe(key);
            if (m_slots[at].value)
                return false;
        }
        if ((m_size + 1) * 2 > m_slots.size()) {
            rehash(m_slots.empty() ? kMinimumCapacity : m_slots.size() * 2);
            at = probe(key);
        }
        m_slots[at] = {key, std::move(value)};
        ++m_size;
        return true;
    }

    // Lists the value under the key, in place of any value it had. A null value is refused.
    void insertOrAssign(const Key &key, Ptr value)
    {
        if (!value)
            return;
        if (m_size != 0) {
            Slot &slot = m_slots[probe(key)];
            if (slot.value) {
                slot.value = std::move(value);
                return;
            }
        }
        insert(key, std::move(value));
    }

    // Takes the key out and answers its value (null when the key was not listed).
    Ptr take(const Key &key)
    {
        if (m_size == 0)
            return Ptr{};
        const std::size_t at = probe(key);
        if (!m_slots[at].value)
            return Ptr{};
        Ptr taken = std::move(m_slots[at].value);
        closeGap(at);
        --m_size;
        return taken;
    }
    bool erase(const Key &key) { return bool(take(key)); }

    void clear()
    {
        m_slots.clear();
        m_size = 0;
        m_bits = 0;
    }

private:
    static constexpr std::size_t kMinimumCapacity = 16;

    static Pointee *raw(const Ptr &value)
    {
        if constexpr (std::is_pointer_v<Ptr>)
            return value;
        else
            return value.get();
    }

    std::size_t home(const Key &key) const { return Home()(key, m_bits) & mask(); }
    std::size_t mask() const { return m_slots.size() - 1; }
    std::size_t next(std::size_t at) const { return (at + 1) & mask(); }

    // The key's slot, or the free slot that ends its probe run when it is not listed. Needs at
    // least one slot allocated.
    std::size_t probe(const Key &key) const
    {
        std::size_t at = home(key);
        while (m_slots[at].value && !(m_slots[at].key == key))
            at = next(at);
        return at;
    }

    // Empties the slot at `at` and moves back the entries after it whose probe run crossed it,
    // so that every entry stays reachable from its home without markers of erased ones.
    void closeGap(std::size_t at)
    {
        std::size_t hole = at;
        for (std::size_t i = next(at); m_slots[i].value; i = next(i)) {
            const std::size_t from = home(m_slots[i].key);
            if (((i - from) & mask()) >= ((i - hole) & mask())) {
                m_slots[hole] = std::move(m_slots[i]);
                hole = i;
            }
        }
        m_slots[hole] = Slot();
    }

    void rehash(std::size_t capacity)
    {
        std::vector<Slot> old(capacity);
        old.swap(m_slots);
        m_bits = 0;
        while ((std::size_t(1) << m_bits) < capacity)
            ++m_bits;
        for (Slot &slot : old) {
            if (!slot.value)
                continue;
            std::size_t at = home(slot.key);
            while (m_slots[at].value)
                at = next(at);
            m_slots[at] = std::move(slot);
        }
    }

    std::vector<Slot> m_slots; // a power of two of them, at most half in use
    std::size_t m_size = 0;
    unsigned m_bits = 0; // the slot count's power of two
};

// Ids to pointers, neighbouring ids in neighbouring slots.
template<class Ptr>
using IdPointerTable = PointerTable<std::uint64_t, Ptr, NeighbourIdHome>;

} // namespace vmk
