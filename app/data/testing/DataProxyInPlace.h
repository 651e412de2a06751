// Puts a proxy in the place of the program's one for as long as it lives, then puts the one it
// replaced back (tests). An empty proxy makes the next use create one from the configuration.
#pragma once

#include "IDLXDataProxy.h"

#include <memory>

class DLXDataProxyInPlace
{
public:
    explicit DLXDataProxyInPlace(std::unique_ptr<IDLXDataProxy> proxy)
        : m_previous(IDLXDataProxy::replaceInstance(std::move(proxy)))
    {}
    ~DLXDataProxyInPlace() { IDLXDataProxy::replaceInstance(std::move(m_previous)); }
    DLXDataProxyInPlace(const DLXDataProxyInPlace &) = delete;
    DLXDataProxyInPlace &operator=(const DLXDataProxyInPlace &) = delete;

private:
    std::unique_ptr<IDLXDataProxy> m_previous;
};
