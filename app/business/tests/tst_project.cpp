#include "DLXCentralProcessingEvent.h"
#include "DLXLocalDataProxy.h"
#include "DLXModelDataManager.h"
#include "DLXProgressBar.h"
#include "DLXProject.h"
#include "DataProxyInPlace.h"
#include "DataTestEnvironment.h"
#include "FileSystemFaults.h"
#include "FullDisk.h"
#include "IDLXDataProxy.h"
#include "IXKQZipFile.h"
#include "OverLifecycles.h"
#include "ReadOnlyMount.h"
#include "TVQField.h"
#include "TVQRecord.h"
#include "TVQRecordEventHandlers.h"
#include "TVQStreamCommandLog.h"
#include "UnreadableFile.h"
#include "XKQException.h"
#include "XKQZipFunctions.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr quint64 kProjectId = 14757395258967641293ull;

class ProjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        datatest::resetEnvironment();
        ASSERT_TRUE(IDLXDataProxy::instance()->createProject(kProjectId, QStringLiteral("Tower")));
        m_project.reset(DLXProject::open(kProjectId, QStringLiteral("Tower"), true));
    }

    TVQRecord info() const { return m_project->table(QStringLiteral("ProjectInfo")).record(0); }

    static bool progressWindowShown()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<DLXProgressBar *>(widget))
                return true;
        }
        return false;
    }

    static QString zipComment(const QString &path)
    {
        IXKQZipFile *zip = createZipFile(QString());
        zip->loadFromFile(path);
        const QString comment = zip->comment();
        zip->Release();
        return comment;
    }

    std::unique_ptr<DLXProject> m_project;
    QTemporaryDir m_folder;
};

} // namespace

TEST_F(ProjectTest, OpensWithItsNameTablesAndModelData)
{
    EXPECT_EQ(m_project->projectId(), kProjectId);
    EXPECT_EQ(m_project->name(), QStringLiteral("Tower"));
    EXPECT_EQ(info().asUInt64(QStringLiteral("ProjectID")), kProjectId);
    EXPECT_TRUE(m_project->table(QStringLiteral("NoSuchTable")).isEmpty());
    EXPECT_NE(m_project->modelDataManager(), nullptr);
    EXPECT_TRUE(m_project->commandLog()->isEmpty());
}

TEST_F(ProjectTest, SaveWritesTheProjectFileAndEmptiesTheLog)
{
    info().setAsString(QStringLiteral("Addr"), QStringLiteral("Quay 3"));
    EXPECT_FALSE(m_project->commandLog()->isEmpty());
    const QString path = m_folder.filePath(QStringLiteral("Plan.rev.ext"));
    ASSERT_TRUE(m_project->save(path));
    EXPECT_EQ(m_project->name(), QStringLiteral("Plan.rev"));
    EXPECT_EQ(m_project->filePath(), path);
    EXPECT_TRUE(m_project->commandLog()->isEmpty());
    EXPECT_EQ(zipComment(path), QStringLiteral("ProjectID=%1").arg(kProjectId));
    EXPECT_FALSE(progressWindowShown());

    // Reopened, the project shows the saved edit.
    std::unique_ptr<DLXProject> reopened(DLXProject::open(kProjectId, QString(), false));
    EXPECT_EQ(
        reopened->table(QStringLiteral("ProjectInfo")).record(0).asString(QStringLiteral("Addr")),
        QStringLiteral("Quay 3"));
}

