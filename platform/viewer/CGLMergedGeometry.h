#pragma once

#include "CDrawList.h"
#include "CGLGeometryStore.h"

#include <QOpenGLFunctions_3_3_Core>

#include <cstdint>
#include <deque>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace vmk {

// Bodies drawn a few times each (most elements of a building have shapes of their own) cost a
// draw call apiece when drawn instanced. Their instances are instead written out in world
// coordinates into buffers shared by everything drawn with the same state, drawn with one call
// each. Each batch holds a range of a group's indices: when its instances change, the old range
// is blanked (primitive-restart indices) and the new instances appended, so that hiding or
// restyling an element costs a few bytes of upload, not a rebuild.
class CGLMergedGeometry
{
public:
    struct Group
    {
        const CStateSet *state = nullptr;
        CGLGeometryStore::Mesh mesh; // mode, colours and closedness its batches share
        CBox3f box;                  // of everything it ever held since it was last packed
        std::size_t instances = 0;   // drawn by it now
        std::uint64_t frame = 0;     // the last frame that drew it
        GLsizei indexCount = 0;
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
    // Forgets every group (after the draw list was rebuilt, its batches are new).
    void Clear();

    // The group drawing the batch, its instances written out if they or its body changed
    // since.
    Group &Place(const CDrawList::Batch &batch, const CGLGeometryStore::Mesh &mesh,
                 const CGLGeometryStore &store);
    // Takes a batch out (it went empty or is drawn instanced now).
    void Remove(const CDrawList::Batch &batch);
    // Sends what changed to the GPU; binds the group's vertex array.
    void Bind(Group &group);

private:
    struct Part
    {
        Group *group = nullptr;
        std::size_t firstVertex = 0;
        std::size_t vertexCount = 0;
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
        std::size_t instances = 0;
        CBox3f box;
        std::uint64_t revision = 0; // of the batch's instances
        unsigned geometry = 0;      // revision of the batch's renderable
    };
    // (state, mode, colours, closed)
    using GroupKey = std::tuple<const CStateSet *, GLenum, bool, bool>;

    Group &groupFor(const CStateSet &state, const CGLGeometryStore::Mesh &mesh);
    void blank(Part &part);
    void append(Part &part, const CDrawList::Batch &batch, const CGLGeometryStore::Mesh &mesh,
                const CGLGeometryStore &store);
    // Drops blanked ranges when they are more than half of a group.
    void pack(Group &group);

    QOpenGLFunctions_3_3_Core *m_gl = nullptr;
    std::deque<Group> m_groups;
    std::map<GroupKey, Group *> m_index;
    std::unordered_map<const CDrawList::Batch *, Part> m_parts;
};

} // namespace vmk
