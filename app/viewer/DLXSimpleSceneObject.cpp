/*
 * Sets up the single renderable and forwards the settings to it.
 */
#include "DLXSimpleSceneObject.h"

DLXSimpleSceneObject::DLXSimpleSceneObject()
    : m_renderable(new vmk::CPrimitiveRenderable)
{
    AddRenderable(m_renderable.get());
}

void DLXSimpleSceneObject::SetVertexArray(std::vector<vmk::CVec3f> vertices)
{
    m_renderable->SetVertexArray(std::move(vertices));
    // The points went to the renderable, so the node must be told that its bounds are out of date.
    DirtyBoundingBox();
}

void DLXSimpleSceneObject::SetStateSet(vmk::CStateSet *stateSet)
{
    // Index 0 is the renderable added in the constructor.
    SetRenderableStateSet(0, stateSet);
}

void DLXSimpleSceneObject::SetPrimitiveType(int type)
{
    m_renderable->SetPrimitiveType(type);
}

void DLXSimpleSceneObject::SetColorArray(std::vector<vmk::CColor> colors)
{
    m_renderable->SetColorArray(std::move(colors));
}
