/*
 * Draws a scene with OpenGL 3.3, either straight into the bound framebuffer or by way of a kept
 * picture of which just the changed rectangle is redrawn. A frame runs in a fixed order:
 * prepareFrame brings the draw list and the frame's uniforms up to date, collectInstances turns
 * the batches into pending draws, drawBatches issues them, and overlays in window pixels come
 * last. Pending draws hold offsets into shared arrays of matrices and index ranges that the next
 * collection refills, so they last for one frame. Initialize has to succeed first; before that,
 * and after Release, the render calls return without drawing.
 */
#include "CGLRenderer.h"

#include "CViewerOptions.h"
#include "GLShaderSources.h"

#include <CCamera.h>
#include <CRubberRect.h>
#include <CScene.h>
#include <CVectorGraphics2D.h>
#include <PrimitiveIndices.h>

#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace vmk {

namespace {

// First of four consecutive vertex attributes, 3 to 6, that carry the rows of an instance's world
// matrix. drawBatches feeds them from arrays or, for merged geometry, from constants.
constexpr GLuint kInstanceRow = 3;

using Plane = std::array<double, 4>;

// Whether the plane removes some part of the box.
bool cutsInto(const CClipPlane &plane, const CBox3 &box)
{
    // An empty box has nothing to lose, so no plane counts as cutting it and none is enabled for
    // an empty scene.
    if (box.IsEmpty())
        return false;
    // The signed distance is linear, so its least value over the box is found at a corner: eight
    // tests settle it.
    for (int c = 0; c < 8; ++c) {
        if (plane.Evaluate(box.Corner(c)) < 0.0)
            return true;
    }
    return false;
}

// Merged bodies are split into chunks of about this many instances of each state: few draw
// calls for a whole frame, yet a close view culls most chunks.
constexpr std::size_t kChunkInstances = 1024;
// A changed rectangle larger than this share of the picture is drawn as a whole frame.
constexpr double kLargestRedraw = 0.5;

// The six planes, inside positive, of the part of the view volume that shows in the window
// [x0, x1] x [y0, y1] of normalised device coordinates, from a row-vector view-projection.
std::array<Plane, 6> viewPlanes(const CMatrix4 &vp, double x0 = -1, double x1 = 1, double y0 = -1,
                                double y1 = 1)
{
    // With row vectors, clip coordinate j of a point is its dot product with column j of the
    // matrix, which lies in memory at j, 4 + j, 8 + j and 12 + j.
    auto column = [&vp](int j) { return Plane{vp.m[j], vp.m[4 + j], vp.m[8 + j], vp.m[12 + j]}; };
    const Plane c0 = column(0), c1 = column(1), c2 = column(2), c3 = column(3);
    std::array<Plane, 6> planes;
    for (int i = 0; i < 4; ++i) {
        // x / w >= x0 is written as x - x0 * w >= 0, which needs no division. The default x0 = -1
        // gives c0 + c3, the left side of the whole view; x0 = 0 gives c0 alone, the middle of the
        // window.
        planes[0][i] = c0[i] - x0 * c3[i];
        planes[1][i] = x1 * c3[i] - c0[i];
        planes[2][i] = c1[i] - y0 * c3[i];
        planes[3][i] = y1 * c3[i] - c1[i];
        // Depth is not narrowed by the window: these two are OpenGL's -w <= z <= w.
        planes[4][i] = c3[i] + c2[i];
        planes[5][i] = c3[i] - c2[i];
    }
    return planes;
}

// Errs towards drawing: true only when a single plane has the whole box behind it. A box beyond an
// edge of the view volume, partly inside each plane, passes although nothing of it shows. An empty
// box counts as not outside.
bool outsideFrustum(const CBox3f &box, const std::array<Plane, 6> &planes)
{
    if (box.IsEmpty())
        return false;
    for (const Plane &p : planes) {
        // The box corner farthest along the plane normal.
        const double x = p[0] >= 0 ? box.max.x : box.min.x;
        const double y = p[1] >= 0 ? box.max.y : box.min.y;
        const double z = p[2] >= 0 ? box.max.z : box.min.z;
        // If the corner farthest inside is behind the plane, so is the rest. For the plane x >= 5,
        // stored as (1, 0, 0, -5), a box from x = 1 to 4 is tested at 4: 4 - 5 = -1, outside.
        if (p[0] * x + p[1] * y + p[2] * z + p[3] < 0)
            return true;
    }
    return false;
}

// Of the clip planes in `mask`, those that take away some part of the box (a point stays where
// its distance is not negative, as in the shader); -1 when one takes the whole box away.
int clipPlanesCutting(const CBox3f &box, const QVector4D *planes, int mask)
{
    // An empty box keeps the whole mask, as there is nothing to judge the planes by.
    if (mask == 0 || box.IsEmpty())
        return mask;
    int cutting = 0;
    for (int i = 0; i < CScene::kClipPlaneCount; ++i) {
        if (!(mask & (1 << i)))
            continue;
        const QVector4D &p = planes[i];
        auto along = [&p](const CVec3f &toward, const CVec3f &away) {
            return p.x() * (p.x() >= 0 ? toward.x : away.x) +
                   p.y() * (p.y() >= 0 ? toward.y : away.y) +
                   p.z() * (p.z() >= 0 ? toward.z : away.z) + p.w();
        };
        // A point has to pass every plane, so one plane with even the best corner behind it
        // removes the box. For the plane x >= 2, a box from 0 to 1 gives 1 - 2 = -1 here and is
        // gone.
        if (along(box.max, box.min) < 0)
            return -1;
        // The worst corner is behind while the best is not: the plane runs through the box. For x
        // >= 2, a box from 1 to 3 sets the bit, and one from 3 to 4 lies wholly on the kept side
        // and leaves it out.
        if (along(box.min, box.max) < 0)
            cutting |= 1 << i;
    }
    return cutting;
}

QVector4D colorVector(const CColor &c)
{
    return QVector4D(c.GetRedF(), c.GetGreenF(), c.GetBlueF(), c.GetAlphaF());
}

QMatrix4x4 toQt(const CMatrix4 &m)
{
    // QMatrix4x4 takes row-major numbers for column vectors: the transpose of ours.
    float values[16];
    for (int i = 0; i < 16; ++i)
        values[i] = float(m.m[i]);
    return QMatrix4x4(values).transposed();
}

} // namespace

