#include "IDLXDataProxy.h"

#include "DLXAppConfig.h"
#include "DLXLocalDataProxy.h"
#include "DLXRemoteDataProxy.h"

#include <memory>

IDLXDataProxy *createDataProxy()
{
    if (DLXAppConfig::instance().isRemoteDataProxy())
        return createConfiguredRemoteDataProxy();
    return new DLXLocalDataProxy;
}

IDLXDataProxy *IDLXDataProxy::instance()
{
    static std::unique_ptr<IDLXDataProxy> proxy(createDataProxy());
    return proxy.get();
}
