/*
 * Exercises the local data proxy on real files under the projects root, from creating a project to
 * saving, backing up, exporting, importing and locking it. A test usually makes a project, takes a
 * snapshot of its folder, runs one operation and compares the folder with the snapshot, so that a
 * refused operation is shown to have changed nothing. Containers pass through in-memory buffers,
 * while faults come from helper objects that stay in force as long as they live. Refusals take two
 * forms, a false or empty result and an XKQException whose message is checked, and the tests keep
 * the two apart.
 */
#include "ChunkDetails.h"
#include "DLXAppPaths.h"
#include "DLXEdoDetailRows.h"
#include "DLXEdoProperty.h"
#include "DLXLocalDataProxy.h"
#include "DataTestEnvironment.h"
#include "FileSystemFaults.h"
#include "IDLXDataProxy.h"
#include "IXKQZipFile.h"
#include "ProjectHolderProcess.h"
#include "ReadOnlyMount.h"
#include "SampleProjectFiles.h"
#include "TVQEngineApi.h"
#include "TVQEngineUtils.h"
#include "TVQPersist.h"
#include "TVQRecord.h"
#include "TVQTable.h"
#include "UnreadableFile.h"
#include "XKQException.h"
#include "XKQFile.h"
#include "XKQZipFunctions.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <iostream>
#include <memory>
#include <type_traits>

#include <unistd.h>

using datatest::FakeProject;

namespace {

// The value is 2^64 - 59, so code that passed it through a signed 64-bit integer would turn it
// into -59, and the folder name, the container comment and the messages built from it would no
// longer match.
constexpr quint64 kProjectId = 18446744073709551557ull; // above 2^63: no signed mix-ups

class LocalDataProxyTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture, and with it m_proxy, for each test before it calls SetUp,
    // so the environment is reset behind a proxy that already exists but has not been used yet.
    void SetUp() override { datatest::resetEnvironment(); }

    // The record comes back by value but still refers to the model's data: the tests call
    // setAsString on this temporary and find the change again after a save. The model needs at
    // least one ProjectInfo row, since row 0 is taken without a check.
    TVQRecord projectInfo(const TVQModel &model)
    {
        return model.findTable(QStringLiteral("ProjectInfo"), QStringLiteral("DB")).record(0);
    }

    // The check is an EXPECT because GoogleTest's ASSERT macros return without a value and so
    // cannot stand in a function that returns a model. After a failed creation the open is
    // therefore still tried.
    TVQModel createAndOpen(quint64 id, const QString &name)
    {
        EXPECT_TRUE(m_proxy.createProject(id, name));
        return m_proxy.getProjectData(id, name, true);
    }

    // The container is written straight into the byte array through the buffer, so no file appears
    // beside the project and folder snapshots stay comparable. A project that cannot be exported
    // fails the check here; tests of a failing export call the proxy themselves.
    QByteArray exported(quint64 id)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QDataStream out(&buffer);
        EXPECT_TRUE(m_proxy.exportProject(id, &out));
        return bytes;
    }

    // The bytes are taken by value because QBuffer wants a pointer to a changeable array. A
    // refusal comes back as false, while an XKQException passes through to the caller, which is
    // what lets the tests tell the two apart.
    bool import(QByteArray bytes, quint64 *id)
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QDataStream in(&buffer);
        return m_proxy.importProject(&in, id);
    }

    // A container of one file and, as a project file has, a project database, with the comment.
    QByteArray container(const QString &comment, const QString &entry = QStringLiteral("a.txt"),
                         bool withDatabase = true)
    {
        IXKQZipFile *zip = createZipFile(QString());
        // The zip object and each entry it hands back are reference counted, so the entry's
        // reference is released at once and the zip's own after saving. The length 3 leaves out
        // the literal's closing zero.
        zip->addEntryFromBuffer(entry, "abc", 3)->Release();
        if (withDatabase)
            zip->addEntryFromBuffer(QStringLiteral("DLXProjectTemplate.TVQ"), "db", 2)->Release();
        zip->setComment(comment);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        zip->saveToDevice(&buffer);
        zip->Release();
        return bytes;
    }

    DLXLocalDataProxy m_proxy;
};

} // namespace

// Whether code outside the tests' seam can put another proxy in the program's place.
template<class Proxy, class = void>
struct CanReplaceTheProxy : std::false_type
{};
// This specialisation is picked when a call of replaceInstance with a unique_ptr compiles from
// here. Access counts in that test, so a private member gives the same answer as a missing one:
// the primary template, and false.
template<class Proxy>
struct CanReplaceTheProxy<Proxy,
                          std::void_t<decltype(Proxy::replaceInstance(std::unique_ptr<Proxy>()))>>
    : std::true_type
{};

