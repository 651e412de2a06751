/*
 * Keeps the selection twice: a vector holds the order, a hash set answers membership quickly. Each
 * change updates both before observers are told, except for the early notice in clear().
 */
#include "DLXSelectionSet.h"

#include <algorithm>
#include <unordered_set>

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
    // The pointer leads to this call's own parameter, so observers must copy the id to keep it.
    Notify(IdAdded, &id);
}

void DLXSelectionSet::remove(quint64 id)
{
    const auto found = std::find(m_selectedIds.begin(), m_selectedIds.end(), id);
    if (found == m_selectedIds.end())
        return;
    m_selectedIds.erase(found);
    m_index.erase(id);
    Notify(IdRemoved, &id);
}

// Ids already selected or repeated in the vector are skipped: the set never holds an id twice.
void DLXSelectionSet::addIds(const std::vector<quint64> &ids)
{
    m_index.reserve(m_index.size() + ids.size());
    for (const quint64 id : ids) {
        // With 5 selected, adding 0, 5, 7, 7 appends a single 7; observers still get all four.
        if (id != 0 && m_index.insert(id).second)
            m_selectedIds.push_back(id);
    }
    Notify(IdsAdded, const_cast<std::vector<quint64> *>(&ids));
}

// One pass over the selection, whatever the number of ids.
void DLXSelectionSet::removeIds(const std::vector<quint64> &ids)
{
    std::unordered_set<quint64> removed;
    for (const quint64 id : ids) {
        // Erasing from the index first tells which ids were really selected, so the vector pass
        // runs only when needed.
        if (m_index.erase(id) != 0)
            removed.insert(id);
    }
    if (!removed.empty())
        m_selectedIds.erase(std::remove_if(m_selectedIds.begin(), m_selectedIds.end(),
                                           [&removed](quint64 id) { return removed.count(id); }),
                            m_selectedIds.end());
    Notify(IdsRemoved, const_cast<std::vector<quint64> *>(&ids));
}

void DLXSelectionSet::clear()
{
    if (m_selectedIds.empty())
        return;
    // Observers can still read the old ids here.
    Notify(AboutToClear);
    m_selectedIds.clear();
    m_index.clear();
    Notify(Cleared);
}
