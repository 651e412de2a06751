#pragma once

#include <CColor.h>

namespace vmk {

// How a viewer draws and how its default navigation behaves.
class CViewerOptions
{
public:
    enum EnCorner { eTopLeft = 0, eTopRight = 1, eBottomLeft = 2, eBottomRight = 3 };

    void SetMiddleButtonNavEnabled(bool on) { m_middleButtonNav = on; }
    bool IsMiddleButtonNavEnabled() const { return m_middleButtonNav; }
    // Orbit about the model point under the cursor instead of the focus point.
    void SetAutoAjustingRotateCenter(bool on) { m_autoRotateCentre = on; }
    bool IsAutoAjustingRotateCenter() const { return m_autoRotateCentre; }
    // Orbit freely (also about the view axis) instead of keeping Z up.
    void SetFreeRotatingInNav(bool on) { m_freeRotating = on; }
    bool IsFreeRotatingInNav() const { return m_freeRotating; }

    // The background blends four corner colours.
    void SetBackgroundColors(const CColor &topLeft, const CColor &topRight,
                             const CColor &bottomLeft, const CColor &bottomRight);
    void SetBackgroundColor(const CColor &color)
    {
        SetBackgroundColors(color, color, color, color);
    }
    const CColor &BackgroundColor(int corner) const { return m_background[corner & 3]; }

    void SetViewAxesEnabled(bool on) { m_viewAxes = on; }
    bool IsViewAxesEnabled() const { return m_viewAxes; }
    void SetFrustumCulling(bool on) { m_culling = on; }
    bool IsFrustumCulling() const { return m_culling; }
    // Kept for callers that tune the original's buffer grouping; batching here is automatic.
    void SetRenderBufferTechnique(int technique) { m_bufferTechnique = technique; }
    int RenderBufferTechnique() const { return m_bufferTechnique; }
    // Bodies drawn only a few times are written out into buffers shared per state and drawn
    // together (the same picture in far fewer draw calls); off draws every body instanced.
    void SetBodyMerging(bool on) { m_bodyMerging = on; }
    bool IsBodyMerging() const { return m_bodyMerging; }
    // A frame in which only some nodes were shown, hidden or restyled draws the part of the
    // picture they cover alone (the same picture); off draws every frame whole.
    void SetPartialRedraw(bool on) { m_partialRedraw = on; }
    bool IsPartialRedraw() const { return m_partialRedraw; }
    void SetMinRenderVertexCount(int count) { m_minVertexCount = count; }
    int MinRenderVertexCount() const { return m_minVertexCount; }
    // The frame rate below which the original dropped detail while navigating, and whether
    // it kept its picture while lines were drawn; kept for callers: this renderer draws no
    // less detail, and keeps its picture for look changes (SetPartialRedraw) either way.
    void SetMinFramePerSecond(int framesPerSecond) { m_minFramesPerSecond = framesPerSecond; }
    int MinFramePerSecond() const { return m_minFramesPerSecond; }
    void SetIsEnableRenderBufferWhenDrawLine(bool on) { m_bufferLines = on; }
    bool IsEnableRenderBufferWhenDrawLine() const { return m_bufferLines; }

private:
    bool m_middleButtonNav = true;
    bool m_autoRotateCentre = true;
    bool m_freeRotating = false;
    CColor m_background[4] = {CColor(160, 180, 205), CColor(160, 180, 205), CColor(235, 238, 242),
                              CColor(235, 238, 242)};
    bool m_viewAxes = true;
    bool m_culling = true;
    bool m_bodyMerging = true;
    bool m_partialRedraw = true;
    int m_bufferTechnique = 1;
    int m_minVertexCount = 0;
    int m_minFramesPerSecond = 0;
    bool m_bufferLines = false;
};

inline void CViewerOptions::SetBackgroundColors(const CColor &topLeft, const CColor &topRight,
                                                const CColor &bottomLeft, const CColor &bottomRight)
{
    m_background[eTopLeft] = topLeft;
    m_background[eTopRight] = topRight;
    m_background[eBottomLeft] = bottomLeft;
    m_background[eBottomRight] = bottomRight;
}

} // namespace vmk