// Needs a current context. m_gl is set only once both programs have linked, and beginFrame and
// Release test it, so after a failure the renderer does nothing and m_error tells why.
bool CGLRenderer::Initialize()
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    auto *gl = context ? context->versionFunctions<QOpenGLFunctions_3_3_Core>() : nullptr;
    if (!gl || !gl->initializeOpenGLFunctions()) {
        m_error = QStringLiteral("OpenGL 3.3 core profile is not available");
        return false;
    }
    m_meshProgram = new QOpenGLShaderProgram;
    m_screenProgram = new QOpenGLShaderProgram;
    // The chain stops at the first step that fails, so the two logs joined below end with what
    // went wrong.
    const bool built =
        m_meshProgram->addShaderFromSourceCode(QOpenGLShader::Vertex, shaders::kMeshVertex) &&
        m_meshProgram->addShaderFromSourceCode(QOpenGLShader::Fragment, shaders::kMeshFragment) &&
        m_meshProgram->link() &&
        m_screenProgram->addShaderFromSourceCode(QOpenGLShader::Vertex, shaders::kScreenVertex) &&
        m_screenProgram->addShaderFromSourceCode(QOpenGLShader::Fragment,
                                                 shaders::kScreenFragment) &&
        m_screenProgram->link();
    if (!built) {
        m_error = m_meshProgram->log() + m_screenProgram->log();
        delete m_meshProgram;
        delete m_screenProgram;
        m_meshProgram = m_screenProgram = nullptr;
        return false;
    }
    m_gl = gl;
    m_store.Initialize(gl);
    m_merged.Initialize(gl);
    gl->glGenBuffers(1, &m_instanceVbo);
    gl->glGenVertexArrays(1, &m_screenVao);
    gl->glGenBuffers(1, &m_screenVbo);
    // The vertex array remembers both attribute layouts and the buffer they read, so
    // drawScreenLines need not set them again. Colours are normalised bytes: 255 reaches the
    // shader as 1.0.
    gl->glBindVertexArray(m_screenVao);
    gl->glBindBuffer(GL_ARRAY_BUFFER, m_screenVbo);
    gl->glEnableVertexAttribArray(0);
    gl->glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ScreenVertex), nullptr);
    gl->glEnableVertexAttribArray(1);
    gl->glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ScreenVertex),
                              reinterpret_cast<void *>(offsetof(ScreenVertex, color)));
    gl->glBindVertexArray(0);
    return true;
}

// Has to run with the renderer's context current, since buffers are deleted through it. Clearing
// m_gl at the end makes a second call return at once and lets Initialize start afresh.
void CGLRenderer::Release()
{
    if (!m_gl)
        return;
    m_store.Release();
    m_merged.Release();
    m_kept.Release();
    m_textures.Release();
    m_gl->glDeleteBuffers(1, &m_instanceVbo);
    m_gl->glDeleteBuffers(1, &m_screenVbo);
    m_gl->glDeleteVertexArrays(1, &m_screenVao);
    delete m_meshProgram;
    delete m_screenProgram;
    m_meshProgram = m_screenProgram = nullptr;
    m_customPrograms.clear();
    // Not an owning pointer: it refers to the mesh program or a custom one, both let go just
    // above.
    m_program = nullptr;
    m_list = CDrawList();
    m_gl = nullptr;
}

// Returns true only when the list was rebuilt. Everything still drawn has to be acquired under the
// new generation before the two Sweep calls, which get that same number to tell what is in use
// from what is not.
bool CGLRenderer::refreshDrawList(CScene &scene)
{
    if (!m_list.Update(scene))
        return false;
    // Rebuilt: the batches are new, and geometry and textures no longer drawn are let go.
    m_merged.Clear(m_list, kChunkInstances);
    ++m_generation;
    m_store.Reserve(m_list.Batches(), [](const CDrawList::Batch *batch) -> const CRenderable & {
        return *batch->renderable;
    });
    for (const CDrawList::Batch *batch : m_list.Batches()) {
        m_store.Acquire(*batch->renderable, m_generation);
        if (const CTexture *texture = batch->state->GetTexture(0))
            m_textures.Acquire(*texture, m_generation);
    }
    m_store.Sweep(m_generation);
    m_textures.Sweep(m_generation);
    // Making room waits for collectInstances, because whether bodies are merged is an option that
    // is not known here.
    m_mergedToReserve = true;
    return true;
}

// Fills m_pending in the list's order, which is also the order of drawing. Instanced batches copy
// the matrices of their visible instances into m_instanceData; merged ones just name their chunk.
// The size of the window matters only with a region.
void CGLRenderer::collectInstances(const CMatrix4 &viewProjection, const CViewerOptions &options,
                                   const QRect *region, int width, int height)
{
    // Outside the region nothing is drawn, so what lies wholly outside it is left out even
    // with culling off.
    const bool cull = options.IsFrustumCulling() || region;
    std::array<Plane, 6> planes = viewPlanes(viewProjection);
    if (region) {
        // Pixel edges to device coordinates: in a window 800 wide, edge 0 is -1, 400 is 0 and 800
        // is 1. QRect::right() and bottom() are the last pixels inside, hence the + 1 for the far
        // edges. Rows count from the bottom, so top() is the low y.
        auto ndc = [](int pixel, int size) { return 2.0 * pixel / size - 1.0; };
        planes =
            viewPlanes(viewProjection, ndc(region->left(), width), ndc(region->right() + 1, width),
                       ndc(region->top(), height), ndc(region->bottom() + 1, height));
    }
    // These arrays may move as they grow, which is why pending draws store offsets into them and
    // not pointers.
    m_instanceData.clear();
    m_pending.clear();
    m_rangeCounts.clear();
    m_rangeOffsets.clear();
    ++m_frameNumber;
    // The exchange comes first in the condition, so the flag is used up even with merging off.
    // Skipping the reservation changes no picture: it only makes room ahead of Place.
    if (std::exchange(m_mergedToReserve, false) && options.IsBodyMerging())
        m_merged.Reserve(m_list, m_store);
    for (const CDrawList::Batch *batch : m_list.Batches()) {
        // An empty batch gets no mesh yet still goes on to Remove below, or instances it had
        // written into a chunk earlier would stay visible.
        const CGLGeometryStore::Mesh *mesh =
            batch->instances.empty() ? nullptr : m_store.Acquire(*batch->renderable, m_generation);
        if (mesh && options.IsBodyMerging() && CGLMergedGeometry::Merges(*batch, *mesh)) {
            // A chunk is drawn where the first of its batches comes, culled once every batch
            // has placed its instances.
            for (CGLMergedGeometry::Group *group : m_merged.Place(*batch, *mesh, m_store)) {
                // Batches share chunks, so the frame number marks a chunk as queued: three batches
                // in one chunk give one pending draw, made with the first batch's state, which the
                // others have too. The zeros are filled in by keepChunk.
                if (group->frame != m_frameNumber)
                    m_pending.push_back({batch, &group->mesh, 0, 0, false, group});
                group->frame = m_frameNumber;
            }
            continue;
        }
        // Runs every frame for each batch that is not drawn merged, whether it was placed before
        // or not, so Remove has to accept a batch that holds no ranges.
        m_merged.Remove(*batch);
        if (!mesh)
            continue;
        const int clipMask = clipPlanesOf(*batch->state);
        // Mirrored instances go in a draw of their own, with the front faces turned around.
        for (const bool mirrored : {false, true}) {
            // A matrix takes 16 floats, so the division gives the index of the next instance. With
            // 48 floats there, first is 3; two visible instances more make 80 floats and a count
            // of 5 - 3 = 2.
            const std::size_t first = m_instanceData.size() / 16;
            int cutting = 0;
            for (const CDrawList::Instance &instance : batch->instances) {
                if (instance.mirrored != mirrored)
                    continue;
                const int cuts = clipPlanesCutting(instance.box, m_frame.clipPlanes, clipMask);
                // An instance that a clip plane removes is dropped even with culling off. The test
                // has to come before the mask is merged below, because -1 has every bit set.
                if (cuts < 0 || (cull && outsideFrustum(instance.box, planes))) {
                    ++m_stats.instancesCulled;
                    continue;
                }
                // One draw serves many instances, so it needs the planes of all of them: one cut
                // by plane 0 and another by plane 2 give the mask 1 | 4 = 5.
                cutting |= cuts;
                m_instanceData.insert(m_instanceData.end(), instance.world.m,
                                      instance.world.m + 16);
            }
            const std::size_t count = m_instanceData.size() / 16 - first;
            if (count > 0) {
                m_pending.push_back({batch, mesh, first, count, mirrored, nullptr});
                m_pending.back().clipMask = cutting;
            }
        }
    }
    // Chunks that stay are moved up in place: kept does not run ahead of the entry being read, so
    // nothing unread is overwritten and the order holds. Instanced draws were culled one by one
    // above and pass untested.
    std::size_t kept = 0;
    for (Pending &p : m_pending) {
        if (!p.merged || keepChunk(p, cull ? &planes : nullptr, region != nullptr))
            m_pending[kept++] = p;
    }
    m_pending.resize(kept);
}

