/*
 * Runs a DLXProjectWindow against a real data proxy, project files in a temporary folder and two
 * stand-alone module factories, and checks what it opens, refuses, restores and saves. The fixture
 * fills the process-wide module registry and opens the system database before it creates the
 * window, because the navigation menu draws on both. Its helpers write project files and
 * containers and then delete the project folder, so that a later open has to work from the file.
 * File dialogs are answered and message boxes recorded by scoped objects, which lets the tests run
 * unattended and count the messages. Closing a project is written as openProjectById with id 0.
 */
#include "DLXAppContext.h"
#include "DLXAppPaths.h"
#include "DLXDisplayStyleManager.h"
#include "DLXModelDataManager.h"
#include "DLXModuleRegistry.h"
#include "DLXNavigateMenu.h"
#include "DLXProject.h"
#include "DLXProjectTables.h"
#include "DLXProjectWindow.h"
#include "DLXStatusBar.h"
#include "DataTestEnvironment.h"
#include "FileSystemFaults.h"
#include "IDLXDataProxy.h"
#include "IXKQZipFile.h"
#include "ShellTestModule.h"
#include "TVQDatabase.h"
#include "TVQEngineApi.h"
#include "TVQEngineUtils.h"
#include "TVQEnums.h"
#include "TVQPersist.h"
#include "TVQRecord.h"
#include "TVQTable.h"
#include "TVQTables.h"
#include "XKQDialogs.h"
#include "XKQMessageBoxRecorder.h"
#include "XKQZipFunctions.h"

#include <CMaterial.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

constexpr quint64 kProjectId = 4242;

class ProjectWindowTest : public ::testing::Test
{
protected:
    // The order counts: the registry is emptied before the factories go in, and the window comes
    // last, since it reads the registered modules and the system database.
    void SetUp() override
    {
        datatest::resetEnvironment();
        // The process's data proxy keeps its history list loaded from an earlier test.
        QDir().mkpath(QFileInfo(historyDatabasePath()).path());
        moduleRegistry().clear();
        // The pointers are kept so that a test can read how many modules a factory created.
        m_browser = new ShellTestModuleFactory(QStringLiteral("Model browser"));
        m_info = new ShellTestModuleFactory(QStringLiteral("Project information"));
        registerModuleFactory(QStringLiteral("ModelBrowser"), m_browser, QString());
        registerModuleFactory(QStringLiteral("ProjectInfo"), m_info, QString());
        m_context.openSystemDatabase();
        m_window = std::make_unique<DLXProjectWindow>(nullptr, &m_statusBar);
    }
    void TearDown() override
    {
        // The window goes while its modules are still registered. The registry is then emptied
        // because it outlives the test.
        m_window.reset();
        moduleRegistry().clear();
    }

    // A project file of a fresh project; the project's folder is removed afterwards.
    QString writeProjectFile(const QString &name)
    {
        IDLXDataProxy *proxy = IDLXDataProxy::instance();
        EXPECT_TRUE(proxy->createProject(kProjectId, QStringLiteral("P")));
        const QString path = m_folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        QDataStream stream(&file);
        EXPECT_TRUE(proxy->exportProject(kProjectId, &stream));
        // Closing writes out what is still buffered, so the returned path names a complete file.
        file.close();
        // Without its folder the project exists only in the file, so opening it has to unpack.
        QDir(projectFolderPath(kProjectId)).removeRecursively();
        return path;
    }

    // A container of a fresh project's folder under the given comment.
    QString writeProjectContainer(const QString &comment)
    {
        // An id next to kProjectId, so that a test can tell a newly given id from both the open
        // project's and the one this folder was made under.
        const quint64 id = kProjectId + 1;
        EXPECT_TRUE(IDLXDataProxy::instance()->createProject(id, QStringLiteral("Q")));
        // The zip object is reference counted: it is saved first and given back with Release
        // afterwards.
        IXKQZipFile *zip = createZipFile(QString());
        zip->addFolder(projectFolderPath(id), QString(), true, QString(), 0);
        zip->setComment(comment);
        const QString path = m_folder.filePath(QStringLiteral("anonymous.ZPJ"));
        zip->saveToFile(path);
        zip->Release();
        QDir(projectFolderPath(id)).removeRecursively();
        return path;
    }

