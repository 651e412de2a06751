#include "COverlayElement.h"

namespace vmk {

void COverlayElement::SetVisible(int part, bool visible)
{
    if (part == kWholeElement)
        m_shown = visible;
    else if (part >= 0 && part < kPartCount)
        m_parts[size_t(part)] = visible;
}

bool COverlayElement::GetVisible(int part) const
{
    if (part == kWholeElement)
        return m_shown;
    return part >= 0 && part < kPartCount && m_shown && m_parts[size_t(part)];
}

void COverlayElement::Draw(QPainter &, const QRect &) {}

bool COverlayElement::OnMouseEvent(int, int, int, int)
{
    return false;
}

} // namespace vmk
