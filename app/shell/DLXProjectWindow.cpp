/*
 * Holds the open project and its module pages, and carries a project file through checking,
 * import, opening and saving. A file is read and imported through the data proxy, openProjectById
 * turns its id into a project, and switchProject swaps that in for the old one. SetModuleActive
 * creates a module the first time its registry entry is selected and stores the page index in the
 * process-wide module registry. Teardown has a fixed order: modules first, then the shared caches,
 * then the project they all point into. Saving runs the other way, from the current module's view
 * state through the project to the history database.
 */
#include "DLXProjectWindow.h"

#include "DLXAppContext.h"
#include "DLXAppPaths.h"
#include "DLXCentralProcessingUnit.h"
#include "DLXDisplayStyleManager.h"
#include "DLXElementTypeCache.h"
#include "DLXMaterialManager.h"
#include "DLXMessages.h"
#include "DLXModelDataManager.h"
#include "DLXModuleRegistry.h"
#include "DLXNavigateMenu.h"
#include "DLXProgressBar.h"
#include "DLXProject.h"
#include "DLXProjectDamage.h"
#include "DLXProjectDatabaseUpgrade.h"
#include "DLXProjectModuleBase.h"
#include "DLXProjectModuleFactory.h"
#include "DLXProjectStore.h"
#include "DLXProjectTables.h"
#include "DLXQuantityExpressionCache.h"
#include "DLXServerNotAnsweringError.h"
#include "DLXShellNames.h"
#include "IDLXDataProxy.h"
#include "TVQEngineApi.h"
#include "TVQEngineUtils.h"
#include "TVQEnums.h"
#include "TVQPersist.h"
#include "TVQRecord.h"
#include "TVQRecordList.h"
#include "TVQTable.h"
#include "XKQDateTime.h"
#include "XKQDialogs.h"
#include "XKQException.h"
#include "XKQMessageBox.h"
#include "XKQZipFunctions.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStackedWidget>

#include <algorithm>

namespace {

// Held without the dot, so each place that builds a file name puts the dot in front itself.
const QString kProjectSuffix = QStringLiteral("ZPJ");

// An empty table when the history has none of that name (one of an earlier version).
TVQTable historyTable(const QString &name)
{
    return findProjectTable(IDLXDataProxy::instance()->getProjectList(), name);
}

// One progress window over the opening of a project file.
class OpeningProgress
{
public:
    OpeningProgress()
        : m_bar(nullptr, 0, 30, 450, 30)
    {
        m_bar.setProgressText(DLXProjectWindow::tr("Project Opening..."));
        // The range matches the steps openProjectFile reports: 0 on construction, 1 after the
        // import, 2 after the switch, 3 after the damage check.
        m_bar.resetProgress(3);
        m_bar.showProgress();
        m_bar.step(0);
    }
    void step(int value) { m_bar.step(value); }

private:
    // Held by value, so the progress window lives exactly as long as this object; the scope around
    // it decides when it goes.
    DLXProgressBar m_bar;
};

void showOpenFailure(const QString &path, const QString &reason)
{
    showWarningMessage(DLXProjectWindow::tr("The project file \"%1\" cannot be opened: %2")
                           .arg(QDir::toNativeSeparators(path), reason));
}

} // namespace

DLXProjectWindow::DLXProjectWindow(QWidget *parent, QWidget *statusBar)
    : QMainWindow(parent)
    , m_navigateMenu(new DLXNavigateMenu(this))
    , m_pages(new QStackedWidget(this))
    , m_statusBar(statusBar)
{
    // QMainWindow makes itself a window; this one is a part of the main window.
    setWindowFlags(Qt::Widget);
    // Leaves context menu events to the parent widget; together with createPopupMenu returning
    // null, QMainWindow's own menu of docks and toolbars does not appear.
    setContextMenuPolicy(Qt::NoContextMenu);
    setAutoFillBackground(true);
    buildNavigateMenu();
    setCentralWidget(m_pages);
    // Connected after the menu is filled. The menu passes registry indexes, the one being left and
    // the one being entered.
    connect(m_navigateMenu, &DLXNavigateMenu::ActiveModuleChanged, this,
            &DLXProjectWindow::SetModuleActive);
    // No project is open at this point, so a SetModuleActive triggered from here returns at once
    // and creates no module.
    m_navigateMenu->setCurrentModule(QStringLiteral("ProjectInfo"));
    // Edited element-type colours reach the line state sets the scene already holds.
    DLXCentralProcessingUnit::setElementTypeStyleRefresher([](int elementTypeId) {
        DLXDisplayStyleManager::instance()->refreshElementType(elementTypeId);
    });
    // Damage a read meets after the open is said when the read has ended.
    m_previousDamageListener = DLXProjectDamage::setListener(&DLXProjectWindow::showDamagedParts);
}

