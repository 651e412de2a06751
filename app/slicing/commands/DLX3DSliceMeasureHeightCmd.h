// "SliceMeasureHeight": an orange height mark follows the top (or bottom, as the edit window's
// switch says) of the element under the pointer; a click leaves a blue one there, in every
// view.
#pragma once

#include "DLX3DSliceRedlineBaseCmd.h"
#include "DLXHeightMarker.h"

class DLX3DSliceMeasureHeightCmd : public DLX3DSliceRedlineBaseCmd
{
public:
    DLX3DSliceMeasureHeightCmd();
    ~DLX3DSliceMeasureHeightCmd() override;

    void OnActivate(bool starting) override;
    vmk::EnCommandResult OnDeactivate(bool ending) override;

    const DLXHeightMarker *previewMarker() const { return m_previewMarker.get(); }

protected:
    vmk::EnCommandResult onLeftButtonDown(const vmk::CMouseEventArgs &args) override;
    vmk::EnCommandResult onMouseMove(const vmk::CMouseEventArgs &args) override;

private:
    void removePreview();

    vmk::CRefPtr<DLXHeightMarker> m_previewMarker;
};