// The program's proxy is made on first use and kept: no caller replaces or resets it.
TEST_F(LocalDataProxyTest, TheProgramsProxyIsMadeOnceAndNeverReplaced)
{
    // Checked at compile time: if the replacing function became reachable from outside, this file
    // would stop building rather than report a failed test.
    static_assert(!CanReplaceTheProxy<IDLXDataProxy>::value);
    IDLXDataProxy *const first = IDLXDataProxy::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(IDLXDataProxy::instance(), first);
}

TEST_F(LocalDataProxyTest, CreateOpenEditSaveExportImportReopen)
{
    TVQModel model = createAndOpen(kProjectId, QStringLiteral("Tower"));
    // The same id under another name is refused: the id alone decides whether a project exists.
    EXPECT_FALSE(m_proxy.createProject(kProjectId, QStringLiteral("Again")));
    EXPECT_EQ(projectInfo(model).asUInt64(QStringLiteral("ProjectID")), kProjectId);
    EXPECT_EQ(projectInfo(model).asString(QStringLiteral("Name")), QStringLiteral("Tower"));

    projectInfo(model).setAsString(QStringLiteral("Addr"), QStringLiteral("1 Harbour Road"));
    FakeProject project(kProjectId, model);
    // The export is given an id and no model, so the edit has to be on disk before it, or the
    // container would carry the project without the new address.
    ASSERT_TRUE(m_proxy.saveProjectData(&project));

    const QString folder = m_proxy.projectFolder(kProjectId);
    const auto before = datatest::folderContents(folder);
    const QByteArray bytes = exported(kProjectId);
    QBuffer reader;
    reader.setData(bytes);
    reader.open(QIODevice::ReadOnly);
    IXKQZipFile *zip = createZipFile(QString());
    zip->loadFromDevice(&reader);
    EXPECT_EQ(zip->comment(), QStringLiteral("ProjectID=%1").arg(kProjectId));
    zip->Release();

    // With the folder gone, the comparison after the import can be met only by files that came out
    // of the container, not by ones left from before.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    quint64 imported = 0;
    ASSERT_TRUE(import(bytes, &imported));
    EXPECT_EQ(imported, kProjectId);
    EXPECT_EQ(datatest::folderContents(folder), before);

    const TVQModel reopened = m_proxy.getProjectData(kProjectId, QString(), false);
    EXPECT_EQ(projectInfo(reopened).asString(QStringLiteral("Addr")),
              QStringLiteral("1 Harbour Road"));
    EXPECT_EQ(projectInfo(reopened).asUInt64(QStringLiteral("ProjectID")), kProjectId);
}

// A project imported over one whose details were in use shows the imported details, and new
// details are kept in the imported project's file.
TEST_F(LocalDataProxyTest, ImportOverAProjectInUseShowsAndKeepsTheImportedDetails)
{
    FakeProject project(kProjectId, createAndOpen(kProjectId, QStringLiteral("Tower")));
    // Stores one Width property for an element whose id is the same as the chunk's. No model data
    // goes with it (the null argument), so the call concerns the details.
    auto saveWidth = [&](quint64 chunkId, const QString &width) {
        datatest::ChunkDetails details;
        details.addProperty(QString::number(chunkId), QStringLiteral("w"), QStringLiteral("Width"),
                            width);
        return m_proxy.saveModelData(&project, chunkId, nullptr, details.model());
    };
    // The list is filled with raw pointers that belong to the caller: the values are copied out
    // first and the objects deleted after. The cast is unchecked and relies on saveWidth having
    // stored properties.
    auto widths = [&](quint64 chunkId) {
        std::vector<DLXEdoDetailInfo *> found;
        m_proxy.getEdoDetailList(kProjectId, chunkId, 0, nullptr, &found, 1);
        QStringList values;
        for (DLXEdoDetailInfo *detail : found)
            values << static_cast<DLXEdoProperty *>(detail)->m_value;
        qDeleteAll(found);
        return values;
    };

    ASSERT_TRUE(saveWidth(1, QStringLiteral("200")));
    // The container is made between the two saves, so it holds chunk 1 with 200 and knows nothing
    // of chunk 2 with 300. That difference tells the imported store from the replaced one.
    const QByteArray bytes = exported(kProjectId);
    ASSERT_TRUE(saveWidth(2, QStringLiteral("300")));
    // Reading chunk 2 back also puts the detail store to use just before the import. A proxy that
    // went on using the earlier store would still answer 300 afterwards.
    ASSERT_EQ(widths(2), QStringList{"300"});

    quint64 imported = 0;
    ASSERT_TRUE(import(bytes, &imported));
    EXPECT_EQ(widths(1), QStringList{"200"});
    EXPECT_EQ(widths(2), QStringList()) << "details of the replaced project";
    // Writing and reading again after the import shows that the store still works in both
    // directions once its file has been exchanged.
    EXPECT_TRUE(saveWidth(3, QStringLiteral("400")));
    EXPECT_EQ(widths(3), QStringList{"400"});
}