// Completes a chunk's pending draw and tells whether to keep it. With selectRanges the planes are
// dereferenced and must not be null; collectInstances sees to that, since a region turns culling
// on.
bool CGLRenderer::keepChunk(Pending &pending, const Planes *planes, bool selectRanges)
{
    pending.instanceCount = pending.merged->instances;
    if (pending.instanceCount == 0)
        return false;
    // The box can be larger than what the chunk still draws, so the mask may name a plane too
    // many, which costs time but leaves the picture right.
    pending.clipMask = clipPlanesCutting(pending.merged->box, m_frame.clipPlanes,
                                         clipPlanesOf(*pending.batch->state));
    if (pending.clipMask < 0 || (planes && outsideFrustum(pending.merged->box, *planes))) {
        m_stats.instancesCulled += pending.instanceCount;
        return false;
    }
    if (!selectRanges)
        return true;
    // The ranges of the chunk that meet the planes, neighbours joined into one.
    pending.firstRange = m_rangeCounts.size();
    // Counted again from here on, so that the statistics tell the instances really drawn and not
    // all those in the chunk.
    pending.instanceCount = 0;
    std::size_t end = 0; // of the last range taken
    for (const CGLMergedGeometry::Range &range : pending.merged->ranges) {
        if (range.indexCount == 0 || outsideFrustum(range.box, *planes))
            continue;
        ++pending.instanceCount;
        // Only ranges without a gap are joined: 36 indices at 0, 36 at 36 and 12 at 100 give the
        // counts 72 and 12 at byte offsets 0 and 400. The size test keeps a chunk's first range
        // from joining the last one of the chunk before, which belongs to another index buffer.
        if (m_rangeCounts.size() > pending.firstRange && range.firstIndex == end) {
            m_rangeCounts.back() += GLsizei(range.indexCount);
        } else {
            m_rangeCounts.push_back(GLsizei(range.indexCount));
            m_rangeOffsets.push_back(
                reinterpret_cast<const void *>(range.firstIndex * sizeof(std::uint32_t)));
        }
        end = range.firstIndex + range.indexCount;
    }
    pending.rangeCount = m_rangeCounts.size() - pending.firstRange;
    // A chunk with no range in view has to be dropped here, because drawBatches takes a rangeCount
    // of 0 to mean the whole chunk.
    return pending.rangeCount > 0;
}

// Equal keys mean the same view, light, clip planes and background. Changes of the nodes
// themselves are not part of the key; they show in the list's touched boxes or as a rebuild.
bool CGLRenderer::FrameKey::operator==(const FrameKey &o) const
{
    const FrameUniforms &a = uniforms, &b = o.uniforms;
    bool same = scene == o.scene && pixelRatio == o.pixelRatio &&
                a.viewProjection == b.viewProjection && a.viewportSize == b.viewportSize &&
                a.sceneAmbient == b.sceneAmbient && a.lightDirection == b.lightDirection &&
                a.enabledClipPlanes == b.enabledClipPlanes;
    for (int i = 0; same && i < CScene::kClipPlaneCount; ++i)
        same = a.clipPlanes[i] == b.clipPlanes[i];
    for (int c = 0; same && c < 4; ++c)
        same = background[c] == o.background[c];
    return same;
}

// False when there is nothing to draw with or into. The statistics are zeroed either way, and a
// pixel ratio of zero or less becomes 1, since the overlay code divides by it.
bool CGLRenderer::beginFrame(int width, int height, double pixelRatio)
{
    m_pixelRatio = pixelRatio > 0.0 ? pixelRatio : 1.0;
    m_stats = Stats();
    return m_gl && width > 0 && height > 0;
}

CMatrix4 CGLRenderer::prepareFrame(CScene &scene, CCamera &camera, int width, int height,
                                   bool &rebuilt)
{
    rebuilt = refreshDrawList(scene);
    const CBox3 drawn(scene.GetDrawnBoundingBox());
    // Changes the camera, and has to come before ProjectionMatrix below, which uses the fitted
    // range. As the matrix is part of FrameKey, a node that alters the drawn box can thereby count
    // as a change of view.
    camera.FitClipRange(drawn);
    const CMatrix4 viewProjection =
        camera.ViewMatrix() * camera.ProjectionMatrix(double(width) / height);
    m_frame.viewProjection = toQt(viewProjection);
    m_frame.viewportSize = QVector2D(width, height);
    m_frame.sceneAmbient = colorVector(scene.GetAmbientColor());
    // The light moves with the camera: the vector points back towards the viewer, leaning up by
    // 0.5 and right by 0.3. Looking along -z with y up and x to the right it is (0.3, 0.5, 1)
    // before normalising.
    const CVec3 light =
        (-camera.Direction() + camera.UpDirection() * 0.5 + camera.RightDirection() * 0.3)
            .Normalized();
    m_frame.lightDirection = QVector3D(light.x, light.y, light.z);
    m_frame.enabledClipPlanes = 0;
    for (int i = 0; i < CScene::kClipPlaneCount; ++i) {
        // A missing plane is stored as (0, 0, 0, 1), whose distance is 1 everywhere: it would keep
        // every point if it were evaluated.
        double a = 0, b = 0, c = 0, d = 1;
        const CClipPlane *plane = scene.GetClipPlane(i);
        if (plane)
            plane->GetClipPlane(a, b, c, d);
        m_frame.clipPlanes[i] = QVector4D(a, b, c, d);
        // A plane that keeps everything drawn cuts nothing: enabling it would only cost the
        // rasteriser its clipping of every triangle.
        if (plane && plane->IsEnabled() && cutsInto(*plane, drawn))
            m_frame.enabledClipPlanes |= 1 << i;
    }
    return viewProjection;
}

