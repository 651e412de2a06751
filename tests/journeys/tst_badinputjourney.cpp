// Bad input fed to the built program through its own dialogs, by real input only: a file a
// user picks that is damaged, of an application no converter handles, not what its name says,
// and a save to a folder that cannot take it. Each time the program
// says so in a message box (titled in Chinese) that a key dismisses, the window reacts
// afterwards, and nothing the user had is changed: the browser lists what it listed, the start
// page stays, a saved project file keeps its bytes. The pictures show each message.
#include "JourneyDriver.h"
#include "ProgramWindows.h"
#include "ReadOnlyFolder.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace std::chrono_literals;
using namespace journey;
using Window = JourneyDriver::Window;

// Window titles: the project file dialog and the program's message boxes.
const QString kOpenProjectFile = QStringLiteral("^导入项目$");
const QString kMessageBox = QStringLiteral("^(警告|错误|信息|提示)$");

// Places in the main window, from its layout: the start page's "Open Project" and the model
// browser's model tree.
const QPoint kOpenProjectButton(180, 43);
const QRect kModelTree(0, 60, 300, 900);

// How long a refused file may take to be told; a conversion reads the whole file first.
constexpr JourneyDriver::Bound kRefusal = 120s;

constexpr int kRandomFileBytes = 20000;
constexpr int kTruncatedIfcBytes = 5000;

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, '\0');
    for (char &byte : bytes)
        byte = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

QByteArray sampleIfc(const char *name)
{
    const QByteArray bytes = readBytes(QStringLiteral(LOFTWISE_IFC_SAMPLES "/") + name);
    if (bytes.isEmpty())
        throw std::runtime_error(std::string("no sample ") + name);
    return bytes;
}

// A folder that stops taking files once `takeAway` is called (false when it cannot be had
// here).
class UnwritableFolder
{
public:
    virtual ~UnwritableFolder() = default;
    virtual bool takeAway() = 0;
};

// Refuses new entries, also to root (see ReadOnlyFolder).
class ReadOnlyTarget : public UnwritableFolder
{
public:
    explicit ReadOnlyTarget(const QString &path)
        : m_path(path)
    {}
    bool takeAway() override
    {
        m_folder = std::make_unique<ReadOnlyFolder>(QFile::encodeName(m_path).toStdString());
        return m_folder->isReadOnly();
    }

private:
    QString m_path;
    std::unique_ptr<ReadOnlyFolder> m_folder;
};

class BadInputJourney : public ::testing::Test
{
protected:
    JourneyDriver driver{currentTestName()};
    Window main = 0;

    QRect windowArea(const QRect &area) const
    {
        return area.translated(driver.geometry(main).topLeft());
    }
    QImage part(const QImage &screen, const QRect &area) const
    {
        return screen.copy(windowArea(area));
    }
    void click(QPoint point) { driver.clickAt(main, point); }

    QString inputFolder()
    {
        const QString folder = driver.homeFolder() + QStringLiteral("/input");
        QDir().mkpath(folder);
        return folder;
    }

    void startAtTheStartPage()
    {
        driver.startProgram();
        main = driver.waitForWindow(kMainWindow, kStart);
        driver.screenshot(QStringLiteral("start-page"));
    }
    // A new project, whose browser asks at once for a model; Escape declines it.
    void createEmptyProject()
    {
        click(kNewProjectButton);
        answerFileDialog(kOpenModelFile, QString(), QStringLiteral("Escape"));
        driver.screenshot(QStringLiteral("empty-project"));
    }
    // The file dialog that opens: `path` typed over its proposed name, then `key`; it goes.
    void answerFileDialog(const QString &title, const QString &path,
                          const QString &key = QStringLiteral("Return"))
    {
        const Window dialog = driver.waitForWindow(title, kReaction);
        driver.activate(dialog);
        if (!path.isEmpty()) {
            driver.key(QStringLiteral("ctrl+a"));
            driver.type(path);
        }
        driver.key(key);
        driver.waitForNoWindow(title, kReaction);
    }
    // The message box the input brought, pictured, then dismissed by `key`.
    void dismissTheMessage(const QString &stage, const QString &key, JourneyDriver::Bound bound)
    {
        const Window box = driver.waitForWindow(kMessageBox, bound);
        driver.activate(box);
        driver.screenshot(stage);
        driver.key(key);
        driver.waitForNoWindow(kMessageBox, kReaction);
    }
    // The window still reacts: the button opens its file dialog, which Escape closes.
    void expectReacting(QPoint button, const QString &dialog)
    {
        driver.activate(main);
        click(button);
        answerFileDialog(dialog, QString(), QStringLiteral("Escape"));
    }
    void expectUnchanged(const QRect &area, const QImage &before, const QString &stage)
    {
        EXPECT_TRUE(part(driver.screenshot(stage), area) == part(before, area))
            << stage.toStdString() << ": the window changed where it should not";
    }
    // The open project saved through the title bar's button; the first save asks where.
    void saveTheProject(const QString &path)
    {
        click(kSaveButton);
        answerFileDialog(kSaveProject, path);
        driver.waitUntil([&] { return QFile::exists(path); },
                         QStringLiteral("the project saved to ") + path, kReaction);
        driver.screenshot(QStringLiteral("saved"));
    }
};

