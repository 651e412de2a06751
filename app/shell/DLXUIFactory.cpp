/*
 * Keeps one factory per kind in a process-wide map, from which createByKind() picks.
 */
#include "DLXUIFactory.h"

#include <map>
#include <memory>

namespace {

// The local static is built on first use, so factories may register even during static
// initialisation.
std::map<int, std::unique_ptr<DLXUIFactory>> &uiFactoryMap()
{
    static std::map<int, std::unique_ptr<DLXUIFactory>> map;
    return map;
}

} // namespace

void registerUIFactory(int kind, DLXUIFactory *factory)
{
    std::unique_ptr<DLXUIFactory> owned(factory);
    uiFactoryMap().emplace(kind, std::move(owned));
}

QWidget *DLXUIFactory::createByKind(QWidget *parent, DLXUIEventDispatcher *dispatcher, int kind)
{
    const auto entry = uiFactoryMap().find(kind);
    return entry == uiFactoryMap().end() ? nullptr : entry->second->create(parent, dispatcher);
}
