// A model imported into a project on the data server, the server stopped while the import's
// save waits for it: the import is not kept and the message says so, naming the file; edits
// made before the import stay in the open project, and the message adds that only when there
// are some. Once the server is back, a save and a reopen show the same project.
#include "DLXAppPaths.h"
#include "DLXKeyValue.h"
#include "DLXProject.h"
#include "DLXRemoteCallWait.h"
#include "DLXRemoteDataProxy.h"
#include "DLXStartup.h"
#include "DataProxyInPlace.h"
#include "ModelImportFixture.h"
#include "PackageBuilder.h"
#include "ServerProcess.h"

#include <QFileInfo>
#include <QTranslator>

#include <gtest/gtest.h>

using namespace importtest;

namespace {

const QString kKeptEdits =
    QStringLiteral("Your edits are kept in the open project until a save succeeds.");

struct ServerStop
{
    const char *name; // of the test
    // The server's failure point it stops dead at in the save; none: killed while the program
    // waits for the save's answer, before the server read it.
    const char *failurePoint;
    // Whether the project holds an edit made before the import.
    bool editedBefore;
};

void PrintTo(const ServerStop &stop, std::ostream *out)
{
    *out << stop.name;
}

class RemoteImportFailureTest : public ModelImportFixture,
                                public ::testing::WithParamInterface<ServerStop>
{
protected:
    void SetUp() override
    {
        if (GetParam().failurePoint && ServerProcess::failureInjector().isEmpty())
            GTEST_SKIP() << "fiu-run (Debian fiu-utils) is not installed";
        registerRemoteCallTypes();
        if (GetParam().failurePoint)
            m_server.setLauncher(ServerProcess::stoppedAt(QLatin1String(GetParam().failurePoint)));
        ASSERT_TRUE(m_server.start()) << m_server.output().constData();
        m_proxy = std::make_unique<DLXDataProxyInPlace>(std::make_unique<DLXRemoteDataProxy>(
            m_server.address(), QByteArray(), projectsRootPath()));
        ModelImportFixture::SetUp();
        // Users read the messages, not the keys they are looked up by.
        m_translators = DLXStartup::installTranslators(QStringLiteral("en"),
                                                       QStringLiteral(LOFTWISE_PROGRAM_DIR));
    }

    void TearDown() override
    {
        m_translators.clear();
        ModelImportFixture::TearDown();
        m_proxy.reset();
    }

    QString importRecords() const
    {
        return dumpTables(*m_project,
                          {"ModelFile", "ModelFileRevision", "ModelFileBuilding", "ModelFileFloor",
                           "Building", "Floor", "Element", "FloorElement", "EDO", "AxisEdo"});
    }

    QString remark() const
    {
        return m_project->table(QStringLiteral("ProjectInfo"))
            .record(0)
            .asString(QStringLiteral("Remark"));
    }

    ServerProcess m_server;
    std::unique_ptr<DLXDataProxyInPlace> m_proxy;
    std::vector<std::unique_ptr<QTranslator>> m_translators;
};

} // namespace

TEST_P(RemoteImportFailureTest, TheImportFailsWholeAndTheMessageSaysSo)
{
    const ServerStop stop = GetParam();
    const QString records = importRecords();
    if (stop.editedBefore)
        m_project->table(QStringLiteral("ProjectInfo"))
            .record(0)
            .setAsString(QStringLiteral("Remark"), QStringLiteral("north wing"));
    const QString package = writeTwoBuildingPackage(m_work.path(), QStringLiteral("annex"));

    // Held before it reads the save, then killed while the program waits for the answer.
    DLXRemoteCallWait::Waiter previous;
    if (!stop.failurePoint) {
        m_server.suspend();
        previous = DLXRemoteCallWait::setWaiter([this](DLXRemoteCallWait::Call &call) {
            if (m_server.isRunning())
                m_server.kill();
            call.waitFor(-1);
        });
    }
    m_boxes.setAnswer(QMessageBox::Ok);
    EXPECT_EQ(importModel(package, QStringLiteral("Annex")), 0u);
    if (!stop.failurePoint)
        DLXRemoteCallWait::setWaiter(previous);
    ASSERT_TRUE(m_server.waitForEnd()) << "the server outlived the save";

    ASSERT_EQ(m_boxes.requests().size(), 1) << warnings().join('|').toStdString();
    const XKQMessageBoxRequest &said = m_boxes.requests().first();
    EXPECT_EQ(said.icon, QMessageBox::Warning);
    const QString failed = QStringLiteral("The model data of %1 could not be saved: nothing was "
                                          "imported.\nThe data server does not answer.")
                               .arg(QFileInfo(package).fileName());
    EXPECT_EQ(said.text, stop.editedBefore ? failed + '\n' + kKeptEdits : failed);
    EXPECT_EQ(importRecords(), records) << "no part of the import stays";
    EXPECT_TRUE(orphanRows(*m_project).isEmpty()) << orphanRows(*m_project).join('|').toStdString();
    EXPECT_EQ(remark(), stop.editedBefore ? QStringLiteral("north wing") : QString());
    EXPECT_EQ(m_project->keepsEditsOfFailedSave(), stop.editedBefore);

    // The server back on its port: saved and opened again, the project is what it showed.
    m_server.setLauncher({});
    ASSERT_TRUE(m_server.start(m_server.port())) << m_server.output().constData();
    reopen();
    EXPECT_EQ(importRecords(), records);
    EXPECT_TRUE(orphanRows(*m_project).isEmpty()) << orphanRows(*m_project).join('|').toStdString();
    EXPECT_EQ(remark(), stop.editedBefore ? QStringLiteral("north wing") : QString());
    EXPECT_FALSE(m_project->keepsEditsOfFailedSave());
}

INSTANTIATE_TEST_SUITE_P(
    ServerStops, RemoteImportFailureTest,
    ::testing::Values(ServerStop{"KilledBeforeItReadTheSave", nullptr, true},
                      ServerStop{"StoppedWithTheSaveStaged", "loftwise/modeldata/staged", false},
                      ServerStop{"StoppedWithTheSaveCommitted", "loftwise/modeldata/committed",
                                 true}),
    [](const ::testing::TestParamInfo<ServerStop> &info) { return info.param.name; });