// A model's details are refused with the reason, before anything is written, while the
// project's detail store is damaged: the store and the project database stay as they were.
TEST_F(LocalDataProxyTest, AModelsDetailsAreRefusedWhileTheDetailStoreIsDamaged)
{
    TVQModel model = createAndOpen(kProjectId, QStringLiteral("Tower"));
    FakeProject project(kProjectId, model);
    const QString store = m_proxy.edoDetailDatabasePath(kProjectId);
    {
        QFile file(store);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(datatest::noise(8192, 9));
    }
    // The text of this check is kept, because the refusals below must end with the same reason.
    // The snapshot follows it, so it records the folder with the damage already in place.
    const QString damage = m_proxy.checkEdoDetails(kProjectId, true);
    ASSERT_FALSE(damage.isEmpty());
    const QMap<QString, QByteArray> before =
        datatest::folderContents(m_proxy.projectFolder(kProjectId));
    // An unsaved edit is left waiting in the model on purpose. A save that wrote the project
    // database first and met the damaged store afterwards would put this address on disk and
    // change the snapshot.
    projectInfo(model).setAsString(QStringLiteral("Addr"), QStringLiteral("1 Harbour Road"));
    datatest::ChunkDetails details;
    details.addProperty(QStringLiteral("5"), QStringLiteral("w"), QStringLiteral("Width"),
                        QStringLiteral("200"));
    DLXEdoDetailRows rows;
    rows.table("EDOQuantity", {"EDOID", "Code"}).append({quint64(5), "V"});
    // Details can arrive as a model or as ready rows, and each way has its own entry point, so
    // both are tried. The empty braces stand for no progress callback.
    const std::function<void()> saves[] = {
        [&] { m_proxy.saveModelData(&project, 7, nullptr, details.model()); },
        [&] { m_proxy.saveImportedModelData(&project, 7, nullptr, rows, {}); },
    };
    for (const auto &save : saves) {
        try {
            save();
            ADD_FAILURE() << "saved into a damaged detail store";
        } catch (const XKQException &error) {
            // The message may begin with words of its own, but it has to end with the reason the
            // check gave.
            EXPECT_TRUE(error.message().endsWith(damage)) << error.message().toStdString();
        }
        // Compared after each attempt, so that something written by the first save is not put down
        // to the second.
        EXPECT_EQ(datatest::folderContents(m_proxy.projectFolder(kProjectId)), before);
    }
}

// A backup goes through two ways of ending: restoring it uses it up, and removing it drops it
// without touching the project.
TEST_F(LocalDataProxyTest, BackupIsWrittenAndRestoredWhole)
{
    TVQModel model = createAndOpen(7, QStringLiteral("A"));
    FakeProject project(7, model);
    // The project is saved before the address is edited, so the text "backed up" reaches the disk
    // through the backup alone. Finding it after the restore proves that the backup replaced the
    // saved database.
    ASSERT_TRUE(m_proxy.saveProjectData(&project));
    projectInfo(model).setAsString(QStringLiteral("Addr"), QStringLiteral("backed up"));
    EXPECT_FALSE(m_proxy.backupExists(7));
    ASSERT_TRUE(m_proxy.writeBackup(&project));
    EXPECT_TRUE(m_proxy.backupExists(7));

    ASSERT_TRUE(m_proxy.restoreBackup(7));
    EXPECT_FALSE(m_proxy.backupExists(7));
    EXPECT_EQ(
        projectInfo(m_proxy.getProjectData(7, QString(), false)).asString(QStringLiteral("Addr")),
        QStringLiteral("backed up"));
    // The first restore consumed the backup, so a second one has nothing to work on and says so
    // with false instead of raising.
    EXPECT_FALSE(m_proxy.restoreBackup(7));
    ASSERT_TRUE(m_proxy.writeBackup(&project));
    EXPECT_TRUE(m_proxy.removeBackup(&project));
    EXPECT_FALSE(m_proxy.backupExists(7));
}

TEST_F(LocalDataProxyTest, LoadErrorPropagatesAndLeavesTheFileAlone)
{
    ASSERT_TRUE(m_proxy.createProject(9, QStringLiteral("A")));
    const QString path = m_proxy.projectDatabasePath(9);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("<?xml version=\"1.0\"?><broken");
    // Closing flushes the malformed XML to disk before the proxy reads it. The same QFile is then
    // opened again to check that the failed load did not rewrite or repair it.
    file.close();
    EXPECT_THROW(m_proxy.getProjectData(9, QStringLiteral("A"), true), XKQException);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("<?xml version=\"1.0\"?><broken"));
    EXPECT_THROW(m_proxy.getProjectData(10, QString(), false), XKQException); // no database
}

