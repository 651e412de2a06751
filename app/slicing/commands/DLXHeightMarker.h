// An elevation mark: the symbol (a V standing on its point with a line to the right) at a
// model point, and the point's height in metres beside it.
#pragma once

#include <CColor.h>
#include <CGroupNode.h>
#include <CRefPtr.h>
#include <CVectorGraphics2D.h>
#include <CVectorText2D.h>

class DLXHeightMarker : public vmk::CGroupNode
{
public:
    DLXHeightMarker(const vmk::CVec3f &position, float height, const vmk::CColor &colour);

    void setPosition(const vmk::CVec3f &position);
    void setHeight(float height);
    const vmk::CVec3f &position() const { return m_position; }
    float height() const { return m_height; }
    const vmk::CVectorText2D &label() const { return *m_label; }

private:
    vmk::CRefPtr<vmk::CVectorGraphics2D> m_symbol;
    vmk::CRefPtr<vmk::CVectorText2D> m_label;
    float m_height;
    vmk::CVec3f m_position;
};
