// A save the data server cannot write is refused with the reason the system gave, in its reply
// and in its log: a read-only project folder, and a full disk (the store's failure points failing
// the write with ENOSPC under libfiu's launcher).
#include "DLXRemoteDataProxy.h"
#include "DataTestEnvironment.h"
#include "OpenProject.h"
#include "ReadOnlyFolder.h"
#include "ServerProcess.h"
#include "XKQException.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDataStream>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr quint64 kRefusedProjectId = 7;

enum class SaveCall { CreateProject, SaveProjectData, SaveModelData };

struct SaveFailure
{
    const char *name;
    const char *failurePoint; // failed with ENOSPC; null: the project folder is made read-only
    SaveCall call;
    const char *message;
    std::vector<int> reasons; // errno values, one of which the reply names
};

class ServerSaveFailureTest : public ::testing::TestWithParam<SaveFailure>
{
protected:
    void SetUp() override
    {
        const SaveFailure &failure = GetParam();
        if (failure.failurePoint) {
            if (ServerProcess::failureInjector().isEmpty())
                GTEST_SKIP() << "fiu-run (Debian fiu-utils) is not installed";
            m_server.setLauncher({ServerProcess::failureInjector(), QStringLiteral("-f"), QString(),
                                  QStringLiteral("-c"),
                                  QStringLiteral("enable name=%1,failinfo=%2")
                                      .arg(QLatin1String(failure.failurePoint))
                                      .arg(ENOSPC)});
        }
        datatest::resetEnvironment();
        registerRemoteCallTypes();
        ASSERT_TRUE(m_server.start()) << m_server.output().constData();
        m_remote = std::make_unique<DLXRemoteDataProxy>(m_server.address(), QByteArray(),
                                                        m_server.projectsFolder());
        if (failure.call != SaveCall::CreateProject) {
            ASSERT_TRUE(m_remote->createProject(kRefusedProjectId, QStringLiteral("P")));
        }
    }

    // The failing call's error text.
    QString failedSave(SaveCall call)
    {
        if (call == SaveCall::CreateProject) {
            try {
                m_remote->createProject(kRefusedProjectId, QStringLiteral("P"));
            } catch (const XKQException &error) {
                return error.message();
            }
            return QString();
        }
        OpenProject project(kRefusedProjectId,
                            m_remote->getProjectData(kRefusedProjectId, QString(), false));
        QByteArray geometry("geo");
        QBuffer buffer(&geometry);
        buffer.open(QIODevice::ReadOnly);
        QDataStream in(&buffer);
        try {
            if (call == SaveCall::SaveProjectData)
                m_remote->saveProjectData(&project);
            else
                m_remote->saveModelData(&project, 9001, &in, TVQModel());
        } catch (const XKQException &error) {
            return error.message();
        }
        return QString();
    }

    ServerProcess m_server;
    std::unique_ptr<DLXRemoteDataProxy> m_remote;
};

TEST_P(ServerSaveFailureTest, TheReplyAndTheLogNameTheSystemsReason)
{
    const SaveFailure &failure = GetParam();
    QString said;
    if (failure.failurePoint) {
        said = failedSave(failure.call);
    } else {
        const ReadOnlyFolder readOnly(
            (m_server.projectsFolder() + QString::number(kRefusedProjectId)).toStdString());
        if (!readOnly.isReadOnly())
            GTEST_SKIP() << "this file system cannot make a folder read-only";
        said = failedSave(failure.call);
    }
    ASSERT_TRUE(said.contains(QLatin1String(failure.message) + QStringLiteral(": ")))
        << said.toStdString();
    std::optional<QString> reason;
    for (int error : failure.reasons) {
        if (said.endsWith(QString::fromLocal8Bit(std::strerror(error))))
            reason = QString::fromLocal8Bit(std::strerror(error));
    }
    ASSERT_TRUE(reason) << said.toStdString();
    EXPECT_TRUE(m_server.waitForOutput(reason->toUtf8())) << m_server.output().constData();
}

INSTANTIATE_TEST_SUITE_P(SaveFailures, ServerSaveFailureTest,
                         ::testing::Values(SaveFailure{"ReadOnlyProjectFolder",
                                                       nullptr,
                                                       SaveCall::SaveProjectData,
                                                       "The project database could not be saved",
                                                       {EACCES, EPERM}},
                                           SaveFailure{"ReadOnlyProjectFolderForModelData",
                                                       nullptr,
                                                       SaveCall::SaveModelData,
                                                       "The model data could not be saved",
                                                       {EACCES, EPERM}},
                                           SaveFailure{"FullDisk",
                                                       "loftwise/projectdata/save",
                                                       SaveCall::CreateProject,
                                                       "The project 7 could not be created",
                                                       {ENOSPC}},
                                           SaveFailure{"FullDiskForModelData",
                                                       "loftwise/modeldata/save",
                                                       SaveCall::SaveModelData,
                                                       "The model data could not be saved",
                                                       {ENOSPC}}),
                         [](const ::testing::TestParamInfo<SaveFailure> &info) {
                             return info.param.name;
                         });

} // namespace
