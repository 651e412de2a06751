#pragma once

#include <utility>

namespace vmk {

// Holds one reference on a CReferenced object for as long as it lives.
template<class T>
class CRefPtr
{
public:
    CRefPtr() = default;
    CRefPtr(T *object)
        : m_object(object)
    {
        acquire();
    }
    CRefPtr(const CRefPtr &other)
        : m_object(other.m_object)
    {
        acquire();
    }
    CRefPtr(CRefPtr &&other) noexcept
        : m_object(std::exchange(other.m_object, nullptr))
    {}
    ~CRefPtr() { release(); }

    CRefPtr &operator=(CRefPtr other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }

    T *get() const { return m_object; }
    T *operator->() const { return m_object; }
    T &operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }

    // Gives the object up without deleting it, for returning a fresh object to a caller.
    T *release_nodelete()
    {
        T *object = std::exchange(m_object, nullptr);
        if (object)
            object->UnrefNoDelete();
        return object;
    }

private:
    void acquire()
    {
        if (m_object)
            m_object->Ref();
    }
    void release()
    {
        if (m_object)
            m_object->Unref();
        m_object = nullptr;
    }

    T *m_object = nullptr;
};

} // namespace vmk
