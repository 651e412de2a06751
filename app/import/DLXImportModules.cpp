/*
 * Connects the import windows with the rest of the program by registering them.
 * registerImportModules() creates only the factory; the module, the dialog and the revision window
 * come into being when the registered factory or function is called.
 */
#include "DLXImportModules.h"

#include "DLXAppPaths.h"
#include "DLXModelFileRevisionWnd.h"
#include "DLXModelFileWindows.h"
#include "DLXModelImport.h"
#include "DLXModuleRegistry.h"
#include "DLXProject.h"
#include "DLXProjectInfoModule.h"
#include "DLXProjectModuleBase.h"
#include "DLXProjectModuleFactory.h"
#include "DLXUpdateModelDLG.h"
#include "TVQRecord.h"
#include "TVQTable.h"
#include "XKQDialogs.h"

namespace {

class DLXProjectInfoModuleFactory : public DLXProjectModuleFactory
{
public:
    DLXProjectModuleBase *createModule(QWidget *parent) override
    {
        return new DLXProjectInfoModule(parent);
    }
};

void runUpdateModelDialog(QWidget *owner, DLXProject *project, quint64 modelFileId,
                          const QString &startFolder, const QString &pickedFile)
{
    // A new dialog for each call. A file picked beforehand is set as its path; an empty one leaves
    // the path as the constructor made it.
    DLXUpdateModelDLG dialog(owner, project, modelFileId, startFolder);
    if (!pickedFile.isEmpty())
        dialog.setFilePath(pickedFile);
    execDialog(dialog);
}

// One revision window per owner, a window of its own that goes with the owner and, in a
// module, follows the module's project as its panels do.
void showRevisionWindow(QWidget *owner, DLXProject *project, quint64 modelFileId)
{
    // Searches direct children only, so a window belonging to a widget nested inside the owner is
    // not taken for the owner's.
    auto *window =
        owner->findChild<DLXModelFileRevisionWnd *>(QString(), Qt::FindDirectChildrenOnly);
    if (!window) {
        window = new DLXModelFileRevisionWnd(owner);
        window->setWindowFlags(Qt::Window);
        window->resize(900, 320);
        // Done only on creation, since the window is reused and would otherwise be added again at
        // each call.
        if (auto *module = qobject_cast<DLXProjectModuleBase *>(owner))
            module->addBusinessManager(window);
    }
    if (window->project() != project)
        window->setProject(project);
    window->slotFileIDChanged(modelFileId);
    const TVQRecord modelFile =
        project->table(QStringLiteral("ModelFile")).recordByUniqueId(modelFileId);
    // When the record is not found, the title ends after "Revisions of".
    window->setWindowTitle(DLXModelFileRevisionWnd::tr("Revisions of %1")
                               .arg(modelFile.isEmpty()
                                        ? QString()
                                        : modelFile.asString(QStringLiteral("Name"))));
    window->show();
    // A reused window may lie behind others, where show() alone would leave it.
    window->raise();
    window->activateWindow();
}

} // namespace

void registerImportModules()
{
    registerModuleFactory(QStringLiteral("ProjectInfo"), new DLXProjectInfoModuleFactory,
                          navigatorIconPath(QStringLiteral("ProjectInfo.png")));
    registerModelImportOperations();
    registerModelFileWindows({&runUpdateModelDialog, &showRevisionWindow});
}