DLXProjectWindow::~DLXProjectWindow()
{
    // The constructor kept the listener that was set before this window; it is put back here so
    // that later damage reports go where they went earlier.
    DLXProjectDamage::setListener(std::move(m_previousDamageListener));
    // Modules reset their receivers on destruction, so they go before the project.
    removeModulePages();
    // Runs while m_project still exists, so the caches let go of its model before the delete frees
    // it.
    shareProject(nullptr);
    delete m_project;
}

// The process-wide caches and render state follow the open project; none may hold on to the
// tables of a project that is going.
void DLXProjectWindow::shareProject(DLXProject *project)
{
    // A null project becomes an empty model, so closing takes the same path as opening and each
    // cache is given "nothing" in place of the old tables.
    const TVQModel model = project ? project->model() : TVQModel();
    DLXQuantityExpressionCache::instance()->setProject(project);
    DLXMaterialManager::instance()->loadProject(model);
    DLXDisplayStyleManager::instance()->loadProject(model);
    DLXElementTypeCache::instance()->setModel(model);
    DLXModelDataManager::setCurrent(project ? project->modelDataManager() : nullptr);
}

void DLXProjectWindow::buildNavigateMenu()
{
    // Without an application context the model is empty and the menu stays unfilled; the same
    // happens when a configuration table or the current configuration is absent.
    const TVQModel system = appContext() ? appContext()->systemModel() : TVQModel();
    if (system.isEmpty())
        return;
    const TVQTable configs = system.findTable(QStringLiteral("SystemConfig"), kDatabase);
    const TVQTable modules = system.findTable(QStringLiteral("ModuleConfig"), kDatabase);
    if (configs.isEmpty() || modules.isEmpty())
        return;
    const TVQRecord current = configs.findFirst(QStringLiteral("IsCurConfig = true"));
    if (current.isEmpty())
        return;
    const quint64 config = current.asUInt64(QStringLiteral("SystemConfigID"));
    // Groups and modules share one table: a row with no PID is a group, and a module's PID is the
    // ModuleConfigID of its group. For configuration 3 the filter reads "(SystemConfigID = 3) and
    // (PID = NULL)".
    const TVQRecordList groups =
        modules.selectRecords(QStringLiteral("(SystemConfigID = %1) and (PID = NULL)").arg(config));
    for (int g = 0; g < groups.count(); ++g) {
        const TVQRecord group = groups.record(g);
        // Skipping a hidden group also skips its modules, even those marked visible, since the
        // children are queried below this test.
        if (!group.asBoolean(QStringLiteral("Visible")))
            continue;
        m_navigateMenu->showGroup(group.asString(QStringLiteral("Code")),
                                  group.asString(QStringLiteral("Name")));
        // The configuration is part of the filter here too, so a child row of another
        // configuration with the same PID stays out of the menu.
        const TVQRecordList children =
            modules.selectRecords(QStringLiteral("(PID = %1) and (SystemConfigID = %2)")
                                      .arg(group.asUInt64(QStringLiteral("ModuleConfigID")))
                                      .arg(config));
        for (int m = 0; m < children.count(); ++m) {
            const TVQRecord module = children.record(m);
            if (module.asBoolean(QStringLiteral("Visible")))
                m_navigateMenu->addModule(module.asString(QStringLiteral("Code")),
                                          module.asString(QStringLiteral("Name")));
        }
    }
}

// The index is not checked here; callers must pass one inside the registry. A stackIndex of -1
// means the module has not been created since the last removeModulePages, and gives null.
DLXProjectModuleBase *DLXProjectWindow::moduleOfEntry(int registryIndex) const
{
    const int page = moduleRegistry()[std::size_t(registryIndex)].stackIndex;
    return page < 0 ? nullptr : qobject_cast<DLXProjectModuleBase *>(m_pages->widget(page));
}

