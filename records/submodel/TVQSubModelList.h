// The owning, ordered list every part of a sub-model definition keeps its items in.
#pragma once

#include <memory>
#include <vector>

class QIODevice;

template<typename Item, typename Owner>
class TVQSubModelList
{
public:
    explicit TVQSubModelList(Owner *owner)
        : m_owner(owner)
    {}
    virtual ~TVQSubModelList() = default;
    TVQSubModelList(const TVQSubModelList &) = delete;
    TVQSubModelList &operator=(const TVQSubModelList &) = delete;

    Owner *owner() const { return m_owner; }
    int count() const { return int(m_items.size()); }
    Item *at(int index) const { return m_items[std::size_t(index)].get(); }
    void removeAt(int index) { m_items.erase(m_items.begin() + index); }
    void remove(const Item *item)
    {
        const int index = indexOfItem(item);
        if (index >= 0)
            removeAt(index);
    }
    virtual void clear() { m_items.clear(); }
    // The list in the definition's stream form; loading replaces the items.
    virtual void save(QIODevice *device) const = 0;
    virtual void load(QIODevice *device) = 0;
    int indexOfItem(const Item *item) const
    {
        return indexWhere([item](const Item &candidate) { return &candidate == item; });
    }
    // The position of the first item the predicate accepts; -1 when none does.
    template<typename Predicate>
    int indexWhere(Predicate accepts) const
    {
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            if (accepts(*m_items[i]))
                return int(i);
        }
        return -1;
    }
    Item *atOrNull(int index) const { return index < 0 ? nullptr : at(index); }

protected:
    // A negative index appends; any other inserts before that position.
    Item *place(int index, std::unique_ptr<Item> item)
    {
        Item *placed = item.get();
        if (index < 0 || index >= count())
            m_items.push_back(std::move(item));
        else
            m_items.insert(m_items.begin() + index, std::move(item));
        return placed;
    }

private:
    Owner *m_owner;
    std::vector<std::unique_ptr<Item>> m_items;
};