    // A container of one entry with the given comment, in a file of its own.
    QString writeContainer(const QString &comment, const QString &entry)
    {
        IXKQZipFile *zip = createZipFile(QString());
        // The call answers a reference to the new entry, which is released at once because the
        // container is all that is needed. The 4 is the length of "data".
        zip->addEntryFromBuffer(entry, "data", 4)->Release();
        zip->setComment(comment);
        // The number of directory entries makes the name unique as long as no file is removed in
        // between. With two files in the folder, "." and ".." count as well, giving c4.ZPJ, and
        // the next container becomes c5.ZPJ.
        const QString path =
            m_folder.filePath(QStringLiteral("c%1.ZPJ").arg(QDir(m_folder.path()).count()));
        zip->saveToFile(path);
        zip->Release();
        return path;
    }

    // Needs an open project, as the pointer is used without a check.
    QString address() const
    {
        return m_window->project()
            ->table(QStringLiteral("ProjectInfo"))
            .record(0)
            .asString(QStringLiteral("Addr"));
    }

    // A project saved to <folder>/sub/Tower.ZPJ and then edited; answers the file's path.
    QString savedThenEdited()
    {
        EXPECT_TRUE(IDLXDataProxy::instance()->createProject(kProjectId, QStringLiteral("P")));
        m_window->openProjectById(kProjectId, QStringLiteral("P"), 0);
        // A folder of its own, so that a test can make it read-only without affecting the rest of
        // the temporary folder.
        QDir(m_folder.path()).mkpath(QStringLiteral("sub"));
        const QString path = m_folder.filePath(QStringLiteral("sub/Tower.ZPJ"));
        XKQDialogAnswers answers;
        answers.onFileDialog([&](const XKQFileDialogRequest &) { return QStringList{path}; });
        EXPECT_TRUE(m_window->saveProjectFile(true));
        // The edit follows the save, so the open project has "Quay 3" while the file does not.
        m_window->project()
            ->table(QStringLiteral("ProjectInfo"))
            .record(0)
            .setAsString(QStringLiteral("Addr"), QStringLiteral("Quay 3"));
        return path;
    }

    // The refused save said so naming the file and the system's reason (one of the errno
    // values) and left the file as it was; once the fault is gone (fault reset), a save stores
    // the edit, which the file then opens with.
    template<typename Fault>
    void expectRefusedSaveKeepsFileAndEdit(const QString &path, std::unique_ptr<Fault> &fault,
                                           std::initializer_list<int> reasons)
    {
        // A failed ASSERT in here leaves only this helper, not the test that called it.
        const QByteArray before = fileBytes(path);
        {
            // The recorder ends with this block, so the count of one belongs to the refused save
            // alone.
            XKQMessageBoxRecorder boxes;
            EXPECT_FALSE(m_window->saveProjectFile(false));
            ASSERT_EQ(boxes.requests().size(), 1);
            const QString said = boxes.requests()[0].text;
            // The reason is built with strerror at run time because its wording depends on the
            // system. One match is enough, as systems may answer the same fault with different
            // errors.
            bool named = false;
            for (int reason : reasons)
                named = named || said.endsWith(QString::fromLocal8Bit(std::strerror(reason)));
            EXPECT_TRUE(said.contains(QStringLiteral("Tower.ZPJ")) && named) << said.toStdString();
        }
        // The fault has to be gone before the second save, which is expected to succeed on the
        // same window without the edit being made again.
        fault.reset();
        EXPECT_EQ(fileBytes(path), before);
        EXPECT_EQ(address(), QStringLiteral("Quay 3"));

        ASSERT_TRUE(m_window->saveProjectFile(false));
        m_window->openProjectById(0, QString(), 0);
        // With the project closed and its folder deleted, the edit can come back only from the
        // file.
        QDir(projectFolderPath(kProjectId)).removeRecursively();
        ASSERT_TRUE(m_window->openProjectFile(path));
        EXPECT_EQ(address(), QStringLiteral("Quay 3"));
    }

    // A file that cannot be opened gives an empty array, the same as an empty file.
    static QByteArray fileBytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Null when there is no page, or when the current page is not a ShellTestModule.
    ShellTestModule *currentModule() const
    {
        return dynamic_cast<ShellTestModule *>(m_window->pages()->currentWidget());
    }

