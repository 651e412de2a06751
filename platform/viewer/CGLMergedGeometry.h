#pragma once

#include "CDrawList.h"
#include "CGLGeometryStore.h"

#include <QOpenGLFunctions_3_3_Core>

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <tuple>
#include <vector>

namespace vmk {

// Bodies drawn a few times each (most elements of a building have shapes of their own) cost a
// draw call apiece when drawn instanced. Their instances are instead written out in world
// coordinates into buffers shared by everything drawn with the same state in the same cell of a
// spatial grid (a chunk), drawn with one call each and culled by the chunk's box. Each instance
// holds a range of its chunk's indices: when a batch's instances change, the old ranges are
// blanked (primitive-restart indices) and the new instances appended, so that hiding or
// restyling an element costs a few bytes of upload, not a rebuild.
class CGLMergedGeometry
{
public:
    // One instance written out: its indices and world box.
    struct Range
    {
        std::size_t firstVertex = 0;
        std::size_t vertexCount = 0;
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0; // 0 once blanked
        CBox3f box;
    };
    struct Group
    {
        const CStateSet *state = nullptr;
        CGLGeometryStore::Mesh mesh; // mode, colours and closedness its batches share
        CBox3f box;                  // of everything it ever held since it was last packed
        std::size_t instances = 0;   // drawn by it now
        std::uint64_t frame = 0;     // the last frame that drew it
        GLsizei indexCount = 0;
        std::vector<Range> ranges; // in index order, blanked ones included
        // On the GPU, and what of the copies below went up.
        GLuint vao = 0;
        GLuint vbo = 0;
        GLuint ibo = 0;
        // World-space vertices; indices into them, blanked ranges included.
        std::vector<CGLGeometryStore::Vertex> vertices;
        std::vector<std::uint32_t> indices;
        std::size_t uploadedVertices = 0;
        std::size_t uploadedIndices = 0;
        std::size_t vertexCapacity = 0;
        std::size_t indexCapacity = 0;
        // Index ranges blanked since the last upload that lie below uploadedIndices.
        std::vector<std::pair<std::size_t, std::size_t>> blanked;
        std::size_t deadIndices = 0;
    };

    // Whether a batch is drawn merged: few instances of a small body, in a state for which
    // the order of drawing among equals does not change the picture (opaque, depth-tested
    // with less or less-or-equal, depth written), not temporary.
    static bool Merges(const CDrawList::Batch &batch, const CGLGeometryStore::Mesh &mesh);

    void Initialize(QOpenGLFunctions_3_3_Core *gl) { m_gl = gl; }
    // Forgets every group (after the draw list was rebuilt, its batches are new) and lays a
    // grid over what the list draws: cells that hold about `chunkInstances` merged instances
    // of each state. A zero count leaves the space in one cell.
    void Clear(const CDrawList &list, std::size_t chunkInstances);
    // Forgets every group and lets go of their buffers.
    void Release();

    // Makes room in the groups for what Place will write for the list's batches that are drawn
    // merged and not placed yet, so that a rebuilt list fills each group in one go.
    void Reserve(const CDrawList &list, const CGLGeometryStore &store);
    // The groups drawing the batch, its instances written out if they or its body changed
    // since.
    const std::vector<Group *> &Place(const CDrawList::Batch &batch,
                                      const CGLGeometryStore::Mesh &mesh,
                                      const CGLGeometryStore &store);
    // Takes a batch out (it went empty or is drawn instanced now).
    void Remove(const CDrawList::Batch &batch);
    // Sends what changed to the GPU; binds the group's vertex array.
    void Bind(Group &group);

private:
    struct Piece
    {
        Group *group;
        std::size_t range;
    };
    struct Part
    {
        std::vector<Piece> pieces;
        std::vector<Group *> groups; // those of the pieces, each once
        std::uint64_t revision = 0;  // of the batch's instances
        unsigned geometry = 0;       // revision of the batch's renderable
        GLenum mode = GL_TRIANGLES;
        bool hasColors = false;
        bool closed = false;
    };
    using Cell = std::array<int, 3>;
    // (state, mode, colours, closed, cell)
    using GroupKey = std::tuple<const CStateSet *, GLenum, bool, bool, Cell>;

    static bool isPlaced(const Part &part, const CDrawList::Batch &batch,
                         const CGLGeometryStore::Mesh &mesh);
    void layGrid(const CDrawList &list, std::size_t chunkInstances);
    Cell cellOf(const CBox3f &box) const;
    Group &groupFor(const CStateSet &state, const CGLGeometryStore::Mesh &mesh, const Cell &cell);
    void blank(Part &part);
    void append(Part &part, const CDrawList::Batch &batch, const CGLGeometryStore::Mesh &mesh,
                const CGLGeometryStore &store);
    // Drops blanked ranges when they are more than half of a group.
    void pack(Group &group);

    QOpenGLFunctions_3_3_Core *m_gl = nullptr;
    std::deque<Group> m_groups;
    std::map<GroupKey, Group *> m_index;
    std::vector<Part> m_parts; // by the batches' serials
    CVec3f m_gridOrigin;
    float m_cellSize = 0.0f; // 0: one cell
};

} // namespace vmk
