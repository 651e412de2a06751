#include "DLXSelectionSet.h"

#include <algorithm>

void DLXSelectionSet::ids(std::vector<quint64> &out) const
{
    out.insert(out.end(), m_selectedIds.begin(), m_selectedIds.end());
}

void DLXSelectionSet::toggle(quint64 id)
{
    if (contains(id)) {
        remove(id);
        return;
    }
    m_selectedIds.push_back(id);
    m_index.insert(id);
    Notify(IdAdded, &id);
}

void DLXSelectionSet::remove(quint64 id)
{
    const auto found = std::find(m_selectedIds.begin(), m_selectedIds.end(), id);
    if (found == m_selectedIds.end())
        return;
    m_selectedIds.erase(found);
    m_index.erase(m_index.find(id));
    Notify(IdRemoved, &id);
}

void DLXSelectionSet::addIds(const std::vector<quint64> &ids)
{
    for (const quint64 id : ids) {
        if (id == 0)
            continue;
        m_selectedIds.push_back(id);
        m_index.insert(id);
    }
    Notify(IdsAdded, const_cast<std::vector<quint64> *>(&ids));
}

void DLXSelectionSet::removeIds(const std::vector<quint64> &ids)
{
    for (const quint64 id : ids) {
        const auto found = std::find(m_selectedIds.begin(), m_selectedIds.end(), id);
        if (found != m_selectedIds.end())
            m_selectedIds.erase(found);
        m_index.erase(id);
    }
    Notify(IdsRemoved, const_cast<std::vector<quint64> *>(&ids));
}

void DLXSelectionSet::clear()
{
    if (m_selectedIds.empty())
        return;
    Notify(AboutToClear);
    m_selectedIds.clear();
    m_index.clear();
    Notify(Cleared);
}
