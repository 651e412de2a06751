#pragma once

#include "GObjectFactory.h"

namespace vmk {

// Registers one command while static objects are constructed. TKey carries the command's name
// (`name`, a wide string) and kind (`kind`); a null factory registers nothing.
template<class TKey>
class GRegHelper
{
public:
    GRegHelper(const TKey &key, CommandCreator creator, GObjectFactory *factory)
    {
        if (!factory)
            return;
        GRegObjInfo info;
        info.creator = creator;
        info.name = key.name;
        info.kind = key.kind;
        factory->Register(info.name, info);
    }
    virtual ~GRegHelper() = default;
};

} // namespace vmk
