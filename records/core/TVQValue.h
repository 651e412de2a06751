// The common part of the facade value classes: exactly one engine interface pointer, counted.
// Copying takes a reference, assignment swaps, destruction releases; two values are equal when
// they hold the same interface pointer.
#pragma once

#include "TVQEngineInterfaces.h"
#include "TVQException.h"

#include <utility>

template<class Interface>
class TVQValue
{
public:
    TVQValue() = default;
    // Adopts the reference that the engine returned with the pointer.
    explicit TVQValue(Interface *adopted)
        : m_intf(adopted)
    {}
    TVQValue(const TVQValue &other)
        : m_intf(other.m_intf)
    {
        if (m_intf)
            m_intf->AddRef();
    }
    TVQValue(TVQValue &&other) noexcept
        : m_intf(std::exchange(other.m_intf, nullptr))
    {}
    TVQValue &operator=(const TVQValue &other)
    {
        if (other.m_intf != m_intf) {
            if (other.m_intf)
                other.m_intf->AddRef();
            if (m_intf)
                m_intf->Release();
            m_intf = other.m_intf;
        }
        return *this;
    }
    TVQValue &operator=(TVQValue &&other) noexcept
    {
        std::swap(m_intf, other.m_intf);
        return *this;
    }
    ~TVQValue()
    {
        if (m_intf)
            m_intf->Release();
    }

    bool isEmpty() const { return m_intf == nullptr; }
    bool isNull() const { return m_intf == nullptr; }
    explicit operator bool() const { return m_intf != nullptr; }
    Interface *intf() const { return m_intf; }
    bool operator==(const TVQValue &other) const { return m_intf == other.m_intf; }
    bool operator!=(const TVQValue &other) const { return m_intf != other.m_intf; }

protected:
    Interface *m_intf = nullptr;
};

// The object's answer to an interface id, wrapped; empty when it does not answer.
template<class Value>
Value tvqQueryInterface(IUnknown *object, const IID &iid)
{
    void *out = nullptr;
    if (!object || FAILED(object->QueryInterface(iid, &out)))
        return Value();
    return Value(static_cast<decltype(Value().intf())>(out));
}

// The hash of a value's interface pointer, for QHash keys.
template<class Interface>
inline uint qHash(const TVQValue<Interface> &value, uint seed = 0)
{
    return ::qHash(reinterpret_cast<quintptr>(value.intf()), seed);
}
