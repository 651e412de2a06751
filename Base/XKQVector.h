#pragma once

#include "XKQException.h"
#include "XKQTr.h"

#include <algorithm>
#include <vector>

// An ordered vector whose element access raises for a position outside it.
template<typename T>
class XKQVector
{
public:
    using const_iterator = typename std::vector<T>::const_iterator;

    int count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }
    const T &at(int index) const
    {
        checkIndex(index);
        return m_items[size_t(index)];
    }
    const T &operator[](int index) const { return at(index); }
    void append(const T &item) { m_items.push_back(item); }
    void remove(int index)
    {
        checkIndex(index);
        m_items.erase(m_items.begin() + index);
    }
    // Removes the first entry equal to the item; false when there is none.
    bool removeOne(const T &item)
    {
        const auto found = std::find(m_items.begin(), m_items.end(), item);
        if (found == m_items.end())
            return false;
        m_items.erase(found);
        return true;
    }
    bool contains(const T &item) const
    {
        return std::find(m_items.begin(), m_items.end(), item) != m_items.end();
    }

    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }

private:
    // The same error as the other checked lists of the base library.
    void checkIndex(int index) const
    {
        if (index < 0 || index >= count())
            raiseXKQExceptionFmt(XKQ::tr("List index out of bounds (%d)"), index);
    }

    std::vector<T> m_items;
};
