/*
 * Runs the remote data proxy against a real server process and checks that a client gets the same
 * answers as from the local proxy. The fixture starts a server for the test at hand and gives it
 * one client; the tests then call through that client, and where the stored result matters they
 * look at a fresh download or at the server's folder on disk. Tests that stop or kill the server
 * start it again on its old port, because the proxy keeps the address it was built with. Others
 * add a second client or a second server process on the same projects folder to check replies and
 * project locks.
 */
#include "ChunkDetails.h"
#include "DLXEdoProperty.h"
#include "DLXEdoQuantity.h"
#include "DLXKeyValue.h"
#include "DLXLocalDataProxy.h"
#include "DLXProjectStore.h"
#include "DLXRemoteDataProxy.h"
#include "DLXServerNotAnsweringError.h"
#include "DataTestEnvironment.h"
#include "OpenProject.h"
#include "ServerProcess.h"
#include "TVQEnums.h"
#include "TVQPersist.h"
#include "TVQRecord.h"
#include "TVQStreamCommandLog.h"
#include "TVQTable.h"
#include "TestModel.h"
#include "XKQException.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDataStream>

#include <chrono>
#include <memory>
#include <thread>

namespace {

// Both ids lie above the signed 64-bit maximum, 9223372036854775807, so a signed conversion on the
// way would show: the project id would turn into -59. The chunk id is 2^63 + 1, which a double
// would round to 2^63.
constexpr quint64 kProjectId = 18446744073709551557ull;
constexpr quint64 kChunkId = 9223372036854775809ull;

// Returns the message of the XKQException the call throws, or an empty string when it returns
// normally, so a test can compare for both outcomes. Exceptions of other types pass through.
QString exceptionText(const std::function<void()> &call)
{
    try {
        call();
    } catch (const XKQException &error) {
        return error.message();
    }
    return QString();
}

class ServerTest : public ::testing::Test
{
protected:
    // The server must run before the proxy is built, since the proxy takes its address and folder
    // from it. A failed assertion here keeps the test body from running, so no test meets a null
    // m_remote.
    void SetUp() override
    {
        datatest::resetEnvironment();
        registerRemoteCallTypes();
        ASSERT_TRUE(m_server.start()) << m_server.output().constData();
        m_remote = std::make_unique<DLXRemoteDataProxy>(m_server.address(), QByteArray(),
                                                        m_server.projectsFolder());
    }

    // The server's project database replaced by the given model.
    void placeOnServer(quint64 id, const TVQModel &model)
    {
        // The project is created through the server first; the save then overwrites the database
        // file in the project's folder behind the server's back. Call this before the project is
        // opened.
        ASSERT_TRUE(m_remote->createProject(id, QStringLiteral("P")));
        TVQPersist::of(model.intf())
            .saveToFile(m_server.projectsFolder() + QString::number(id) +
                            QStringLiteral("/DLXProjectTemplate.TVQ"),
                        false, false);
    }

    // Collects what the proxy writes to the stream. The check is an EXPECT because ASSERT macros
    // need a function that returns void; after a failed download the caller gets whatever bytes
    // arrived.
    static QByteArray downloaded(IDLXDataProxy &proxy, quint64 fileId)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QDataStream out(&buffer);
        EXPECT_TRUE(proxy.downloadFile(kProjectId, fileId, &out));
        return bytes;
    }

    // Returns the proxy's answer, which is the file id in decimal on success. The bytes come by
    // value because QBuffer needs an array it may modify, even for reading.
    static QString uploaded(IDLXDataProxy &proxy, quint64 fileId, QByteArray bytes)
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QDataStream in(&buffer);
        return proxy.uploadFile(kProjectId, fileId, &in);
    }

    // Declared before m_remote, so the proxy is destroyed first, while the server object still
    // exists.
    ServerProcess m_server;
    std::unique_ptr<DLXRemoteDataProxy> m_remote;
};

} // namespace

