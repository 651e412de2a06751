// The process-wide list of the project modules the program can create, in registration order.
// The navigate menu names modules by their position in it; the project window keeps each
// module's page index in it.
#pragma once

#include <QString>

#include <memory>
#include <vector>

class DLXProjectModuleFactory;

struct DLXModuleRegistryEntry
{
    QString code;
    int stackIndex = -1; // the module's page, -1 while no module exists
    std::unique_ptr<DLXProjectModuleFactory> factory;
    QString iconPath;
};

using DLXModuleRegistry = std::vector<DLXModuleRegistryEntry>;

DLXModuleRegistry &moduleRegistry();
// Takes the factory. A code that is registered already keeps its entry and the new factory is
// deleted, so registering the program's modules twice leaves one entry each.
void registerModuleFactory(const QString &code, DLXProjectModuleFactory *factory,
                           const QString &iconPath);
// The entry's position; -1 when no entry has the code.
int moduleRegistryIndex(const QString &code);
