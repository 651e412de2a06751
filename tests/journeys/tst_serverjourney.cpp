// A user's journey through a project on the data server, driven through the X server on the
// built program. The server runs as its own process under libfiu's launcher, whose remote
// control later makes it kill itself (SIGKILL) in the middle of a save; the configuration an
// administrator of a remote installation writes into the user's data folder points the program
// at it. The server's projects folder is read as the server left it on disk.
#include "ProjectJourney.h"
#include "ServerProcess.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

using namespace journey;

// The program's message boxes.
const QString kMessage = QStringLiteral("^(提示|确认|警告|错误)$");

// The title bar's Save As, between Save and Close Project.
const QPoint kSaveAsButton(155, 14);

// A server that is gone is noticed within a few seconds; its calls wait a little more.
constexpr JourneyDriver::Bound kServerGone = 60s;

// The server's failure point between a model save's staged files and their commit.
const QString kStagedSave = QStringLiteral("loftwise/modeldata/staged");

// The project files (*.ZPJ) in a folder and below.
QStringList projectFilesUnder(const QString &folder)
{
    QStringList found;
    QDirIterator files(folder, {QStringLiteral("*.ZPJ")}, QDir::Files | QDir::Hidden,
                       QDirIterator::Subdirectories);
    while (files.hasNext())
        found << files.next();
    return found;
}

// The files of a folder and below, with their sizes, as the server left them.
QStringList filesUnder(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        files << QStringLiteral("%1 (%2 bytes)")
                     .arg(QDir(folder).relativeFilePath(it.filePath()))
                     .arg(it.fileInfo().size());
    }
    files.sort();
    return files;
}

class ServerJourney : public ProjectJourney
{
protected:
    ServerProcess server;
    QString controlFifos;

    void SetUp() override
    {
        if (ServerProcess::failureInjector().isEmpty())
            GTEST_SKIP() << "libfiu's fiu-run is not installed";
        controlFifos = driver.homeFolder() + QStringLiteral("/fiu-ctrl");
        server.setLauncher({ServerProcess::failureInjector(), QStringLiteral("-f"), controlFifos});
        ASSERT_TRUE(server.start()) << server.output().constData();
        writeConfiguration();
    }

    // What the administrator of a remote installation writes into the user's data folder: the
    // data server and its port, no account service (so no login).
    void writeConfiguration()
    {
        const QString folder =
            driver.homeFolder() + QStringLiteral("/.local/share/Loftwise/Loftwise");
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile file(folder + QStringLiteral("/Loftwise.xml"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("<Loftwise><Version>2.0</Version><DataProxy><Local>False</Local>"
                                  "<Host>127.0.0.1</Host><Port>%1</Port></DataProxy></Loftwise>")
                       .arg(server.port())
                       .toUtf8());
    }

    // Enables a failure point in the running server through libfiu's remote control.
    void enableInServer(const QString &failurePoint)
    {
        QProcess control;
        control.start(QStringLiteral("fiu-ctrl"),
                      {QStringLiteral("-f"), controlFifos, QStringLiteral("-c"),
                       QStringLiteral("enable name=") + failurePoint,
                       QString::number(server.processId())});
        ASSERT_TRUE(control.waitForFinished(10000) && control.exitCode() == 0)
            << control.readAllStandardError().constData();
    }

    // The title bar's Save As: the proposed project file taken, the message that it was saved
    // answered. A server project's Save asks for no file.
    void saveAsProjectFile(const QString &stage)
    {
        click(kSaveAsButton);
        answerDialog(kSaveProject, QString(), QStringLiteral("Return"),
                     stage + QStringLiteral("-dialog"));
        answerDialog(kMessage, QString(), QStringLiteral("Return"), stage);
    }

    // A model through the browser's "Import Model". A remote project's code table stays on the
    // server: the conversion warns that it takes the program's own. Into a project with
    // buildings, the building goes where the matching proposes.
    void importModel(const QString &path, bool intoBuildings, const QString &stage)
    {
        pickModel(path, stage);
        answerDialog(kMessage, QString(), QStringLiteral("Return"),
                     stage + QStringLiteral("-code-table-warning"), kImport);
        if (intoBuildings)
            answerTheBuildingMatching(QStringLiteral("Tab Tab Return"), stage);
    }
};

TEST_F(ServerJourney, KeepsTheLastCompleteSaveWhenTheServerDiesInTheNextOne)
{
    startAtTheStartPage();
    createProjectAndDeclineTheImport();

    // The duplex imported (its model data saved on the server as one step), then the project
    // saved to its project file: the last complete save.
    importModel(driver.copyIntoHome(QStringLiteral(LOFTWISE_IFC_SAMPLES "/duplex-revit.ifc")),
                false, QStringLiteral("duplex"));
    waitForTheModel(kViewArea, QStringLiteral("duplex-drawn"));
    saveAsProjectFile(QStringLiteral("saved"));
    // The program draws its own title bar: the saved project shows as its file, not as a title.
    driver.waitUntil([&] { return !projectFilesUnder(driver.homeFolder()).isEmpty(); },
                     QStringLiteral("the project file written"), kReaction);
    const QStringList saved = filesUnder(server.projectsFolder());
    ASSERT_FALSE(saved.empty());

    // Another model, whose save the server dies in: between its staged files and their commit.
    enableInServer(kStagedSave);
    const QString annex = driver.homeFolder() + QStringLiteral("/duplex-annex.ifc");
    ASSERT_TRUE(QFile::copy(QStringLiteral(LOFTWISE_IFC_SAMPLES "/duplex-revit.ifc"), annex));
    importModel(annex, true, QStringLiteral("annex"));
    ASSERT_TRUE(server.waitForEnd()) << "the server outlived the save";

    // The program says so, the message goes with Return, and the window reacts after it.
    answerDialog(kMessage, QString(), QStringLiteral("Return"), QStringLiteral("server-gone"),
                 kServerGone);
    driver.expectProgramRunning(QStringLiteral("after the server went"));
    driver.screenshot(QStringLiteral("after-server-gone"));

    // Restarted on its port, the server holds the last complete save: opened again from its
    // tile, the project shows the duplex alone, and the server's folder is as that save left it.
    server.setLauncher({});
    ASSERT_TRUE(server.start(server.port())) << server.output().constData();
    // The import it died in left edits that net to nothing; the user does not save them.
    closeTheProject(QStringLiteral("closed"), QStringLiteral("alt+n"));
    reopenFromTheTile();
    waitForTheModel(kViewArea, QStringLiteral("reopened-duplex-alone"));
    EXPECT_EQ(filesUnder(server.projectsFolder()), saved);
    closeTheProgram();
}

} // namespace
