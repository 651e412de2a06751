// A model import's data, or a project's edits, saved on the server, the server killed between
// the save's steps: after a restart the project holds the whole save or none of it, and the
// client's retry leaves exactly one copy of every detail row, record and geometry file.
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

#include <functional>

namespace {

constexpr quint64 kCrashProjectId = 4242;
constexpr quint64 kCrashChunkId = 9223372036854775809ull;

struct KillPoint
{
    const char *failurePoint;
    bool committed;
};

// Named by its failure point in the test's name.
void PrintTo(const KillPoint &point, std::ostream *out)
{
    *out << point.failurePoint;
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

    // Saves the project's edits as the project object does: a save that succeeds empties the
    // command log.
    bool saveProjectData(OpenProject &project)
    {
        const bool saved = m_remote->saveProjectData(&project);
        if (saved) {
            project.commandLog()->reset();
            project.model().setModified(false);
        }
        return saved;
    }

    static void addNode(OpenProject &project, const QString &name)
    {
        const TVQTable nodes = project.model().tableByName(QString(), QStringLiteral("Node"));
        TVQRecord node = nodes.newRecord();
        node.setAsString(QStringLiteral("Name"), name);
        nodes.appendRecord(node);
    }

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

    TVQTable storedNodes()
    {
        return m_remote->getProjectData(kCrashProjectId, QString(), false)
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
