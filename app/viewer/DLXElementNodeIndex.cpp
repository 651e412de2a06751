/*
 * Keeps two listings of the same nodes, by element type and by source EDO, plus one entry per id
 * that records where the id is listed. That entry lets remove go straight to the right sets. The
 * nodes are only pointed to, so an id has to be removed before its node goes away.
 */
#include "DLXElementNodeIndex.h"

namespace {

using IndexNodes = DLXElementNodeIndex::Nodes;

const IndexNodes &nodesUnderKey(const std::unordered_map<quint64, IndexNodes> &map, quint64 key)
{
    // One shared empty set, so that a lookup that fails can still return a reference.
    static const IndexNodes none;
    const auto found = map.find(key);
    return found != map.end() ? found->second : none;
}

void eraseUnderKey(std::unordered_map<quint64, IndexNodes> &map, quint64 key, quint64 id)
{
    const auto found = map.find(key);
    if (found == map.end())
        return;
    found->second.erase(id);
    // Empty sets are dropped, which ends any reference to them that nodesOfType or slicesOf handed
    // out.
    if (found->second.empty())
        map.erase(found);
}

} // namespace

void DLXElementNodeIndex::add(quint64 id, vmk::CSceneNode *node, quint64 elementTypeId,
                              quint64 cutFrom)
{
    // Without this, an id whose type changed would stay listed under the old type too.
    remove(id);
    m_entries.emplace(id, Entry{elementTypeId, cutFrom});
    m_byType[elementTypeId].insert(id, node);
    if (cutFrom)
        m_slicesByEdo[cutFrom].insert(id, node);
}

void DLXElementNodeIndex::remove(quint64 id)
{
    const auto found = m_entries.find(id);
    if (found == m_entries.end())
        return;
    eraseUnderKey(m_byType, found->second.elementTypeId, id);
    if (found->second.cutFrom)
        eraseUnderKey(m_slicesByEdo, found->second.cutFrom, id);
    // Erased last, because the keys used above are read from this entry.
    m_entries.erase(found);
}

void DLXElementNodeIndex::clear()
{
    m_entries.clear();
    m_byType.clear();
    m_slicesByEdo.clear();
}

const DLXElementNodeIndex::Nodes &DLXElementNodeIndex::nodesOfType(quint64 elementTypeId) const
{
    return nodesUnderKey(m_byType, elementTypeId);
}

const DLXElementNodeIndex::Nodes &DLXElementNodeIndex::slicesOf(quint64 edoId) const
{
    return nodesUnderKey(m_slicesByEdo, edoId);
}
