// Owner of exactly one engine handle, closed once.
#pragma once

#include <stepweave/Stepweave.h>

class GIfcDispose
{
public:
    explicit GIfcDispose(StepweaveHandle handle = nullptr)
        : m_handle(handle)
    {}
    GIfcDispose(const GIfcDispose &) = delete;
    GIfcDispose &operator=(const GIfcDispose &) = delete;
    virtual ~GIfcDispose();

    // Closes the handle now; later calls do nothing.
    virtual void dispose();
    StepweaveHandle handle() const { return m_handle; }

protected:
    StepweaveHandle m_handle;
};
