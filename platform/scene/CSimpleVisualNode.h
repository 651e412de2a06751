#pragma once

#include "CVisualNode.h"

namespace vmk {

// A visual node for small helper drawings (gizmos, marks) that subclasses fill themselves.
class CSimpleVisualNode : public CVisualNode
{};

} // namespace vmk
