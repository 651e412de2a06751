#include "DLXImportModules.h"

#include "DLXAppPaths.h"
#include "DLXModelImport.h"
#include "DLXModuleRegistry.h"
#include "DLXProjectInfoModule.h"
#include "DLXProjectModuleFactory.h"

namespace {

class DLXProjectInfoModuleFactory : public DLXProjectModuleFactory
{
public:
    DLXProjectModuleBase *createModule(QWidget *parent) override
    {
        return new DLXProjectInfoModule(parent);
    }
};

} // namespace

void registerImportModules()
{
    registerModuleFactory(QStringLiteral("ProjectInfo"), new DLXProjectInfoModuleFactory,
                          navigatorIconPath(QStringLiteral("ProjectInfo.png")));
    registerModelImportOperations();
}
