// The element nodes of a 3D view by element type, and the sliced EDO nodes by the EDO they were
// cut from, so that a change of one type's or one EDO's look reaches its nodes without a walk
// over the whole scene. The view keeps it beside its node maps.
#pragma once

#include <QtGlobal>

#include <unordered_map>
#include <unordered_set>
#include <vector>

class DLXElementNodeIndex
{
public:
    using Ids = std::unordered_set<quint64>;

    // An EDO's node or a sliced EDO's node (cutFrom: the EDO it was cut from), listed under the
    // element type that decides whether it shows. A listed id moves to the new type.
    void add(quint64 id, quint64 elementTypeId, quint64 cutFrom = 0);
    void remove(quint64 id);
    void clear();

    bool contains(quint64 id) const { return m_entries.count(id) != 0; }
    std::size_t size() const { return m_entries.size(); }
    // Empty for a type or EDO without nodes.
    const Ids &idsOfType(quint64 elementTypeId) const;
    const Ids &slicesOf(quint64 edoId) const;

private:
    struct Entry
    {
        quint64 elementTypeId;
        quint64 cutFrom;
    };

    std::unordered_map<quint64, Entry> m_entries;
    std::unordered_map<quint64, Ids> m_byType;
    std::unordered_map<quint64, Ids> m_slicesByEdo;
};
