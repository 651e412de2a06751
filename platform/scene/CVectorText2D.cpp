#include "CVectorText2D.h"

namespace vmk {

CVectorText2D::CVectorText2D(const CVec3f &position, const CVec3f &offset, const std::wstring &text,
                             const std::string &fontPath, float height, const CColor &color,
                             int alignment, const CVec2f &screenOffset, float angle,
                             const CVec2f &scale)
    : CScreenNode(position, offset, screenOffset, angle, scale, color)
    , m_text(text)
    , m_fontPath(fontPath)
    , m_height(height)
    , m_alignment(alignment)
{}

void CVectorText2D::SetText(const std::wstring &text)
{
    m_text = text;
    NotifyChanged();
}

} // namespace vmk
