#pragma once

#include <atomic>

namespace vmk {

// Base of every shared object of the platform libraries. A fresh object has no holder; each
// holder takes a reference with Ref and gives it back with Unref, and the last Unref deletes it.
class CReferenced
{
public:
    CReferenced() = default;
    CReferenced(const CReferenced &)
        : m_refCount(0)
    {}
    CReferenced &operator=(const CReferenced &) { return *this; }

    // Inline: holders take and give back references by the hundred thousand in a look change
    // of a large model.
    void Ref() const { m_refCount.fetch_add(1, std::memory_order_relaxed); }
    // Returns true when this call deleted the object.
    bool Unref() const
    {
        if (m_refCount.fetch_sub(1, std::memory_order_acq_rel) <= 1) {
            delete this;
            return true;
        }
        return false;
    }
    // Drops a reference without ever deleting, for handing an object back to a caller.
    void UnrefNoDelete() const { m_refCount.fetch_sub(1, std::memory_order_acq_rel); }
    int RefCount() const { return m_refCount.load(std::memory_order_acquire); }

protected:
    virtual ~CReferenced();

private:
    mutable std::atomic<int> m_refCount{0};
};

} // namespace vmk