// Draws a whole frame into the framebuffer that is bound, with no copy in between.
// RenderKeepingFrame has to start its picture afresh afterwards.
void CGLRenderer::Render(CScene &scene, CCamera &camera, int width, int height,
                         const CViewerOptions &options, double pixelRatio)
{
    if (!beginFrame(width, height, pixelRatio))
        return;
    // The list moves on without the kept picture.
    m_kept.Invalidate();
    bool rebuilt = false;
    const CMatrix4 viewProjection = prepareFrame(scene, camera, width, height, rebuilt);
    drawWhole(camera, viewProjection, width, height, options);
}

// The steps depend on each other: drawModel draws what collectInstances has just queued, and the
// overlays, drawn without depth test, have to come last to lie on top.
void CGLRenderer::drawWhole(const CCamera &camera, const CMatrix4 &viewProjection, int width,
                            int height, const CViewerOptions &options)
{
    collectInstances(viewProjection, options);
    drawModel(options, width, height);
    drawOverlays(camera, viewProjection, width, height, options);
}

// Takes one of three ways: straight into the target, a whole frame into the kept picture, or just
// the changed rectangle of it. After the last two the picture is copied to the target and the
// overlays go onto the copy, so they do not become part of what is kept.
void CGLRenderer::RenderKeepingFrame(CScene &scene, CCamera &camera, int width, int height,
                                     const CViewerOptions &options, double pixelRatio)
{
    if (!beginFrame(width, height, pixelRatio))
        return;
    QOpenGLFunctions_3_3_Core &gl = *m_gl;
    GLint target = 0;
    // Binding the kept picture replaces the framebuffer, so the target is noted first. It need not
    // be 0: Qt's OpenGL widgets draw into framebuffers of their own.
    gl.glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    bool rebuilt = false;
    const CMatrix4 viewProjection = prepareFrame(scene, camera, width, height, rebuilt);
    FrameKey key;
    key.scene = &scene;
    key.pixelRatio = m_pixelRatio;
    key.uniforms = m_frame;
    for (int c = 0; c < 4; ++c)
        key.background[c] = options.BackgroundColor(c);
    // While the view moves (this frame and the last one changed it), a kept picture would be
    // copied for nothing: frames go straight into the target. A view whose nodes' looks never
    // changed alone keeps no picture either (no memory for it, no copy): the first such change
    // starts keeping one.
    const bool viewChanged = !(key == m_lastKey);
    // A single jump is not yet moving, so its frame can go into the kept picture. For the views A,
    // A, B, C, C the fourth frame is moving, while the third and the fifth are not.
    const bool moving = viewChanged && m_lastViewChanged;
    m_lastKey = key;
    m_lastViewChanged = viewChanged;
    // After a rebuild the frame is drawn whole in any case, so touched boxes count only without
    // one.
    const bool looksChanged = !rebuilt && !m_list.TouchedBoxes().empty();
    if (moving || (!m_kept.IsMade() && !looksChanged)) {
        // This frame's changes reach the target alone, which leaves the kept picture out of date.
        m_kept.Invalidate();
        drawWhole(camera, viewProjection, width, height, options);
        return;
    }
    const bool kept = m_kept.Bind(width, height, key);
    if (!m_kept.IsUsable()) {
        // No framebuffer of that size to keep: drawn straight into the target.
        gl.glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
        drawWhole(camera, viewProjection, width, height, options);
        return;
    }
    // Only the nodes' looks changed, and nothing that the list does not see: effects' uniforms
    // and state sets changed in place show only in a whole frame.
    std::optional<QRect> region;
    // The region has three meanings from here on: no value asks for a whole frame, an empty
    // rectangle means that the kept picture is still right and is merely copied, and any other is
    // redrawn inside the kept picture.
    if (kept && !rebuilt && options.IsPartialRedraw() && !m_list.DrawsShaderEffects() &&
        m_list.StatesUnchanged())
        region = changedRegion(viewProjection, width, height);
    // Collecting acquires meshes and can thereby send a new shape to the store; comparing this
    // count with the one afterwards shows whether that happened.
    const std::size_t uploads = m_store.Uploads();
    if (region && !region->isEmpty()) {
        // What is not touched can still reach into the rectangle with its lines or points.
        const int reach = 1 + int(std::ceil(m_list.WidestStroke() * m_pixelRatio / 2));
        // Widened only to choose what is drawn; the scissor stays at the region itself. With a
        // stroke of 3 and a pixel ratio of 2, the reach is 1 + 3 = 4 pixels.
        const QRect reached = region->adjusted(-reach, -reach, reach, reach);
        collectInstances(viewProjection, options, &reached, width, height);
    } else {
        // Also done for an empty region, where nothing gets drawn: it still places changed batches
        // and brings any change of shape to light.
        collectInstances(viewProjection, options);
    }
    // A body whose shape changed is drawn anew wherever it shows.
    if (region && m_store.Uploads() != uploads) {
        region.reset();
        collectInstances(viewProjection, options);
    }
    if (!region)
        drawModel(options, width, height);
    else if (!region->isEmpty())
        drawModel(options, width, height, &*region);
    m_kept.Keep(key);
    m_kept.CopyTo(gl, GLuint(target));
    // Set again for the overlays, because drawModel, which sets it otherwise, has not run when the
    // region is empty.
    gl.glViewport(0, 0, width, height);
    drawOverlays(camera, viewProjection, width, height, options);
}

// The rectangle around all touched boxes in device pixels, rows counted from the bottom as
// glScissor takes them. No value means that the whole frame has to be drawn, an empty rectangle
// that nothing touched needs drawing.
std::optional<QRect> CGLRenderer::changedRegion(const CMatrix4 &vp, int width, int height) const
{
    constexpr double kFar = std::numeric_limits<double>::infinity();
    // The bounds start inverted, so that the first corner sets them all; if no box has corners
    // they stay so, and the test after the loop returns an empty rectangle.
    double x0 = kFar, y0 = kFar, x1 = -kFar, y1 = -kFar;
    for (const CBox3f &box : m_list.TouchedBoxes()) {
        if (box.IsEmpty())
            continue;
        for (int i = 0; i < 8; ++i) {
            const CVec3f p = box.Corner(i);
            auto clip = [&vp, &p](int j) {
                return p.x * vp.m[j] + p.y * vp.m[4 + j] + p.z * vp.m[8 + j] + vp.m[12 + j];
            };
            const double w = clip(3);
            // A box reaching behind the eye has no rectangle on the screen.
            if (w <= 1e-9)
                return std::nullopt;
            // With w positive at all eight corners, the projected box lies within the bounds of
            // its projected corners, so no edge or face needs a look.
            x0 = std::min(x0, clip(0) / w), x1 = std::max(x1, clip(0) / w);
            y0 = std::min(y0, clip(1) / w), y1 = std::max(y1, clip(1) / w);
        }
    }
    if (x0 > x1 || y0 > y1)
        return QRect();
    // Rasterised pixels lie within the projected box, lines and points reach beyond it by half
    // their width, and a pixel more is given for rounding.
    const int pad = 1 + int(std::ceil(m_list.WidestStroke() * m_pixelRatio / 2));
    auto pixel = [](double ndc, int size) {
        // A small w can throw a corner very far out; clamping to just beyond the window keeps the
        // conversion to int within range.
        return std::clamp((ndc + 1) * 0.5 * size, -1.0, size + 1.0);
    };
    // QRect counts its second corner as inside, hence the - 1. In a window 1000 wide, x from -0.5
    // to 0.5 is 250 to 750; with a stroke of 1 at ratio 1 the pad is 2, and columns 248 to 751 are
    // redrawn.
    const QRect rect = QRect(QPoint(int(std::floor(pixel(x0, width))) - pad,
                                    int(std::floor(pixel(y0, height))) - pad),
                             QPoint(int(std::ceil(pixel(x1, width))) + pad - 1,
                                    int(std::ceil(pixel(y1, height))) + pad - 1))
                           .intersected(QRect(0, 0, width, height));
    // In a window of 1000 x 800, a rectangle of more than 400000 pixels is given up for a whole
    // frame.
    if (double(rect.width()) * rect.height() > kLargestRedraw * width * height)
        return std::nullopt;
    return rect;
}

