/*
 * Inverts the id test it was given: refused ids are excluded.
 */
#include "DLXIdNodeFilter.h"

#include <CSceneNode.h>

bool DLXIdNodeFilter::excludes(const vmk::CSceneNode &node) const
{
    return !m_accepts(node.Tag().GetObjID());
}
