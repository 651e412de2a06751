// The ordered, owning list behind every list of the transfer and clipboard rules: a new item
// is inserted at an index (-1 appends) and handed back to be filled; removing deletes it.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

template<class T>
class TVQItemList
{
public:
    int count() const { return int(m_items.size()); }
    T *at(int index) const { return m_items.at(std::size_t(index)).get(); }
    int indexOf(const T *item) const
    {
        const auto it =
            std::find_if(m_items.begin(), m_items.end(),
                         [item](const std::unique_ptr<T> &p) { return p.get() == item; });
        return it == m_items.end() ? -1 : int(it - m_items.begin());
    }
    void removeAt(int index) { m_items.erase(m_items.begin() + index); }
    void remove(const T *item)
    {
        const int index = indexOf(item);
        if (index >= 0)
            removeAt(index);
    }
    void move(int from, int to)
    {
        std::unique_ptr<T> item = std::move(m_items[std::size_t(from)]);
        m_items.erase(m_items.begin() + from);
        m_items.insert(m_items.begin() + to, std::move(item));
    }
    void clear() { m_items.clear(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

protected:
    T *insertItem(int index, std::unique_ptr<T> item)
    {
        T *result = item.get();
        if (index < 0 || index >= count())
            m_items.push_back(std::move(item));
        else
            m_items.insert(m_items.begin() + index, std::move(item));
        return result;
    }

private:
    std::vector<std::unique_ptr<T>> m_items;
};

// A list of transfer rules: the item operations under the names the rule builders use.
template<class T>
class TVQRuleList : public TVQItemList<T>
{
public:
    void removeRule(int index) { this->removeAt(index); }
    void removeRule(const T *rule) { this->remove(rule); }
    void moveRule(int from, int to) { this->move(from, to); }
};
