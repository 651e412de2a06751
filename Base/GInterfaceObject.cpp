#include "GInterfaceObject.h"

GInterfaceObject::~GInterfaceObject() = default;

HRESULT GInterfaceObject::QueryInterface(const IID &iid, void **out)
{
    return DoQueryInterface(iid, out);
}

ULONG GInterfaceObject::AddRef()
{
    return DoAddRef();
}

ULONG GInterfaceObject::Release()
{
    return DoRelease();
}

HRESULT GInterfaceObject::DoQueryInterface(const IID &iid, void **out)
{
    return queryUnknownInterface(this, iid, out);
}

ULONG GInterfaceObject::DoAddRef()
{
    return m_refCount.fetch_add(1) + 1 != 0 ? 1 : 0;
}

ULONG GInterfaceObject::DoRelease()
{
    if (m_refCount.fetch_sub(1) - 1 != 0)
        return 1;
    delete this;
    return 0;
}

HRESULT queryUnknownInterface(IUnknown *primary, const IID &iid, void **out)
{
    if (!out)
        return E_POINTER;
    if (iid == iidIUnknown())
        return answerInterface(primary, primary, out);
    *out = nullptr;
    return E_NOINTERFACE;
}
