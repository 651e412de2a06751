// A model import's data, or a project's edits, saved on the server, the server killed between
// the save's steps: after a restart the project holds the whole save or none of it, and the
// client's retry leaves exactly one copy of every detail row, record and geometry file, whatever
// other clients saved in between.
#include "ChunkDetails.h"
#include "DLXKeyValue.h"
#include "DLXRemoteDataProxy.h"
#include "DataTestEnvironment.h"
#include "OpenProject.h"
#include "ServerProcess.h"
#include "TVQPersist.h"
#include "TVQRecord.h"
#include "TVQTable.h"
#include "TestModel.h"
#include "XKQException.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>

#include <atomic>
#include <functional>
#include <thread>

namespace {

constexpr quint64 kCrashProjectId = 4242;
constexpr quint64 kCrashChunkId = 9223372036854775809ull;

struct KillPoint
{
    const char *failurePoint;
    bool committed;
    // Whether the client edits more before it saves again.
    bool moreEdits = false;
};

// Named by its failure point in the test's name.
void PrintTo(const KillPoint &point, std::ostream *out)
{
    *out << point.failurePoint << (point.moreEdits ? " with more edits" : "");
}

// Saves the project's edits as the project object does: a save that succeeds empties the
// command log.
bool saveEdits(DLXRemoteDataProxy &client, OpenProject &project)
{
    const bool saved = client.saveProjectData(&project);
    if (saved) {
        project.commandLog()->reset();
        project.model().setModified(false);
    }
    return saved;
}

void addNode(OpenProject &project, const QString &name)
{
    const TVQTable nodes = project.model().tableByName(QString(), QStringLiteral("Node"));
    TVQRecord node = nodes.newRecord();
    node.setAsString(QStringLiteral("Name"), name);
    nodes.appendRecord(node);
}

class ServerCrashTest : public ::testing::TestWithParam<KillPoint>
{
protected:
    void SetUp() override
    {
        if (ServerProcess::failureInjector().isEmpty())
            GTEST_SKIP() << "fiu-run (Debian fiu-utils) is not installed";
        datatest::resetEnvironment();
        registerRemoteCallTypes();
        // The server stops dead at the failure point, in the middle of the save.
        m_server.setLauncher(ServerProcess::stoppedAt(QLatin1String(GetParam().failurePoint)));
        ASSERT_TRUE(m_server.start()) << m_server.output().constData();
        m_remote = std::make_unique<DLXRemoteDataProxy>(m_server.address(), QByteArray(),
                                                        m_server.projectsFolder());
        ASSERT_TRUE(m_remote->createProject(kCrashProjectId, QStringLiteral("P")));
        TVQPersist::of(testmodel::nodeModel().intf())
            .saveToFile(projectFolder() + QStringLiteral("DLXProjectTemplate.TVQ"), false, false);
        const QString edo = QString::number(kCrashChunkId);
        m_details.addProperty(edo, QStringLiteral("w"), QStringLiteral("Width"),
                              QStringLiteral("200"));
        m_details.addQuantity(edo, QStringLiteral("V"), 1.5, true);
        m_details.addBar(edo, QStringLiteral("1"), 2, 3);
    }

    QString projectFolder() const
    {
        return m_server.projectsFolder() + QString::number(kCrashProjectId) + QLatin1Char('/');
    }
    QString geoFile() const
    {
        return projectFolder() + QStringLiteral("geo/") + QString::number(kCrashChunkId) +
               QStringLiteral(".geo");
    }

    bool saveProjectData(OpenProject &project) { return saveEdits(*m_remote, project); }

    // Runs a save the server dies in: the client hears of a lost connection and keeps its
    // edits; the server is then started again on its port, without the failure point.
    void crashIn(OpenProject &project, const std::function<bool()> &save)
    {
        QString failure;
        try {
            save();
        } catch (const XKQException &error) {
            failure = error.message();
        }
        EXPECT_EQ(failure, QStringLiteral("ServerDisconnetError"));
        ASSERT_TRUE(m_server.waitForEnd())
            << "the server did not stop at " << GetParam().failurePoint << ": "
            << m_server.output().constData();
        EXPECT_FALSE(project.commandLog()->isEmpty()) << "the client keeps what it could not save";
        const quint16 port = m_server.port();
        m_server.setLauncher({});
        ASSERT_TRUE(m_server.start(port)) << m_server.output().constData();
    }

    // What the server holds, as a client that opens the project sees it.
    TVQTable storedNodes()
    {
        DLXRemoteDataProxy reader(m_server.address(), QByteArray(), m_server.projectsFolder());
        return reader.getProjectData(kCrashProjectId, QString(), false)
            .tableByName(QString(), QStringLiteral("Node"));
    }

