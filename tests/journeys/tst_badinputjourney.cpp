// Bad input fed to the built program through its own dialogs, by real input only: a file a
// user picks that is damaged, of an application no converter handles, not what its name says,
// a project file that a newer program wrote, and a save to a folder that cannot take it
// (read-only, or on a full disk). Each time the program says so in a message box (titled in
// Chinese) that a key dismisses, the window reacts afterwards, and nothing the user had is
// changed: the browser lists what it listed, the start page stays, a project file keeps its
// bytes. The pictures show each message.
#include "FullDisk.h"
#include "JourneyDriver.h"
#include "ProgramWindows.h"
#include "ProjectJourney.h"
#include "ReadOnlyFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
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
// The disk that a save finds full: its size, and the bytes it keeps free once filled.
constexpr std::uint64_t kFullDiskSize = 2 * 1024 * 1024;
constexpr std::uint64_t kFullDiskSpare = 4096;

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

// Repacks a saved project file (a ZIP archive around the project's record database) with its
// database's version marks replaced, as a newer program would have written it: the database is
// turned into its JSON form by tvqtool, its marks set, turned back and put in place of the old
// entry, the archive's comment (the project id) kept.
const char kRestampProject[] = R"(
import json, os, subprocess, sys, tempfile, zipfile
path, tvqtool, marks = sys.argv[1], sys.argv[2], dict(zip(sys.argv[3::2], sys.argv[4::2]))
with zipfile.ZipFile(path) as archive:
    entries = [(info, archive.read(info)) for info in archive.infolist()]
    comment = archive.comment
work = tempfile.mkdtemp()
database, described = os.path.join(work, 'db.TVQ'), os.path.join(work, 'db.json')
def restamp(data):
    open(database, 'wb').write(data)
    subprocess.run([tvqtool, 'to-json', database, described], check=True, timeout=60)
    model = json.load(open(described))
    props = model.setdefault('extProps', [])
    for code, value in marks.items():
        found = [p for p in props if p['code'] == code] or [props.append({'code': code}) or props[-1]]
        for p in found:
            p['value'] = value
    json.dump(model, open(described, 'w'))
    subprocess.run([tvqtool, 'to-tvq', described, database], check=True, timeout=60)
    return open(database, 'rb').read()
stamped = 0
with zipfile.ZipFile(path, 'w') as archive:
    archive.comment = comment
    for info, data in entries:
        if info.filename.endswith('DLXProjectTemplate.TVQ'):
            data, stamped = restamp(data), stamped + 1
        archive.writestr(info, data)
sys.exit(0 if stamped == 1 else 3)
)";

// The project file at `path` restamped with the version marks `marks` (code, value, ...).
void restampProject(const QString &path, const QStringList &marks)
{
    QProcess python;
    python.start(QStringLiteral("python3"),
                 QStringList{QStringLiteral("-c"), QLatin1String(kRestampProject), path,
                             QStringLiteral(LOFTWISE_TVQTOOL)} +
                     marks);
    if (!python.waitForFinished(120000) || python.exitStatus() != QProcess::NormalExit ||
        python.exitCode() != 0)
        throw std::runtime_error("cannot restamp " + path.toStdString() + ": " +
                                 python.readAllStandardError().toStdString());
}

// A folder that stops taking files once `takeAway` is called; false, with the reason in
// `whyNot`, when that cannot be had here.
class UnwritableFolder
{
public:
    virtual ~UnwritableFolder() = default;
    virtual bool takeAway(std::string *whyNot) = 0;
};

// Refuses new entries, also to root (see ReadOnlyFolder).
class ReadOnlyTarget : public UnwritableFolder
{
public:
    explicit ReadOnlyTarget(const QString &path)
        : m_path(path)
    {}
    bool takeAway(std::string *whyNot) override
    {
        m_folder = std::make_unique<ReadOnlyFolder>(QFile::encodeName(m_path).toStdString());
        *whyNot = "this file system lets the folder be written anyway";
        return m_folder->isReadOnly();
    }

private:
    QString m_path;
    std::unique_ptr<ReadOnlyFolder> m_folder;
};