// Selecting the entry that is already active, as switchProject does with (0, 0), is allowed: an
// existing module is deactivated and then activated again.
void DLXProjectWindow::SetModuleActive(int previous, int next)
{
    DLXModuleRegistry &registry = moduleRegistry();
    const auto valid = [&registry](int index) {
        return index >= 0 && index < int(registry.size());
    };
    if (!m_project || !valid(previous) || !valid(next))
        return;
    DLXModuleRegistryEntry &entry = registry[std::size_t(next)];
    m_navigateMenu->setCurrentModule(entry.code);
    if (DLXProjectModuleBase *old = moduleOfEntry(previous))
        old->deactivate(m_statusBar);
    // Modules are created on first use, so a project opens with just the one page it shows. The
    // project is set before the page is added and activated, so activate finds the module with its
    // data.
    if (entry.stackIndex < 0 && entry.factory) {
        DLXProjectModuleBase *module = entry.factory->createModule(m_pages);
        module->setProject(m_project);
        m_modules.append(module);
        // addWidget appends, so the count before the call is the index the page will get: 0 for
        // the first module, 1 for the second. Stored indexes stay right because pages are removed
        // all together, not singly.
        entry.stackIndex = m_pages->count();
        m_pages->addWidget(module);
    }
    if (entry.stackIndex < 0)
        return;
    m_pages->setCurrentIndex(entry.stackIndex);
    if (DLXProjectModuleBase *module = moduleOfEntry(next))
        module->activate(m_statusBar);
}

// Goes through the created modules and not just the current one, as a floating dock of another
// page can be open as well.
void DLXProjectWindow::slotOnMainWndMinimize()
{
    for (DLXProjectModuleBase *module : qAsConst(m_modules))
        module->tidyDocks();
}

void DLXProjectWindow::removeModulePages()
{
    // removeWidget takes the page out of the stack but does not delete it, so the delete has to
    // follow.
    for (DLXProjectModuleBase *module : qAsConst(m_modules)) {
        m_pages->removeWidget(module);
        delete module;
    }
    // The list and the registry must be reset together with the pages: a leftover pointer would
    // dangle, and a leftover stackIndex would keep SetModuleActive from creating the module for
    // the next project.
    m_modules.clear();
    for (DLXModuleRegistryEntry &entry : moduleRegistry())
        entry.stackIndex = -1;
}

// Takes ownership of the project. It must not be the one already open, because the old project is
// deleted before the new one is shared.
void DLXProjectWindow::switchProject(DLXProject *project)
{
    // The page is deactivated before its module is deleted, which lets it save its dock layout and
    // leave the status bar while its widgets still exist.
    auto *current = qobject_cast<DLXProjectModuleBase *>(m_pages->currentWidget());
    if (m_project) {
        if (current)
            current->deactivate(m_statusBar);
        removeModulePages();
        shareProject(nullptr);
        delete m_project;
        m_project = nullptr;
    }
    shareProject(project);
    m_project = project;
    // Shows the first registry entry. After a close m_project is null, so this call returns
    // without creating a page.
    SetModuleActive(0, 0);
}

bool DLXProjectWindow::openProjectById(quint64 id, const QString &name, int flag)
{
    DLXProject *project = nullptr;
    if (id != 0) {
        IDLXDataProxy *proxy = IDLXDataProxy::instance();
        // A pending backup is restored before the open, so that the project is read from the
        // restored files.
        if (proxy->backupExists(id))
            proxy->restoreBackup(id);
        project = DLXProject::open(id, name, flag != 0);
    }
    // The switch comes last: if restoring or opening throws, the project already open stays as it
    // is. Id 0 arrives here as null and closes it.
    switchProject(project);
    return true;
}

// Null also when the stack has no page, so the forwarding methods below test the result and do
// nothing in that case.
DLXProjectModuleBase *DLXProjectWindow::currentModule() const
{
    return m_project ? qobject_cast<DLXProjectModuleBase *>(m_pages->currentWidget()) : nullptr;
}

void DLXProjectWindow::afterProjectShown(bool isNew)
{
    startDefaultNavigation();
    if (!isNew)
        restoreLastViewPoint();
    // Last because the prompt may block on the user; the navigation and the viewpoint are already
    // in place behind it.
    promptModelImport();
}

