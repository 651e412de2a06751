/*
 * Holds raw pointers in a vector and, while it owns them, deletes each object it drops. erase,
 * resize and clear all end in release, the one place that tests ownership; take bypasses it and
 * hands the object to the caller. Positions given to at, take and erase are checked and raise,
 * whereas insert clamps its position into the list.
 */
#pragma once

#include "XKQException.h"
#include "XKQTr.h"

#include <algorithm>
#include <vector>

// Only the pointer specialization is defined; a list of plain values does not compile.
template<typename T>
class GObjectList;

// An ordered list of object pointers that deletes the objects it lets go of (erase, clear,
// destruction) while it owns them.
template<typename T>
class GObjectList<T *>
{
public:
    using iterator = typename std::vector<T *>::iterator;
    using const_iterator = typename std::vector<T *>::const_iterator;

    explicit GObjectList(bool ownsObjects = true)
        : m_ownsObjects(ownsObjects)
    {}
    GObjectList(const GObjectList &) = delete;
    GObjectList &operator=(const GObjectList &) = delete;
    virtual ~GObjectList() { clear(); }

    bool ownsObjects() const { return m_ownsObjects; }
    // Ownership is looked at when an item leaves, so a change here also applies to objects already
    // in the list.
    void setOwnsObjects(bool ownsObjects) { m_ownsObjects = ownsObjects; }
    int count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }

    // Checked access: a position outside the list raises "List index out of bounds (%d)".
    T *at(int index) const
    {
        checkIndex(index);
        return m_items[size_t(index)];
    }
    T *operator[](int index) const { return at(index); }

    int append(T *item)
    {
        m_items.push_back(item);
        return count() - 1;
    }
    void insert(int index, T *item)
    {
        m_items.insert(m_items.begin() + std::clamp(index, 0, count()), item);
    }
    int indexOf(const T *item) const
    {
        const auto found = std::find(m_items.begin(), m_items.end(), item);
        return found == m_items.end() ? -1 : int(found - m_items.begin());
    }
    // Takes the item out without deleting it; the caller owns it.
    T *take(int index)
    {
        // A bad index raises here, before the list is touched.
        T *item = at(index);
        m_items.erase(m_items.begin() + index);
        return item;
    }
    // The pointer leaves the list before its object is deleted, so the destructor never finds
    // itself in the list.
    void erase(int index) { release(take(index)); }
    void resize(int size)
    {
        // Shrinking lets items go one by one from the end, deleting owned ones; growing adds null
        // slots. A negative size empties the list.
        while (count() > size)
            erase(count() - 1);
        m_items.resize(size_t(std::max(size, 0)), nullptr);
    }
    void clear()
    {
        std::vector<T *> items;
        // The swap empties the list before the first delete, so a destructor that reaches this
        // list finds it empty.
        items.swap(m_items);
        for (T *item : items)
            release(item);
    }

    iterator begin() { return m_items.begin(); }
    iterator end() { return m_items.end(); }
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }

private:
    void checkIndex(int index) const
    {
        if (index < 0 || index >= count())
            raiseXKQExceptionFmt(XKQ::tr("List index out of bounds (%d)"), index);
    }
    void release(T *item) const
    {
        if (m_ownsObjects)
            delete item;
    }

    std::vector<T *> m_items;
    bool m_ownsObjects;
};