TEST_F(LocalDataProxyTest, ImportTakesTheIdOfTheCommentOrRefusesIt)
{
    // The id may follow "ProjectID=" or stand alone. Refused are an empty value, letters, 0, and
    // 99999999999999999999, which is above the largest 64-bit value of 18446744073709551615. For
    // refused comments the id field is not looked at.
    struct Case
    {
        const char *comment;
        bool accepted;
        quint64 id;
    } cases[] = {
        {"ProjectID=12", true, 12}, {"34", true, 34},
        {"ProjectID=", false, 0},   {"ProjectID=abc", false, 0},
        {"ProjectID=0", false, 0},  {"ProjectID=99999999999999999999", false, 0},
    };
    for (const Case &c : cases) {
        quint64 id = 0;
        EXPECT_EQ(import(container(QLatin1String(c.comment)), &id), c.accepted) << c.comment;
        if (c.accepted) {
            EXPECT_EQ(id, c.id);
            EXPECT_TRUE(QFile::exists(m_proxy.projectFolder(c.id) + "a.txt"));
        }
    }
    // An empty comment is not an error, unlike "ProjectID=" with nothing behind it: the import
    // picks an id itself and hands it back, and it must not be 0.
    quint64 fresh = 0;
    ASSERT_TRUE(import(container(QString()), &fresh));
    EXPECT_NE(fresh, 0u);
    EXPECT_TRUE(QFile::exists(m_proxy.projectFolder(fresh) + "a.txt"));
}

TEST_F(LocalDataProxyTest, BadContainerLeavesTheProjectWhole)
{
    createAndOpen(12, QStringLiteral("Kept"));
    const auto before = datatest::folderContents(m_proxy.projectFolder(12));
    // A ZIP file that holds no project database (a spreadsheet named as a project) is no
    // project, whether or not its comment names one: refused. A container that cannot be read
    // fails with the container's reason.
    const struct
    {
        // The cases are bytes that are no ZIP file, an entry whose path climbs out of the project
        // folder, a container cut to 40 bytes and so without the directory a ZIP file keeps at its
        // end, and two readable containers that lack a project database.
        QByteArray bytes;
        bool raises;
    } cases[] = {
        {QByteArray("not a container at all"), true},
        {container("ProjectID=12", "../escape.txt"), true},
        {container("ProjectID=12").left(40), true},
        {container("ProjectID=12", "xl/workbook.xml", false), false},
        {container(QString(), "xl/workbook.xml", false), false},
    };
    for (const auto &c : cases) {
        quint64 id = 0;
        QString reason;
        try {
            // When the import raises, this check is never reached, and the stored reason tells the
            // two outcomes apart: it must be filled where raises is true and empty where the
            // import merely returned false.
            EXPECT_FALSE(import(c.bytes, &id)) << c.bytes.toStdString();
        } catch (const XKQException &error) {
            reason = error.message();
        }
        EXPECT_EQ(!reason.isEmpty(), c.raises) << c.bytes.toStdString();
        // The id stays 0 even where the comment names project 12, so a caller cannot take a failed
        // import for that project.
        EXPECT_EQ(id, 0u);
        EXPECT_EQ(datatest::folderContents(m_proxy.projectFolder(12)), before);
    }
    EXPECT_FALSE(QFile::exists(projectsRootPath() + "escape.txt"));
    // Nothing of the failed attempts stays beside the project.
    EXPECT_EQ(QDir(projectsRootPath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{"12"});
}

// A file of the project that cannot be read fails the export with the file's name, instead of
// a bare false that leaves the caller nothing to tell.
TEST_F(LocalDataProxyTest, ExportFailsWithTheReasonOfAFileThatCannotBeRead)
{
    ASSERT_TRUE(m_proxy.createProject(5, QStringLiteral("A")));
    const QString path = m_proxy.projectFolder(5) + "locked.dat";
    // The object has to live until the export has run, as it is what keeps the entry unreadable.
    // Where the system cannot make such an entry the test is skipped, since the export would have
    // nothing to fail on.
    UnreadableFile locked(QFile::encodeName(path).toStdString());
    if (!locked.isUnreadable())
        GTEST_SKIP() << "this system makes no entry that cannot be read";
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream out(&buffer);
    try {
        m_proxy.exportProject(5, &out);
        ADD_FAILURE() << "the export did not fail";
    } catch (const XKQException &error) {
        EXPECT_TRUE(error.message().contains("locked.dat")) << error.message().toStdString();
    }
}

// A project that does not exist is reported with false and no exception, and not a byte is
// written, so the caller is not left with the start of a container.
TEST_F(LocalDataProxyTest, ExportOfAMissingProjectFails)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream out(&buffer);
    EXPECT_FALSE(m_proxy.exportProject(404, &out));
    EXPECT_TRUE(bytes.isEmpty());
}