void DLXProjectWindow::saveProjectThumbnail()
{
    if (DLXProjectModuleBase *module = currentModule())
        module->saveProjectThumbnail();
}

void DLXProjectWindow::saveLastViewPoint()
{
    if (DLXProjectModuleBase *module = currentModule())
        module->saveLastViewPoint();
}

void DLXProjectWindow::promptModelImport()
{
    if (DLXProjectModuleBase *module = currentModule())
        module->promptModelImport();
}

void DLXProjectWindow::restoreLastViewPoint()
{
    if (DLXProjectModuleBase *module = currentModule())
        module->restoreLastViewPoint();
}

void DLXProjectWindow::startDefaultNavigation()
{
    if (DLXProjectModuleBase *module = currentModule())
        module->startDefaultNavigation();
}

bool DLXProjectWindow::openProjectFile(const QString &path)
{
    QStringList damaged;
    {
        // The inner scope ends the progress window before the damage warning is shown, so the two
        // are not on screen together.
        OpeningProgress progress;
        if (!QFile::exists(path))
            return false;
        quint64 id = 0;
        if (!importProjectFile(path, &id))
            return false;
        progress.step(1);
        openProjectById(id, QString(), 0);
        progress.step(2);
        // openProjectById returns true in every case, so whether a project is open is read from
        // m_project.
        if (m_project) {
            m_project->setFilePath(path);
            addRecentProject(path, id);
            const QString picture =
                projectFolderPath(id) + QString::number(id) + QStringLiteral(".png");
            // A picture that travelled with the project, such as 42.png for id 42, serves as the
            // thumbnail only while there is none; an existing thumbnail is kept.
            if (!QFile::exists(projectThumbnailPath(id)) && QFile::exists(picture))
                QFile::copy(picture, projectThumbnailPath(id));
            // The files came from outside: what of them cannot be read is said before use.
            damaged = DLXProjectDamage::check(*m_project, *m_project->modelDataManager());
        }
        progress.step(3);
    }
    if (!damaged.isEmpty())
        showDamagedParts(damaged);
    return true;
}

void DLXProjectWindow::showDamagedParts(const QStringList &parts)
{
    showWarningMessage(tr("These parts of the project could not be read, as their files are "
                          "damaged:\n%1\nWhat could be read is open. The damaged files are kept "
                          "as they are when the project is saved.")
                           .arg(partList(parts)));
}

QString DLXProjectWindow::partList(const QStringList &parts)
{
    // join puts the dash only between parts, so the first one gets its own. Two parts give two
    // lines, each starting with "- ".
    return QStringLiteral("- ") + parts.join(QStringLiteral("\n- "));
}

bool DLXProjectWindow::checkProjectFile(const QString &path)
{
    QString comment;
    quint64 id = 0;
    if (!readProjectFile(path, &comment, &id))
        return false;
    // A project that another program has open is refused before the open one is closed for it.
    try {
        // An empty comment names no project, so id is still 0 and there is nothing to lock.
        if (!comment.isEmpty())
            IDLXDataProxy::instance()->lockProject(id);
    } catch (const XKQException &error) {
        showOpenFailure(path, error.message());
        return false;
    }
    return true;
}

// A project file is a container whose comment is empty or a project id; one of a local
// project holds the project's database (a server project's file only names the project).
bool DLXProjectWindow::readProjectFile(const QString &path, QString *comment, quint64 *projectId)
{
    // The tests run from left to right and each relies on the one before: the comment is read only
    // from a zip container, and the id is parsed only from a comment that is not empty. With an
    // empty comment *projectId keeps the caller's value.
    if (isZipFile(path) && readContainerComment(path, comment) &&
        (comment->isEmpty() || projectIdOfComment(*comment, projectId)) &&
        (IDLXDataProxy::instance()->isRemote() || holdsProjectDatabase(path)))
        return true;
    showPrompt(tr("InvalidFile"));
    return false;
}

