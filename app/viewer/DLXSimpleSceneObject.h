// A scene node drawing one list of points as lines, a strip or triangles: red-lines, walk paths,
// measuring lines, clip-plane quads and slice marks. It owns one primitive renderable and
// passes vertex, colour, primitive-type and state-set settings through to it.
#pragma once

#include <CPrimitiveRenderable.h>
#include <CRefPtr.h>
#include <CVisualNode.h>

#include <vector>

class DLXSimpleSceneObject : public vmk::CVisualNode
{
public:
    DLXSimpleSceneObject();

    // Moves the node's bounds with the points.
    virtual void SetVertexArray(std::vector<vmk::CVec3f> vertices);
    virtual bool isSimpleObject() const { return true; }
    virtual vmk::CPrimitiveRenderable *renderable() const { return m_renderable.get(); }
    virtual void SetStateSet(vmk::CStateSet *stateSet);

    void SetPrimitiveType(int type);
    int PrimitiveType() const { return m_renderable->PrimitiveType(); }
    void SetColorArray(std::vector<vmk::CColor> colors);
    const std::vector<vmk::CVec3f> &GetVertexArray() const
    {
        return m_renderable->GetVertexArray();
    }
    int GetVertexCount() const { return m_renderable->GetVertexCount(); }

protected:
    ~DLXSimpleSceneObject() override = default;

private:
    vmk::CRefPtr<vmk::CPrimitiveRenderable> m_renderable;
};
