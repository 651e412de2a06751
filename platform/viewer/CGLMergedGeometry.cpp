#include "CGLMergedGeometry.h"

#include <algorithm>

namespace vmk {

namespace {

// Bodies drawn more often than this stay instanced: one copy of their vertices serves all.
constexpr std::size_t kMaxInstances = 8;
// Nor is a large body copied: its own draw call is small beside its vertices.
constexpr std::size_t kMaxVertices = 4096;
// Blanked ranges are dropped once they make up this much of a group and more than half.
constexpr std::size_t kPackThreshold = 4096;
// Skipped by the GPU with primitive restart on: a blanked range draws nothing.
constexpr std::uint32_t kBlank = 0xFFFFFFFFu;

} // namespace

bool CGLMergedGeometry::Merges(const CDrawList::Batch &batch, const CGLGeometryStore::Mesh &mesh)
{
    const CStateSet &state = *batch.state;
    const int depth = state.DepthTestFunction();
    return batch.temp == 0 && batch.instances.size() <= kMaxInstances &&
           mesh.vertexCount <= kMaxVertices && !state.IsBlended() && state.IsDepthTestEnabled() &&
           state.IsDepthWriteEnabled() &&
           (depth == CStateSet::eDepthLess || depth == CStateSet::eDepthLessEqual);
}

void CGLMergedGeometry::Clear()
{
    for (Group &group : m_groups) {
        if (m_gl && group.vao) {
            m_gl->glDeleteVertexArrays(1, &group.vao);
            m_gl->glDeleteBuffers(1, &group.vbo);
            m_gl->glDeleteBuffers(1, &group.ibo);
        }
    }
    m_groups.clear();
    m_index.clear();
    m_parts.clear();
}

CGLMergedGeometry::Group &CGLMergedGeometry::groupFor(const CStateSet &state,
                                                      const CGLGeometryStore::Mesh &mesh)
{
    const GroupKey key(&state, mesh.mode, mesh.hasColors, mesh.closed);
    auto found = m_index.find(key);
    if (found != m_index.end())
        return *found->second;
    Group &group = m_groups.emplace_back();
    group.state = &state;
    group.mesh.mode = mesh.mode;
    group.mesh.hasColors = mesh.hasColors;
    group.mesh.closed = mesh.closed;
    m_index.emplace(key, &group);
    return group;
}

CGLMergedGeometry::Group &CGLMergedGeometry::Place(const CDrawList::Batch &batch,
                                                   const CGLGeometryStore::Mesh &mesh,
                                                   const CGLGeometryStore &store)
{
    Part &part = m_parts[&batch];
    const unsigned geometry = batch.renderable->Revision();
    if (part.group && part.revision == batch.revision && part.geometry == geometry &&
        part.group->mesh.mode == mesh.mode && part.group->mesh.hasColors == mesh.hasColors &&
        part.group->mesh.closed == mesh.closed)
        return *part.group;
    if (part.group) {
        blank(part);
        pack(*part.group);
    }
    part.group = &groupFor(*batch.state, mesh);
    append(part, batch, mesh, store);
    part.revision = batch.revision;
    part.geometry = geometry;
    return *part.group;
}

void CGLMergedGeometry::Remove(const CDrawList::Batch &batch)
{
    auto found = m_parts.find(&batch);
    if (found == m_parts.end())
        return;
    blank(found->second);
    pack(*found->second.group);
    m_parts.erase(found);
}

void CGLMergedGeometry::blank(Part &part)
{
    if (part.indexCount == 0)
        return;
    Group &group = *part.group;
    std::fill_n(group.indices.begin() + std::ptrdiff_t(part.firstIndex), part.indexCount, kBlank);
    if (part.firstIndex < group.uploadedIndices)
        group.blanked.emplace_back(part.firstIndex, part.indexCount);
    group.deadIndices += part.indexCount;
    group.instances -= part.instances;
    part.indexCount = part.vertexCount = part.instances = 0;
}

void CGLMergedGeometry::append(Part &part, const CDrawList::Batch &batch,
                               const CGLGeometryStore::Mesh &mesh, const CGLGeometryStore &store)
{
    Group &group = *part.group;
    const CGLGeometryStore::Vertex *vertices = store.Vertices(mesh);
    const std::uint32_t *indices = store.Indices(mesh);
    const std::size_t perPrimitive = mesh.mode == GL_TRIANGLES ? 3 : mesh.mode == GL_LINES ? 2 : 1;
    part.firstVertex = group.vertices.size();
    part.firstIndex = group.indices.size();
    part.box = CBox3f();
    for (const CDrawList::Instance &instance : batch.instances) {
        const std::uint32_t base = std::uint32_t(group.vertices.size());
        // As the vertex shader places an instanced vertex: row-vector point times the matrix.
        for (std::size_t v = 0; v < mesh.vertexCount; ++v) {
            CGLGeometryStore::Vertex out = vertices[v];
            const CVec3f p = instance.world.TransformPoint(
                CVec3f(out.position[0], out.position[1], out.position[2]));
            const CVec3f n =
                instance.world.TransformVector(CVec3f(out.normal[0], out.normal[1], out.normal[2]));
            out.position[0] = p.x, out.position[1] = p.y, out.position[2] = p.z;
            out.normal[0] = n.x, out.normal[1] = n.y, out.normal[2] = n.z;
            group.vertices.push_back(out);
        }
        for (GLsizei i = 0; i < mesh.indexCount; i += GLsizei(perPrimitive)) {
            std::uint32_t primitive[3] = {indices[i], 0, 0};
            for (std::size_t k = 1; k < perPrimitive; ++k)
                primitive[k] = indices[std::size_t(i) + k];
            // A mirroring transform turns the winding: written out, the triangle turns back.
            if (instance.mirrored && perPrimitive == 3)
                std::swap(primitive[1], primitive[2]);
            for (std::size_t k = 0; k < perPrimitive; ++k)
                group.indices.push_back(base + primitive[k]);
        }
        part.box.Extend(instance.box);
    }
    part.vertexCount = group.vertices.size() - part.firstVertex;
    part.indexCount = group.indices.size() - part.firstIndex;
    part.instances = batch.instances.size();
    group.instances += part.instances;
    group.box.Extend(part.box);
    group.indexCount = GLsizei(group.indices.size());
}

void CGLMergedGeometry::pack(Group &group)
{
    if (group.deadIndices < kPackThreshold || group.deadIndices * 2 < group.indices.size())
        return;
    std::vector<CGLGeometryStore::Vertex> vertices;
    std::vector<std::uint32_t> indices;
    group.box = CBox3f();
    for (auto &[batch, part] : m_parts) {
        if (part.group != &group || part.indexCount == 0)
            continue;
        const auto shift = std::int64_t(vertices.size()) - std::int64_t(part.firstVertex);
        const auto firstVertex = group.vertices.begin() + std::ptrdiff_t(part.firstVertex);
        vertices.insert(vertices.end(), firstVertex,
                        firstVertex + std::ptrdiff_t(part.vertexCount));
        const std::size_t firstIndex = indices.size();
        for (std::size_t i = 0; i < part.indexCount; ++i)
            indices.push_back(std::uint32_t(group.indices[part.firstIndex + i] + shift));
        part.firstVertex = vertices.size() - part.vertexCount;
        part.firstIndex = firstIndex;
        group.box.Extend(part.box);
    }
    group.vertices.swap(vertices);
    group.indices.swap(indices);
    group.indexCount = GLsizei(group.indices.size());
    group.deadIndices = 0;
    group.blanked.clear();
    // Everything goes up again.
    group.uploadedVertices = group.uploadedIndices = 0;
}

void CGLMergedGeometry::Bind(Group &group)
{
    QOpenGLFunctions_3_3_Core &gl = *m_gl;
    if (!group.vao) {
        gl.glGenVertexArrays(1, &group.vao);
        gl.glGenBuffers(1, &group.vbo);
        gl.glGenBuffers(1, &group.ibo);
        gl.glBindVertexArray(group.vao);
        gl.glBindBuffer(GL_ARRAY_BUFFER, group.vbo);
        gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, group.ibo);
        // The instance rows (attributes 3-6) stay off: their constant value, the identity, is
        // set by the renderer.
    } else {
        gl.glBindVertexArray(group.vao);
        gl.glBindBuffer(GL_ARRAY_BUFFER, group.vbo);
    }
    const bool described = group.vertexCapacity > 0;
    CGLGeometryStore::UploadTail(gl, GL_ARRAY_BUFFER, group.vertices.data(), group.vertices.size(),
                                 sizeof(CGLGeometryStore::Vertex), 1024, group.uploadedVertices,
                                 group.vertexCapacity);
    if (!described)
        CGLGeometryStore::DescribeVertices(gl);
    // Blanked ranges below the tail go up by themselves; the tail follows.
    for (const auto &[first, count] : group.blanked) {
        if (first < group.uploadedIndices)
            gl.glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, GLintptr(first * sizeof(std::uint32_t)),
                               GLsizeiptr(count * sizeof(std::uint32_t)),
                               group.indices.data() + first);
    }
    group.blanked.clear();
    CGLGeometryStore::UploadTail(gl, GL_ELEMENT_ARRAY_BUFFER, group.indices.data(),
                                 group.indices.size(), sizeof(std::uint32_t), 4096,
                                 group.uploadedIndices, group.indexCapacity);
}

} // namespace vmk