// Puts the project of the file into its folder, or keeps the folder when a backup of its
// database is pending (the backup is restored instead). A file that is no project file is
// refused before anything is touched.
bool DLXProjectWindow::importProjectFile(const QString &path, quint64 *projectId)
{
    QString comment;
    if (!readProjectFile(path, &comment, projectId))
        return false;
    IDLXDataProxy *proxy = IDLXDataProxy::instance();
    QFile file(path);
    // The stream may be set up on a closed file, since it reads through the device only when
    // asked. The file is opened after the backup case, which does not need its content.
    QDataStream stream(&file);
    // The proxy says what failed; a false result is a file whose content does not unpack.
    try {
        if (!comment.isEmpty() && QDir(projectFolderPath(*projectId)).exists() &&
            proxy->backupExists(*projectId)) {
            return proxy->restoreBackup(*projectId);
        }
        if (!file.open(QIODevice::ReadOnly))
            return false;
        if (proxy->importProject(&stream, projectId))
            return true;
        // Reached only when the import returned false; an exception shows its own message instead,
        // so the user gets one message for either failure.
        showPrompt(tr("InvalidFile"));
    } catch (const XKQException &error) {
        showOpenFailure(path, error.message());
    }
    return false;
}

void DLXProjectWindow::addRecentProject(const QString &path, quint64 id)
{
    const TVQTable projects = historyTable(QStringLiteral("Projects"));
    if (projects.isEmpty())
        return;
    QString name = path;
    // A file with this base name is stored relative to the program folder, so its entry does not
    // depend on where the program is installed. With the program in C:/App, "C:/App/case 1.ZPJ"
    // becomes "case 1.ZPJ".
    if (QFileInfo(path).completeBaseName() == tr("case 1"))
        name.remove(programFolderPath() + QLatin1Char('/'));
    // Entries are keyed by name, not by project id: the same project saved under two paths has two
    // entries, while opening a known path again only renews its date.
    TVQRecord record = projects.locate(QStringLiteral("ProjectName"), name);
    if (record.isEmpty()) {
        record = projects.newRecord();
        record.setAsString(QStringLiteral("ProjectName"), name);
        record.setAsUInt64(QStringLiteral("ProjectID"), id);
        projects.appendRecord(record);
    }
    record.setAsFloat(QStringLiteral("RecentlyOpenDate"),
                      dateTimeToDouble(QDateTime::currentDateTime()));
    IDLXDataProxy::instance()->saveProjectList();
}

// A history database of an earlier version has no "SavePath" table: it takes the tables of the
// template's history database first.
TVQTable DLXProjectWindow::savePathTable()
{
    const TVQTable table = historyTable(QStringLiteral("SavePath"));
    if (!table.isEmpty())
        return table;
    const TVQModel history = IDLXDataProxy::instance()->getProjectList();
    if (history.isEmpty())
        return TVQTable();
    const TVQModel current = tvq::getEngine().createModel(true);
    TVQPersist::of(current.intf())
        .loadFromFile(templateFolderPath() + QStringLiteral("Projects.TVQ"), false, false);
    upgradeModelSchema(current, history);
    history.setMode(tvq::mmOperating);
    TVQPersist::of(history.intf()).saveToFile(historyDatabasePath(), true, true);
    // Looked up again, as the first search came before the upgrade. The result can still be empty,
    // which both callers check.
    return historyTable(QStringLiteral("SavePath"));
}

QString DLXProjectWindow::proposedSaveName()
{
    const TVQTable savePath = savePathTable();
    // With no folder remembered, the project's own name is proposed in the projects root.
    // Otherwise the last folder is used with the next free number, so the proposal does not name a
    // file already listed there.
    if (savePath.isEmpty() || savePath.recordCount() == 0)
        return projectsRootPath() + m_project->name() + QLatin1Char('.') + kProjectSuffix;
    const QString folder = savePath.record(0).asString(QStringLiteral("RecentlyPath"));
    return folder + QLatin1Char('/') + nextProjectFileName(listProjectFiles(folder));
}

void DLXProjectWindow::rememberSaveFolder(const QString &path)
{
    const TVQTable savePath = savePathTable();
    if (savePath.isEmpty())
        return;
    // The table is used as a single row: it is appended once, and later saves overwrite its
    // folder.
    if (savePath.recordCount() == 0)
        savePath.appendRecord(savePath.newRecord());
    savePath.record(0).setAsString(QStringLiteral("RecentlyPath"), QFileInfo(path).absolutePath());
    IDLXDataProxy::instance()->saveProjectList();
}