    // The window uses the context and the status bar, so both are declared before it and outlive
    // it.
    DLXAppContext m_context;
    DLXStatusBar m_statusBar;
    ShellTestModuleFactory *m_browser = nullptr;
    ShellTestModuleFactory *m_info = nullptr;
    std::unique_ptr<DLXProjectWindow> m_window;
    QTemporaryDir m_folder;
};

} // namespace

TEST_F(ProjectWindowTest, TheMenuComesFromTheSystemDatabaseOrStaysEmptyWithout)
{
    DLXNavigateMenu *menu = m_window->navigateMenu();
    EXPECT_TRUE(menu->groupAction(QStringLiteral("Collision"))->isVisible());
    EXPECT_TRUE(menu->moduleAction(QStringLiteral("ModelBrowser"))->isVisible());
    EXPECT_TRUE(menu->moduleAction(QStringLiteral("ProjectInfo"))->isVisible());
    // The menu has an action for ModelFile too, but no factory is registered for it, so the action
    // is hidden.
    EXPECT_FALSE(menu->moduleAction(QStringLiteral("ModelFile"))->isVisible());
    EXPECT_EQ(menu->currentModule(), QStringLiteral("ProjectInfo"));

    // The database must be missing in both places: the program folder is pointed at an empty one
    // and the existing file is removed.
    QTemporaryDir emptyProgramFolder;
    setProgramFolderPath(emptyProgramFolder.path());
    QFile::remove(DLXAppContext::systemDatabasePath());
    XKQMessageBoxRecorder boxes;
    m_context.openSystemDatabase();
    DLXProjectWindow bare(nullptr, &m_statusBar);
    for (QAction *action : bare.navigateMenu()->actions())
        EXPECT_TRUE(action->isSeparator() || !action->isVisible());
    // Counted after the second window was made: opening the database reports its absence once, and
    // the window adds no message of its own.
    EXPECT_EQ(boxes.requests().size(), 1);
    // The path is set for the whole process, so it is put back before the temporary folder
    // disappears.
    setProgramFolderPath(QString());
}

TEST_F(ProjectWindowTest, SwitchingCreatesTheFirstModuleAndNavigationActivatesOthers)
{
    m_window->SetModuleActive(0, 1); // no project: nothing
    EXPECT_EQ(m_window->pages()->count(), 0);

    ASSERT_TRUE(IDLXDataProxy::instance()->createProject(kProjectId, QStringLiteral("P")));
    // Opening a project makes the first module by itself and moves the menu from ProjectInfo, its
    // choice without a project, to ModelBrowser.
    m_window->openProjectById(kProjectId, QStringLiteral("P"), 0);
    ASSERT_NE(m_window->project(), nullptr);
    ASSERT_NE(currentModule(), nullptr);
    EXPECT_EQ(currentModule()->name(), QStringLiteral("Model browser"));
    EXPECT_EQ(currentModule()->project(), m_window->project());
    EXPECT_FALSE(currentModule()->isWindow()); // a page, not a window of its own
    EXPECT_EQ(m_window->navigateMenu()->currentModule(), QStringLiteral("ModelBrowser"));
    ASSERT_NE(m_window->project()->modelDataManager(), nullptr);
    EXPECT_EQ(DLXModelDataManager::current(), m_window->project()->modelDataManager());

    // Kept to show that coming back to the module yields this same object rather than a new one.
    ShellTestModule *browser = currentModule();
    m_window->navigateMenu()->moduleAction(QStringLiteral("ProjectInfo"))->trigger();
    EXPECT_EQ(currentModule()->name(), QStringLiteral("Project information"));
    EXPECT_EQ(browser->deactivations, 1);
    m_window->navigateMenu()->moduleAction(QStringLiteral("ModelBrowser"))->trigger();
    EXPECT_EQ(currentModule(), browser); // made once, kept
    EXPECT_EQ(m_browser->created, 1);

    // The render state follows the current project, and edited type colours reach it.
    const TVQTable types = m_window->project()->table(QStringLiteral("ElementType"));
    const int typeId = 1000; // walls in the project template
    const TVQRecord type = types.locate(QStringLiteral("ElementTypeID"), typeId);
    ASSERT_FALSE(type.isEmpty());
    DLXDisplayStyleManager *styles = DLXDisplayStyleManager::instance();
    EXPECT_EQ(styles->priority(typeId), type.asInteger(QStringLiteral("Priority")));
    // Fetched before the edit: the check below reads this same state set, so the new colour must
    // be written into it, not into a replacement.
    const auto lines = styles->wireframeStateSet(typeId);
    // The lowest byte is blue: 0x0000FF must arrive as CColor(0, 0, 255).
    type.setAsInteger(QStringLiteral("WireframeColor"), 0x0000FF);
    type.setAsInteger(QStringLiteral("Transparency"), 100);
    // Changing the record alone is not what the test relies on; operation 263, given the type's
    // id, carries the edit to the render state.
    m_window->project()->executeOperation(263, {quint64(typeId)});
    EXPECT_EQ(lines->GetMaterial()->Diffuse().ToInteger(), vmk::CColor(0, 0, 255).ToInteger());

    // Closing has to undo everything the open set up: the pages, the type priorities, the current
    // data manager and the stack index of each registry entry, which would otherwise point at a
    // page that no longer exists.
    m_window->openProjectById(0, QString(), 0);
    EXPECT_EQ(m_window->project(), nullptr);
    EXPECT_EQ(m_window->pages()->count(), 0);
    EXPECT_EQ(styles->priority(typeId), -1);
    EXPECT_EQ(DLXModelDataManager::current(), nullptr);
    for (const DLXModuleRegistryEntry &entry : moduleRegistry())
        EXPECT_EQ(entry.stackIndex, -1);
}