TEST_F(ServerTest, EveryCallAnswersAsTheLocalProxy)
{
    DLXLocalDataProxy local;
    IDLXDataProxy *proxies[] = {&local, m_remote.get()};
    for (IDLXDataProxy *proxy : proxies) {
        // The same id can be created once through either proxy, which shows that the two work on
        // separate stores; a repeat in the same store answers false.
        EXPECT_TRUE(proxy->createProject(kProjectId, QStringLiteral("P")));
        EXPECT_FALSE(proxy->createProject(kProjectId, QStringLiteral("P")));
    }
    // The server lists the project under its name and opens it with its project information,
    // as the program does for a local project: it adds the row and opens the project as new.
    const TVQRecord listed = m_remote->getProjectList()
                                 .findTable(QStringLiteral("Projects"), QStringLiteral("DB"))
                                 .locate(QStringLiteral("ProjectID"), QVariant(kProjectId));
    ASSERT_FALSE(listed.isEmpty());
    EXPECT_EQ(listed.asString(QStringLiteral("ProjectName")), QStringLiteral("P"));
    EXPECT_EQ(QStringList(), testmodel::recordDifferences(
                                 local.getProjectData(kProjectId, QStringLiteral("P"), true),
                                 m_remote->getProjectData(kProjectId, QString(), false),
                                 {QStringLiteral("ProjectInfo")}));
    EXPECT_THROW(m_remote->getProjectData(42, QString(), false), XKQException);

    // The length is given because the text holds a zero byte: 7 characters, the zero and 6 more
    // make 14. Without it the array would end after the first 7, and the test would miss a
    // transfer that stops at a zero.
    const QByteArray file("stored \x00 bytes", 14);
    for (IDLXDataProxy *proxy : proxies) {
        EXPECT_EQ(QStringLiteral("77"), uploaded(*proxy, 77, file));
        EXPECT_EQ(file, downloaded(*proxy, 77));
        // No geometry has been saved for this chunk in the test yet, and the delete still has to
        // answer true.
        EXPECT_TRUE(proxy->deleteGeoFile(kProjectId, kChunkId));
    }

    // Model data: geometry, the project's pending edits and the EDO details.
    datatest::ChunkDetails details;
    // The details refer to their EDO by its id as decimal text. One row of each of the three kinds
    // follows, which is why the lists below must have exactly one entry.
    const QString edo = QString::number(kChunkId);
    details.addProperty(edo, QStringLiteral("w"), QStringLiteral("Width"), QStringLiteral("200"));
    details.addQuantity(edo, QStringLiteral("V"), 1.5, true);
    details.addBar(edo, QStringLiteral("1"), 2, 3);
    const QByteArray geometry(100000, 'g');
    for (IDLXDataProxy *proxy : proxies) {
        OpenProject project(kProjectId, proxy->getProjectData(kProjectId, QString(), false));
        // Buffer and stream are made anew for each proxy, because a save reads the stream and the
        // next one has to start at the first byte.
        QByteArray bytes = geometry;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QDataStream in(&buffer);
        EXPECT_TRUE(proxy->saveModelData(&project, kChunkId, &in, details.model()));
    }
    QFile stored(m_server.projectsFolder() + QString::number(kProjectId) + QStringLiteral("/geo/") +
                 QString::number(kChunkId) + QStringLiteral(".geo"));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(geometry, stored.readAll());

    for (int kind = 1; kind <= 3; ++kind) {
        SCOPED_TRACE(kind);
        // The lists are filled with objects the caller owns, so both are deleted at the end of the
        // round.
        std::vector<DLXEdoDetailInfo *> mine;
        std::vector<DLXEdoDetailInfo *> theirs;
        local.getEdoDetailList(kProjectId, kChunkId, 0, nullptr, &mine, kind);
        m_remote->getEdoDetailList(kProjectId, kChunkId, 0, nullptr, &theirs, kind);
        ASSERT_EQ(1u, mine.size());
        ASSERT_EQ(mine.size(), theirs.size());
        EXPECT_EQ(kChunkId, theirs[0]->m_edoId);
        // The kind decides the class behind the base pointer, so a cast is valid only in its own
        // branch. Kind 3 is compared by count and EDO id alone.
        if (kind == 1) {
            EXPECT_EQ(static_cast<DLXEdoProperty *>(mine[0])->m_value,
                      static_cast<DLXEdoProperty *>(theirs[0])->m_value);
        } else if (kind == 2) {
            EXPECT_EQ(static_cast<DLXEdoQuantity *>(mine[0])->m_quantity,
                      static_cast<DLXEdoQuantity *>(theirs[0])->m_quantity);
        }
        qDeleteAll(mine);
        qDeleteAll(theirs);
    }
    // A kind of no detail list lists nothing, on the server as locally.
    for (IDLXDataProxy *proxy : proxies) {
        std::vector<DLXEdoDetailInfo *> none;
        proxy->getEdoDetailList(kProjectId, kChunkId, 0, nullptr, &none, 4);
        EXPECT_TRUE(none.empty());
    }
    for (IDLXDataProxy *proxy : proxies)
        EXPECT_TRUE(proxy->deleteProject(kProjectId));
    // The server's list no longer has the project, and a second delete finds nothing.
    EXPECT_TRUE(m_remote->getProjectList()
                    .findTable(QStringLiteral("Projects"), QStringLiteral("DB"))
                    .locate(QStringLiteral("ProjectID"), QVariant(kProjectId))
                    .isEmpty());
    EXPECT_FALSE(m_remote->deleteProject(kProjectId));
}

