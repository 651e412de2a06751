#pragma once

#include "CDrawList.h"
#include "CGLGeometryStore.h"
#include "CGLKeptFrame.h"
#include "CGLMergedGeometry.h"
#include "CGLTextureCache.h"

#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLShaderProgram>
#include <QRect>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace vmk {

class CCamera;
class CScene;
class CVectorGraphics2D;
class CViewerOptions;

// Draws a scene with OpenGL 3.3 core into the bound framebuffer: gradient background, model
// batches drawn instanced from shared buffers with frustum culling, clip planes and line
// stipple in the shaders, then screen-space overlays and the view axes. Needs a current
// context for every call.
class CGLRenderer
{
public:
    struct Stats
    {
        int batches = 0;
        std::size_t instancesDrawn = 0;
        std::size_t instancesCulled = 0;
        std::size_t drawCalls = 0;
        std::size_t chunksDrawn = 0;   // draws of merged chunks
        std::size_t redrawnPixels = 0; // of the model's picture, drawn anew in this frame
    };

    // Answers false, with the reason in Error(), when the context cannot run the shaders.
    bool Initialize();
    void Release();
    bool IsInitialized() const { return m_gl != nullptr; }
    const QString &Error() const { return m_error; }

    // Draws into a width x height framebuffer of device pixels; overlays given in widget
    // pixels are scaled by the pixel ratio. The camera's clip range is fitted to the scene.
    void Render(CScene &scene, CCamera &camera, int width, int height,
                const CViewerOptions &options, double pixelRatio = 1.0);
    // Renders the same picture, keeping the model's part of it between frames: when since the
    // last frame only the looks of some nodes changed (shown, hidden, restyled) and the view
    // did not, only the screen rectangle their boxes cover is drawn anew. The picture is then
    // copied into the framebuffer bound at the call, and the overlays are drawn over it.
    void RenderKeepingFrame(CScene &scene, CCamera &camera, int width, int height,
                            const CViewerOptions &options, double pixelRatio = 1.0);

    const Stats &LastStats() const { return m_stats; }
    const CDrawList &DrawList() const { return m_list; }

private:
    struct ScreenVertex
    {
        float x, y;
        std::uint8_t color[4];
    };
    struct Pending
    {
        const CDrawList::Batch *batch;
        const CGLGeometryStore::Mesh *mesh;
        std::size_t firstInstance;
        std::size_t instanceCount;
        bool mirrored;                    // instances whose transforms turn the winding around
        CGLMergedGeometry::Group *merged; // drawn from merged buffers instead of instanced
        // Of a merged group, the ranges drawn (in m_rangeCounts/m_rangeOffsets); none drawn
        // means all of it.
        std::size_t firstRange = 0;
        std::size_t rangeCount = 0;
        // The clip planes that cut into what it draws: only they are enabled for the draw,
        // and only there is a closed solid drawn two-sided.
        int clipMask = 0;
    };
    struct FrameUniforms
    {
        QMatrix4x4 viewProjection;
        QVector2D viewportSize;
        QVector4D sceneAmbient;
        QVector3D lightDirection;
        QVector4D clipPlanes[6];
        int enabledClipPlanes = 0; // those that cut into what is drawn
    };
    // What a picture is drawn with, beside the list and its geometry.
    struct FrameKey
    {
        const CScene *scene = nullptr;
        double pixelRatio = 1.0; // points are drawn this many pixels wide per unit of size
        FrameUniforms uniforms;
        CColor background[4];
        bool operator==(const FrameKey &other) const;
    };
    using Planes = std::array<std::array<double, 4>, 6>;