TEST_F(ProjectWindowTest, OpensProjectFilesByTheirCommentAndRemembersThem)
{
    const QString path = writeProjectFile(QStringLiteral("Tower.ZPJ"));
    ASSERT_TRUE(m_window->openProjectFile(path));
    ASSERT_NE(m_window->project(), nullptr);
    EXPECT_EQ(m_window->project()->projectId(), kProjectId);
    EXPECT_EQ(m_window->project()->filePath(), path); // "/" kept
    const TVQTable history = IDLXDataProxy::instance()->getProjectList().findTable(
        QStringLiteral("Projects"), QStringLiteral("DB"));
    // The history's ProjectName column holds the file's path, not the name "P" the project was
    // created with.
    const TVQRecord remembered = history.locate(QStringLiteral("ProjectName"), path);
    ASSERT_FALSE(remembered.isEmpty());
    EXPECT_EQ(remembered.asUInt64(QStringLiteral("ProjectID")), kProjectId);

    // An empty comment means a project with a new id.
    const QString anonymous = writeProjectContainer(QString());
    XKQMessageBoxRecorder boxes;
    ASSERT_TRUE(m_window->openProjectFile(anonymous));
    EXPECT_TRUE(boxes.requests().isEmpty());
    ASSERT_NE(m_window->project(), nullptr);
    // The new id must be neither 4242, the project open before, nor 4243, the folder the container
    // was made from, nor 0, which means no project.
    EXPECT_NE(m_window->project()->projectId(), kProjectId);
    EXPECT_NE(m_window->project()->projectId(), kProjectId + 1);
    EXPECT_NE(m_window->project()->projectId(), 0u);
    EXPECT_TRUE(QDir(projectFolderPath(m_window->project()->projectId())).exists());
}