TEST_F(LocalDataProxyTest, StoredFilesRoundTripAndAFailedUploadSaysSo)
{
    ASSERT_TRUE(m_proxy.createProject(5, QStringLiteral("A")));
    QByteArray payload(10000, 'x');
    // A zero byte in the middle catches any handling of the payload as text, which would end the
    // copy after 5000 of its 10000 bytes.
    payload[5000] = '\0';
    {
        QDataStream in(payload);
        // An upload answers with the file id as text, here "77", and with an empty string when the
        // file could not be written.
        EXPECT_EQ(m_proxy.uploadFile(5, 77, &in), QStringLiteral("77"));
    }
    QByteArray copy;
    {
        QBuffer buffer(&copy);
        buffer.open(QIODevice::WriteOnly);
        QDataStream out(&buffer);
        EXPECT_TRUE(m_proxy.downloadFile(5, 77, &out));
    }
    EXPECT_EQ(copy, payload);
    // Id 78 was never uploaded: the download reports false instead of passing off an empty file as
    // a success.
    QByteArray none;
    QBuffer buffer(&none);
    buffer.open(QIODevice::WriteOnly);
    QDataStream out(&buffer);
    EXPECT_FALSE(m_proxy.downloadFile(5, 78, &out));

    // A folder in the stored file's place: the file cannot be written.
    QDir().mkpath(m_proxy.projectFileFolder(5) + "79");
    QDataStream in(payload);
    EXPECT_EQ(m_proxy.uploadFile(5, 79, &in), QString());
}

TEST_F(LocalDataProxyTest, ProjectListComesFromTheTemplateOrTheOldList)
{
    // The first call finds no list and creates it. The second must give equal content, so reading
    // the list does not change it.
    const TVQModel list = m_proxy.getProjectList();
    ASSERT_FALSE(list.isEmpty());
    EXPECT_EQ(m_proxy.getProjectList(), list);
    EXPECT_TRUE(QFile::exists(historyDatabasePath()));
    // The thumbnail is required only where the template folder has a picture to copy: either the
    // copy exists or the source does not.
    EXPECT_TRUE(QFile::exists(defaultThumbnailPath()) ||
                !QFile::exists(templateFolderPath() + "DefaultPicture.png"));

    // An old list in the projects root moves into the history folder, its project names
    // written with "\" where they had "/".
    datatest::resetEnvironment();
    QDir().mkpath(projectsRootPath());
    {
        // The old list starts from the template's Projects.TVQ so that it has the table and its
        // columns. The count of 2 further down relies on that table having no rows of its own.
        const TVQModel old = tvq::getEngine().createModel(true);
        TVQPersist::of(old.intf())
            .loadFromFile(templateFolderPath() + "Projects.TVQ", false, false);
        const TVQTable projects = old.findTable(QStringLiteral("Projects"), QStringLiteral("DB"));
        for (const char *name : {"Site/Tower/North", "Plain"}) {
            TVQRecord record = projects.newRecord();
            record.setAsString(QStringLiteral("ProjectName"), QString::fromUtf8(name));
            projects.appendRecord(record);
        }
        TVQPersist::of(old.intf()).saveToFile(projectsRootPath() + "Projects.TVQ", false, false);
    }
    // A second proxy plays the part of a fresh start, because m_proxy already handed out a list
    // before the environment was reset.
    DLXLocalDataProxy proxy;
    const TVQTable moved =
        proxy.getProjectList().findTable(QStringLiteral("Projects"), QStringLiteral("DB"));
    ASSERT_EQ(moved.recordCount(), 2);
    EXPECT_EQ(moved.record(0).asString(QStringLiteral("ProjectName")),
              QStringLiteral("Site\\Tower\\North"));
    EXPECT_EQ(moved.record(1).asString(QStringLiteral("ProjectName")), QStringLiteral("Plain"));
    // The old file must be gone, not merely copied; otherwise a later start would find it in the
    // projects root again.
    EXPECT_FALSE(QFile::exists(projectsRootPath() + "Projects.TVQ"));
    EXPECT_TRUE(QFile::exists(historyDatabasePath()));
}

// Written without the fixture, so it resets the environment itself. The instance belongs to the
// whole process and may have been made by an earlier test, which is why the checks ask for the
// same pointer and its type, not for a new object.
TEST(DataProxyInstance, IsMadeOnceAndKeptLocalWithoutADataServer)
{
    datatest::resetEnvironment();
    IDLXDataProxy *proxy = IDLXDataProxy::instance();
    EXPECT_EQ(IDLXDataProxy::instance(), proxy);
    EXPECT_NE(dynamic_cast<DLXLocalDataProxy *>(proxy), nullptr);
}

