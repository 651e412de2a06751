#pragma once

#include "GUnknownDispatch.h"

#include <atomic>

// A reference-counted COM-style object: it deletes itself in the Release that brings its count
// to zero. AddRef and Release report 1 while the object lives and 0 once it is gone.
class GInterfaceObject : public GUnknownDispatch
{
public:
    GInterfaceObject() = default;
    ~GInterfaceObject() override;

protected:
    ULONG DoAddRef() override;
    ULONG DoRelease() override;

private:
    std::atomic<int> m_refCount{0};
};
