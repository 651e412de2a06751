// "TransformBuilding": a left press picks a building, a drag moves it in plan (translation mode)
// or turns it about the vertical through its box centre (rotation mode; releasing Ctrl switches
// the mode), with a gizmo of its box, axis and circle; the release stores the move in the
// building through the viewer manager (bus 352 selects, 353 stores, 355 resets). Shift held at
// the release asks for exact values instead; a right double click gives the building back its
// untransformed place. Escape and right presses do not end it.
#pragma once

#include "DLXUICommand.h"

#include <CRefPtr.h>
#include <CGroupNode.h>
#include <values/CMatrix4.h>

class CBoundingBoxSymbol;
class CCirlcle;
class CLine;

class DLXBuildingTransformCommamd : public DLXUICommand
{
public:
    enum Mode { Translation = 0, Rotation = 1 };

    DLXBuildingTransformCommamd();
    ~DLXBuildingTransformCommamd() override;

    void OnActivate(bool first) override;
    vmk::EnCommandResult OnDeactivate(bool ending) override;
    vmk::EnCommandResult OnMouseEvent(const vmk::CMouseEventArgs &args) override;
    vmk::EnCommandResult OnKeyEvent(const vmk::CKeyEventArgs &args) override;

    int mode() const { return m_mode; }
    bool isDragging() const { return m_active; }
    quint64 buildingId() const { return m_buildingId; }
    vmk::CGroupNode *gizmo() const { return m_gizmo.get(); }

protected:
    vmk::EnCommandResult onLeftPress(const vmk::CMouseEventArgs &args) override;
    vmk::EnCommandResult onMouseMove(const vmk::CMouseEventArgs &args) override;
    vmk::EnCommandResult onLeftRelease(const vmk::CMouseEventArgs &args) override;
    vmk::EnCommandResult onRightPress(const vmk::CMouseEventArgs &) override
    {
        return vmk::eCmdContinue;
    }

    void setMode(int mode);
    // The building back at its untransformed place.
    void cancelAll();
    // Stores a transformation of the building; a matrix with a number that is not finite is
    // never sent.
    void sendTransform(const vmk::CMatrix4 &matrix);
    // Hides the gizmo and ends the drag.
    void endDrag();

private:
    void selectBuilding(quint64 edoId, float *box);
    void previewRotation(const vmk::CVec3 &local);
    void previewTranslation(const vmk::CVec3 &local, const vmk::CVec3 &world);
    // Exact values for the drag; false when the user cancelled.
    bool applyTypedValues();
    void setGizmoTransform(const vmk::CMatrix4 &matrix);
    void markDirty();

    quint64 m_buildingId = 0;
    int m_mode = Translation;
    vmk::CRefPtr<vmk::CGroupNode> m_gizmo;
    vmk::CRefPtr<CLine> m_axisLine;
    vmk::CRefPtr<CBoundingBoxSymbol> m_boxSymbol;
    vmk::CRefPtr<CCirlcle> m_circle;
    vmk::CRefPtr<CLine> m_dragLine;
    bool m_active = false;
    vmk::CVec3 m_localPick;
    vmk::CVec3 m_pickedPoint;
    vmk::CMatrix4 m_gizmoMatrix;
    vmk::CMatrix4 m_centreMatrix;
    vmk::CMatrix4 m_dragMatrix;
    // The gizmo's transformation, kept in double precision for the commit.
    vmk::CMatrix4 m_previewMatrix;
};