TEST_F(ProjectWindowTest, RefusedProjectFilesShowInvalidFileAndTouchNothing)
{
    const QString path = writeProjectFile(QStringLiteral("Tower.ZPJ"));
    ASSERT_TRUE(m_window->openProjectFile(path));
    // Compared by address after each refusal, so a project that was closed and opened again would
    // not pass unless it landed on the same address.
    DLXProject *open = m_window->project();
    QFile notZip(m_folder.filePath(QStringLiteral("plain.ZPJ")));
    ASSERT_TRUE(notZip.open(QIODevice::WriteOnly));
    notZip.write("not a container");
    notZip.close();

    struct Case
    {
        const char *what;
        QString path;
    } cases[] = {
        {"no container", notZip.fileName()},
        {"malformed id", writeContainer(QStringLiteral("ProjectID=abc"), QStringLiteral("a.txt"))},
        {"id 0", writeContainer(QStringLiteral("ProjectID=0"), QStringLiteral("a.txt"))},
        {"entry outside", writeContainer(QStringLiteral("ProjectID=77"), QStringLiteral("../x"))},
        {"absolute entry", writeContainer(QStringLiteral("ProjectID=78"), QStringLiteral("/x"))},
        {"drive entry", writeContainer(QStringLiteral("ProjectID=79"), QStringLiteral("C:/x"))},
        // A ZIP file of another kind (a spreadsheet named as a project) holds no project.
        {"no project database", writeContainer(QString(), QStringLiteral("xl/workbook.xml"))},
        {"no project database, with an id",
         writeContainer(QStringLiteral("ProjectID=80"), QStringLiteral("xl/workbook.xml"))},
    };
    const auto projectsFolder = [] {
        return QDir(projectsRootPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    };
    // Taken while the first project is open. Comparing the whole listing also reveals a folder
    // left behind for one of the refused ids, such as 77 or 80.
    const QStringList projects = projectsFolder();
    for (const Case &c : cases) {
        // A new recorder for each case, so that one message per refusal can be asserted.
        XKQMessageBoxRecorder boxes;
        EXPECT_FALSE(m_window->openProjectFile(c.path)) << c.what;
        ASSERT_EQ(boxes.requests().size(), 1) << c.what;
        EXPECT_EQ(boxes.requests()[0].text, QStringLiteral("InvalidFile")) << c.what;
        EXPECT_EQ(boxes.requests()[0].icon, QMessageBox::Information) << c.what; // a prompt
        EXPECT_EQ(m_window->project(), open) << c.what;
        EXPECT_TRUE(QDir(projectFolderPath(kProjectId)).exists()) << c.what;
        EXPECT_FALSE(QDir(projectFolderPath(0)).exists()) << c.what;
        // Unpacked into the folder of project 77, the entry "../x" would land here, one level up
        // in the projects folder.
        EXPECT_FALSE(QFile::exists(projectsRootPath() + QStringLiteral("x"))) << c.what;
        EXPECT_FALSE(QFile::exists(m_folder.filePath(QStringLiteral("x")))) << c.what;
        EXPECT_EQ(projectsFolder(), projects) << c.what;
    }
    EXPECT_FALSE(m_window->openProjectFile(m_folder.filePath(QStringLiteral("missing.ZPJ"))));
}

TEST_F(ProjectWindowTest, APendingBackupIsRestoredInsteadOfUnpacking)
{
    const QString path = writeProjectFile(QStringLiteral("Tower.ZPJ"));
    ASSERT_TRUE(m_window->openProjectFile(path));
    // Work in progress: an edit saved to the backup but not to the project file.
    m_window->project()
        ->table(QStringLiteral("ProjectInfo"))
        .record(0)
        .setAsString(QStringLiteral("Addr"), QStringLiteral("Quay 3"));
    // From here the edit exists in the backup but not in Tower.ZPJ, so the address read after the
    // next open shows which of the two was used.
    ASSERT_TRUE(IDLXDataProxy::instance()->writeBackup(m_window->project()));
    m_window->openProjectById(0, QString(), 0);
    // An empty file that the project file does not contain: replacing the folder by unpacking
    // would remove it.
    const QString marker = projectFolderPath(kProjectId) + QStringLiteral("marker");
    QFile(marker).open(QIODevice::WriteOnly);

    ASSERT_TRUE(m_window->openProjectFile(path));
    EXPECT_TRUE(QFile::exists(marker)); // the folder was kept
    EXPECT_EQ(m_window->project()
                  ->table(QStringLiteral("ProjectInfo"))
                  .record(0)
                  .asString(QStringLiteral("Addr")),
              QStringLiteral("Quay 3"));
    // Restoring uses the backup up, so the next open does not find it pending again.
    EXPECT_FALSE(IDLXDataProxy::instance()->backupExists(kProjectId));
}

TEST_F(ProjectWindowTest, SavingAsAsksWithTheNextFreeNameAndKeepsSlashes)
{
    ASSERT_TRUE(IDLXDataProxy::instance()->createProject(kProjectId, QStringLiteral("P")));
    m_window->openProjectById(kProjectId, QStringLiteral("P"), 0);
    XKQDialogAnswers answers;
    QStringList asked;
    // The lambda captures this by reference, so assigning a new value changes the reply to the
    // next dialog.
    QString answer = m_folder.filePath(QStringLiteral("project1"));
    answers.onFileDialog([&](const XKQFileDialogRequest &request) {
        // The request's directory carries the full proposed path, file name included.
        asked << request.directory;
        EXPECT_EQ(request.filter, QStringLiteral("Loftwise Project File(*.ZPJ)"));
        return QStringList{answer};
    });
    ASSERT_TRUE(m_window->saveProjectFile(true));
    const QString saved = m_folder.filePath(QStringLiteral("project1.ZPJ"));
    EXPECT_TRUE(QFile::exists(saved)); // the default suffix
    EXPECT_EQ(m_window->project()->filePath(), saved);

    // Skipping a number leaves project1 and project3 in the folder, so the next proposal has to
    // fill the gap with project2.
    answer = m_folder.filePath(QStringLiteral("project3.ZPJ"));
    ASSERT_TRUE(m_window->saveProjectFile(true));
    // The second question proposes the first free name in the folder saved to last.
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[1], m_folder.filePath(QStringLiteral("project2.ZPJ")));

    // Cancelled: nothing written.
    answer.clear();
    EXPECT_FALSE(m_window->saveProjectFile(true));

    // A folder that cannot be written: one error naming the file.
    answer = m_folder.filePath(QStringLiteral("no/such/folder/p.ZPJ"));
    XKQMessageBoxRecorder boxes;
    EXPECT_FALSE(m_window->saveProjectFile(true));
    ASSERT_EQ(boxes.requests().size(), 1);
    EXPECT_TRUE(boxes.requests()[0].text.contains(QStringLiteral("p.ZPJ")));
}

