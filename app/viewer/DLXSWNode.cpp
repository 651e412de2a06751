/*
 * Builds a body's group from up to two meshes and copies a tag to the children present when it is
 * set, not to later ones.
 */
#include "DLXSWNode.h"

DLXSWNode::DLXSWNode(vmk::CSceneNode *mesh, vmk::CSceneNode *second, int kind)
    : m_kind(kind)
{
    if (mesh)
        AddChild(mesh);
    if (second)
        AddChild(second);
}

void DLXSWNode::setShowFlags(bool solid, bool lines)
{
    m_showSolid = solid;
    m_showLines = lines;
}

void DLXSWNode::SetTag(const vmk::GObjTag &tag)
{
    vmk::CGroupNode::SetTag(tag);
    for (int i = 0; i < NumChildren(); ++i)
        GetChild(i)->SetTag(tag);
}
