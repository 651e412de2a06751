// The element nodes of a 3D view by element type, and the sliced EDO nodes by the EDO they were
// cut from, so that a change of one type's or one EDO's look reaches its nodes without a walk
// over the whole scene. The view keeps it beside its node maps, which own the nodes.
#pragma once

#include <PointerTable.h>

#include <QtGlobal>

#include <unordered_map>

namespace vmk {
class CSceneNode;
}

class DLXElementNodeIndex
{
public:
    // id -> node; open-addressed, so that a visit of a type's nodes reads one array, in about
    // the order of their ids.
    using Nodes = vmk::IdPointerTable<vmk::CSceneNode *>;

    // An EDO's node or a sliced EDO's node (cutFrom: the EDO it was cut from), listed under the
    // element type that decides whether it shows. A listed id moves to the new type.
    void add(quint64 id, vmk::CSceneNode *node, quint64 elementTypeId, quint64 cutFrom = 0);
    void remove(quint64 id);
    void clear();

    std::size_t size() const { return m_entries.size(); }
    // Empty for a type or EDO without nodes.
    const Nodes &nodesOfType(quint64 elementTypeId) const;
    const Nodes &slicesOf(quint64 edoId) const;

private:
    struct Entry
    {
        quint64 elementTypeId;
        quint64 cutFrom;
    };

    std::unordered_map<quint64, Entry> m_entries;
    std::unordered_map<quint64, Nodes> m_byType;
    std::unordered_map<quint64, Nodes> m_slicesByEdo;
};
