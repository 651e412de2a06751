// A save the data server cannot write is refused with the reason the system gave, in its reply
// and in its log: a read-only project folder or file system, and a full disk (a small disk of its
// own, or the store's failure points failing the write with ENOSPC under libfiu's launcher).
#include "DLXRemoteDataProxy.h"
#include "DataTestEnvironment.h"
#include "FullDisk.h"
#include "MountNamespace.h"
#include "OpenProject.h"
#include "ReadOnlyFolder.h"
#include "ReadOnlyMount.h"
#include "ServerProcess.h"
#include "XKQException.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

// The digit 7 also stands in the text of kProjectNotCreated, so the two have to change together.
constexpr quint64 kRefusedProjectId = 7;
constexpr std::uint64_t kDiskSize = 2 * 1024 * 1024;
// Far less than the 65536 bytes of geometry that failedSave() sends, so the model data cannot fit
// once the disk is filled.
constexpr std::uint64_t kDiskSpare = 4096;

enum class SaveCall { CreateProject, SaveProjectData, SaveModelData };
// The kinds differ in when they are made. InjectedNoSpace is in place from the server's start and
// ReadOnlyFolder only in the test body, while FullDisk and ReadOnlyFileSystem need a step at both
// points.
enum class Fault { InjectedNoSpace, ReadOnlyFolder, FullDisk, ReadOnlyFileSystem };

// One row of the test table. The rows are brace-initialised by position, so the order of the
// fields matters. failurePoint comes last and stays null for the rows that inject nothing.
struct SaveFailure
{
    const char *name;
    Fault fault;
    SaveCall call;
    const char *message;
    std::vector<int> reasons;           // errno values, one of which the reply names
    const char *failurePoint = nullptr; // failed with ENOSPC, for InjectedNoSpace
};

// SetUp() does what has to come before the server starts, starts it and makes the project if the
// call needs one; the test body then brings about the fault and makes the failing call. A skip or
// a failed assertion in SetUp() keeps the body from running, so the body can rely on m_remote
// being set.
class ServerSaveFailureTest : public ::testing::TestWithParam<SaveFailure>
{
protected:
    void SetUp() override
    {
        const SaveFailure &failure = GetParam();
        std::string whyNot;
        switch (failure.fault) {
        case Fault::InjectedNoSpace:
            if (ServerProcess::failureInjector().isEmpty())
                GTEST_SKIP() << "fiu-run (Debian fiu-utils) is not installed";
            // The server is started through fiu-run, which enables the named failure point with
            // ENOSPC as its failure information. On Linux, where ENOSPC is 28, the first injected
            // row gives "enable name=loftwise/projectdata/save,failinfo=28".
            m_server.setLauncher({ServerProcess::failureInjector(), QStringLiteral("-f"), QString(),
                                  QStringLiteral("-c"),
                                  QStringLiteral("enable name=%1,failinfo=%2")
                                      .arg(QLatin1String(failure.failurePoint))
                                      .arg(ENOSPC)});
            break;
        case Fault::FullDisk:
            // The server keeps its projects on the small disk from its start.
            ASSERT_TRUE(QDir().mkpath(m_server.projectsFolder()));
            // The folder has to exist before a disk can be mounted on it, and the mount has to
            // come before the server opens files there.
            m_disk.emplace(QFile::encodeName(m_server.projectsFolder()).toStdString(), kDiskSize);
            if (!m_disk->isMounted())
                GTEST_SKIP() << m_disk->whyNot();
            break;
        case Fault::ReadOnlyFileSystem:
            // The server must share the mounts made later.
            if (!ownMountNamespace(&whyNot))
                GTEST_SKIP() << whyNot;
            break;
        // Nothing to prepare: the test body changes the folder's permissions while the server is
        // running.
        case Fault::ReadOnlyFolder:
            break;
        }
        datatest::resetEnvironment();
        registerRemoteCallTypes();
        ASSERT_TRUE(m_server.start()) << m_server.output().constData();
        m_remote = std::make_unique<DLXRemoteDataProxy>(m_server.address(), QByteArray(),
                                                        m_server.projectsFolder());
        // For CreateProject the creation is itself the call that has to fail. The other calls need
        // a project to save into, made here while writing still works. The injected model data
        // point is already enabled by now, so creating a project must not pass through it.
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
            // The call did not throw. The empty text then fails the caller's check for the
            // message, so a save that wrongly succeeds is not missed.
            return QString();
        }
        // Reading has to work in spite of the fault. It stands outside the try block, so an
        // exception from it fails the test and is not taken for the refused save.
        OpenProject project(kRefusedProjectId,
                            m_remote->getProjectData(kRefusedProjectId, QString(), false));
        // More than a full disk has room for.
        QByteArray geometry(64 * 1024, 'g');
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

    // The folder the fault is made on: the projects folder for a project not yet made.
    QString refusingFolder(SaveCall call) const
    {
        // cleanPath() drops the slash that projectsFolder() ends with, so both cases give a path
        // without one.
        return QDir::cleanPath(call == SaveCall::CreateProject
                                   ? m_server.projectsFolder()
                                   : m_server.projectsFolder() +
                                         QString::number(kRefusedProjectId));
    }

    ServerProcess m_server;
    // Set only for FullDisk; the other rows never touch it.
    std::optional<FullDisk> m_disk;
    // Made after the server has started, since it needs the server's address. As the last member
    // it is destroyed first, before the server it talks to.
    std::unique_ptr<DLXRemoteDataProxy> m_remote;
};

