#pragma once

#include "GUnknownDispatch.h"

// A COM-style object whose lifetime its owner manages: AddRef and Release answer -1 and never
// delete it, so interface pointers to it can be handed out without counting.
class GNoRefInterfaceObject : public GUnknownDispatch
{
public:
    GNoRefInterfaceObject() = default;
    ~GNoRefInterfaceObject() override;

protected:
    ULONG DoAddRef() override;
    ULONG DoRelease() override;
};
