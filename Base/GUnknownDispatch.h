#pragma once

#include "XKQCom.h"

// The IUnknown side shared by both interface object bases: the three COM operations forward to
// the overridable Do... operations, and IID_IUnknown is answered with the primary pointer.
class GUnknownDispatch : public IUnknown
{
public:
    GUnknownDispatch() = default;
    GUnknownDispatch(const GUnknownDispatch &) = delete;
    GUnknownDispatch &operator=(const GUnknownDispatch &) = delete;
    virtual ~GUnknownDispatch();

    HRESULT QueryInterface(const IID &iid, void **out) override
    {
        return DoQueryInterface(iid, out);
    }
    ULONG AddRef() override { return DoAddRef(); }
    ULONG Release() override { return DoRelease(); }

protected:
    virtual HRESULT DoQueryInterface(const IID &iid, void **out);
    virtual ULONG DoAddRef() = 0;
    virtual ULONG DoRelease() = 0;
};

// Stores `pointer` in `out` after an AddRef on `object`, for a matched interface identifier.
template<typename Object, typename Interface>
HRESULT answerInterface(Object *object, Interface *pointer, void **out)
{
    object->AddRef();
    *out = pointer;
    return S_OK;
}

// A class that adds interfaces as further bases routes their IUnknown operations to the whole
// object, so every interface pointer of one object shares one reference count.
#define XKQ_FORWARD_IUNKNOWN(Base)                                                                 \
    HRESULT QueryInterface(const IID &iid, void **out) override                                    \
    {                                                                                              \
        return Base::QueryInterface(iid, out);                                                     \
    }                                                                                              \
    ULONG AddRef() override                                                                        \
    {                                                                                              \
        return Base::AddRef();                                                                     \
    }                                                                                              \
    ULONG Release() override                                                                       \
    {                                                                                              \
        return Base::Release();                                                                    \
    }
