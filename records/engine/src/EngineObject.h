// Reference counting and interface plumbing shared by the engine's objects.
#pragma once

#include "TVQEngineInterfaces.h"
#include "TVQRef.h"

#include <atomic>
#include <type_traits>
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
    // Someone besides the one holder keeps a reference.
    bool isShared() const { return m_refs > 1; }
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
    // The engine is shared by the data server's threads and counted atomically; the objects of
    // a model are used by one thread at a time, where a plain count is faster.
    using RefCount =
        std::conditional_t<std::is_same_v<Interface, ITVQEngine>, std::atomic<ULONG>, ULONG>;
    RefCount m_refs{0};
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