// Draws background and model into the bound framebuffer. The scissor holds back the clear as well
// as the draws, so the picture outside it survives.
void CGLRenderer::drawModel(const CViewerOptions &options, int width, int height,
                            const QRect *scissor)
{
    QOpenGLFunctions_3_3_Core &gl = *m_gl;
    gl.glViewport(0, 0, width, height);
    // glClear leaves the depth buffer as it is while depth writing is off, and the last state
    // applied may have turned it off.
    gl.glDepthMask(GL_TRUE);
    if (scissor) {
        gl.glEnable(GL_SCISSOR_TEST);
        gl.glScissor(scissor->x(), scissor->y(), scissor->width(), scissor->height());
    } else {
        gl.glDisable(GL_SCISSOR_TEST);
    }
    // One background colour is cleared to; only a gradient costs a full-window quad.
    const CColor &corner = options.BackgroundColor(CViewerOptions::eTopLeft);
    bool uniform = true;
    for (int c = 1; c < 4; ++c)
        uniform = uniform && options.BackgroundColor(c) == corner;
    if (uniform)
        gl.glClearColor(corner.GetRedF(), corner.GetGreenF(), corner.GetBlueF(), 1);
    else
        gl.glClearColor(0, 0, 0, 1);
    gl.glClearDepth(1.0);
    gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!uniform)
        drawBackground(options, width, height);
    drawBatches();
    // Left on, it would crop the copy to the target and the overlays that follow.
    gl.glDisable(GL_SCISSOR_TEST);
    m_stats.redrawnPixels = scissor ? std::size_t(scissor->width()) * std::size_t(scissor->height())
                                    : std::size_t(width) * std::size_t(height);
}

// Issues m_pending in order, setting only what differs from the draw before. previous,
// clipDistances, storeBound and m_program mirror the state of the context, so code added here that
// changes one of those things in OpenGL has to update its mirror too.
void CGLRenderer::drawBatches()
{
    QOpenGLFunctions_3_3_Core &gl = *m_gl;
    gl.glBindBuffer(GL_ARRAY_BUFFER, m_instanceVbo);
    // Replacing the buffer's whole storage spares the driver from waiting for earlier draws that
    // still read the old contents.
    gl.glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_instanceData.size() * sizeof(float)),
                    m_instanceData.data(), GL_STREAM_DRAW);
    // Every enabled clip distance costs the rasteriser work on every triangle: each draw
    // enables those of the planes that cut into what it draws.
    for (int i = 0; i < CScene::kClipPlaneCount; ++i)
        gl.glDisable(GL_CLIP_DISTANCE0 + GLenum(i));
    int clipDistances = 0;
    // Emptied so that each program receives this frame's uniforms at its first use, just as the
    // null m_program makes that first use bind it.
    m_framePrograms.clear();
    m_program = nullptr;
    gl.glEnable(GL_PROGRAM_POINT_SIZE);
    // OpenGL's default takes flat shader inputs from the last vertex of a primitive; from here to
    // any later change they come from the first.
    gl.glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
    // Merged geometry is in world coordinates: its instance rows, arrays off, are the identity.
    QOpenGLFunctions *base = QOpenGLContext::currentContext()->functions();
    for (GLuint row = 0; row < 4; ++row)
        base->glVertexAttrib4f(kInstanceRow + row, row == 0, row == 1, row == 2, row == 3);
    // Blanked ranges of merged geometry draw nothing.
    gl.glEnable(GL_PRIMITIVE_RESTART);
    // The largest 32-bit number, far above the index of any real vertex. OpenGL compares it before
    // adding the base vertex, so instanced draws from the store are not affected.
    gl.glPrimitiveRestartIndex(0xFFFFFFFFu);
    // The store goes up to the GPU only when something is drawn from it: a frame of merged
    // geometry alone does not send it the copies of every body.
    bool storeBound = false;
    // The state is set when it or the kind of geometry changes, not for every draw.
    const Pending *previous = nullptr;
    for (const Pending &p : m_pending) {
        // Mirroring and vertex colours are left out on purpose: each is a single call with a test
        // of its own further down, not worth applying a whole state for. With no previous draw
        // this is false, which also guards the later uses of previous.
        const bool sameState = previous && previous->batch->state.get() == p.batch->state.get() &&
                               previous->mesh->mode == p.mesh->mode &&
                               previous->mesh->closed == p.mesh->closed &&
                               previous->clipMask == p.clipMask;
        if (!sameState)
            applyState(*p.batch->state, *p.mesh, p.clipMask);
        // Testing the masks in the loop's condition ends it at once when nothing changes. Going
        // from mask 1 to mask 4 turns distance 0 off and distance 2 on.
        for (int i = 0; p.clipMask != clipDistances && i < CScene::kClipPlaneCount; ++i) {
            if (p.clipMask & (1 << i))
                gl.glEnable(GL_CLIP_DISTANCE0 + GLenum(i));
            else
                gl.glDisable(GL_CLIP_DISTANCE0 + GLenum(i));
        }
        clipDistances = p.clipMask;
        if (!sameState || previous->mirrored != p.mirrored)
            gl.glFrontFace(p.mirrored ? GL_CW : GL_CCW);
        // applyState has chosen m_program by now. It may have switched to another program, which
        // has its own value of this uniform, so a new state sets it again.
        if (!sameState || previous->mesh->hasColors != p.mesh->hasColors)
            m_program->setUniformValue("uUseVertexColor", p.mesh->hasColors ? 1 : 0);
        previous = &p;
        m_stats.instancesDrawn += p.instanceCount;
        ++m_stats.drawCalls;
        if (p.merged) {
            m_merged.Bind(*p.merged);
            // The chunk's vertex array has taken the place of the store's, so the next instanced
            // draw has to bind the store again.
            storeBound = false;
            ++m_stats.chunksDrawn;
            // A whole chunk is drawn with its blanked stretches, which the restart index turns
            // into nothing. With a region, the joined ranges go out in one call.
            if (p.rangeCount == 0)
                gl.glDrawElements(p.mesh->mode, p.merged->indexCount, GL_UNSIGNED_INT, nullptr);
            else
                gl.glMultiDrawElements(p.mesh->mode, m_rangeCounts.data() + p.firstRange,
                                       GL_UNSIGNED_INT, m_rangeOffsets.data() + p.firstRange,
                                       GLsizei(p.rangeCount));
            continue;
        }
        if (!storeBound) {
            m_store.Bind();
            // glVertexAttribPointer ties an attribute to the buffer bound at that moment, so the
            // instance buffer has to be the bound one before the rows are set below.
            gl.glBindBuffer(GL_ARRAY_BUFFER, m_instanceVbo);
            for (GLuint row = 0; row < 4; ++row) {
                gl.glEnableVertexAttribArray(kInstanceRow + row);
                // A divisor of 1 moves on one matrix per instance instead of per vertex.
                gl.glVertexAttribDivisor(kInstanceRow + row, 1);
            }
            storeBound = true;
        }
        const GLsizei stride = 16 * sizeof(float);
        for (GLuint row = 0; row < 4; ++row) {
            // OpenGL 3.3 has no draw call with a first instance, so the arrays themselves are
            // moved to it. For firstInstance 3, row 1 starts at (48 + 4) * 4 = 208 bytes.
            const auto offset = (p.firstInstance * 16 + row * 4) * sizeof(float);
            gl.glVertexAttribPointer(kInstanceRow + row, 4, GL_FLOAT, GL_FALSE, stride,
                                     reinterpret_cast<void *>(offset));
        }
        // firstIndex counts indices of four bytes, while the call wants a byte offset. The base
        // vertex is added to each index, so a body's indices need not know where its vertices lie
        // in the shared buffer.
        gl.glDrawElementsInstancedBaseVertex(
            p.mesh->mode, p.mesh->indexCount, GL_UNSIGNED_INT,
            reinterpret_cast<void *>(std::size_t(p.mesh->firstIndex) * 4), GLsizei(p.instanceCount),
            p.mesh->baseVertex);
    }
    m_stats.batches = int(m_list.Batches().size());
    if (m_program)
        m_program->release();
    m_program = nullptr;
    // Back to OpenGL's defaults for the overlays and for whatever else draws in this context.
    gl.glFrontFace(GL_CCW);
    gl.glDisable(GL_PRIMITIVE_RESTART);
    gl.glDisable(GL_PROGRAM_POINT_SIZE);
    for (int i = 0; i < CScene::kClipPlaneCount; ++i)
        gl.glDisable(GL_CLIP_DISTANCE0 + GLenum(i));
    gl.glBindVertexArray(0);
}

