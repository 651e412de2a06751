#include "EdgesByVertex.h"

#include <algorithm>

namespace Stepweave {

void EdgesByVertex::clear()
{
    m_added.clear();
    m_groupStarts.clear();
    m_grouped.clear();
}

void EdgesByVertex::add(const PolyhedronVertex *vertex, PolyhedronEdge *edge)
{
    m_added.push_back({vertex->number, edge});
}

void EdgesByVertex::group()
{
    if (++m_stamp == 0) {
        // The stamp came round: marks of long ago could pass for new ones.
        std::fill(m_marks.begin(), m_marks.end(), Mark{});
        m_stamp = 1;
    }
    // Count each group's edges in the slot after its start, then add the counts up.
    m_groupStarts.assign(1, 0);
    for (const Added &added : m_added) {
        if (added.vertexNumber >= m_marks.size())
            m_marks.resize(added.vertexNumber + 1);
        Mark &mark = m_marks[added.vertexNumber];
        if (mark.stamp != m_stamp) {
            mark = {m_stamp, uint32_t(m_groupStarts.size() - 1)};
            m_groupStarts.push_back(0);
        }
        if (added.edge)
            ++m_groupStarts[mark.group + 1];
    }
    for (size_t i = 1; i < m_groupStarts.size(); ++i)
        m_groupStarts[i] += m_groupStarts[i - 1];
    m_grouped.assign(m_groupStarts.back(), nullptr);
    // Fill each group from its start, moving the start along; then shift the starts back.
    for (const Added &added : m_added) {
        if (added.edge)
            m_grouped[m_groupStarts[m_marks[added.vertexNumber].group]++] = added.edge;
    }
    for (size_t i = m_groupStarts.size() - 1; i > 0; --i)
        m_groupStarts[i] = m_groupStarts[i - 1];
    m_groupStarts[0] = 0;
}

EdgeRange EdgesByVertex::edgesAt(const PolyhedronVertex *vertex) const
{
    if (vertex->number >= m_marks.size())
        return {};
    const Mark &mark = m_marks[vertex->number];
    if (mark.stamp != m_stamp || size_t(mark.group) + 1 >= m_groupStarts.size())
        return {};
    PolyhedronEdge *const *base = m_grouped.data();
    return {base + m_groupStarts[mark.group], base + m_groupStarts[mark.group + 1]};
}

} // namespace Stepweave
