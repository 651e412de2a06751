#include "GNoRefInterfaceObject.h"

#include "GInterfaceObject.h"

namespace {
constexpr ULONG noCount = ULONG(-1);
}

GNoRefInterfaceObject::~GNoRefInterfaceObject() = default;

HRESULT GNoRefInterfaceObject::QueryInterface(const IID &iid, void **out)
{
    return DoQueryInterface(iid, out);
}

ULONG GNoRefInterfaceObject::AddRef()
{
    return DoAddRef();
}

ULONG GNoRefInterfaceObject::Release()
{
    return DoRelease();
}

HRESULT GNoRefInterfaceObject::DoQueryInterface(const IID &iid, void **out)
{
    return queryUnknownInterface(this, iid, out);
}

ULONG GNoRefInterfaceObject::DoAddRef()
{
    return noCount;
}

ULONG GNoRefInterfaceObject::DoRelease()
{
    return noCount;
}
