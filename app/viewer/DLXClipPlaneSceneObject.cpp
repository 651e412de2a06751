/*
 * Sets the primitive type that the manager's four corners rely on.
 */
#include "DLXClipPlaneSceneObject.h"

#include <VertexData.h>

DLXClipPlaneSceneObject::DLXClipPlaneSceneObject()
{
    SetPrimitiveType(vmk::ePrimitiveQuad);
}
