/*
 * Stores interface pointers in a vector and pairs each stored reference with one AddRef and one
 * Release. Every way in goes through retain and every way out through release, and both do nothing
 * for null items or when the list does not own references. That choice is fixed at construction,
 * so the calls stay balanced for the list's whole life.
 */
#pragma once

#include "GInterfaceObject.h"
#include "XKQException.h"
#include "XKQTr.h"

#include <algorithm>
#include <vector>

// Only the pointer specialization below is defined, so the list must be named with a pointer type.
template<typename T>
class GInterfaceObjectList;

// An ordered list of interface objects kept by pointer. While it owns references it holds one
// on every (non-null) item and gives it back when the item leaves.
template<typename T>
class GInterfaceObjectList<T *>
{
public:
    explicit GInterfaceObjectList(bool ownsReferences = true)
        : m_ownsReferences(ownsReferences)
    {}
    GInterfaceObjectList(const GInterfaceObjectList &) = delete;
    GInterfaceObjectList &operator=(const GInterfaceObjectList &) = delete;
    virtual ~GInterfaceObjectList() { clear(); }

    int count() const { return int(m_items.size()); }
    bool ownsReferences() const { return m_ownsReferences; }

    // Returns the pointer without an AddRef; a caller that keeps it longer than the list does must
    // take its own reference.
    T *item(int index) const
    {
        checkIndex(index);
        return m_items[size_t(index)];
    }

    void setItem(int index, T *item)
    {
        checkIndex(index);
        // Retaining before releasing matters when the same item is set again: its count must not
        // touch zero in between.
        retain(item);
        std::swap(m_items[size_t(index)], item);
        release(item);
    }

    int add(T *item)
    {
        retain(item);
        m_items.push_back(item);
        return count() - 1;
    }

    void insert(int index, T *item)
    {
        retain(item);
        m_items.insert(m_items.begin() + std::clamp(index, 0, count()), item);
    }

    int indexOf(T *item) const
    {
        const auto found = std::find(m_items.begin(), m_items.end(), item);
        return found == m_items.end() ? -1 : int(found - m_items.begin());
    }

    int remove(T *item)
    {
        const int index = indexOf(item);
        // For an item not in the list the index is -1, which removeAt ignores.
        removeAt(index);
        return index;
    }

    void removeAt(int index)
    {
        if (index < 0 || index >= count())
            return;
        T *item = m_items[size_t(index)];
        // The slot goes first, since the release may delete the object and run code that looks at
        // this list.
        m_items.erase(m_items.begin() + index);
        release(item);
    }

    void clear()
    {
        std::vector<T *> items;
        // The list is already empty while the items are released, so code run by their destructors
        // sees no dying pointers.
        items.swap(m_items);
        for (T *item : items)
            release(item);
    }

private:
    static void checkIndex(int index, int count)
    {
        if (index < 0 || index >= count)
            raiseXKQException(XKQ::tr("Access index out of bounds"));
    }
    void checkIndex(int index) const { checkIndex(index, count()); }

    void retain(T *item) const
    {
        if (m_ownsReferences && item)
            static_cast<GInterfaceObject *>(item)->AddRef();
    }
    void release(T *item) const
    {
        if (m_ownsReferences && item)
            static_cast<GInterfaceObject *>(item)->Release();
    }

    std::vector<T *> m_items;
    bool m_ownsReferences;
};