TEST_F(ProjectWindowTest, ASaveIntoAFolderThatTurnedReadOnlyKeepsTheFileAndTheEdit)
{
    const QString path = savedThenEdited();
    // Held by pointer so that the helper can lift the restriction halfway by resetting it.
    auto folder = std::make_unique<datatest::ReadOnlyFolder>(QFileInfo(path).path());
    // A user with enough rights can write in spite of the folder's mode, and then there is no
    // refusal to check.
    if (!folder->isEffective())
        GTEST_SKIP() << "this file system lets the user write into any folder";
    expectRefusedSaveKeepsFileAndEdit(path, folder, {EACCES, EPERM});
}

TEST_F(ProjectWindowTest, ASaveOntoAFullDiskKeepsTheFileAndTheEdit)
{
    const QString path = savedThenEdited();
    // A full disk is imitated by a limit on file size, too small for the project file; writing
    // past such a limit fails with EFBIG.
    auto full = std::make_unique<datatest::FileSizeLimit>(512);
    expectRefusedSaveKeepsFileAndEdit(path, full, {EFBIG});
}

// A history of an earlier version has no table of the last save folder: the first save takes
// the template's tables into it, so the folder is remembered from then on.
TEST_F(ProjectWindowTest, AnOldHistoryGainsTheSaveFolderTableOnTheFirstSave)
{
    const TVQModel history = IDLXDataProxy::instance()->getProjectList();
    // Tables are removed in design mode, and the model is set back to operating mode before the
    // window uses it.
    history.setMode(tvq::mmDesign);
    TVQTables tables = history.databaseByName(QStringLiteral("DB")).tables();
    // Runs backwards because a deletion moves the later tables down: with index 2 deleted, the
    // former 3 becomes 2, and it has been looked at already.
    for (int i = tables.count() - 1; i >= 0; --i) {
        if (tables.tableAt(i).tableName() == QLatin1String("SavePath"))
            tables.deleteTable(i);
    }
    history.setMode(tvq::mmOperating);
    ASSERT_TRUE(findProjectTable(history, QStringLiteral("SavePath")).isEmpty());

    ASSERT_TRUE(IDLXDataProxy::instance()->createProject(kProjectId, QStringLiteral("P")));
    m_window->openProjectById(kProjectId, QStringLiteral("P"), 0);
    XKQDialogAnswers answers;
    answers.onFileDialog([this](const XKQFileDialogRequest &) {
        return QStringList{m_folder.filePath(QStringLiteral("project1.ZPJ"))};
    });
    ASSERT_TRUE(m_window->saveProjectFile(true));

    // Reads the history file into a second model, so the test sees what was written to disk and
    // not just what the proxy holds in memory.
    const TVQModel stored = tvq::getEngine().createModel(false);
    TVQPersist::of(stored.intf()).loadFromFile(historyDatabasePath(), false, false);
    const TVQTable savePath = findProjectTable(stored, QStringLiteral("SavePath"));
    ASSERT_FALSE(savePath.isEmpty());
    ASSERT_EQ(savePath.recordCount(), 1);
    EXPECT_EQ(savePath.record(0).asString(QStringLiteral("RecentlyPath")), m_folder.path());
}