TEST_F(LocalDataProxyTest, AnImportsDetailProgressMovesOnThroughTheCommitAndEndsOnlyAfterIt)
{
    // A reader holds the detail store until a tick has gone past the rows: the commit waits for
    // it, and the stage's values keep rising meanwhile without reaching the end before it.
    TVQModel model = createAndOpen(kProjectId, QStringLiteral("Tower"));
    FakeProject project(kProjectId, model);
    DLXEdoDetailRows rows;
    DLXEdoDetailRowTable &quantities =
        rows.table("EDOQuantity", {"EDOID", "Code", "Description", "Unit", "Expression", "Quantity",
                                   "IsBQQuantity"});
    const int rowCount = 2000;
    for (int i = 0; i < rowCount; ++i)
        quantities.append({quint64(100 + i), "V", "Volume", "m3", QString(), double(i), true});
    // The test opens the store through a connection of its own, as another reader would, so the
    // path has to name the very file the proxy writes to.
    const QString store = QDir(m_proxy.projectFolder(kProjectId)).filePath("DLXEdoDetailInfo.db");
    sqlite3 *reader = nullptr;
    ASSERT_EQ(sqlite3_open(store.toUtf8().constData(), &reader), SQLITE_OK);
    bool locked = false;
    std::vector<int> values;
    int total = 0;
    using Stage = IDLXDataProxy::ImportSaveStage;
    ASSERT_TRUE(m_proxy.saveImportedModelData(
        &project, 77, nullptr, rows, [&](Stage stage, int done, int of) {
            if (stage != Stage::ModelDetails)
                return;
            // The first tick of the stage begins a read transaction. In SQLite a plain BEGIN takes
            // no lock yet; it is the SELECT that takes the shared lock, and the transaction then
            // holds it until its COMMIT.
            if (values.empty())
                locked = sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM edo_quantity;", nullptr,
                                      nullptr, nullptr) == SQLITE_OK;
            // Rows account for the values up to 2000, so the first value above that, say 2001,
            // belongs to the commit. The lock is let go from inside the callback, which means the
            // ticks must keep coming while the commit waits, or the reader would never step aside.
            if (locked && done > rowCount) {
                sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
                locked = false;
            }
            values.push_back(done);
            total = of;
        }));
    sqlite3_close(reader);
    ASSERT_FALSE(values.empty());
    EXPECT_GT(total, rowCount);
    // Equal neighbours are allowed here; a step backwards is not.
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_EQ(values.back(), total);
    // The end value appears once, as the last one, so a caller that closes its progress display on
    // reaching the total does not do so before the commit is through.
    EXPECT_EQ(std::count(values.begin(), values.end(), total), 1);
    // At least one value must lie strictly between the rows and the total. Without it the display
    // would stand still during the wait, although the other checks could still hold.
    EXPECT_TRUE(std::any_of(values.begin(), values.end(),
                            [&](int value) { return value > rowCount && value < total; }));
}

