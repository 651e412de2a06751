// Reference counting and interface plumbing shared by the engine's objects.
#pragma once

#include "TVQEngineInterfaces.h"
#include "TVQRef.h"

#include <atomic>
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
    // Counted atomically: an engine and its schemas are shared by the data server's threads.
    ULONG AddRef() override { return m_refs.fetch_add(1, std::memory_order_relaxed) + 1; }
    // Someone besides the one holder keeps a reference.
    bool isShared() const { return m_refs.load(std::memory_order_acquire) > 1; }
    ULONG Release() override
    {
        const ULONG refs = m_refs.fetch_sub(1, std::memory_order_acq_rel) - 1;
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
    std::atomic<ULONG> m_refs{0};
};

using tvq::give;
using tvq::Ref;

// The object's interface of that id with one reference for the caller, or null when the object
// is null or does not answer it.
template<class Interface>
Interface *sinkOf(IUnknown *object, const IID &iid)
{
    void *out = nullptr;
    if (!object || FAILED(object->QueryInterface(iid, &out)))
        return nullptr;
    return static_cast<Interface *>(out);
}

} // namespace tvqe