    bool beginFrame(int width, int height, double pixelRatio);
    // Brings the draw list up to date (answering whether it was rebuilt), fits the camera's
    // clip range and works out the frame's uniforms; gives the view-projection.
    CMatrix4 prepareFrame(CScene &scene, CCamera &camera, int width, int height, bool &rebuilt);
    // Answers true when the list was rebuilt.
    bool refreshDrawList(CScene &scene);
    // The rectangle of the picture the last update of the list changed, in framebuffer pixels
    // (empty when nothing visible changed); none when the picture must be drawn whole.
    std::optional<QRect> changedRegion(const CMatrix4 &viewProjection, int width, int height) const;
    // Culling with `region` set draws only what meets that rectangle of the picture.
    void collectInstances(const CMatrix4 &viewProjection, const CViewerOptions &options,
                          const QRect *region = nullptr, int width = 0, int height = 0);
    // Whether a merged chunk is drawn: not empty, not culled by the planes when given; with
    // selectRanges, the ranges of it that meet the planes, when there are any.
    bool keepChunk(Pending &pending, const Planes *planes, bool selectRanges);
    // Draws the model and the overlays over it into the bound framebuffer.
    void drawWhole(const CCamera &camera, const CMatrix4 &viewProjection, int width, int height,
                   const CViewerOptions &options);
    // Clears the picture (or the scissor rectangle) and draws the model into it.
    void drawModel(const CViewerOptions &options, int width, int height,
                   const QRect *scissor = nullptr);
    void drawBatches();
    // Binds the program the state draws with and gives it this frame's uniforms once.
    void useProgram(const CStateSet &state);
    QOpenGLShaderProgram *programOf(const CShaderProgram &program);
    void setFrameUniforms(QOpenGLShaderProgram &program);
    // The clip planes that cut into the scene, where the state lets them clip.
    int clipPlanesOf(const CStateSet &state) const;
    void applyState(const CStateSet &state, const CGLGeometryStore::Mesh &mesh, int clipMask);
    void applyTextures(const CStateSet &state);
    void applyEffectUniforms(const CShaderEffect &effect);
    // Whole numbers go with the integer calls: OpenGL takes no float for an int or a sampler.
    void setIntegerUniform(GLint location, const std::vector<int> &values);
    void drawScreenLines(const std::vector<ScreenVertex> &vertices, GLenum mode, int width,
                         int height);
    void drawBackground(const CViewerOptions &options, int width, int height);
    void drawOverlays(const CCamera &camera, const CMatrix4 &viewProjection, int width, int height,
                      const CViewerOptions &options);
    ScreenVertex screenVertex(double x, double y, const CColor &color) const;
    void appendGraphics(std::vector<ScreenVertex> &lines, std::vector<ScreenVertex> &triangles,
                        const CVectorGraphics2D &graphics, const CMatrix4 &viewProjection,
                        int width, int height) const;
    void appendRubberRect(std::vector<ScreenVertex> &lines, const CRubberRect &rect,
                          int height) const;
    void appendViewAxes(std::vector<ScreenVertex> &lines, const CCamera &camera) const;

    QOpenGLFunctions_3_3_Core *m_gl = nullptr;
    QString m_error;
    QOpenGLShaderProgram *m_meshProgram = nullptr;
    QOpenGLShaderProgram *m_screenProgram = nullptr;
    // Programs of shader effects, compiled on first use; null for one that failed.
    struct CustomProgram
    {
        CRefPtr<CShaderProgram> source;
        std::unique_ptr<QOpenGLShaderProgram> program;
    };
    std::map<const CShaderProgram *, CustomProgram> m_customPrograms;
    // The program bound now, and those given this frame's uniforms.
    QOpenGLShaderProgram *m_program = nullptr;
    std::set<QOpenGLShaderProgram *> m_framePrograms;
    FrameUniforms m_frame;
    CGLKeptFrame<FrameKey> m_kept;
    // What the last frame drawn by RenderKeepingFrame was drawn with, and whether it changed.
    FrameKey m_lastKey;
    bool m_lastViewChanged = false;
    CGLGeometryStore m_store;
    CGLMergedGeometry m_merged;
    CGLTextureCache m_textures;
    GLuint m_instanceVbo = 0;
    GLuint m_screenVao = 0;
    GLuint m_screenVbo = 0;
    CDrawList m_list;
    std::uint64_t m_generation = 0;
    // The draw list was rebuilt: the next frame makes room for its merged copies first.
    bool m_mergedToReserve = false;
    std::uint64_t m_frameNumber = 0;
    std::vector<float> m_instanceData;
    std::vector<Pending> m_pending;
    std::vector<GLsizei> m_rangeCounts;
    std::vector<const void *> m_rangeOffsets;
    Stats m_stats;
    double m_pixelRatio = 1.0;
};

} // namespace vmk
