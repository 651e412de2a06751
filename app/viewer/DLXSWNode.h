// The node of one element body in the 3D view: a group holding the body's mesh node
// (DLXSWBatchNode), with the body's kind and whether its solid and line meshes may show. Its
// tag reaches the mesh node too, so that picks and visitors find the element from either.
#pragma once

#include <CGroupNode.h>

class DLXSWNode : public vmk::CGroupNode
{
public:
    enum Kind {
        EdoBody = 0,       // a body of an EDO
        SlicedBody = 1,    // a body of a sliced EDO
        SlicedEdoBody = 2, // a body of an EDO that has sliced parts
        LineBody = 3       // a body of an EDO whose geometry is lines only
    };

    // The children are added unless null.
    DLXSWNode(vmk::CSceneNode *mesh, vmk::CSceneNode *second, int kind);

    int kind() const { return m_kind; }
    void setKind(int kind) { m_kind = kind; }
    bool showSolid() const { return m_showSolid; }
    bool showLines() const { return m_showLines; }
    void setShowFlags(bool solid, bool lines);

    void SetTag(const vmk::GObjTag &tag) override;

protected:
    ~DLXSWNode() override = default;

private:
    bool m_showSolid = true;
    bool m_showLines = true;
    int m_kind;
};
