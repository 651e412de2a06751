// The clip planes of a 3D view: six slots, each holding a clip plane of the scene and the quad
// that shows it. The clip-plane commands create, move and remove planes through it; the planes
// live in memory only.
#pragma once

#include <CRefPtr.h>
#include <values/CVec3.h>

#include <array>

class DLXClipPlaneSceneObject;

namespace vmk {
class CViewer;
}

class DLXClipPlaneManager
{
public:
    enum { SlotCount = 6 };

    explicit DLXClipPlaneManager(vmk::CViewer *viewer);
    ~DLXClipPlaneManager();
    DLXClipPlaneManager(const DLXClipPlaneManager &) = delete;
    DLXClipPlaneManager &operator=(const DLXClipPlaneManager &) = delete;

    // The lowest free slot, or -1.
    int firstFreeSlot() const;
    // Creates the slot's clip plane through the point with the normal, or moves it there.
    void setPlane(int slot, const vmk::CVec3f &normal, const vmk::CVec3f &point);
    void removePlane(int slot);
    void removeAllPlanes();
    // Shows or hides the quads; the planes go on cutting.
    void setPlanesVisible(bool visible);
    // The quad under a screen point and where it is hit, or null.
    DLXClipPlaneSceneObject *pickPlane(int x, int y, vmk::CVec3f &hitPoint) const;
    DLXClipPlaneSceneObject *plane(int slot) const;

private:
    vmk::CRefPtr<DLXClipPlaneSceneObject> buildQuad(const vmk::CVec3f &point,
                                                    const vmk::CVec3f &normal) const;
    void redraw();

    vmk::CViewer *m_viewer;
    std::array<vmk::CRefPtr<DLXClipPlaneSceneObject>, SlotCount> m_planes;
};
