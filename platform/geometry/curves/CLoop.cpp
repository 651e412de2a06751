#include "CLoop.h"

#include <objects/GeometryType.h>

namespace vmk {

int CLoop::Type() const
{
    return kLoopType;
}

CLoop *CLoop::Clone() const
{
    return new CLoop(*this);
}

} // namespace vmk