// The numbering is static and works on a list of names, so it needs neither the fixture nor a
// window.
TEST(ProjectFileNames, NextFreeNumber)
{
    // The answer is the lowest number from 1 up that no file uses. Names such as project0,
    // projectx and project2.bak take no number: project0, projectx and project1 together give
    // project2. Letter case is ignored, so Project2 and project1 give project3.
    struct Case
    {
        QStringList files;
        const char *expected;
    } cases[] = {
        {{}, "project1.ZPJ"},
        {{"project1.ZPJ", "project3.ZPJ"}, "project2.ZPJ"},
        {{"project1.ZPJ", "project2.ZPJ"}, "project3.ZPJ"},
        {{"project2.ZPJ"}, "project1.ZPJ"},
        {{"project0.ZPJ", "projectx.ZPJ", "project1.ZPJ"}, "project2.ZPJ"},
        {{"project2.bak.ZPJ", "project2.ZPJ"}, "project1.ZPJ"},
        {{"Project2.ZPJ", "project1.ZPJ"}, "project3.ZPJ"},
    };
    for (const Case &c : cases) {
        QFileInfoList files;
        // QFileInfo accepts paths that do not exist, so these cases need no files on disk.
        for (const QString &name : c.files)
            files << QFileInfo(QStringLiteral("/f/") + name);
        EXPECT_EQ(DLXProjectWindow::nextProjectFileName(files), QLatin1String(c.expected))
            << c.files.join(QLatin1Char(',')).toStdString();
    }

    // The folder's listing matches the pattern in any letter case, and so does the numbering.
    QTemporaryDir folder;
    // Numbers 1 and 2 are taken, one by a name and one by a suffix in another letter case, which
    // leaves 3.
    for (const char *name : {"Project2.ZPJ", "project1.zpj", "other.ZPJ", "project9.TVQ"}) {
        QFile file(QDir(folder.path()).filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(
        DLXProjectWindow::nextProjectFileName(DLXProjectWindow::listProjectFiles(folder.path())),
        QStringLiteral("project3.ZPJ"));
}

TEST_F(ProjectWindowTest, Screenshot)
{
    ASSERT_TRUE(IDLXDataProxy::instance()->createProject(kProjectId, QStringLiteral("P")));
    m_window->openProjectById(kProjectId, QStringLiteral("P"), 0);
    // The host a main window will be: the project window above its status bar.
    QWidget host;
    auto *layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The host becomes the parent of both widgets for the time of the picture, although the
    // fixture owns them.
    m_window->setParent(&host);
    m_statusBar.setParent(&host);
    layout->addWidget(m_window.get());
    layout->addWidget(&m_statusBar);
    host.resize(720, 420);
    host.show();
    m_window->show();
    m_statusBar.show();
    m_statusBar.slotSectorMsgChanged(0, true, QStringLiteral("Floor 1"));
    m_statusBar.slotSectorMsgChanged(2, true, QStringLiteral("12 elements"));
    // Lets the pending show and layout events run, so that the widgets have their final sizes when
    // they are drawn.
    QCoreApplication::processEvents();
    DLXNavigateMenu *menu = m_window->navigateMenu();
    // The menu is never shown here, so its size has to be set before it is measured and drawn.
    menu->adjustSize();

    // Host and menu side by side with a gap of 16: a menu 200 wide beside the host's 720 gives
    // 936. The height is that of the taller one.
    QImage image(host.width() + menu->width() + 16, std::max(host.height(), menu->height()),
                 QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, which would show in the gap and below the shorter
    // widget.
    image.fill(Qt::white);
    QPainter painter(&image);
    host.render(&painter);
    menu->render(&painter, QPoint(host.width() + 16, 0));
    // Painting is finished before the image is saved.
    painter.end();
    const QString folder = QStringLiteral(LOFTWISE_PROGRAM_DIR "/../screenshots");
    QDir().mkpath(folder);
    // Only the writing of the file is checked; the picture itself is for people to look at.
    EXPECT_TRUE(image.save(folder + QStringLiteral("/project_window.png")));

    // Both widgets must leave the host before it is destroyed, because a QWidget deletes its
    // children: the window would be deleted a second time by its unique_ptr, and the status bar is
    // a member that was never allocated with new.
    m_window->setParent(nullptr);
    m_statusBar.setParent(nullptr);
}