    int storedNodesNamed(const QString &name)
    {
        const TVQTable nodes = storedNodes();
        int count = 0;
        for (int i = 0; i < nodes.recordCount(); ++i)
            count += nodes.record(i).asString(QStringLiteral("Name")) == name;
        return count;
    }

    bool saveModelData(OpenProject &project)
    {
        QByteArray bytes = m_geometry;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QDataStream in(&buffer);
        return m_remote->saveModelData(&project, kCrashChunkId, &in, m_details.model());
    }

    // Rows per kind of the imported EDO, records named "imported", the geometry file's bytes.
    struct Stored
    {
        std::vector<size_t> rows;
        int records = 0;
        QByteArray geometry;
    };
    Stored stored()
    {
        Stored result;
        for (int kind = 1; kind <= 3; ++kind) {
            std::vector<DLXEdoDetailInfo *> details;
            m_remote->getEdoDetailList(kCrashProjectId, kCrashChunkId, 0, nullptr, &details, kind);
            result.rows.push_back(details.size());
            qDeleteAll(details);
        }
        result.records = storedNodesNamed(QStringLiteral("imported"));
        QFile file(geoFile());
        if (file.open(QIODevice::ReadOnly))
            result.geometry = file.readAll();
        return result;
    }

    QStringList stagedFiles() const
    {
        QStringList staged;
        for (const QString &folder : {projectFolder(), projectFolder() + QStringLiteral("geo")})
            staged += QDir(folder).entryList({QStringLiteral("*.pending")}, QDir::Files);
        return staged;
    }

    ServerProcess m_server;
    std::unique_ptr<DLXRemoteDataProxy> m_remote;
    datatest::ChunkDetails m_details;
    const QByteArray m_geometry = QByteArray(20000, 'g');
};

} // namespace

TEST_P(ServerCrashTest, AKillBetweenTheSaveStepsLeavesAllOrNothingAndTheRetryNoDuplicates)
{
    const KillPoint point = GetParam();
    OpenProject project(kCrashProjectId,
                        m_remote->getProjectData(kCrashProjectId, QString(), false));
    addNode(project, QStringLiteral("imported"));
    ASSERT_NO_FATAL_FAILURE(crashIn(project, [&] { return saveModelData(project); }));
    const Stored afterCrash = stored();
    const size_t one = point.committed ? 1 : 0;
    EXPECT_EQ(afterCrash.rows, std::vector<size_t>(3, one));
    EXPECT_EQ(afterCrash.records, int(one));
    EXPECT_EQ(afterCrash.geometry, point.committed ? m_geometry : QByteArray());
    EXPECT_EQ(stagedFiles(), QStringList()) << "the restart finished or dropped the save";

    ASSERT_TRUE(saveModelData(project));
    EXPECT_TRUE(project.commandLog()->isEmpty());
    const Stored afterRetry = stored();
    EXPECT_EQ(afterRetry.rows, std::vector<size_t>(3, 1));
    EXPECT_EQ(afterRetry.records, 1);
    EXPECT_EQ(afterRetry.geometry, m_geometry);
}

INSTANTIATE_TEST_SUITE_P(SaveSteps, ServerCrashTest,
                         ::testing::Values(KillPoint{"loftwise/modeldata/geometry-staged", false},
                                           KillPoint{"loftwise/modeldata/staged", false},
                                           KillPoint{"loftwise/modeldata/committed", true},
                                           KillPoint{"loftwise/modeldata/placed", true}));

// The server comes back after a committed save while the project's details cannot be read (a
// file another program holds, a descriptor limit): the committed save's files are kept, the call
// names why, and once the details are readable again the save is put in place.
class UnreadableDetailsTest : public ServerCrashTest
{};

