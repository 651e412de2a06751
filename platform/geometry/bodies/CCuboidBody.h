#pragma once

#include <bodies/CBody.h>

namespace vmk {

// An axis-aligned box as a solid, such as the slice box that cuts element bodies.
class CCuboidBody : public CBody
{
public:
    explicit CCuboidBody(const CBox3 &box = CBox3());

    int Type() const override;
    CCuboidBody *Clone() const override;
    // A box stays axis-aligned: it becomes the box around its moved corners.
    void Transform(const CMatrix4 &matrix) override;
    void WriteContent(GeoStreamWriter &writer) const override;
    static CCuboidBody *ReadContent(GeoStreamReader &reader);

    CBox3 Box() const override { return m_box; }
    double Volume() const override { return m_box.IsEmpty() ? 0.0 : m_box.Volume(); }
    bool IsEmpty() const override { return m_box.IsEmpty() || Volume() == 0.0; }
    CPolyhedronBody *CreatePolyhedronBody() const override;

private:
    CBox3 m_box;
};

} // namespace vmk