bool DLXProjectWindow::saveProjectFile(bool saveAs)
{
    if (!m_project)
        return false;
    // Kept even when the user then gives no file.
    saveProjectThumbnail();
    saveLastViewPoint();
    QString path = m_project->filePath();
    // A server project is saved on its server: only Save As writes a project file for it.
    const bool onServer = IDLXDataProxy::instance()->isRemote();
    // A local project without a file is asked for one even on a plain Save. A server project
    // without a file goes on with an empty path, which the steps below treat as "no file written".
    if (saveAs || (path.isEmpty() && !onServer)) {
        path = getSaveFileName(this, tr("Save"), proposedSaveName(),
                               tr("Loftwise Project File(*.ZPJ)"));
        if (path.isEmpty())
            return false;
        // Added only when the name has no suffix at all: "house" becomes "house.ZPJ", while
        // "house.v2" is left as typed.
        if (QFileInfo(path).suffix().isEmpty())
            path += QLatin1Char('.') + kProjectSuffix;
    }
    // A server project saved without a file names no file when its save fails.
    const QString file = QDir::toNativeSeparators(path);
    try {
        // A save can fail in two ways, by returning false or by throwing; both tell the user and
        // return before the history is touched.
        if (!m_project->save(path)) {
            showErrorMessage(path.isEmpty()
                                 ? tr("The project could not be saved.")
                                 : tr("The project could not be saved to \"%1\".").arg(file));
            return false;
        }
    } catch (const XKQException &error) {
        // The file is named only when it can be the cause. With no path, or with a server that
        // does not answer, the message leaves it out.
        const QString failure =
            path.isEmpty() || DLXServerNotAnsweringError::matches(error)
                ? tr("The project could not be saved: %1").arg(error.message())
                : tr("The project could not be saved to \"%1\": %2").arg(file, error.message());
        if (DLXServerNotAnsweringError::matches(error))
            showEditsKeptWarning(failure);
        else
            showErrorMessage(failure);
        return false;
    }
    // Saved, though not whole: what could not be read is kept as it was, and the user hears so.
    const QStringList damaged = DLXProjectDamage::known(*m_project, *m_project->modelDataManager());
    // The save has already succeeded here, so the warning does not change the result.
    if (!damaged.isEmpty())
        showWarningMessage(tr("The project was saved. These parts of it could not be read and "
                              "were kept as they were, damaged:\n%1")
                               .arg(partList(damaged)));
    // Without a file there is no path to list as recent and no folder to remember.
    if (path.isEmpty())
        return true;
    addRecentProject(path, m_project->projectId());
    rememberSaveFolder(path);
    return true;
}

QFileInfoList DLXProjectWindow::listProjectFiles(const QString &folder)
{
    return QDir(folder).entryInfoList({tr("project*.ZPJ")},
                                      QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
}

QString DLXProjectWindow::nextProjectFileName(const QFileInfoList &files)
{
    const QString prefix = tr("project");
    std::vector<int> numbers;
    for (const QFileInfo &file : files) {
        const QString name = file.fileName();
        // As listProjectFiles' pattern, the prefix matches in any letter case.
        if (!name.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        // The number runs from the prefix to the first dot after it: in "project12.ZPJ" the dot is
        // at 9, so two characters from position 7 give 12. The search starts behind the prefix
        // because a translated prefix could hold a dot itself.
        const int dot = name.indexOf(QLatin1Char('.'), prefix.size());
        const int number = name.mid(prefix.size(), dot < 0 ? -1 : dot - prefix.size()).toInt();
        // toInt gives 0 for text that is no number, so "project.ZPJ" and "projectA.ZPJ" take up no
        // number.
        if (number > 0)
            numbers.push_back(number);
    }
    std::sort(numbers.begin(), numbers.end());
    // The answer when there is no gap: 1, 2 and 3 give 4, and an empty folder gives 1.
    int next = int(numbers.size()) + 1;
    for (std::size_t j = 1; j <= numbers.size(); ++j) {
        // In sorted order the j-th number is j as long as none is missing, so the first larger one
        // marks a gap. With 1, 2 and 4, the third number is 4, which is above 3, so 3 is free.
        if (numbers[j - 1] > int(j)) {
            next = int(j);
            break;
        }
    }
    return prefix + QString::number(next) + QLatin1Char('.') + kProjectSuffix;
}
