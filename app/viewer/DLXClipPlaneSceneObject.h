// The translucent grey quad that shows one clip plane of the 3D view, lying in the plane.
#pragma once

#include "DLXSimpleSceneObject.h"

#include <values/CVec3.h>

// A point of a clip plane and its normal.
struct DLXClipPlaneRecord
{
    vmk::CVec3f point{0.0f, 0.0f, 0.0f};
    vmk::CVec3f normal{0.0f, 0.0f, 1.0f};
};

class DLXClipPlaneSceneObject : public DLXSimpleSceneObject
{
public:
    DLXClipPlaneSceneObject();

    int slotIndex() const { return m_slotIndex; }
    void setSlotIndex(int slot) { m_slotIndex = slot; }
    const DLXClipPlaneRecord &planeRecord() const { return m_planeRecord; }
    void setPlaneRecord(const DLXClipPlaneRecord &record) { m_planeRecord = record; }

    // Picks always go on to the quad itself.
    bool CheckBoxIntersect(const vmk::CBox3f &) const override { return true; }

protected:
    ~DLXClipPlaneSceneObject() override = default;

private:
    int m_slotIndex = -1;
    DLXClipPlaneRecord m_planeRecord;
};
