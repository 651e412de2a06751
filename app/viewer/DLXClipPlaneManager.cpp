/*
 * Keeps each used slot as a pair: a clip plane in the scene, which does the cutting, and a quad
 * under the root node, which shows where it lies. A quad in m_planes is the sign that the slot is
 * taken, so both halves are added and removed together. Moving a plane changes the existing clip
 * plane but builds a new quad. Changes to planes or quads end in a redraw request.
 */
#include "DLXClipPlaneManager.h"

#include "DLXClipPlaneSceneObject.h"

#include <CClipPlane.h>
#include <CScene.h>
#include <CViewer.h>

DLXClipPlaneManager::DLXClipPlaneManager(vmk::CViewer *viewer)
    : m_viewer(viewer)
{}

DLXClipPlaneManager::~DLXClipPlaneManager() = default;

int DLXClipPlaneManager::firstFreeSlot() const
{
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (!m_planes[size_t(slot)])
            return slot;
    }
    return -1;
}

DLXClipPlaneSceneObject *DLXClipPlaneManager::plane(int slot) const
{
    return slot >= 0 && slot < SlotCount ? m_planes[size_t(slot)].get() : nullptr;
}

void DLXClipPlaneManager::setPlane(int slot, const vmk::CVec3f &normal, const vmk::CVec3f &point)
{
    if (slot < 0 || slot >= SlotCount)
        return;
    vmk::CScene *scene = m_viewer->Scene();
    // The plane is stored as normal · x + d = 0. Normal (0, 0, 1) through point (0, 0, 5) gives d
    // = -5.
    const double d = -double(normal.Dot(point));
    // A reference into the array: the later assignment of the new quad fills the slot itself.
    vmk::CRefPtr<DLXClipPlaneSceneObject> &quad = m_planes[size_t(slot)];
    if (quad) {
        vmk::CClipPlane *clip = scene->GetClipPlane(slot);
        if (!clip)
            return;
        clip->SetClipPlane(normal.x, normal.y, normal.z, d);
        // The old quad leaves the scene before the slot lets go of it. Pointers that plane()
        // returned earlier refer to this old quad, not to its successor.
        scene->DetachObject(quad.get());
    } else {
        vmk::CRefPtr<vmk::CClipPlane> clip(new vmk::CClipPlane);
        clip->SetClipPlaneNum(slot);
        clip->SetClipPlane(normal.x, normal.y, normal.z, d);
        scene->AddClipPlane(slot, clip.get());
    }
    quad = buildQuad(point, normal);
    quad->setSlotIndex(slot);
    quad->SetColorArray(std::vector<vmk::CColor>(4, vmk::CColor(100, 100, 100, 100)));
    scene->GetRootNode()->AddChild(quad.get());
    redraw();
}

// Builds the quad from the plane and the scene's present bounding box; it isn't resized when the
// model changes later. With a unit normal (0, 0, 1), a plane point at height 20 and a model centre
// at height 50, the middle lands at 50 - (50 - 20 - 10) = 30.
vmk::CRefPtr<DLXClipPlaneSceneObject>
DLXClipPlaneManager::buildQuad(const vmk::CVec3f &point, const vmk::CVec3f &normal) const
{
    vmk::CRefPtr<DLXClipPlaneSceneObject> quad(new DLXClipPlaneSceneObject);
    quad->setPlaneRecord({point, normal});
    const vmk::CBox3f box = m_viewer->Scene()->GetBoundingBox();
    // An empty scene gives radius 0 and the origin as centre, so all four corners coincide.
    const float radius = box.IsEmpty() ? 0.0f : float((box.max - box.min).Length() / 2);
    const vmk::CVec3f centre = box.IsEmpty() ? vmk::CVec3f() : box.Center();
    // The foot of the model's centre on the plane, 10 units along the normal.
    const vmk::CVec3f middle = centre - normal * (normal.Dot(centre) - normal.Dot(point) - 10.0f);
    const float t = 0.8f * radius;
    // For a normal along Z, in either direction, a Z edge would be parallel to it and the cross
    // product below would be zero, leaving a quad without width. The Y axis is used instead; the
    // comparison is on squared distances.
    const bool horizontal = (normal - vmk::CVec3f(0, 0, 1)).LengthSq() <= 1.4210855e-14f ||
                            (normal - vmk::CVec3f(0, 0, -1)).LengthSq() <= 1.4210855e-14f;
    const vmk::CVec3f v = horizontal ? vmk::CVec3f(0, t, 0) : vmk::CVec3f(0, 0, t);
    const vmk::CVec3f w = v.Cross(normal);
    quad->SetVertexArray({middle + v - w, middle - v - w, middle + v + w, middle - v + w});
    vmk::CStateSet *state = quad->GetOrCreateNodeStateSet();
    // Clipping is off for the quad itself, so that the scene's planes don't cut away the thing
    // that shows them.
    state->SetClipPlaneEnabled(false);
    state->SetSceneBlending(vmk::CStateSet::eBlendColour);
    state->SetFaceMode(vmk::CStateSet::eFaceBoth);
    state->SetLightingEnabled(false);
    return quad;
}

void DLXClipPlaneManager::removePlane(int slot)
{
    if (!plane(slot))
        return;
    // Taking the reference out frees the slot, while the local one keeps the quad alive until it
    // has left the root node.
    const vmk::CRefPtr<DLXClipPlaneSceneObject> quad = std::move(m_planes[size_t(slot)]);
    vmk::CScene *scene = m_viewer->Scene();
    scene->RemoveClipPlane(slot);
    scene->GetRootNode()->RemoveChild(quad.get());
    redraw();
}

void DLXClipPlaneManager::removeAllPlanes()
{
    for (int slot = 0; slot < SlotCount; ++slot)
        removePlane(slot);
}

void DLXClipPlaneManager::setPlanesVisible(bool visible)
{
    for (const vmk::CRefPtr<DLXClipPlaneSceneObject> &quad : m_planes) {
        if (quad)
            quad->SetVisible(visible);
    }
    redraw();
}

// A scene marked changed is drawn again only when the window draws: it is asked for a frame
// now, or the cut would show at whatever input happens to redraw it next.
void DLXClipPlaneManager::redraw()
{
    m_viewer->Scene()->SetDirty();
    m_viewer->SetDirty();
}

DLXClipPlaneSceneObject *DLXClipPlaneManager::pickPlane(int x, int y, vmk::CVec3f &hitPoint) const
{
    vmk::CVec3 hit;
    // The cast turns a hit on any other object into null; hitPoint is then left unchanged.
    auto *quad =
        dynamic_cast<DLXClipPlaneSceneObject *>(m_viewer->PickObject(x, y, hit, nullptr, 1));
    if (quad)
        hitPoint = vmk::CVec3f(hit);
    return quad;
}
