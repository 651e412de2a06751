// Cuts the bodies of element nodes by the slice box that the slice definition framed, and keeps
// the pieces, the box's corners and its six view directions for the slice edit window. One per
// run: the advanced-features tool bar owns it, passes it the project and hands it to the slice
// command; display mode changes reach it as bus command 325.
#pragma once

#include "DLXBusinessManagerBase.h"
#include "DLXSliceBox.h"
#include "DLXSlicedElement.h"

#include <CRefPtr.h>
#include <bodies/CPolyhedronBody.h>
#include <values/CVec3.h>

#include <array>
#include <vector>

class DLXEdoData;
class DLXModelDataManager;
class DLXSWBatchNode;

class DLX3DSliceManager : public DLXBusinessManagerBase
{
public:
    enum : int { DisplayModeCommand = 325, TexturesShown = 4 };

    DLX3DSliceManager() = default;

    // Another project drops the slice of the one before.
    void setProject(DLXProject *project) override;
    // 325 with one parameter: the display mode the view tool bar chose.
    void handleCommand(int commandId, std::vector<quint64> *params) override;
    // Empties the pieces and drops the box; no slice waits any more.
    void reset() override;

    // Builds the box from four frame corners on the near plane (either diagonal's order), the
    // offsets of the near and far faces along the view direction and that direction; false
    // (and no box) for a frame without area or depth.
    bool buildSliceBox(const std::vector<vmk::CVec3f> &framePoints, float nearOffset,
                       float farOffset, const vmk::CVec3f &viewDirection);
    // Appends the pieces of one solid element node inside the box. Nodes of no EDO, line nodes,
    // geometry that is no body and pieces the geometry library cannot cut contribute nothing.
    void cutElementNode(DLXSWBatchNode *node);
    // The pieces, kept here until the next box or reset; no slice waits afterwards.
    std::vector<DLXSlicedElement> *takeSlicedElements();

    bool sliceReady() const { return m_sliceReady; }
    int displayFlags() const { return m_displayFlags; }
    const vmk::CPolyhedronBody *sliceBody() const { return m_sliceBody.get(); }
    std::array<vmk::CVec3f, 8> boxCorners() const;
    const std::array<vmk::CVec3f, 6> &viewDirections() const { return m_box.viewDirections(); }
    const DLXSliceBox &box() const { return m_box; }
    // The model data the nodes' ids are looked up in: the project's, else the current one.
    DLXModelDataManager *modelData() const;

private:
    const DLXEdoData *edoOfNode(quint64 objectId) const;
    vmk::CRefPtr<vmk::CBody> cutPiece(const vmk::CRefPtr<vmk::CPolyhedronBody> &piece) const;
    void appendPiece(const DLXSWBatchNode &node, const DLXEdoData &edo,
                     const vmk::CRefPtr<vmk::CBody> &piece);

    std::vector<DLXSlicedElement> m_slicedElements;
    vmk::CRefPtr<vmk::CPolyhedronBody> m_sliceBody;
    DLXSliceBox m_box;
    int m_displayFlags = 7;
    bool m_sliceReady = false;
};
