#pragma once

#include <CReferenced.h>

namespace vmk {

class CSceneNode;

// Decides which nodes picking and box searches leave out.
class CVisualNodeFilter : public CReferenced
{
public:
    // True for a node that is to be left out.
    virtual bool excludes(const CSceneNode &node) const = 0;
};

} // namespace vmk
