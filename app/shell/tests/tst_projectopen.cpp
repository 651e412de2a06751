// The open of a project file as the user starts it from the main window: a project another
// program has open, a project folder that cannot be replaced, a file that inflates beyond the
// memory the program has, and a command that fails in another way than the program's own.
#include "AddressSpaceLimit.h"
#include "DLXAppPaths.h"
#include "DLXModuleRegistry.h"
#include "DLXProject.h"
#include "DataTestEnvironment.h"
#include "DeflateBomb.h"
#include "FileSystemFaults.h"
#include "MainWindowFixture.h"
#include "ProjectHolderProcess.h"
#include "ReadOnlyMount.h"
#include "ShellTestModule.h"
#include "XKQFile.h"
#include "XKQMessageBoxRecorder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <cerrno>
#include <cstring>
#include <exception>
#include <iostream>
#include <memory>
#include <new>
#include <stdexcept>

#include <unistd.h>

namespace {

const char kShortOfMemoryFile[] = "LOFTWISE_TEST_OPEN_SHORT_OF_MEMORY";

// A module that cannot be made: its creation throws what the test gives it.
class FailingModuleFactory : public DLXProjectModuleFactory
{
public:
    explicit FailingModuleFactory(std::exception_ptr failure)
        : m_failure(std::move(failure))
    {}
    DLXProjectModuleBase *createModule(QWidget *) override { std::rethrow_exception(m_failure); }

private:
    std::exception_ptr m_failure;
};

class ProjectOpenTest : public MainWindowFixture
{
protected:
    // A project saved to its file and closed; its id in 'id'.
    QString savedAndClosed(const QString &name, quint64 *id)
    {
        const QString path = createAndSave(name);
        *id = m_window->project()->projectId();
        XKQMessageBoxRecorder no(QMessageBox::No);
        m_window->slotClose();
        return path;
    }

    static void useModuleFactory(DLXProjectModuleFactory *factory)
    {
        moduleRegistry().clear();
        registerModuleFactory(QStringLiteral("ModelBrowser"), factory, QString());
    }

    quint64 openId() const { return m_window->project() ? m_window->project()->projectId() : 0; }
};

} // namespace

// Two programs never write one project: the open of a project another program has open is
// refused, naming the file, the project and that program, before the open project is closed
// for it; once that program has ended (here as a crash ends it) the project opens.
TEST_F(ProjectOpenTest, AProjectAnotherProgramHasOpenIsRefusedAndTheOpenOneStays)
{
    quint64 towerId = 0;
    const QString tower = savedAndClosed(QStringLiteral("Tower.ZPJ"), &towerId);
    createAndSave(QStringLiteral("Other.ZPJ"));
    const quint64 otherId = openId();
    const auto towerFiles = datatest::folderContents(projectFolderPath(towerId));

    datatest::ProjectHolderProcess other(projectsRootPath(), towerId);
    ASSERT_TRUE(other.holds()) << other.answer().toStdString();
    {
        XKQMessageBoxRecorder boxes;
        m_window->openProject(tower);
        ASSERT_EQ(boxes.requests().size(), 1);
        const QString said = boxes.requests()[0].text;
        EXPECT_TRUE(said.contains(QDir::toNativeSeparators(tower)) &&
                    said.contains(QStringLiteral("The project %1 is open in another program: "
                                                 "projectholder (process %2 on ")
                                      .arg(towerId)
                                      .arg(other.processId())))
            << said.toStdString();
        EXPECT_EQ(boxes.requests()[0].icon, QMessageBox::Warning);
    }
    EXPECT_EQ(openId(), otherId);
    EXPECT_EQ(datatest::folderContents(projectFolderPath(towerId)), towerFiles);
    // The project open here is refused to the other program in turn.
    EXPECT_FALSE(datatest::ProjectHolderProcess(projectsRootPath(), otherId).holds());

    other.kill();
    XKQMessageBoxRecorder none;
    m_window->openProject(tower);
    EXPECT_TRUE(none.requests().isEmpty());
    EXPECT_EQ(openId(), towerId);
}