// Makes a chain of edits on an opened project, saves it once, and compares the client's Node table
// with the one the server then returns.
TEST_F(ServerTest, AnEditScriptSavedRemotelyEqualsTheClientsModel)
{
    const TVQModel start = testmodel::nodeModel();
    const TVQTable startNodes = start.tableByName(QString(), QStringLiteral("Node"));
    // This record goes into the model before it is placed on the server, so it belongs to the
    // starting state and not to the edits; changing it later tests an update instead of an insert.
    TVQRecord base = startNodes.newRecord();
    base.setAsString(QStringLiteral("Name"), QStringLiteral("Base"));
    base.setAsFloat(QStringLiteral("Level"), 1.0000001);
    startNodes.appendRecord(base);
    placeOnServer(kProjectId, start);

    OpenProject project(kProjectId, m_remote->getProjectData(kProjectId, QString(), false));
    const TVQModel model = project.model();
    const TVQTable nodes = model.tableByName(QString(), QStringLiteral("Node"));
    auto add = [&](const char *name) {
        TVQRecord node = nodes.newRecord();
        node.setAsString(QStringLiteral("Name"), QLatin1String(name));
        nodes.appendRecord(node);
        project.commandLog();
        return node;
    };
    // The child is inserted before its parent, so the server meets the two inserts in that order
    // and must still end up with the right ParentID.
    const TVQRecord child = add("child");
    const TVQRecord parent = add("parent");
    child.setAsUInt64(QStringLiteral("ParentID"), parent.uniqueId()); // to a later insert
    project.commandLog();
    // Neither this record, whose insert is undone, nor the next, which is inserted and then
    // deleted, is left in the client's model. If the save brought either back, the final
    // comparison would list it.
    add("undone");
    project.commandLog()->undo();
    const TVQRecord gone = add("gone");
    nodes.deleteRecord(gone);
    project.commandLog();
    const TVQRecord saved = nodes.recordByUniqueId(base.uniqueId());
    // The old and new levels differ only in the eighth significant digit. Written with six digits
    // both would read 1, and the edit would be lost on the way.
    saved.setAsFloat(QStringLiteral("Level"), 1.0000002);
    // The explicit length keeps the leading zero byte, at which the array would otherwise end,
    // leaving it empty.
    saved.setValue(QStringLiteral("Data"), QByteArray("\x00\x01", 2));
    project.commandLog();

    // Makes sure there is something to save, so that the comparison below cannot pass on an empty
    // save.
    ASSERT_FALSE(project.commandLog()->isEmpty());
    ASSERT_TRUE(m_remote->saveProjectData(&project));
    EXPECT_EQ(QStringList(), testmodel::recordDifferences(
                                 model, m_remote->getProjectData(kProjectId, QString(), false),
                                 {QStringLiteral("Node")}));
}

TEST_F(ServerTest, AKilledServerGivesTheDisconnectErrorAndAfterARestartTheSaveSucceeds)
{
    placeOnServer(kProjectId, testmodel::nodeModel());
    OpenProject project(kProjectId, m_remote->getProjectData(kProjectId, QString(), false));
    const TVQTable nodes = project.model().tableByName(QString(), QStringLiteral("Node"));
    TVQRecord node = nodes.newRecord();
    node.setAsString(QStringLiteral("Name"), QStringLiteral("kept"));
    nodes.appendRecord(node);
    // The log's end with the insert still unsaved; after the failed save it must be the same.
    const int logEnd = project.commandLog()->end();

    // Noted before the kill so that the successor can listen on the same port and m_remote can
    // reach it without being rebuilt.
    const quint16 port = m_server.port();
    m_server.kill();
    QByteArray geometry("geo");
    QBuffer buffer(&geometry);
    buffer.open(QIODevice::ReadOnly);
    QDataStream in(&buffer);
    const auto before = std::chrono::steady_clock::now();
    try {
        m_remote->saveModelData(&project, kChunkId, &in, TVQModel());
        ADD_FAILURE() << "the save of a killed server succeeded";
    } catch (const XKQException &error) {
        EXPECT_EQ(QStringLiteral("ServerDisconnetError"), error.message());
        EXPECT_EQ(-1, error.code());
        EXPECT_TRUE(DLXServerNotAnsweringError::matches(error));
    }
    // The lost server has to be reported promptly, not after a long wait. The steady clock keeps
    // the measurement free of changes to the system time.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10));
    // A failed save must leave the edits in the log, since the retry below sends them from this
    // same project object.
    EXPECT_EQ(logEnd, project.commandLog()->end());
    EXPECT_FALSE(project.commandLog()->isEmpty());

    ASSERT_TRUE(m_server.start(port)) << m_server.output().constData();
    // The failed attempt may have read part of the geometry already; without the rewind the retry
    // would send only the rest.
    buffer.seek(0);
    EXPECT_TRUE(m_remote->saveModelData(&project, kChunkId, &in, TVQModel()));
    // saveModelData empties the log itself when it succeeds; the test does not reset it.
    EXPECT_TRUE(project.commandLog()->isEmpty());
    const TVQModel reloaded = m_remote->getProjectData(kProjectId, QString(), false);
    EXPECT_FALSE(reloaded.tableByName(QString(), QStringLiteral("Node"))
                     .recordByUniqueId(node.uniqueId())
                     .isEmpty());
}

