#include "CReferenced.h"

namespace vmk {

CReferenced::~CReferenced() = default;

void CReferenced::Ref() const
{
    m_refCount.fetch_add(1, std::memory_order_relaxed);
}

bool CReferenced::Unref() const
{
    if (m_refCount.fetch_sub(1, std::memory_order_acq_rel) <= 1) {
        delete this;
        return true;
    }
    return false;
}

void CReferenced::UnrefNoDelete() const
{
    m_refCount.fetch_sub(1, std::memory_order_acq_rel);
}

} // namespace vmk