// A small disk of its own (see FullDisk) from the start, filled but for a few KB: far less than
// a project file of the program needs.
class FullTarget : public UnwritableFolder
{
public:
    explicit FullTarget(const QString &path)
        : m_disk(QFile::encodeName(path).toStdString(), kFullDiskSize)
    {}
    bool takeAway(std::string *whyNot) override
    {
        *whyNot = m_disk.whyNot();
        return m_disk.fill(kFullDiskSpare) && m_disk.freeBytes() <= kFullDiskSpare;
    }

private:
    FullDisk m_disk;
};

class BadInputJourney : public ProjectJourney
{
protected:
    QImage part(const QImage &screen, const QRect &area) const
    {
        return screen.copy(windowArea(area));
    }

    QString inputFolder()
    {
        const QString folder = driver.homeFolder() + QStringLiteral("/input");
        QDir().mkpath(folder);
        return folder;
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
    createProjectAndDeclineTheImport();
    const QImage before = driver.stillScreen();
    click(kImportModelButton);
    answerFileDialog(kOpenModelFile, path);
    answerDialog(kMessageBox, QString(), QLatin1String(c.dismissKey), QStringLiteral("message"),
                 kRefusal);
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
    answerDialog(kMessageBox, QString(), QStringLiteral("Escape"), QStringLiteral("message"));
    expectUnchanged(kStartPageButtons, before, QStringLiteral("start-page-again"));
    expectReacting(kOpenProjectButton, kOpenProjectFile);
    EXPECT_EQ(readBytes(path), bytes);
}

struct NewerProjectCase
{
    const char *name;
    const char *productVersion;
    const char *revision;
};

void PrintTo(const NewerProjectCase &c, std::ostream *out)
{
    *out << c.name;
}

class NewerProjectJourney : public BadInputJourney,
                            public ::testing::WithParamInterface<NewerProjectCase>
{};

// A project file whose database a newer program wrote (of a newer revision, whatever version it
// names) opens with a warning that a key dismisses, and the file is left as it was; the project
// opens in the browser, whose import prompt comes as for any project without models.
TEST_P(NewerProjectJourney, OpensWithAWarningAndIsKept)
{
    const NewerProjectCase &c = GetParam();
    const QString path = inputFolder() + QStringLiteral("/newer.ZPJ");
    startAtTheStartPage();
    createProjectAndDeclineTheImport();
    saveTheProject(path);
    closeTheProject(QStringLiteral("closed"));
    restampProject(path, {QStringLiteral("ProductVersion"), QLatin1String(c.productVersion),
                          QStringLiteral("Revision"), QLatin1String(c.revision)});
    const QByteArray bytes = readBytes(path);

    click(kOpenProjectButton);
    answerFileDialog(kOpenProjectFile, path);
    answerDialog(kMessageBox, QString(), QStringLiteral("Return"), QStringLiteral("message"));
    answerFileDialog(kOpenModelFile, QString(), QStringLiteral("Escape"));
    driver.screenshot(QStringLiteral("opened"));
    driver.expectProgramRunning(QStringLiteral("after the newer project opened"));
    EXPECT_EQ(readBytes(path), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, NewerProjectJourney,
    ::testing::Values(NewerProjectCase{"NewerVersionAndRevision", "99.0", "99"},
                      NewerProjectCase{"OlderVersionNewerRevision", "1.0", "99"}),
    [](const ::testing::TestParamInfo<NewerProjectCase> &info) {
        return std::string(info.param.name);
    });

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
    createProjectAndDeclineTheImport();
    saveTheProject(path);
    const QByteArray bytes = readBytes(path);
    std::string whyNot;
    if (!target->takeAway(&whyNot))
        GTEST_SKIP() << whyNot;
    const QImage before = driver.stillScreen();
    click(kSaveButton);
    answerDialog(kMessageBox, QString(), QStringLiteral("Return"), QStringLiteral("message"));
    expectUnchanged(kModelTree, before, QStringLiteral("after-the-message"));
    expectReacting(kImportModelButton, kOpenModelFile);
    EXPECT_EQ(readBytes(path), bytes);
}

template<typename Target>
std::unique_ptr<UnwritableFolder> makeTarget(const QString &folder)
{
    return std::make_unique<Target>(folder);
}

INSTANTIATE_TEST_SUITE_P(Folders, UnwritableFolderJourney,
                         ::testing::Values(FolderCase{"ReadOnly", makeTarget<ReadOnlyTarget>},
                                           FolderCase{"Full", makeTarget<FullTarget>}),
                         [](const ::testing::TestParamInfo<FolderCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