// A server that is stopped tells its clients, so the first call to its successor on the same
// port does not go into a connection the new server does not know.
TEST_F(ServerTest, AClientOfAStoppedServerCallsItsSuccessorAtOnce)
{
    // This call also makes the client talk to the first server, so it has a connection that the
    // stop can end.
    ASSERT_TRUE(m_remote->createProject(kProjectId, QStringLiteral("P")));
    const quint16 port = m_server.port();
    m_server.stop();
    ASSERT_TRUE(m_server.start(port)) << m_server.output().constData();
    // The delete must return true, so the successor also has to know the project its predecessor
    // created. An exception would show up as a non-empty text.
    EXPECT_EQ(exceptionText([this] { EXPECT_TRUE(m_remote->deleteProject(kProjectId)); }),
              QString());
}

TEST_F(ServerTest, TwoClientsGetTheRepliesToTheirOwnCalls)
{
    ASSERT_TRUE(m_remote->createProject(kProjectId, QStringLiteral("P")));
    DLXRemoteDataProxy second(m_server.address(), QByteArray(), m_server.projectsFolder());
    // The content is the file's own id, repeated 1 to 7 times, so a reply meant for another call
    // differs in text and often in length: file 1000 has 28 bytes, file 1001 only 4. A wrong
    // upload answer skips the download, so a file counts at most once.
    auto run = [](DLXRemoteDataProxy *proxy, quint64 firstFile, int *mismatches) {
        for (quint64 file = firstFile; file < firstFile + 20; ++file) {
            const QByteArray bytes = QByteArray::number(file).repeated(int(file % 7) + 1);
            if (uploaded(*proxy, file, bytes) != QString::number(file) ||
                downloaded(*proxy, file) != bytes)
                ++*mismatches;
        }
    };
    // Each thread writes its own counter and both are read only after the joins, so they need no
    // locking. The id ranges, 1000 to 1019 and 2000 to 2019, do not overlap.
    int firstMismatches = 0;
    int secondMismatches = 0;
    std::thread a(run, m_remote.get(), 1000, &firstMismatches);
    std::thread b(run, &second, 2000, &secondMismatches);
    a.join();
    b.join();
    EXPECT_EQ(0, firstMismatches);
    EXPECT_EQ(0, secondMismatches);
}

// One server process serves a project to all its clients; a second process on the same projects
// folder (another server, the program's own store) is refused it, naming the server that has it,
// until that server has ended (here as a crash ends it).
TEST_F(ServerTest, ASecondServerOnTheSameFolderIsRefusedTheProjectsTheFirstServes)
{
    ASSERT_TRUE(m_remote->createProject(kProjectId, QStringLiteral("P")));
    DLXRemoteDataProxy another(m_server.address(), QByteArray(), m_server.projectsFolder());
    // Opening the project is what makes the first server hold it, so this has to come before the
    // second server's attempt. Two clients of one server may have it open together.
    EXPECT_FALSE(m_remote->getProjectData(kProjectId, QString(), false).isEmpty());
    EXPECT_FALSE(another.getProjectData(kProjectId, QString(), false).isEmpty());

    ServerProcess second({QStringLiteral("--projects"), m_server.projectsFolder()});
    ASSERT_TRUE(second.start()) << second.output().constData();
    DLXRemoteDataProxy secondsClient(second.address(), QByteArray(), m_server.projectsFolder());
    const QString refusal = exceptionText(
        [&] { secondsClient.getProjectData(kProjectId, QString(), false); });
    // The expected text stops after "on ", so what follows in the message is not compared. The
    // process id must be that of the first server, not of the one that answers.
    EXPECT_TRUE(refusal.contains(QStringLiteral("The project %1 is open in another program: "
                                                "LoftwiseServer (process %2 on ")
                                     .arg(kProjectId)
                                     .arg(m_server.processId())))
        << refusal.toStdString();
    // The test process itself is a third contender here: it asks for the lock directly in the
    // folder, without a server.
    const DLXProjectStore local(m_server.projectsFolder(), QString());
    EXPECT_THROW(local.lockProject(kProjectId), XKQException);

    m_server.kill();
    // The client that was refused before now succeeds, so a refusal does not last. This call also
    // hands the project to the second server, which is why the local lock below still fails.
    EXPECT_FALSE(secondsClient.getProjectData(kProjectId, QString(), false).isEmpty());
    EXPECT_THROW(local.lockProject(kProjectId), XKQException);
}
