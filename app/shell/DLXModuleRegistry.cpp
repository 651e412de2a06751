/*
 * Keeps the module factories in one function-local vector, which registerModuleFactory appends to
 * and moduleRegistryIndex searches from the front. A position found stays right as long as entries
 * are only appended.
 */
#include "DLXModuleRegistry.h"

#include "DLXProjectModuleFactory.h"

DLXModuleRegistry &moduleRegistry()
{
    static DLXModuleRegistry registry;
    return registry;
}

void registerModuleFactory(const QString &code, DLXProjectModuleFactory *factory,
                           const QString &iconPath)
{
    // Owning the factory before the duplicate check makes the early return delete it.
    std::unique_ptr<DLXProjectModuleFactory> owned(factory);
    if (moduleRegistryIndex(code) >= 0)
        return;
    DLXModuleRegistryEntry entry;
    entry.code = code;
    entry.factory = std::move(owned);
    entry.iconPath = iconPath;
    moduleRegistry().push_back(std::move(entry));
}

int moduleRegistryIndex(const QString &code)
{
    const DLXModuleRegistry &registry = moduleRegistry();
    for (std::size_t i = 0; i < registry.size(); ++i) {
        if (registry[i].code == code)
            return int(i);
    }
    return -1;
}