// Compiles a program at the first request for its source object. A failure is remembered as an
// entry without a program: later calls return null without compiling or warning again, and
// useProgram falls back to the mesh program.
QOpenGLShaderProgram *CGLRenderer::programOf(const CShaderProgram &source)
{
    auto found = m_customPrograms.find(&source);
    if (found != m_customPrograms.end())
        return found->second.program.get();
    CustomProgram &entry = m_customPrograms[&source];
    entry.source = const_cast<CShaderProgram *>(&source);
    auto program = std::make_unique<QOpenGLShaderProgram>();
    const bool built =
        program->addShaderFromSourceCode(QOpenGLShader::Vertex,
                                         QByteArray::fromStdString(source.VertexSource())) &&
        program->addShaderFromSourceCode(QOpenGLShader::Fragment,
                                         QByteArray::fromStdString(source.FragmentSource())) &&
        program->link();
    if (built)
        entry.program = std::move(program);
    else
        qWarning("3D view: shader program \"%s\" left out: %s",
                 qPrintable(QString::fromStdWString(source.Name())), qPrintable(program->log()));
    return entry.program.get();
}

// Expects the program to be bound. Uniforms that a program does not declare are ignored, so an
// effect's shader can leave out those it has no use for. The last two tie the samplers to the
// units that applyTextures binds.
void CGLRenderer::setFrameUniforms(QOpenGLShaderProgram &program)
{
    program.setUniformValue("uViewProjection", m_frame.viewProjection);
    program.setUniformValue("uViewportSize", m_frame.viewportSize);
    program.setUniformValue("uSceneAmbient", m_frame.sceneAmbient);
    program.setUniformValue("uLightDirection", m_frame.lightDirection);
    program.setUniformValueArray("uClipPlanes", m_frame.clipPlanes, CScene::kClipPlaneCount);
    program.setUniformValue("uTexture0", 0);
    program.setUniformValue("uTexture1", 1);
}

void CGLRenderer::useProgram(const CStateSet &state)
{
    // An effect's program with sources of its own runs; one without (the built-in two-sided
    // lighting) is the mesh program lighting both faces.
    const CShaderEffect *effect = state.GetShaderEffect();
    const CShaderProgram *source = effect ? effect->GetShaderProgram() : nullptr;
    QOpenGLShaderProgram *program = m_meshProgram;
    if (source && !source->VertexSource().empty()) {
        if (QOpenGLShaderProgram *custom = programOf(*source))
            program = custom;
    }
    if (program != m_program) {
        program->bind();
        m_program = program;
    }
    // insert reports whether the program is new in this frame. Uniform values stay with their
    // program, so once per frame is enough however often it is bound again.
    if (m_framePrograms.insert(program).second)
        setFrameUniforms(*program);
}

// The number of values chooses the GLSL type: one float, a vector of two to four, or a 4 x 4
// matrix for 16. Other counts are passed over and leave the uniform as it was.
void CGLRenderer::applyEffectUniforms(const CShaderEffect &effect)
{
    for (const auto &[name, uniform] : effect.Uniforms()) {
        const std::vector<float> &v = uniform->Values();
        const char *key = name.c_str();
        // Integers go first and by another way, because OpenGL rejects float calls for int and
        // sampler uniforms.
        if (uniform->IsInteger()) {
            setIntegerUniform(m_program->uniformLocation(key), uniform->IntegerValues());
            continue;
        }
        switch (v.size()) {
        case 1:
            m_program->setUniformValue(key, v[0]);
            break;
        case 2:
            m_program->setUniformValue(key, QVector2D(v[0], v[1]));
            break;
        case 3:
            m_program->setUniformValue(key, QVector3D(v[0], v[1], v[2]));
            break;
        case 4:
            m_program->setUniformValue(key, QVector4D(v[0], v[1], v[2], v[3]));
            break;
        case 16:
            // QMatrix4x4 reads the 16 floats as rows of a matrix for column vectors; unlike in
            // toQt, nothing is transposed here.
            m_program->setUniformValue(key, QMatrix4x4(v.data()));
            break;
        default:
            break;
        }
    }
}

// Sets the uniform of the program that is bound. The table is indexed by the number of components
// less one, so three values call glUniform3iv; none, or more than four, set nothing.
void CGLRenderer::setIntegerUniform(GLint location, const std::vector<int> &v)
{
    using Setter = void (QOpenGLFunctions_3_3_Core::*)(GLint, GLsizei, const GLint *);
    static const Setter kSetters[] = {
        &QOpenGLFunctions_3_3_Core::glUniform1iv, &QOpenGLFunctions_3_3_Core::glUniform2iv,
        &QOpenGLFunctions_3_3_Core::glUniform3iv, &QOpenGLFunctions_3_3_Core::glUniform4iv};
    if (!v.empty() && v.size() <= std::size(kSetters))
        (m_gl->*kSetters[v.size() - 1])(location, 1, v.data());
}

