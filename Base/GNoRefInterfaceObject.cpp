/*
 * Answers both counting calls with the same constant and keeps no count.
 */
#include "GNoRefInterfaceObject.h"

namespace {
constexpr ULONG noCount = ULONG(-1);
}

GNoRefInterfaceObject::~GNoRefInterfaceObject() = default;

ULONG GNoRefInterfaceObject::DoAddRef()
{
    return noCount;
}

ULONG GNoRefInterfaceObject::DoRelease()
{
    return noCount;
}
