#include "IDLXDataProxy.h"

#include "DLXAppConfig.h"
#include "DLXLocalDataProxy.h"
#include "DLXRemoteDataProxy.h"

IDLXDataProxy *createDataProxy()
{
    if (DLXAppConfig::instance().isRemoteDataProxy())
        return createConfiguredRemoteDataProxy();
    return new DLXLocalDataProxy;
}

namespace {

std::unique_ptr<IDLXDataProxy> &sharedProxy()
{
    static std::unique_ptr<IDLXDataProxy> proxy;
    return proxy;
}

} // namespace

IDLXDataProxy *IDLXDataProxy::instance()
{
    std::unique_ptr<IDLXDataProxy> &proxy = sharedProxy();
    if (!proxy)
        proxy.reset(createDataProxy());
    return proxy.get();
}

std::unique_ptr<IDLXDataProxy> IDLXDataProxy::replaceInstance(std::unique_ptr<IDLXDataProxy> proxy)
{
    sharedProxy().swap(proxy);
    return proxy;
}