// A valid project file whose earlier folder cannot be replaced is no invalid file: the open
// says what stopped it, naming the folder, with the system's reason.
TEST_F(ProjectOpenTest, AFolderThatCannotBeReplacedIsSaidWithTheSystemsReason)
{
    quint64 id = 0;
    const QString tower = savedAndClosed(QStringLiteral("Tower.ZPJ"), &id);
    const QString folder = excludeTrailingPathDelimiter(projectFolderPath(id));
    std::unique_ptr<ReadOnlyMount> mount;
    std::unique_ptr<datatest::ReadOnlyFolder> readOnly;
    // A mount point stays where it is; a user who cannot mount meets a read-only projects
    // folder instead, where the file cannot even be unpacked.
    mount = std::make_unique<ReadOnlyMount>(QFile::encodeName(folder).toStdString());
    QString named = folder;
    if (!mount->isMounted()) {
        mount.reset();
        readOnly = std::make_unique<datatest::ReadOnlyFolder>(
            excludeTrailingPathDelimiter(projectsRootPath()));
        if (!readOnly->isEffective())
            GTEST_SKIP() << "this file system lets the user write into any folder";
        named = folder + QStringLiteral(".import-");
    }
    {
        XKQMessageBoxRecorder boxes;
        m_window->openProject(tower);
        ASSERT_EQ(boxes.requests().size(), 1);
        const QString said = boxes.requests()[0].text;
        bool reasoned = false;
        for (int reason : {EBUSY, EPERM, EACCES, EROFS})
            reasoned = reasoned || said.endsWith(QString::fromLocal8Bit(std::strerror(reason)));
        EXPECT_TRUE(said.contains(QDir::toNativeSeparators(tower)) &&
                    said.contains(QDir::toNativeSeparators(named)) && reasoned)
            << said.toStdString();
        EXPECT_EQ(m_window->project(), nullptr);
    }
    mount.reset();
    readOnly.reset();
    m_window->openProject(tower);
    EXPECT_EQ(openId(), id);
}

// A failure that is not the program's own (memory running out, a library's exception) ends the
// command with a message instead of the program, which goes on.
TEST_F(ProjectOpenTest, AnyFailureOfACommandIsSaidAndTheProgramGoesOn)
{
    quint64 id = 0;
    const QString tower = savedAndClosed(QStringLiteral("Tower.ZPJ"), &id);
    const struct
    {
        std::exception_ptr failure;
        QString said;
    } cases[] = {
        {std::make_exception_ptr(std::bad_alloc()),
         QStringLiteral("Not enough memory to open %1.").arg(QDir::toNativeSeparators(tower))},
        {std::make_exception_ptr(std::runtime_error("the disk is on fire")),
         QStringLiteral("The command failed: the disk is on fire")},
    };
    for (const auto &c : cases) {
        useModuleFactory(new FailingModuleFactory(c.failure));
        XKQMessageBoxRecorder boxes;
        m_window->openProject(tower);
        ASSERT_EQ(boxes.requests().size(), 1) << c.said.toStdString();
        EXPECT_EQ(boxes.requests()[0].text, c.said);
        EXPECT_EQ(boxes.requests()[0].icon, QMessageBox::Warning);
    }
    useModuleFactory(new ShellTestModuleFactory(QStringLiteral("Model browser")));
    m_window->openProject(tower);
    EXPECT_EQ(openId(), id);
}

// A project file with an entry that inflates to 1 GiB from 1 MB (a deflate bomb) opens in a
// program whose address space has room for far less than the entry: the open unpacks it to its
// file piece by piece. The program is a process of its own, this test program again, since a
// bounded address space cannot be widened.
TEST_F(ProjectOpenTest, AProjectFileThatInflatesBeyondMemoryOpensWhereMemoryIsShort)
{
    quint64 id = 0;
    const QString tower = savedAndClosed(QStringLiteral("Tower.ZPJ"), &id);
    QFile saved(tower);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bomb =
        withZeroEntry(saved.readAll(), QStringLiteral("File/bomb.bin"), 1u << 30);
    ASSERT_FALSE(bomb.isEmpty());
    const QString path = m_folder.filePath(QStringLiteral("Bomb.ZPJ"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bomb) == bomb.size());
    file.close();

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LOFTWISE_DATA_DIR"), m_folder.filePath("program-data"));
    environment.insert(QLatin1String(kShortOfMemoryFile), path);
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    // Uncaught exceptions end it as they end the program.
    program.start(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_filter=ProjectOpenTest.DISABLED_OpenTheFileShortOfMemory"),
         QStringLiteral("--gtest_also_run_disabled_tests"),
         QStringLiteral("--gtest_catch_exceptions=0")});
    ASSERT_TRUE(program.waitForFinished(300000));
    const QString output = QString::fromUtf8(program.readAll());
    if (output.contains(QStringLiteral("the address space cannot be bounded")))
        GTEST_SKIP() << output.toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(program.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("opened project %1\n").arg(id)))
        << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("said: "))) << output.toStdString();
}

// The program of the test above; it runs only when that test starts it.
TEST_F(ProjectOpenTest, DISABLED_OpenTheFileShortOfMemory)
{
    const QString path = qEnvironmentVariable(kShortOfMemoryFile);
    ASSERT_FALSE(path.isEmpty()) << "started by AProjectFileThatInflatesBeyondMemory... only";
    std::string whyNot;
    if (!limitAddressSpace(384ll << 20, &whyNot))
        GTEST_SKIP() << "the address space cannot be bounded: " << whyNot;
    XKQMessageBoxRecorder boxes;
    m_window->openProject(path);
    for (const XKQMessageBoxRequest &box : boxes.requests())
        std::cout << "said: " << box.text.toStdString() << '\n';
    if (m_window->project())
        std::cout << "opened project " << m_window->project()->projectId() << '\n';
}