TEST_F(ProjectTest, AFailedSaveKeepsTheLogAndTheOldProjectFile)
{
    const QString path = m_folder.filePath(QStringLiteral("Plan.lw"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("previous project file");
    old.close();
    info().setAsString(QStringLiteral("Addr"), QStringLiteral("unsaved"));
    // A file has taken the project folder's place: nothing can be written.
    const QString folder = DLXLocalDataProxy::projectFolder(kProjectId);
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QFile blocker(QDir::cleanPath(folder));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_THROW(m_project->save(path), XKQException);
    EXPECT_FALSE(m_project->commandLog()->isEmpty());
    EXPECT_FALSE(progressWindowShown());
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("previous project file"));
}

TEST_F(ProjectTest, AFailedSaveNamesTheSystemsReason)
{
    enum class Fault { ProjectFolderReadOnly, FileFolderReadOnly, FileOnReadOnlyFileSystem };
    const struct
    {
        const char *name;
        Fault fault;
        std::vector<int> reasons; // errno values, one of which the message names
    } cases[] = {
        {"the project folder is read-only", Fault::ProjectFolderReadOnly, {EACCES, EPERM}},
        {"the project file's folder is read-only", Fault::FileFolderReadOnly, {EACCES, EPERM}},
        {"the project file lies on a read-only file system",
         Fault::FileOnReadOnlyFileSystem,
         {EROFS}},
    };
    const QString fileFolder = m_folder.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(fileFolder));
    // Saved before: each save below replaces the file.
    const QString path = fileFolder + QStringLiteral("/Plan.ZPJ");
    ASSERT_TRUE(m_project->save(path));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        info().setAsString(QStringLiteral("Addr"), QString::fromLatin1(c.name));
        QString said;
        {
            std::optional<datatest::ReadOnlyFolder> readOnly;
            std::optional<ReadOnlyMount> readOnlyDisk;
            if (c.fault == Fault::FileOnReadOnlyFileSystem) {
                readOnlyDisk.emplace(QFile::encodeName(fileFolder).toStdString());
                if (!readOnlyDisk->whyNot().empty())
                    continue;
            } else {
                readOnly.emplace(
                    c.fault == Fault::FileFolderReadOnly
                        ? fileFolder
                        : QDir::cleanPath(DLXLocalDataProxy::projectFolder(kProjectId)));
                if (!readOnly->isEffective())
                    continue;
            }
            try {
                m_project->save(path);
            } catch (const XKQException &error) {
                said = error.message();
            }
        }
        bool named = false;
        for (int reason : c.reasons)
            named = named || said.endsWith(QString::fromLocal8Bit(std::strerror(reason)));
        EXPECT_TRUE(named) << said.toStdString();
    }
}

// A file of the project folder that cannot be read: the project file cannot be made. The save
// fails naming that file, and the project file saved before stays as it was.
TEST_F(ProjectTest, AProjectFileThatCannotBeMadeNamesTheUnreadableFileAndKeepsTheOldOne)
{
    const QString path = m_folder.filePath(QStringLiteral("Plan.ZPJ"));
    ASSERT_TRUE(m_project->save(path));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray before = saved.readAll();
    saved.close();
    UnreadableFile locked(
        QFile::encodeName(DLXLocalDataProxy::projectFolder(kProjectId) + "locked.dat")
            .toStdString());
    if (!locked.isUnreadable())
        GTEST_SKIP() << "this system makes no entry that cannot be read";
    QString said;
    try {
        m_project->save(m_folder.filePath(QStringLiteral("Other.ZPJ")));
    } catch (const XKQException &error) {
        said = error.message();
    }
    EXPECT_TRUE(said.contains(QStringLiteral("locked.dat"))) << said.toStdString();
    EXPECT_EQ(m_project->filePath(), path);
    EXPECT_FALSE(QFile::exists(m_folder.filePath(QStringLiteral("Other.ZPJ"))));
    EXPECT_THROW(m_project->save(QString()), XKQException);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), before);
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files), QStringList{"Plan.ZPJ"});
}

// A project file saved again to a disk that has no room left: the save fails with the system's
// reason, and the file saved before is there as it was, with nothing left beside it.
TEST_F(ProjectTest, ASaveToAFullDiskNamesTheReasonAndKeepsTheFileSavedBefore)
{
    constexpr std::uint64_t diskSize = 1024 * 1024;
    constexpr std::uint64_t spare = 4096;
    const QString folder = m_folder.filePath(QStringLiteral("disk"));
    ASSERT_TRUE(QDir().mkpath(folder));
    FullDisk disk(QFile::encodeName(folder).toStdString(), diskSize);
    if (!disk.isMounted())
        GTEST_SKIP() << disk.whyNot();
    const QString path = folder + QStringLiteral("/Plan.ZPJ");
    ASSERT_TRUE(m_project->save(path));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray before = saved.readAll();
    saved.close();
    ASSERT_TRUE(disk.fill(spare)) << disk.whyNot();
    ASSERT_LT(disk.freeBytes(), std::uint64_t(before.size()));

    info().setAsString(QStringLiteral("Addr"), QStringLiteral("Quay 4"));
    QString said;
    try {
        m_project->save(path);
    } catch (const XKQException &error) {
        said = error.message();
    }
    EXPECT_TRUE(said.endsWith(QString::fromLocal8Bit(std::strerror(ENOSPC)))) << said.toStdString();
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), before);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("Plan.ZPJ"), QStringLiteral("filler")}));
}

