// "TransformBuildingReset": a left click on a building gives it back its untransformed place;
// a click on empty space resets nothing.
#pragma once

#include "DLXBuildingTransformCommamd.h"

class DLXBuildingTransformResetCommamd : public DLXBuildingTransformCommamd
{
public:
    vmk::EnCommandResult OnMouseEvent(const vmk::CMouseEventArgs &args) override;
};