TEST_P(ServerSaveFailureTest, TheReplyAndTheLogNameTheSystemsReason)
{
    const SaveFailure &failure = GetParam();
    const std::string folder = QFile::encodeName(refusingFolder(failure.call)).toStdString();
    QString said;
    switch (failure.fault) {
    case Fault::InjectedNoSpace:
        said = failedSave(failure.call);
        break;
    case Fault::FullDisk:
        // Filled only now, because SetUp() needed room on the disk for the server's start and for
        // the project.
        ASSERT_TRUE(m_disk->fill(kDiskSpare)) << m_disk->whyNot();
        said = failedSave(failure.call);
        break;
    case Fault::ReadOnlyFolder: {
        // The object is named so that it lives through failedSave(); a temporary would be gone
        // before the call. The braces around the case are needed too, since a later case label may
        // not jump past its initialisation.
        const ReadOnlyFolder readOnly(folder);
        if (!readOnly.isReadOnly())
            GTEST_SKIP() << "this file system cannot make a folder read-only";
        said = failedSave(failure.call);
        break;
    }
    case Fault::ReadOnlyFileSystem: {
        // Mounted after SetUp() has made the project, which could not be written on a read-only
        // mount.
        const ReadOnlyMount readOnly(folder);
        if (!readOnly.whyNot().empty())
            GTEST_SKIP() << readOnly.whyNot();
        said = failedSave(failure.call);
        break;
    }
    }
    // The reply is the server's own message, a colon and then the system's reason, such as "The
    // model data could not be saved: No space left on device".
    ASSERT_TRUE(said.contains(QLatin1String(failure.message) + QStringLiteral(": ")))
        << said.toStdString();
    std::optional<QString> reason;
    for (int error : failure.reasons) {
        // The reason has to end the reply. It is compared with this process's own strerror() text,
        // so server and test must use the same language for system messages. With {EACCES, EPERM}
        // either text will do, and if none fits, reason stays empty and the next assertion fails.
        if (said.endsWith(QString::fromLocal8Bit(std::strerror(error))))
            reason = QString::fromLocal8Bit(std::strerror(error));
    }
    ASSERT_TRUE(reason) << said.toStdString();
    // The log comes through the server's output, apart from the reply, and may arrive later, so
    // the test waits for it.
    EXPECT_TRUE(m_server.waitForOutput(reason->toUtf8())) << m_server.output().constData();
}

// These texts have to match the server's messages word for word. SaveFailure keeps only pointers
// to them, which stay valid because the arrays last as long as the program.
const char kProjectNotCreated[] = "The project 7 could not be created";
const char kModelDataNotSaved[] = "The model data could not be saved";
const char kProjectDataNotSaved[] = "The project database could not be saved";

// A read-only folder may be reported as EACCES or EPERM, so those rows accept both; the others
// expect a single errno value. An injected row has to name the failure point that its call passes
// through, or nothing would fail.
INSTANTIATE_TEST_SUITE_P(SaveFailures, ServerSaveFailureTest,
                         ::testing::Values(SaveFailure{"ReadOnlyProjectFolder",
                                                       Fault::ReadOnlyFolder,
                                                       SaveCall::SaveProjectData,
                                                       kProjectDataNotSaved,
                                                       {EACCES, EPERM}},
                                           SaveFailure{"ReadOnlyProjectFolderForModelData",
                                                       Fault::ReadOnlyFolder,
                                                       SaveCall::SaveModelData,
                                                       kModelDataNotSaved,
                                                       {EACCES, EPERM}},
                                           SaveFailure{"ReadOnlyFileSystemForANewProject",
                                                       Fault::ReadOnlyFileSystem,
                                                       SaveCall::CreateProject,
                                                       kProjectNotCreated,
                                                       {EROFS}},
                                           SaveFailure{"ReadOnlyFileSystemForModelData",
                                                       Fault::ReadOnlyFileSystem,
                                                       SaveCall::SaveModelData,
                                                       kModelDataNotSaved,
                                                       {EROFS}},
                                           SaveFailure{"FullDiskForANewProject",
                                                       Fault::FullDisk,
                                                       SaveCall::CreateProject,
                                                       kProjectNotCreated,
                                                       {ENOSPC}},
                                           SaveFailure{"FullDiskForProjectData",
                                                       Fault::FullDisk,
                                                       SaveCall::SaveProjectData,
                                                       kProjectDataNotSaved,
                                                       {ENOSPC}},
                                           SaveFailure{"FullDiskForModelData",
                                                       Fault::FullDisk,
                                                       SaveCall::SaveModelData,
                                                       kModelDataNotSaved,
                                                       {ENOSPC}},
                                           SaveFailure{"NoSpaceAtTheProjectDatabase",
                                                       Fault::InjectedNoSpace,
                                                       SaveCall::CreateProject,
                                                       kProjectNotCreated,
                                                       {ENOSPC},
                                                       "loftwise/projectdata/save"},
                                           SaveFailure{"NoSpaceAtTheStagedModelData",
                                                       Fault::InjectedNoSpace,
                                                       SaveCall::SaveModelData,
                                                       kModelDataNotSaved,
                                                       {ENOSPC},
                                                       "loftwise/modeldata/save"}),
                         [](const ::testing::TestParamInfo<SaveFailure> &info) {
                             // The row's name becomes the end of the test's name, as in
                             // ".../FullDiskForModelData". GoogleTest wants these names unique and
                             // made of letters, digits and underscores, so a new row's name must
                             // have no spaces or hyphens.
                             return info.param.name;
                         });

} // namespace