namespace {

// Counts what reaches the proxy's save of the project data.
class RecordingProxy : public DLXLocalDataProxy
{
public:
    bool saveProjectData(IDLXProjectData *project) override
    {
        journalled.append(!project->commandLog()->isEmpty());
        return DLXLocalDataProxy::saveProjectData(project);
    }
    QList<bool> journalled;
};

} // namespace

// A data server learns of edits only through the command log: an edit nobody has journalled
// yet must reach the proxy all the same, and a project without a local folder (a remote one)
// still gets its copy.
TEST_F(ProjectTest, SaveSendsEditsNotYetJournalledAndMakesTheProjectFolder)
{
    auto *recording = new RecordingProxy;
    const DLXDataProxyInPlace inPlace{std::unique_ptr<IDLXDataProxy>(recording)};
    info().setAsString(QStringLiteral("Addr"), QStringLiteral("Quay 3"));
    const QString copy = DLXLocalDataProxy::projectDatabasePath(kProjectId);
    ASSERT_TRUE(QFile::remove(copy));
    ASSERT_TRUE(QDir(DLXLocalDataProxy::projectFolder(kProjectId)).removeRecursively());

    EXPECT_TRUE(m_project->save(QString()));
    EXPECT_EQ(recording->journalled, QList<bool>{true});
    EXPECT_TRUE(QFile::exists(copy));
    EXPECT_TRUE(m_project->commandLog()->isEmpty());
}

// A backslash is a character of a file name here, not a folder separator: the project takes
// the whole file name up to its last dot.
TEST_F(ProjectTest, ABackslashIsPartOfTheProjectsName)
{
    const QString path = m_folder.filePath(QStringLiteral("a\\b\\Plan.rev.ext"));
    ASSERT_TRUE(m_project->save(path));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(m_project->filePath(), path);
    EXPECT_EQ(m_project->name(), QStringLiteral("a\\b\\Plan.rev"));
}

namespace {

// Takes the project file but refuses the edits, as a data server that failed to store them.
class RefusingProxy : public DLXLocalDataProxy
{
public:
    bool saveProjectData(IDLXProjectData *) override { return false; }
};

} // namespace

// The edits not taken, the save failed, whatever the project file's export answered: the edits
// stay journalled and the project keeps the file and name it had.
TEST_F(ProjectTest, EditsTheProxyRefusesFailTheSaveThoughTheFileWasWritten)
{
    const QString saved = m_folder.filePath(QStringLiteral("Plan.ZPJ"));
    ASSERT_TRUE(m_project->save(saved));
    info().setAsString(QStringLiteral("Addr"), QStringLiteral("refused"));
    const DLXDataProxyInPlace inPlace{std::make_unique<RefusingProxy>()};

    EXPECT_FALSE(m_project->save(m_folder.filePath(QStringLiteral("Other.ZPJ"))));
    EXPECT_FALSE(m_project->commandLog()->isEmpty());
    EXPECT_EQ(m_project->filePath(), saved);
    EXPECT_EQ(m_project->name(), QStringLiteral("Plan"));
    EXPECT_EQ(info().asString(QStringLiteral("Name")), QStringLiteral("Plan"));
}

// Save without a path (the window's Save) goes to the project's file and keeps its name.
TEST_F(ProjectTest, ASaveWithoutAPathWritesTheProjectsFile)
{
    const QString saved = m_folder.filePath(QStringLiteral("Plan.ZPJ"));
    ASSERT_TRUE(m_project->save(saved));
    ASSERT_TRUE(QFile::remove(saved));
    info().setAsString(QStringLiteral("Addr"), QStringLiteral("Quay 5"));

    EXPECT_TRUE(m_project->save(QString()));
    EXPECT_TRUE(QFile::exists(saved));
    EXPECT_EQ(m_project->filePath(), saved);
    EXPECT_EQ(m_project->name(), QStringLiteral("Plan"));
    EXPECT_EQ(info().asString(QStringLiteral("Name")), QStringLiteral("Plan"));
}

