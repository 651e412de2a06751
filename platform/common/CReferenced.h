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

    void Ref() const;
    // Returns true when this call deleted the object.
    bool Unref() const;
    // Drops a reference without ever deleting, for handing an object back to a caller.
    void UnrefNoDelete() const;
    int RefCount() const { return m_refCount.load(std::memory_order_acquire); }

protected:
    virtual ~CReferenced();

private:
    mutable std::atomic<int> m_refCount{0};
};

} // namespace vmk
