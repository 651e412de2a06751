#pragma once

#include "XKQCom.h"

#include <atomic>

// A reference-counted COM-style object: it deletes itself in the Release that brings its count
// to zero. AddRef and Release report 1 while the object lives and 0 once it is gone.
class GInterfaceObject : public IUnknown
{
public:
    GInterfaceObject() = default;
    GInterfaceObject(const GInterfaceObject &) = delete;
    GInterfaceObject &operator=(const GInterfaceObject &) = delete;
    virtual ~GInterfaceObject();

    HRESULT QueryInterface(const IID &iid, void **out) override;
    ULONG AddRef() override;
    ULONG Release() override;

protected:
    virtual HRESULT DoQueryInterface(const IID &iid, void **out);
    virtual ULONG DoAddRef();
    virtual ULONG DoRelease();

private:
    std::atomic<int> m_refCount{0};
};

// Answers IID_IUnknown with the object's primary pointer; everything else is refused. Shared by
// both interface object bases so that the rule lives in one place.
HRESULT queryUnknownInterface(IUnknown *primary, const IID &iid, void **out);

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
