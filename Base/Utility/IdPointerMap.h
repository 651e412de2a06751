// A map from 64-bit ids to pointers (plain pointers, std::unique_ptr or any smart pointer with
// get()) held in one open-addressing array with linear probing. A look-up reads one slot of
// that array in the common case, where a node-based hash map follows two or three pointers: it
// suits large maps that are looked up once per element, as the 3D view's commands do. A null
// pointer marks a free slot, so null values are refused. Iteration order is unspecified, and
// inserting or erasing invalidates iterators and pointers to slots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

namespace vtutil {

template<typename Ptr>
class IdPointerMap
{
public:
    struct Slot
    {
        std::uint64_t id = 0;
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

    // The pointer mapped to the id, or null.
    Pointee *value(std::uint64_t id) const
    {
        const Slot *slot = find(id);
        return slot ? raw(slot->value) : nullptr;
    }
    bool contains(std::uint64_t id) const { return find(id) != nullptr; }

    // Maps the id to the value unless it is mapped already (then the value is dropped, as a
    // std::map's emplace drops it). A null value is refused. Answers whether it was inserted.
    bool insert(std::uint64_t id, Ptr value)
    {
        if (!value || find(id))
            return false;
        if ((m_size + 1) * 2 > m_slots.size())
            rehash(m_slots.empty() ? kMinimumCapacity : m_slots.size() * 2);
        std::size_t at = home(id);
        while (m_slots[at].value)
            at = next(at);
        m_slots[at].id = id;
        m_slots[at].value = std::move(value);
        ++m_size;
        return true;
    }

    // Maps the id to the value, in place of any value it had. A null value is refused.
    void insertOrAssign(std::uint64_t id, Ptr value)
    {
        if (!value)
            return;
        if (const Slot *slot = find(id))
            m_slots[std::size_t(slot - m_slots.data())].value = std::move(value);
        else
            insert(id, std::move(value));
    }

    // Removes the id's entry and answers its value (null when the id was not mapped).
    Ptr take(std::uint64_t id)
    {
        const Slot *slot = find(id);
        if (!slot)
            return Ptr{};
        const std::size_t at = std::size_t(slot - m_slots.data());
        Ptr taken = std::move(m_slots[at].value);
        closeGap(at);
        --m_size;
        return taken;
    }
    bool erase(std::uint64_t id) { return bool(take(id)); }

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

    // Ids that differ only in the bits below the table's size keep their order in neighbouring
    // slots, so that a walk over ids that follow each other (as element ids do) reads the array
    // in order; the bits above are mixed in (Fibonacci hashing) so that ranges far apart, or
    // ids that differ only in their high bits, land apart.
    std::size_t home(std::uint64_t id) const
    {
        const std::uint64_t mixedHigh = ((id >> m_bits) * 0x9E3779B97F4A7C15ull) >> (64 - m_bits);
        return std::size_t((id ^ mixedHigh) & (m_slots.size() - 1));
    }
    std::size_t next(std::size_t at) const { return (at + 1) & (m_slots.size() - 1); }

    const Slot *find(std::uint64_t id) const
    {
        if (m_size == 0)
            return nullptr;
        for (std::size_t at = home(id); m_slots[at].value; at = next(at)) {
            if (m_slots[at].id == id)
                return &m_slots[at];
        }
        return nullptr;
    }

    // Empties the slot at `at` and moves back the entries after it whose probe run crossed it,
    // so that every entry stays reachable from its home without tombstones.
    void closeGap(std::size_t at)
    {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t hole = at;
        for (std::size_t probe = next(at); m_slots[probe].value; probe = next(probe)) {
            const std::size_t from = home(m_slots[probe].id);
            if (((probe - from) & mask) >= ((probe - hole) & mask)) {
                m_slots[hole] = std::move(m_slots[probe]);
                hole = probe;
            }
        }
        m_slots[hole].value = Ptr{};
        m_slots[hole].id = 0;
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
            std::size_t at = home(slot.id);
            while (m_slots[at].value)
                at = next(at);
            m_slots[at] = std::move(slot);
        }
    }

    std::vector<Slot> m_slots; // a power of two of them, at most half in use
    std::size_t m_size = 0;
    int m_bits = 0; // the slot count's power of two
};

} // namespace vtutil
