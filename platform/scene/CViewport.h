#pragma once

#include "CCamera.h"
#include "COverlayElement.h"

#include <CRefPtr.h>
#include <values/CBox3.h>

#include <vector>

namespace vmk {

class CScene;

// A rectangle of the viewer's window drawn through its main camera. Screen coordinates are
// window pixels with y downward; the viewport's own Y is counted from the window's bottom, as
// OpenGL does; local coordinates are pixels from the viewport's top-left corner.
class CViewport : public CReferenced
{
public:
    // The standard view points of SetViewPoint; the isometric ones are named after the corner
    // the camera looks from ("WestSouth" looks from the south-west, down to the north-east).
    enum EnViewPoint {
        eViewFront = 0,
        eViewBack = 1,
        eViewLeft = 2,
        eViewRight = 3,
        eViewTop = 4,
        eViewBottom = 5,
        eViewEastNorth = 6,
        eViewEastSouth = 7,
        eViewWestNorth = 8,
        eViewWestSouth = 9
    };

    CViewport(int x, int y, int width, int height, int windowHeight);

    int X() const { return m_x; }
    int Y() const { return m_y; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void SetRect(int x, int y, int width, int height, int windowHeight);
    CCamera *MainCamera() const { return m_camera.get(); }
    double Aspect() const { return double(m_width) / double(m_height); }

    bool ContainsPt(int x, int y) const;
    void LocalToScreen(double lx, double ly, double &sx, double &sy) const;
    void ScreenToLocal(double sx, double sy, double &lx, double &ly) const;

    // View and projection of the main camera together (model to clip space).
    CMatrix4 ViewProjection() const;
    // The ray under a screen point, from the near plane to the far plane, in model coordinates.
    void ScreenToRay(double x, double y, CVec3 &nearPoint, CVec3 &farPoint) const;
    // The ray through the centre of the pixel at (x, y), where drawing samples it: a pick along
    // it hits what the pixel shows, up to the model's outline.
    void PixelToRay(int x, int y, CVec3 &nearPoint, CVec3 &farPoint) const;
    // The model point under a screen point at a window depth from 0 (near) to 1 (far).
    CVec3 ScreenToWorld(double x, double y, double depth) const;
    // Answers false for a point behind the camera.
    bool WorldToScreen(const CVec3 &point, double &x, double &y, double &depth) const;
    // The model length that `pixels` screen pixels cover at a model point.
    double WorldEpsilon(const CVec3 &at, double pixels = 1.0) const;

    void ZoomToBox(const CBox3 &box);
    void ZoomAll(const CScene &scene);
    // Zooms to the scene the viewport shows (see SetScene); nothing without one.
    void ZoomAll();
    // The scene drawn in this viewport (the viewer sets it).
    void SetScene(CScene *scene) { m_scene = scene; }
    CScene *Scene() const { return m_scene; }
    // Moves towards the point: factor 2 halves the distance.
    void ZoomToPoint(const CVec3 &point, double factor);
    // Zooms about the focus point.
    void Scale(double factor);
    // Looks at the box from one of the ten standard view points.
    void SetViewPoint(int viewPoint, const CBox3 &box);
    // Looks at the viewport's scene from a standard view point.
    void SetViewPoint(int viewPoint);
    // Whether far bodies may be drawn simplified; this renderer always draws them whole.
    void SetLODEnable(bool on) { m_lodEnabled = on; }
    bool IsLODEnable() const { return m_lodEnabled; }

    // Elements drawn over the viewport in the order added; the topmost sees mouse events first.
    void AddOverlayElement(COverlayElement *element);
    void RemoveOverlayElement(COverlayElement *element);
    const std::vector<CRefPtr<COverlayElement>> &OverlayElements() const { return m_overlays; }

private:
    int m_x;
    int m_y;
    int m_width;
    int m_height;
    int m_windowHeight;
    CRefPtr<CCamera> m_camera;
    CScene *m_scene = nullptr;
    std::vector<CRefPtr<COverlayElement>> m_overlays;
    bool m_lodEnabled = true;
};

} // namespace vmk