// A project with nothing unsaved and no project file (a server project) saves its copy and
// succeeds: nothing failed, so the user is told of no failure.
TEST_F(ProjectTest, ASaveWithNothingToSendAndNoFileSucceeds)
{
    ASSERT_TRUE(m_project->commandLog()->isEmpty());
    ASSERT_TRUE(m_project->filePath().isEmpty());
    const QString copy = DLXLocalDataProxy::projectDatabasePath(kProjectId);
    QFile::remove(copy);
    EXPECT_TRUE(m_project->save(QString()));
    EXPECT_TRUE(QFile::exists(copy));
}

TEST_F(ProjectTest, EditBracketRollsBack)
{
    m_project->beginEdit();
    info().setAsString(QStringLiteral("Addr"), QStringLiteral("inside"));
    m_project->rollbackEdit();
    EXPECT_NE(info().asString(QStringLiteral("Addr")), QStringLiteral("inside"));
    m_project->beginEdit();
    info().setAsString(QStringLiteral("Addr"), QStringLiteral("kept"));
    m_project->commitEdit();
    EXPECT_EQ(info().asString(QStringLiteral("Addr")), QStringLiteral("kept"));
}

TEST_F(ProjectTest, OperationsRunThroughTheUnit)
{
    struct Receiver : QObject
    {
        int count = 0;
        void customEvent(QEvent *) override { ++count; }
    } receiver;
    m_project->registerObserver(dlxop::Relayed287, &receiver);
    m_project->executeOperation(dlxop::Relay287, {1});
    EXPECT_EQ(receiver.count, 1);
}

namespace {

class OpenProjectTest : public ::testing::TestWithParam<businesstest::ProjectLifecycle>
{
protected:
    void SetUp() override
    {
        datatest::resetEnvironment();
        m_project = businesstest::openProject(kProjectId, QStringLiteral("Tower"), GetParam());
    }

    std::unique_ptr<DLXProject> m_project;
};

struct EventCounts
{
    int inserted = 0;
    int updated = 0;
    int deleted = 0;
    void insert(TVQRecord &) { ++inserted; }
    void update(TVQField &, bool) { ++updated; }
    void remove(TVQRecord &) { ++deleted; }
};

} // namespace

// Windows follow the records through their events, and a data server learns of edits through
// the journal: a project opened again from its file behaves as the new one did.
TEST_P(OpenProjectTest, RecordsRaiseTheirEventsAndEditsAreJournalled)
{
    EXPECT_EQ(m_project->name(), QStringLiteral("Tower"));
    EventCounts counts;
    TVQAfterInsertRecordEventHandler<EventCounts> inserted(&counts, &EventCounts::insert);
    TVQAfterUpdateFieldEventHandler<EventCounts> updated(&counts, &EventCounts::update);
    TVQAfterDeleteRecordEventHandler<EventCounts> deleted(&counts, &EventCounts::remove);
    const TVQTable floors = m_project->table(QStringLiteral("Floor"));
    const QString height = QStringLiteral("Height");
    addAfterInsertRecordEventSink(floors, &inserted, true, true);
    addAfterUpdateFieldEventSink(floors, height, &updated, true, true);
    addAfterDeleteRecordEventSink(floors, &deleted, true, true);

    const TVQRecord floor = floors.newRecord();
    floors.appendRecord(floor);
    floor.setAsFloat(height, 3.0);
    EXPECT_FALSE(m_project->commandLog()->isEmpty());
    floors.deleteRecord(floor);

    removeAfterInsertRecordEventSink(floors, &inserted, true);
    removeAfterUpdateFieldEventSink(floors, height, &updated, true);
    removeAfterDeleteRecordEventSink(floors, &deleted, true);
    EXPECT_EQ(counts.inserted, 1);
    EXPECT_EQ(counts.updated, 1);
    EXPECT_EQ(counts.deleted, 1);
}

INSTANTIATE_OVER_LIFECYCLES(OpenProjectTest);