TEST_P(UnreadableDetailsTest, KeepTheCommittedSaveUntilTheyCanBeRead)
{
    OpenProject project(kCrashProjectId,
                        m_remote->getProjectData(kCrashProjectId, QString(), false));
    addNode(project, QStringLiteral("imported"));
    QString failure;
    try {
        saveModelData(project);
    } catch (const XKQException &error) {
        failure = error.message();
    }
    ASSERT_EQ(failure, QStringLiteral("ServerDisconnetError"));
    ASSERT_TRUE(m_server.waitForEnd()) << m_server.output().constData();
    const QStringList staged = stagedFiles();
    ASSERT_FALSE(staged.isEmpty());
    const QString details = projectFolder() + QStringLiteral("DLXEdoDetailInfo.db");
    const QString aside = details + QStringLiteral(".aside");
    ASSERT_TRUE(QFile::rename(details, aside));
    {
        QFile unreadable(details);
        ASSERT_TRUE(unreadable.open(QIODevice::WriteOnly));
        unreadable.write(QByteArray(4096, 'x'));
    }
    const quint16 port = m_server.port();
    m_server.setLauncher({});
    ASSERT_TRUE(m_server.start(port)) << m_server.output().constData();

    failure.clear();
    try {
        storedNodes();
    } catch (const XKQException &error) {
        failure = error.message();
    }
    EXPECT_TRUE(failure.contains(QLatin1String("could not be checked"))) << failure.toStdString();
    EXPECT_EQ(stagedFiles(), staged) << "the committed save's files are kept";

    ASSERT_TRUE(QFile::remove(details));
    ASSERT_TRUE(QFile::rename(aside, details));
    const Stored recovered = stored();
    EXPECT_EQ(recovered.rows, std::vector<size_t>(3, 1));
    EXPECT_EQ(recovered.records, 1);
    EXPECT_EQ(recovered.geometry, m_geometry);
    EXPECT_EQ(stagedFiles(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(SaveSteps, UnreadableDetailsTest,
                         ::testing::Values(KillPoint{"loftwise/modeldata/committed", true}));

// The save of a project's edits shares the last steps of a model import's save.
class ProjectSaveCrashTest : public ServerCrashTest
{};

// The reply to a project save is lost when the server dies in it; the project then sends the
// same edits again. Committed, they are taken once; the next edit and save go on from there.
TEST_P(ProjectSaveCrashTest, TheResentSaveIsTakenOnceAndTheNextSaveFollows)
{
    OpenProject project(kCrashProjectId,
                        m_remote->getProjectData(kCrashProjectId, QString(), false));
    const int nodesBefore = storedNodes().recordCount();
    addNode(project, QStringLiteral("edited"));
    ASSERT_NO_FATAL_FAILURE(crashIn(project, [&] { return saveProjectData(project); }));
    EXPECT_EQ(storedNodesNamed(QStringLiteral("edited")), GetParam().committed ? 1 : 0);
    EXPECT_EQ(stagedFiles(), QStringList()) << "the restart finished or dropped the save";

    ASSERT_TRUE(saveProjectData(project));
    EXPECT_EQ(storedNodesNamed(QStringLiteral("edited")), 1);

    addNode(project, QStringLiteral("later"));
    ASSERT_TRUE(saveProjectData(project));
    EXPECT_EQ(storedNodesNamed(QStringLiteral("edited")), 1);
    EXPECT_EQ(storedNodesNamed(QStringLiteral("later")), 1);
    EXPECT_EQ(storedNodes().recordCount(), nodesBefore + 2);
}

INSTANTIATE_TEST_SUITE_P(SaveSteps, ProjectSaveCrashTest,
                         ::testing::Values(KillPoint{"loftwise/modeldata/staged", false},
                                           KillPoint{"loftwise/modeldata/committed", true},
                                           KillPoint{"loftwise/modeldata/placed", true}));

// Two clients save the same project. The first one's reply is lost: the server dies in its save;
// after the restart the second client saves. The first then sends its save again, as it was or
// with more edits made since, and is answered with its first outcome: its edits are stored once
// and its next save follows.
class ResentSaveTest : public ServerCrashTest
{};

TEST_P(ResentSaveTest, IsAnsweredWithItsFirstOutcomeWhateverAnotherClientSavedInBetween)
{
    OpenProject first(kCrashProjectId, m_remote->getProjectData(kCrashProjectId, QString(), false));
    const int nodesBefore = storedNodes().recordCount();
    addNode(first, QStringLiteral("first"));
    ASSERT_NO_FATAL_FAILURE(crashIn(first, [&] { return saveProjectData(first); }));

    DLXRemoteDataProxy other(m_server.address(), QByteArray(), m_server.projectsFolder());
    OpenProject second(kCrashProjectId, other.getProjectData(kCrashProjectId, QString(), false));
    addNode(second, QStringLiteral("second"));
    ASSERT_TRUE(saveEdits(other, second));

    if (GetParam().moreEdits)
        addNode(first, QStringLiteral("first, later"));
    ASSERT_TRUE(saveProjectData(first));
    addNode(first, QStringLiteral("first, last"));
    ASSERT_TRUE(saveProjectData(first));
    for (const char *name : {"first", "second", "first, last"})
        EXPECT_EQ(storedNodesNamed(QLatin1String(name)), 1) << name;
    EXPECT_EQ(storedNodesNamed(QStringLiteral("first, later")), GetParam().moreEdits ? 1 : 0);
    EXPECT_EQ(storedNodes().recordCount(), nodesBefore + 3 + (GetParam().moreEdits ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(SaveSteps, ResentSaveTest,
                         ::testing::Values(KillPoint{"loftwise/modeldata/committed", true, false},
                                           KillPoint{"loftwise/modeldata/committed", true, true},
                                           KillPoint{"loftwise/modeldata/staged", false, true}));

// Twenty clients save the same project while the server dies five times, each time right after
// it committed a save, before its reply went: every client can save in the end, and each of their
// records is stored once.
TEST(ServerConcurrencyTest, TwentyClientsThroughFiveKillsAllSaveInTheEnd)
{
    constexpr int kClients = 20;
    constexpr int kKills = 5;
    constexpr int kFewestSaves = 2; // by each client, and more until the server has died enough
    constexpr int kMostSaves = 40;
    if (ServerProcess::failureInjector().isEmpty())
        GTEST_SKIP() << "fiu-run (Debian fiu-utils) is not installed";
    datatest::resetEnvironment();
    registerRemoteCallTypes();
    const QStringList dyingAfterSomeCommits = {
        ServerProcess::failureInjector(), QStringLiteral("-f"), QString(), QStringLiteral("-c"),
        QStringLiteral("enable_random name=loftwise/modeldata/committed,probability=0.15")};
    ServerProcess server;
    server.setLauncher(dyingAfterSomeCommits);
    ASSERT_TRUE(server.start()) << server.output().constData();
    const quint16 port = server.port();
    {
        DLXRemoteDataProxy creator(server.address(), QByteArray(), server.projectsFolder());
        ASSERT_TRUE(creator.createProject(kCrashProjectId, QStringLiteral("P")));
        TVQPersist::of(testmodel::nodeModel().intf())
            .saveToFile(server.projectsFolder() + QString::number(kCrashProjectId) +
                            QStringLiteral("/DLXProjectTemplate.TVQ"),
                        false, false);
    }

    struct Client
    {
        std::unique_ptr<DLXRemoteDataProxy> proxy;
        std::unique_ptr<OpenProject> project;
        QStringList added;
    };
    std::vector<Client> clients(kClients);
    for (Client &client : clients) {
        client.proxy = std::make_unique<DLXRemoteDataProxy>(server.address(), QByteArray(),
                                                            server.projectsFolder());
        client.project = std::make_unique<OpenProject>(
            kCrashProjectId, client.proxy->getProjectData(kCrashProjectId, QString(), false));
    }
    std::atomic<int> kills{0};
    std::atomic<int> running{kClients};
    std::vector<std::thread> threads;
    for (int k = 0; k < kClients; ++k) {
        threads.emplace_back([&, k] {
            Client &client = clients[std::size_t(k)];
            for (int i = 0; i < kMostSaves && (i < kFewestSaves || kills < kKills); ++i) {
                const QString name = QStringLiteral("client %1, edit %2").arg(k).arg(i);
                addNode(*client.project, name);
                client.added << name;
                try {
                    saveEdits(*client.proxy, *client.project);
                } catch (const XKQException &) {
                    // A save the server died in or before: the edits stay for the next one.
                }
            }
            --running;
        });
    }
    // The server is started again each time it dies, dying no more after the last time.
    while (running > 0) {
        if (!server.waitForEnd(100))
            continue;
        if (++kills == kKills)
            server.setLauncher({});
        EXPECT_TRUE(server.start(port)) << server.output().constData();
    }
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(kills, kKills);
    if (kills < kKills) {
        server.stop();
        server.setLauncher({});
        ASSERT_TRUE(server.start(port)) << server.output().constData();
    }

    QStringList expected;
    for (Client &client : clients) {
        QString failure;
        try {
            EXPECT_TRUE(saveEdits(*client.proxy, *client.project));
        } catch (const XKQException &error) {
            failure = error.message();
        }
        EXPECT_EQ(failure, QString()) << "every client can save in the end";
        expected += client.added;
    }
    DLXRemoteDataProxy reader(server.address(), QByteArray(), server.projectsFolder());
    const TVQTable nodes = reader.getProjectData(kCrashProjectId, QString(), false)
                               .tableByName(QString(), QStringLiteral("Node"));
    QStringList stored;
    for (int i = 0; i < nodes.recordCount(); ++i) {
        const QString name = nodes.record(i).asString(QStringLiteral("Name"));
        if (name.startsWith(QLatin1String("client ")))
            stored << name;
    }
    expected.sort();
    stored.sort();
    EXPECT_EQ(stored, expected) << "each client's records, each once";
}
