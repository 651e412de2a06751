// Reference counting and interface plumbing shared by the engine's objects.
#pragma once

#include "TVQEngineInterfaces.h"

#include <utility>

namespace tvqe {

// One COM-style object answering one interface. Objects live on the GUI thread, so the count
// is a plain integer.
template<class Interface, const IID &(*InterfaceId)()>
class EngineObject : public Interface
{
public:
    HRESULT QueryInterface(const IID &iid, void **out) override
    {
        if (!out)
            return E_POINTER;
        *out = queryInterface(iid);
        if (!*out)
            return E_NOINTERFACE;
        // Every interface starts with IUnknown; a tear-off counts its own references.
        static_cast<IUnknown *>(*out)->AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        const ULONG refs = --m_refs;
        if (refs == 0)
            delete this;
        return refs;
    }

protected:
    EngineObject() = default;
    EngineObject(const EngineObject &) = delete;
    EngineObject &operator=(const EngineObject &) = delete;
    virtual ~EngineObject() = default;

    // The interface for an id, or null; QueryInterface adds the caller's reference.
    virtual void *queryInterface(const IID &iid)
    {
        if (iid == iidIUnknown() || iid == InterfaceId())
            return static_cast<Interface *>(this);
        return nullptr;
    }

private:
    ULONG m_refs = 0;
};

// An owning counted pointer to an engine object.
template<class T>
class Ref
{
public:
    Ref() = default;
    Ref(T *p)
        : m_p(p)
    {
        if (m_p)
            m_p->AddRef();
    }
    Ref(const Ref &other)
        : Ref(other.m_p)
    {}
    Ref(Ref &&other) noexcept
        : m_p(std::exchange(other.m_p, nullptr))
    {}
    ~Ref()
    {
        if (m_p)
            m_p->Release();
    }
    Ref &operator=(Ref other) noexcept
    {
        std::swap(m_p, other.m_p);
        return *this;
    }
    T *get() const { return m_p; }
    T *operator->() const { return m_p; }
    T &operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    // The pointer with one reference for a caller across the interface.
    T *give() const
    {
        if (m_p)
            m_p->AddRef();
        return m_p;
    }

private:
    T *m_p = nullptr;
};

// Returns p with one reference for the caller.
template<class T>
T *give(T *p)
{
    if (p)
        p->AddRef();
    return p;
}

} // namespace tvqe