namespace {

// The message an action raised; empty when it raised none.
QString raised(const std::function<void()> &action)
{
    try {
        action();
    } catch (const XKQException &error) {
        // Exceptions of other types are not caught and fail the test. An XKQException with an
        // empty message would look the same as none.
        return error.message();
    }
    return QString();
}

// Several error numbers are accepted because the same refusal is reported differently by file
// system and by user. The texts come from strerror in the local encoding, as the system words them
// at run time.
bool endsWithOneOf(const QString &text, std::initializer_list<int> reasons)
{
    for (int reason : reasons) {
        if (text.endsWith(QString::fromLocal8Bit(std::strerror(reason))))
            return true;
    }
    return false;
}

// What imports leave beside the projects.
QStringList importLeftovers()
{
    // The pattern "*.old*" matches "5.old" and "5.old-77" alike, and also names that are no
    // import's, such as "notes.old". Sorting by name fixes the order the expected lists are
    // written in, digits before letters.
    return QDir(projectsRootPath())
        .entryList({QStringLiteral("*.old*"), QStringLiteral("*.import-*")},
                   QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// A project is kept to one process at a time: this one may lock it as often as its callers need
// (a data server for each client), and another process is refused until every lock here is
// gone.
TEST_F(LocalDataProxyTest, AnotherProcessIsRefusedTheProjectUntilEveryLockHereIsGone)
{
    createAndOpen(kProjectId, QStringLiteral("Tower"));
    const QString root = m_proxy.projectsRoot();
    DLXProjectLock first = m_proxy.lockProject(kProjectId);
    // The second lock succeeds beside the first: within one process the locks on a project add up
    // instead of excluding each other.
    DLXProjectLock second = m_proxy.lockProject(kProjectId);
    {
        const datatest::ProjectHolderProcess other(root, kProjectId);
        EXPECT_FALSE(other.holds());
        EXPECT_TRUE(other.answer().startsWith(
            QStringLiteral("refused: The project %1 is open in another program: ").arg(kProjectId)))
            << other.answer().toStdString();
        EXPECT_TRUE(other.answer().contains(
            QStringLiteral("(process %1 on ").arg(QCoreApplication::applicationPid())))
            << other.answer().toStdString();
    }
    first.release();
    // One of two locks is gone and the project is still held, so releasing must count down rather
    // than free the project at the first call.
    EXPECT_FALSE(datatest::ProjectHolderProcess(root, kProjectId).holds());
    second.release();
    datatest::ProjectHolderProcess other(root, kProjectId);
    // That the other process gets the project now also shows that opening it at the start of the
    // test left no lock of its own behind.
    EXPECT_TRUE(other.holds()) << other.answer().toStdString();
}

// While another program has the project open, nothing here replaces its files or opens it
// beside it; a program that crashed (killed) leaves the project free.
TEST_F(LocalDataProxyTest, WhatAnotherProcessHoldsIsNeitherReplacedNorOpenedUntilItEnds)
{
    const TVQModel model = createAndOpen(kProjectId, QStringLiteral("Tower"));
    // The container and the backup are made before the other process takes the project. The import
    // and the restore then have real input, so what stops them is the lock, and after the kill
    // they can go through.
    const QByteArray file = exported(kProjectId);
    FakeProject project(kProjectId, model);
    ASSERT_TRUE(m_proxy.writeBackup(&project));
    const QString folder = m_proxy.projectFolder(kProjectId);
    const auto before = datatest::folderContents(folder);

    datatest::ProjectHolderProcess other(m_proxy.projectsRoot(), kProjectId);
    ASSERT_TRUE(other.holds()) << other.answer().toStdString();
    const struct
    {
        const char *what;
        std::function<void()> attempt;
    } attempts[] = {
        {"lock", [&] { m_proxy.lockProject(kProjectId); }},
        {"open", [&] { m_proxy.getProjectData(kProjectId, QString(), false); }},
        {"import",
         [&] {
             quint64 id = 0;
             import(file, &id);
         }},
        {"restore the backup", [&] { m_proxy.restoreBackup(kProjectId); }},
    };
    const QString holder =
        QStringLiteral("The project %1 is open in another program: projectholder "
                       "(process %2 on ")
            .arg(kProjectId)
            .arg(other.processId());
    for (const auto &a : attempts) {
        // The message has to name the holder's program and process number, and the folder is
        // compared after each attempt, so a partial replacement shows up at the attempt that
        // caused it.
        const QString message = raised(a.attempt);
        EXPECT_TRUE(message.startsWith(holder)) << a.what << ": " << message.toStdString();
        EXPECT_EQ(datatest::folderContents(folder), before) << a.what;
    }
    EXPECT_TRUE(importLeftovers().isEmpty());

    // The holder is killed without a chance to release anything, so the project must become free
    // through the end of the process alone.
    other.kill();
    for (const auto &a : attempts)
        EXPECT_EQ(raised(a.attempt), QString()) << a.what;
}

// An import whose earlier folder cannot be moved aside, or whose container cannot be unpacked
// beside it, names the folder and the system's reason, and leaves the project as it was.
TEST_F(LocalDataProxyTest, AnImportThatCannotReplaceTheFolderSaysWhyAndKeepsTheProject)
{
    createAndOpen(kProjectId, QStringLiteral("Tower"));
    const QByteArray file = exported(kProjectId);
    // The proxy returns folders with a separator at the end, which is why other tests append names
    // directly. It is cut off here because the path goes to the fault helpers and is searched for
    // in messages.
    const QString folder = excludeTrailingPathDelimiter(m_proxy.projectFolder(kProjectId));
    const auto before = datatest::folderContents(folder);
    const QString root = excludeTrailingPathDelimiter(m_proxy.projectsRoot());
    const struct
    {
        const char *what;
        // Each function sets up its fault and returns the object that keeps it in force, or null
        // with the reason in whyNot. A shared_ptr to void can hold the different helper classes
        // and still destroys each one properly.
        std::function<std::shared_ptr<void>(QString *whyNot)> fault;
        QString named;
    } cases[] = {
        {"the project folder is a mount point",
         [&](QString *whyNot) -> std::shared_ptr<void> {
             auto mount = std::make_shared<ReadOnlyMount>(QFile::encodeName(folder).toStdString());
             *whyNot = QString::fromStdString(mount->whyNot());
             return mount->isMounted() ? mount : nullptr;
         },
         folder},
        {"the project folder cannot be moved",
         [&](QString *whyNot) -> std::shared_ptr<void> {
             // Only the immutable attribute, a superuser's, keeps a folder where it is.
             *whyNot = QStringLiteral("only a superuser makes a folder immutable");
             return geteuid() == 0 ? std::make_shared<datatest::ReadOnlyFolder>(folder) : nullptr;
         },
         folder},
        {"the projects folder is read-only",
         [&](QString *whyNot) -> std::shared_ptr<void> {
             auto readOnly = std::make_shared<datatest::ReadOnlyFolder>(root);
             *whyNot = QStringLiteral("this file system lets the user write into any folder");
             return readOnly->isEffective() ? readOnly : nullptr;
         },
         root + QStringLiteral("/") + QString::number(kProjectId) + QStringLiteral(".import-")},
    };
    for (const auto &c : cases) {
        QString whyNot;
        std::shared_ptr<void> fault = c.fault(&whyNot);
        // A fault this system or user cannot produce skips its own case with a printed line.
        // GTEST_SKIP would leave the whole test and drop the cases that follow.
        if (!fault) {
            std::cout << "[  SKIPPED ] " << c.what << ": " << whyNot.toStdString() << '\n';
            continue;
        }
        quint64 id = 0;
        const QString message = raised([&] { import(file, &id); });
        // The fault is lifted before the checks, so the folder and the leftovers are read in a
        // normal state and a failed check cannot carry the fault into the next case.
        fault.reset();
        // A mount point in use typically gives EBUSY, an immutable folder EPERM, a folder without
        // write permission EACCES and a read-only file system EROFS. Native separators are applied
        // to the expected path to match the way messages show it.
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(c.named)) &&
                    endsWithOneOf(message, {EBUSY, EPERM, EACCES, EROFS}))
            << c.what << ": " << message.toStdString();
        EXPECT_EQ(datatest::folderContents(folder), before) << c.what;
        EXPECT_TRUE(importLeftovers().isEmpty()) << c.what;
    }
}

// An earlier copy that cannot be removed once the import put the new folder in place stays
// behind, alone: the next import or start removes it once it can, and until then an import says
// why it cannot go on rather than leaving one more copy.
TEST_F(LocalDataProxyTest, LeftoversOfImportsAreRemovedLaterAndNeverPileUp)
{
    createAndOpen(kProjectId, QStringLiteral("Tower"));
    const QByteArray file = exported(kProjectId);
    const QString root = m_proxy.projectsRoot();
    const QString project = QString::number(kProjectId);
    // What earlier runs left: a copy named as earlier versions named it, an import that ended
    // half-way; and what is none of the imports' own.
    for (const QString &name :
         QStringList{project + ".old-77/File", project + ".import-5", "notes.old"})
        ASSERT_TRUE(QDir().mkpath(root + name));
    quint64 id = 0;
    ASSERT_TRUE(import(file, &id));
    // The import cleared this project's two leftovers, the older ".old-77" name included, and left
    // "notes.old" alone, since what stands before its ".old" is no project id.
    EXPECT_EQ(importLeftovers(), QStringList{"notes.old"});

    // The file is needed for the fault to work: an empty folder can be removed through its parent
    // even when it is read-only itself, but a file inside a read-only folder cannot be deleted.
    QFile(m_proxy.projectFileFolder(kProjectId) + "drawing.dwg").open(QIODevice::WriteOnly);
    auto fault = std::make_unique<datatest::ReadOnlyFolder>(
        excludeTrailingPathDelimiter(m_proxy.projectFileFolder(kProjectId)));
    if (!fault->isEffective())
        GTEST_SKIP() << "this file system lets the user write into any folder";
    // The import still succeeds, because moving the project folder aside does not touch the
    // read-only folder inside it. Deleting that earlier copy is what fails, and it stays behind as
    // ".old".
    ASSERT_TRUE(import(file, &id));
    const QString earlier = root + project + ".old";
    EXPECT_EQ(importLeftovers(), QStringList({project + ".old", "notes.old"}));
    // The read-only folder travelled with the earlier copy, so the helper is told its new path; it
    // could not undo the fault at the old one.
    fault->movedTo(earlier + "/File");

    const auto before = datatest::folderContents(m_proxy.projectFolder(kProjectId));
    // The name ".old" is still taken by a copy that cannot be removed, so this import has to stop
    // before it touches the project, naming that copy and the system's reason.
    const QString message = raised([&] { import(file, &id); });
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(earlier)) &&
                endsWithOneOf(message, {EPERM, EACCES}))
        << message.toStdString();
    EXPECT_EQ(datatest::folderContents(m_proxy.projectFolder(kProjectId)), before);
    EXPECT_EQ(importLeftovers(), QStringList({project + ".old", "notes.old"}));

    // The next start removes what can be removed now, except beside a project another program
    // has open, which may be in the middle of its import.
    fault.reset();
    // Project 4243 has an unfinished import and a holder in another process. The first clean-up
    // must pass it by while it removes the copy that is deletable again, and the second may take
    // it once the holder has let go.
    ASSERT_TRUE(QDir().mkpath(root + "4243.import-8"));
    datatest::ProjectHolderProcess other(root, 4243);
    ASSERT_TRUE(other.holds()) << other.answer().toStdString();
    m_proxy.removeAbandonedProjects();
    EXPECT_EQ(importLeftovers(), QStringList({"4243.import-8", "notes.old"}));
    other.release();
    m_proxy.removeAbandonedProjects();
    EXPECT_EQ(importLeftovers(), QStringList{"notes.old"});
    ASSERT_TRUE(import(file, &id));

    // An import that could neither finish its swap nor undo it left the project aside: it is
    // put back, never removed.
    const auto files = datatest::folderContents(m_proxy.projectFolder(kProjectId));
    // Stages an interrupted swap: the project exists solely under its ".old" name. The clean-up
    // must tell this from a leftover by the missing project folder, and rename the copy back where
    // it would otherwise delete it.
    ASSERT_TRUE(QDir().rename(m_proxy.projectFolder(kProjectId), earlier));
    m_proxy.removeAbandonedProjects();
    EXPECT_EQ(datatest::folderContents(m_proxy.projectFolder(kProjectId)), files);
    EXPECT_EQ(importLeftovers(), QStringList{"notes.old"});
}
