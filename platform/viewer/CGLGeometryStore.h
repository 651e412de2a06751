#pragma once

#include <CRefPtr.h>
#include <CRenderable.h>

#include <QOpenGLFunctions_3_3_Core>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace vmk {

// Keeps the vertices of every renderable drawn in two shared buffers (one vertex, one index
// buffer behind one vertex array), so that a frame binds them once. Meshes are appended as they
// are first drawn and dropped when no longer drawn; the buffers are rebuilt when more than half
// of them is dead.
class CGLGeometryStore
{
public:
    struct Vertex
    {
        float position[3];
        float normal[3];
        std::uint8_t color[4];
        float texCoord[2];
    };
    struct Mesh
    {
        GLint baseVertex = 0;
        GLsizei firstIndex = 0;
        GLsizei indexCount = 0;
        std::size_t vertexCount = 0;
        GLenum mode = GL_TRIANGLES;
        bool hasColors = false;
        bool closed = false; // triangles bounding a solid: back faces never show
    };

    // Needs the current context; attributes 3-6 of the vertex array take per-instance rows.
    void Initialize(QOpenGLFunctions_3_3_Core *gl);
    void Release();

    // The mesh of a renderable, uploaded when new or changed. Null for a renderable with
    // nothing to draw.
    const Mesh *Acquire(const CRenderable &renderable, std::uint64_t generation);
    // Makes room at once for the meshes of these renderables that are not stored (or changed),
    // so that storing a whole scene does not grow the arrays many times over.
    template <typename Items, typename RenderableOf>
    void Reserve(const Items &items, RenderableOf renderableOf)
    {
        std::size_t vertices = 0;
        std::size_t indices = 0;
        for (const auto &item : items)
            countMissing(renderableOf(item), vertices, indices);
        reserveMore(vertices, indices);
    }
    // The stored mesh of a renderable when it is stored and unchanged, or null.
    const Mesh *Stored(const CRenderable &renderable) const;
    // Forgets meshes not acquired in this generation.
    void Sweep(std::uint64_t generation);
    // Sends appended meshes to the GPU and binds the vertex array.
    void Bind();

    std::size_t VertexCount() const { return m_vertices.size(); }
    // Grows with every mesh written (new or changed), so that a caller can tell that a body
    // changed shape.
    std::uint64_t Uploads() const { return m_uploads; }
    // A mesh's vertices and its indices into them, as kept on the CPU.
    const Vertex *Vertices(const Mesh &mesh) const { return m_vertices.data() + mesh.baseVertex; }
    const std::uint32_t *Indices(const Mesh &mesh) const
    {
        return m_indices.data() + mesh.firstIndex;
    }

    // Points attributes 0-2 and 7 of the bound vertex array at the bound buffer of Vertex.
    static void DescribeVertices(QOpenGLFunctions_3_3_Core &gl);
    // Sends data[uploaded, count) to the bound buffer, first making it room for count with
    // some to spare when it has not (everything goes up again then).
    static void UploadTail(QOpenGLFunctions_3_3_Core &gl, GLenum target, const void *data,
                           std::size_t count, std::size_t itemSize, std::size_t minimum,
                           std::size_t &uploaded, std::size_t &capacity);

private:
    struct Entry
    {
        CRefPtr<const CReferenced> owner;
        unsigned revision = 0;
        int primitiveType = 0;
        std::uint64_t generation = 0;
        Mesh mesh;
    };

    // The renderable's entry when it is stored and unchanged, or null.
    const Entry *current(const CRenderable &renderable) const;
    void countMissing(const CRenderable &renderable, std::size_t &vertices,
                      std::size_t &indices) const;
    void reserveMore(std::size_t vertices, std::size_t indices);
    bool append(const CRenderable &renderable, Entry &entry);
    void compact();

    QOpenGLFunctions_3_3_Core *m_gl = nullptr;
    std::uint64_t m_uploads = 0;
    GLuint m_vao = 0;
    GLuint m_vbo = 0;
    GLuint m_ibo = 0;
    std::unordered_map<const CReferenced *, Entry> m_entries;
    std::vector<Vertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
    std::size_t m_deadVertices = 0;
    std::size_t m_uploadedVertices = 0;
    std::size_t m_uploadedIndices = 0;
    std::size_t m_vertexCapacity = 0;
    std::size_t m_indexCapacity = 0;
};

} // namespace vmk
