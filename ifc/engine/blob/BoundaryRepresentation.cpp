#include "BoundaryRepresentation.h"

#include "../interp/ExactPointIndex.h"

namespace Stepweave {

BoundaryRepresentation::BoundaryRepresentation(std::vector<Vector3> corners,
                                               std::vector<int16_t> loopSizes,
                                               std::vector<int16_t> faceLoopCounts)
    : m_vertices(std::move(corners))
    , m_loopSizes(std::move(loopSizes))
    , m_faceLoopCounts(std::move(faceLoopCounts))
{
    if (m_vertices.size() < kIndexLimit)
        buildCornerIndex();
}

BoundaryRepresentation::BoundaryRepresentation(std::vector<Vector3> vertices,
                                               std::vector<int16_t> cornerIndices,
                                               std::vector<int16_t> loopSizes,
                                               std::vector<int16_t> faceLoopCounts)
    : m_vertices(std::move(vertices))
    , m_cornerIndices(std::move(cornerIndices))
    , m_loopSizes(std::move(loopSizes))
    , m_faceLoopCounts(std::move(faceLoopCounts))
    , m_indexed(true)
{}

void BoundaryRepresentation::buildCornerIndex()
{
    if (m_indexed)
        return;
    ExactPointIndex index(m_vertices.size());
    m_cornerIndices.reserve(m_vertices.size());
    std::vector<Vector3> distinct;
    distinct.reserve(m_vertices.size());
    for (const Vector3 &p : m_vertices)
        m_cornerIndices.push_back(static_cast<int16_t>(index.findOrAdd(p, distinct)));
    m_vertices.swap(distinct);
    m_indexed = true;
}

void BoundaryRepresentation::transform(const Matrix4 &m)
{
    for (Vector3 &p : m_vertices)
        p = transformPoint(m, p);
}

std::unique_ptr<Geometry> BoundaryRepresentation::clone() const
{
    return std::make_unique<BoundaryRepresentation>(*this);
}

int BoundaryRepresentation::serializedSize(bool singlePrecision) const
{
    const size_t shorts = m_cornerIndices.size() + m_loopSizes.size() + m_faceLoopCounts.size();
    return recordSize(20 + m_vertices.size() * static_cast<size_t>(pointSize(singlePrecision)) +
                      2 * shorts);
}

} // namespace Stepweave
