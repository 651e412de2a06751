#pragma once

#include "CStateSet.h"
#include "VertexData.h"

#include <CRefPtr.h>
#include <CReferenced.h>
#include <values/CBox3.h>

namespace vmk {

// Geometry that a visual node draws, with an optional state set of its own.
class CRenderable : public CReferenced
{
public:
    void SetPrimitiveType(int type);
    int PrimitiveType() const { return m_primitiveType; }

    void SetStateSet(CStateSet *stateSet) { m_stateSet = stateSet; }
    CStateSet *GetStateSet() const { return m_stateSet.get(); }
    CStateSet *GetOrCreateStateSet();

    virtual void GetVertexData(VertexData &data) const = 0;
    // The object that owns the vertices. Renderables answering the same owner draw the same
    // vertices: the renderer uploads them once and draws all users instanced.
    virtual const CReferenced *GeometryKey() const { return this; }
    // Grows with every change of the vertices, so that cached copies know they are stale.
    unsigned Revision() const { return m_revision; }
    CBox3f GetBoundingBox() const;

protected:
    void Changed();

private:
    int m_primitiveType = ePrimitiveTriangles;
    CRefPtr<CStateSet> m_stateSet;
    unsigned m_revision = 0;
    mutable bool m_boxValid = false;
    mutable CBox3f m_box;
};

} // namespace vmk