// Reads the mask that prepareFrame computed for this frame, so it has to be called after it.
int CGLRenderer::clipPlanesOf(const CStateSet &state) const
{
    return state.IsClipPlaneEnabled() ? m_frame.enabledClipPlanes : 0;
}

// Sets both the on and the off case of each switch, since the draw before may have left either.
// useProgram comes first because the uniforms further down go to m_program.
void CGLRenderer::applyState(const CStateSet &state, const CGLGeometryStore::Mesh &mesh,
                             int clipMask)
{
    QOpenGLFunctions_3_3_Core &gl = *m_gl;
    // Every mode other than GL_TRIANGLES is treated as a line here, in the culling and in the
    // shader alike.
    const bool isLine = mesh.mode != GL_TRIANGLES;
    useProgram(state);
    // A closed solid shows its inside only where a plane cuts it open: what no plane cuts
    // into keeps its back faces culled, half the rasteriser's work.
    const bool planesApply = clipMask != 0;
    if (state.IsDepthTestEnabled()) {
        gl.glEnable(GL_DEPTH_TEST);
        // OpenGL's eight comparisons are consecutive numbers from GL_NEVER: less is 1 on,
        // less-or-equal 3, always 7. The state's value is such an offset, and & 7 keeps it within
        // the eight.
        gl.glDepthFunc(GL_NEVER + GLenum(state.DepthTestFunction() & 7));
    } else {
        gl.glDisable(GL_DEPTH_TEST);
    }
    gl.glDepthMask(state.IsDepthWriteEnabled() ? GL_TRUE : GL_FALSE);
    // The inside of a closed solid shows only where a clip plane opens it.
    const bool solid = mesh.closed && !planesApply;
    // Both faces are rasterised for lines and for two-faced meshes that are open or cut by a
    // plane. A closed, uncut one is culled even if its state asks for both faces.
    if (isLine || (state.FaceMode() == CStateSet::eFaceBoth && !solid)) {
        gl.glDisable(GL_CULL_FACE);
    } else {
        gl.glEnable(GL_CULL_FACE);
        // eFaceBack shows back faces, so the front ones go; what else gets here, eFaceBoth on an
        // uncut solid included, loses its back faces. Mirrored draws come out right because
        // drawBatches turns glFrontFace around for them.
        gl.glCullFace(state.FaceMode() == CStateSet::eFaceBack ? GL_FRONT : GL_BACK);
    }
    switch (state.SceneBlending()) {
    case CStateSet::eBlendAlpha:
        gl.glEnable(GL_BLEND);
        gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case CStateSet::eBlendColour:
        gl.glEnable(GL_BLEND);
        // Each colour channel is its own weight: a source of 0.25 over 1.0 gives 0.25 * 0.25 +
        // 0.75 * 1.0 = 0.8125.
        gl.glBlendFunc(GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR);
        break;
    case CStateSet::eBlendAdd:
        gl.glEnable(GL_BLEND);
        gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        break;
    default:
        gl.glDisable(GL_BLEND);
    }
    if (state.IsPolygonOffsetEnabled()) {
        gl.glEnable(GL_POLYGON_OFFSET_FILL);
        gl.glPolygonOffset(state.PolygonOffsetFactor(), state.PolygonOffsetUnits());
    } else {
        gl.glDisable(GL_POLYGON_OFFSET_FILL);
    }
    if (isLine)
        gl.glLineWidth(state.LineWidth());
    static const CMaterial kDefaultMaterial;
    const CMaterial &material = state.GetMaterial() ? *state.GetMaterial() : kDefaultMaterial;
    const CShaderEffect *effect = state.GetShaderEffect();
    const CShaderProgram *source = effect ? effect->GetShaderProgram() : nullptr;
    // The counterpart of the test in useProgram: an effect whose program has no vertex source runs
    // the mesh program and asks for lighting on both faces here.
    const bool twoSided = state.IsTwoSidedLighting() || (source && source->VertexSource().empty());
    // The same mask from which drawBatches enables the clip distances, so shader and context agree
    // on the planes in force.
    m_program->setUniformValue("uClipMask", clipMask);
    m_program->setUniformValue("uLighting", state.IsLightingEnabled() ? 1 : 0);
    m_program->setUniformValue("uTwoSided", twoSided ? 1 : 0);
    m_program->setUniformValue("uDiffuse", colorVector(material.Diffuse()));
    m_program->setUniformValue("uAmbient", colorVector(material.Ambient()));
    m_program->setUniformValue("uIsLine", isLine ? 1 : 0);
    m_program->setUniformValue("uStipplePattern", int(state.LineStipplePattern()));
    m_program->setUniformValue("uStippleFactor", float(state.LineStippleFactor()));
    // Point sizes are given in logical pixels; the shader's size takes effect because drawBatches
    // turns on GL_PROGRAM_POINT_SIZE.
    m_program->setUniformValue("uPointSize", state.PointSize() * float(m_pixelRatio));
    applyTextures(state);
    // Comes last, so that an effect's own value wins over one set above under the same name.
    if (effect)
        applyEffectUniforms(*effect);
}

void CGLRenderer::applyTextures(const CStateSet &state)
{
    static const char *const kModes[] = {"uTextureMode0", "uTextureMode1"};
    static const char *const kColours[] = {"uTextureColor0", "uTextureColor1"};
    // The mode is sent for a unit without a texture as well: the program would otherwise keep the
    // mode of an earlier state and go on sampling what is still bound there.
    for (int unit = 0; unit < 2; ++unit) {
        const CTexture *texture = state.GetTexture(unit);
        QOpenGLTexture *gl = texture ? m_textures.Acquire(*texture, m_generation) : nullptr;
        // The shader's mode 0 means no texture; environment modes count from 0.
        m_program->setUniformValue(kModes[unit], gl ? texture->EnvironmentMode() + 1 : 0);
        if (!gl)
            continue;
        gl->bind(GLuint(unit));
        m_program->setUniformValue(kColours[unit], colorVector(texture->EnvironmentColor()));
    }
}

// Draws triangles as well as lines, as mode says. Positions are device pixels from the lower-left
// corner; blending, depth test and line width are the caller's business. Without vertices it
// returns before touching the context.
void CGLRenderer::drawScreenLines(const std::vector<ScreenVertex> &vertices, GLenum mode, int width,
                                  int height)
{
    if (vertices.empty())
        return;
    QOpenGLFunctions_3_3_Core &gl = *m_gl;
    gl.glBindVertexArray(m_screenVao);
    gl.glBindBuffer(GL_ARRAY_BUFFER, m_screenVbo);
    gl.glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(ScreenVertex)),
                    vertices.data(), GL_STREAM_DRAW);
    m_screenProgram->bind();
    m_screenProgram->setUniformValue("uViewportSize", QVector2D(width, height));
    gl.glDrawArrays(mode, 0, GLsizei(vertices.size()));
    m_screenProgram->release();
    gl.glBindVertexArray(0);
}

