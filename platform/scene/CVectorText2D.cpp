#include "CVectorText2D.h"

namespace vmk {

CVectorText2D::CVectorText2D(const CVec3f &position, const CVec2f &offset, const std::wstring &text,
                             const std::string &fontPath, float height, const CColor &color,
                             int alignment, const CVec2f &direction, float spacing,
                             const CVec2f &scale)
    : CScreenNode(position, offset, color)
    , m_text(text)
    , m_fontPath(fontPath)
    , m_height(height)
    , m_alignment(alignment)
    , m_direction(direction)
    , m_spacing(spacing)
{
    SetScreenScale(scale);
}

void CVectorText2D::SetText(const std::wstring &text)
{
    m_text = text;
    NotifyChanged();
}

} // namespace vmk
