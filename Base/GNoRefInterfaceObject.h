#pragma once

#include "XKQCom.h"

// A COM-style object whose lifetime its owner manages: AddRef and Release answer -1 and never
// delete it, so interface pointers to it can be handed out without counting.
class GNoRefInterfaceObject : public IUnknown
{
public:
    GNoRefInterfaceObject() = default;
    virtual ~GNoRefInterfaceObject();

    HRESULT QueryInterface(const IID &iid, void **out) override;
    ULONG AddRef() override;
    ULONG Release() override;

protected:
    virtual HRESULT DoQueryInterface(const IID &iid, void **out);
    virtual ULONG DoAddRef();
    virtual ULONG DoRelease();
};
