#include "PolyhedronView.h"

#include <objects/GeometryType.h>

namespace vmk {

PolyhedronView::PolyhedronView(const CBody *body)
{
    if (!body)
        return;
    if (body->Type() == kPolyhedronBodyType) {
        m_body = static_cast<const CPolyhedronBody *>(body);
    } else {
        m_made = body->CreatePolyhedronBody();
        m_body = m_made;
    }
}

PolyhedronView::~PolyhedronView()
{
    if (m_made)
        m_made->Free();
}

} // namespace vmk
