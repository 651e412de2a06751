// The scene node that carries one element's drawable geometry in every 3D scene of the program:
// a solid mesh (kind 1) or the element's edge lines (kind 2), with the element bodies it was
// built from. Its tag holds the element's 64-bit object id.
#pragma once

#include <CBatchNode.h>
#include <CRefPtr.h>
#include <CStateSet.h>
#include <objects/CGeometry.h>

#include <vector>

class DLXSWBatchNode : public vmk::CBatchNode
{
public:
    enum Kind { Solid = 1, Lines = 2 };

    explicit DLXSWBatchNode(int kind);

    int kind() const { return m_kind; }

    void addGeometry(vmk::CGeometry *geometry);
    int geometryCount() const { return int(m_geometries.size()); }
    // Null for an index outside the list.
    vmk::CGeometry *geometryAt(int index) const;

    // The line look kept while the node is shown selected.
    vmk::CStateSet *savedStateSet() const { return m_savedStateSet.get(); }
    void setSavedStateSet(vmk::CStateSet *stateSet) { m_savedStateSet = stateSet; }

    // A line node's own state set (the selection look) wins over its renderable's line look.
    bool NodeStateOverrides() const override { return m_kind == Lines && GetNodeStateSet(); }

protected:
    ~DLXSWBatchNode() override = default;

private:
    int m_kind;
    std::vector<vmk::CRefPtr<vmk::CGeometry>> m_geometries;
    vmk::CRefPtr<vmk::CStateSet> m_savedStateSet;
};
