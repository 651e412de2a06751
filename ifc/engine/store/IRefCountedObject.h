// Base of every handle the engine hands out: a plain reference count, 1 when made.
#pragma once

#include <cstdint>

namespace Stepweave {

class IRefCountedObject
{
public:
    IRefCountedObject() = default;
    IRefCountedObject(const IRefCountedObject &) = delete;
    IRefCountedObject &operator=(const IRefCountedObject &) = delete;
    virtual ~IRefCountedObject() = default;

    virtual void retain() { ++m_refCount; }
    virtual void release()
    {
        if (--m_refCount == 0)
            delete this;
    }
    virtual int32_t refCount() const { return m_refCount; }

protected:
    int32_t m_refCount = 1;
};

} // namespace Stepweave