void CGLRenderer::drawBackground(const CViewerOptions &options, int width, int height)
{
    auto corner = [&options](float x, float y, int which) {
        const CColor &c = options.BackgroundColor(which);
        return ScreenVertex{
            x,
            y,
            {std::uint8_t(c.GetRed()), std::uint8_t(c.GetGreen()), std::uint8_t(c.GetBlue()), 255}};
    };
    const float w = float(width), h = float(height);
    // The order suits a triangle strip, bottom pair and then top pair, making two triangles that
    // fill the window. Going round the corners instead would leave a gap.
    const std::vector<ScreenVertex> quad = {
        corner(0, 0, CViewerOptions::eBottomLeft), corner(w, 0, CViewerOptions::eBottomRight),
        corner(0, h, CViewerOptions::eTopLeft), corner(w, h, CViewerOptions::eTopRight)};
    // Without the depth test OpenGL writes no depth either, so the cleared depth stays and the
    // whole model is drawn over the quad.
    m_gl->glDisable(GL_DEPTH_TEST);
    m_gl->glDisable(GL_BLEND);
    m_gl->glDisable(GL_CULL_FACE);
    drawScreenLines(quad, GL_TRIANGLE_STRIP, width, height);
}

// Without depth test, what is drawn later lies on top: filled triangles first, then in one call
// the lines of the graphics, the rubber rectangles and the axes, in the order they were appended.
void CGLRenderer::drawOverlays(const CCamera &camera, const CMatrix4 &viewProjection, int width,
                               int height, const CViewerOptions &options)
{
    QOpenGLFunctions_3_3_Core &gl = *m_gl;
    gl.glDisable(GL_DEPTH_TEST);
    gl.glDisable(GL_CULL_FACE);
    gl.glEnable(GL_BLEND);
    gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The last line state applied may have left a wider line.
    gl.glLineWidth(1.0f);
    std::vector<ScreenVertex> lines, triangles;
    for (const CRefPtr<CScreenNode> &node : m_list.ScreenNodes()) {
        if (const auto *graphics = dynamic_cast<const CVectorGraphics2D *>(node.get()))
            appendGraphics(lines, triangles, *graphics, viewProjection, width, height);
    }
    drawScreenLines(triangles, GL_TRIANGLES, width, height);
    for (const CRefPtr<CRubberRect> &rect : m_list.RubberRects())
        appendRubberRect(lines, *rect, height);
    if (options.IsViewAxesEnabled())
        appendViewAxes(lines, camera);
    drawScreenLines(lines, GL_LINES, width, height);
    gl.glDisable(GL_BLEND);
    gl.glEnable(GL_DEPTH_TEST);
}

// Turns logical into device pixels: at a pixel ratio of 2, (45, 45) becomes (90, 90). Overlay
// positions are kept logical up to this point, so that overlays have the same apparent size on
// dense displays.
CGLRenderer::ScreenVertex CGLRenderer::screenVertex(double x, double y, const CColor &c) const
{
    return ScreenVertex{float(x * m_pixelRatio),
                        float(y * m_pixelRatio),
                        {std::uint8_t(c.GetRed()), std::uint8_t(c.GetGreen()),
                         std::uint8_t(c.GetBlue()), std::uint8_t(c.GetAlpha())}};
}

// The drawing's lines and triangles in pixels (y upward) around its point's place on screen.
void CGLRenderer::appendGraphics(std::vector<ScreenVertex> &lines,
                                 std::vector<ScreenVertex> &triangles,
                                 const CVectorGraphics2D &graphics, const CMatrix4 &viewProjection,
                                 int width, int height) const
{
    const CVec3 point = viewProjection.TransformPoint(graphics.WorldPoint());
    // Beyond the near or far plane the point has no place on screen. Its x and y are not tested,
    // since a drawing around a point just outside the window can still reach into it.
    if (std::abs(point.z) > 1.0)
        return;
    // Divided by the pixel ratio because screenVertex multiplies by it again. The middle of a
    // window 1600 wide at ratio 2 is 400 here and 800 in the vertex.
    const CVec2 onScreen((point.x + 1) * 0.5 * width / m_pixelRatio,
                         (point.y + 1) * 0.5 * height / m_pixelRatio);
    VertexData data;
    graphics.GetRenderable(0)->GetVertexData(data);
    std::vector<std::uint32_t> indices;
    const EnPrimitiveKind kind = ExpandPrimitives(data, indices);
    if (kind == EnPrimitiveKind::ePoints)
        return;
    // Each list goes out as one draw of one mode, so lines and triangles must not mix.
    std::vector<ScreenVertex> &out = kind == EnPrimitiveKind::eLines ? lines : triangles;
    for (std::uint32_t i : indices) {
        const CVec2 p = graphics.Place(onScreen, data.positions[i].x, data.positions[i].y);
        out.push_back(screenVertex(p.x, p.y, data.colors ? data.colors[i] : graphics.Color()));
    }
}

// The rectangle's corners are viewport pixels with y downward.
void CGLRenderer::appendRubberRect(std::vector<ScreenVertex> &lines, const CRubberRect &rect,
                                   int height) const
{
    // Through the centres of the corner pixels, so that the outline covers whole pixels.
    const double h = height / m_pixelRatio - 0.5;
    // Turns y upward: in a window 600 high at ratio 1, h is 599.5, so the rectangle's y = 0 lands
    // at 599.5, the centre of the top row, and y = 599 at 0.5, the centre of the bottom one.
    const double ax = rect.Corner1().x + 0.5, ay = h - rect.Corner1().y;
    const double bx = rect.Corner2().x + 0.5, by = h - rect.Corner2().y;
    // The first corner is repeated at the end, so that the loop over four sides closes the
    // outline.
    const double corners[5][2] = {{ax, ay}, {bx, ay}, {bx, by}, {ax, by}, {ax, ay}};
    for (int i = 0; i < 4; ++i) {
        lines.push_back(screenVertex(corners[i][0], corners[i][1], rect.Color()));
        lines.push_back(screenVertex(corners[i + 1][0], corners[i + 1][1], rect.Color()));
    }
}

// The model axes as the camera sees them, in the lower-left corner.
void CGLRenderer::appendViewAxes(std::vector<ScreenVertex> &lines, const CCamera &camera) const
{
    const CVec3 right = camera.RightDirection(), up = camera.UpDirection();
    const CVec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const CColor colors[3] = {CColor(220, 40, 40), CColor(40, 180, 40), CColor(40, 80, 230)};
    for (int i = 0; i < 3; ++i) {
        lines.push_back(screenVertex(45, 45, colors[i]));
        // The dot products flatten an axis onto the picture plane: 35 long when it lies in that
        // plane, a point when seen end on. Looking along -z with x to the right, the x axis ends
        // at (80, 45), y at (45, 80) and z at (45, 45).
        lines.push_back(
            screenVertex(45 + 35 * axes[i].Dot(right), 45 + 35 * axes[i].Dot(up), colors[i]));
    }
}

} // namespace vmk
