#include "DLXElementNodeIndex.h"

namespace {

const DLXElementNodeIndex::Ids &idsUnder(const std::unordered_map<quint64, DLXElementNodeIndex::Ids> &map,
                                         quint64 key)
{
    static const DLXElementNodeIndex::Ids none;
    const auto found = map.find(key);
    return found != map.end() ? found->second : none;
}

void eraseFromIds(std::unordered_map<quint64, DLXElementNodeIndex::Ids> &map, quint64 key,
                  quint64 id)
{
    const auto found = map.find(key);
    if (found == map.end())
        return;
    found->second.erase(id);
    if (found->second.empty())
        map.erase(found);
}

} // namespace

void DLXElementNodeIndex::add(quint64 id, quint64 elementTypeId, quint64 cutFrom)
{
    remove(id);
    m_entries.emplace(id, Entry{elementTypeId, cutFrom});
    m_byType[elementTypeId].insert(id);
    if (cutFrom)
        m_slicesByEdo[cutFrom].insert(id);
}

void DLXElementNodeIndex::remove(quint64 id)
{
    const auto found = m_entries.find(id);
    if (found == m_entries.end())
        return;
    eraseFromIds(m_byType, found->second.elementTypeId, id);
    if (found->second.cutFrom)
        eraseFromIds(m_slicesByEdo, found->second.cutFrom, id);
    m_entries.erase(found);
}

void DLXElementNodeIndex::clear()
{
    m_entries.clear();
    m_byType.clear();
    m_slicesByEdo.clear();
}

const DLXElementNodeIndex::Ids &DLXElementNodeIndex::idsOfType(quint64 elementTypeId) const
{
    return idsUnder(m_byType, elementTypeId);
}

const DLXElementNodeIndex::Ids &DLXElementNodeIndex::slicesOf(quint64 edoId) const
{
    return idsUnder(m_slicesByEdo, edoId);
}