struct ModelCase
{
    const char *name;
    const char *fileName;
    std::function<QByteArray()> bytes;
    const char *dismissKey;
};

void PrintTo(const ModelCase &c, std::ostream *out)
{
    *out << c.name;
}

class BadModelJourney : public BadInputJourney, public ::testing::WithParamInterface<ModelCase>
{};

// The model a user picks in the browser's "Import Model" is refused: the browser lists what it
// listed, the picked file and its folder are as they were.
TEST_P(BadModelJourney, IsRefusedWithAMessageAndTheProjectKept)
{
    const ModelCase &c = GetParam();
    const QString folder = inputFolder();
    const QString path = folder + QLatin1Char('/') + QLatin1String(c.fileName);
    const QByteArray bytes = c.bytes();
    writeBytes(path, bytes);

    startAtTheStartPage();
    createEmptyProject();
    const QImage before = driver.stillScreen();
    click(kImportModelButton);
    answerFileDialog(kOpenModelFile, path);
    dismissTheMessage(QStringLiteral("message"), QLatin1String(c.dismissKey), kRefusal);
    expectUnchanged(kModelTree, before, QStringLiteral("after-the-message"));
    expectReacting(kImportModelButton, kOpenModelFile);
    EXPECT_EQ(readBytes(path), bytes);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{c.fileName});
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadModelJourney,
    ::testing::Values(
        ModelCase{"TruncatedIfc", "duplex-truncated.ifc",
                  [] { return sampleIfc("duplex-revit.ifc").left(kTruncatedIfcBytes); }, "Return"},
        ModelCase{"IfcOfAnApplicationNoConverterHandles", "entities.ifc",
                  [] { return sampleIfc("sample-entities.ifc"); }, "Escape"},
        ModelCase{"RandomBytesAsAPackage", "random.ikat",
                  [] { return randomBytes(kRandomFileBytes); }, "Return"}),
    [](const ::testing::TestParamInfo<ModelCase> &info) { return std::string(info.param.name); });

// A file of random bytes named as a project is refused on the start page, which stays.
TEST_F(BadInputJourney, ARandomProjectFileIsRefusedOnTheStartPage)
{
    const QString path = inputFolder() + QStringLiteral("/random.ZPJ");
    const QByteArray bytes = randomBytes(kRandomFileBytes);
    writeBytes(path, bytes);

    startAtTheStartPage();
    const QImage before = driver.stillScreen();
    click(kOpenProjectButton);
    answerFileDialog(kOpenProjectFile, path);
    dismissTheMessage(QStringLiteral("message"), QStringLiteral("Escape"), kReaction);
    expectUnchanged(kStartPageButtons, before, QStringLiteral("start-page-again"));
    expectReacting(kOpenProjectButton, kOpenProjectFile);
    EXPECT_EQ(readBytes(path), bytes);
}

struct FolderCase
{
    const char *name;
    std::function<std::unique_ptr<UnwritableFolder>(const QString &)> make;
};

void PrintTo(const FolderCase &c, std::ostream *out)
{
    *out << c.name;
}

class UnwritableFolderJourney : public BadInputJourney,
                                public ::testing::WithParamInterface<FolderCase>
{};

// A saved project saved again where the folder no longer takes files: the failure is said, the
// file keeps its bytes, and the project stays open.
TEST_P(UnwritableFolderJourney, ASaveFailsWithAMessageAndKeepsTheFile)
{
    const QString folder = inputFolder() + QStringLiteral("/target");
    QDir().mkpath(folder);
    const std::unique_ptr<UnwritableFolder> target = GetParam().make(folder);
    const QString path = folder + QStringLiteral("/project.ZPJ");

    startAtTheStartPage();
    createEmptyProject();
    saveTheProject(path);
    const QByteArray bytes = readBytes(path);
    if (!target->takeAway())
        GTEST_SKIP() << "this file system lets the folder be written anyway";
    const QImage before = driver.stillScreen();
    click(kSaveButton);
    dismissTheMessage(QStringLiteral("message"), QStringLiteral("Return"), kReaction);
    expectUnchanged(kModelTree, before, QStringLiteral("after-the-message"));
    expectReacting(kImportModelButton, kOpenModelFile);
    EXPECT_EQ(readBytes(path), bytes);
}

INSTANTIATE_TEST_SUITE_P(Folders, UnwritableFolderJourney,
                         ::testing::Values(FolderCase{"ReadOnly",
                                                      [](const QString &folder) {
                                                          return std::make_unique<ReadOnlyTarget>(
                                                              folder);
                                                      }}),
                         [](const ::testing::TestParamInfo<FolderCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
