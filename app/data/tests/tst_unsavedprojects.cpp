// What a start leaves of the projects folder when marks of never-saved projects are there: the
// cases of crafted marks, links and folders, each with what must stay and what must go.
#include "DLXAppPaths.h"
#include "DLXLocalDataProxy.h"
#include "DLXProjectStore.h"
#include "DataTestEnvironment.h"
#include "EndedProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A projects folder and a folder outside the data folder. Paths start with "Projects/",
// "outside/" or "data/" (the data folder itself).
class Scene
{
public:
    Scene()
    {
        datatest::resetEnvironment();
        QDir().mkpath(path("Projects/History"));
    }

    QString path(const QString &name) const
    {
        const int slash = name.indexOf(QLatin1Char('/'));
        const QString area = name.left(slash);
        const QString rest = name.mid(slash + 1);
        if (area == QLatin1String("Projects"))
            return projectsRootPath() + rest;
        if (area == QLatin1String("outside"))
            return m_outside.filePath(rest);
        return dataFolderPath() + QLatin1Char('/') + rest;
    }

    void file(const QString &name, const QByteArray &bytes = "precious") const
    {
        const QString at = path(name);
        QDir().mkpath(QFileInfo(at).path());
        QFile out(at);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }

    void folder(const QString &name) const { ASSERT_TRUE(QDir().mkpath(path(name))); }

    void link(const QString &target, const QString &name) const
    {
        ASSERT_TRUE(QFile::link(path(target), path(name)));
    }

    // What the program writes into a mark: "<process id>@<machine>".
    static QByteArray owner(qint64 processId, const QString &machine = machineName())
    {
        return QByteArray::number(processId) + '@' + machine.toUtf8();
    }
    static QString machineName() { return QSysInfo::machineHostName(); }
    QByteArray ended() const { return owner(m_endedProcess); }

    bool present(const QString &name) const
    {
        const QFileInfo entry(path(name));
        return entry.exists() || entry.isSymLink();
    }

private:
    QTemporaryDir m_outside;
    qint64 m_endedProcess = endedProcessId();
};

struct MarkCase
{
    const char *what;
    std::function<void(const Scene &)> make;
    QStringList kept;
    QStringList gone;
};

const MarkCase kMarkCases[] = {
    {"(1) a new project of a run that ended",
     [](const Scene &s) {
         s.file("Projects/1001/File/a.txt", "data");
         s.file("Projects/.1001.unsaved", s.ended());
     },
     {},
     {"Projects/1001", "Projects/.1001.unsaved"}},
    {"(2) a project folder that is a link to a folder outside",
     [](const Scene &s) {
         s.file("outside/linked/keep1.txt");
         s.file("outside/linked/sub/keep2.txt");
         s.link("outside/linked", "Projects/1002");
         s.file("Projects/.1002.unsaved", s.ended());
     },
     {"outside/linked/keep1.txt", "outside/linked/sub/keep2.txt", "Projects/1002",
      "Projects/.1002.unsaved"},
     {}},
    {"(3) a project folder holding links to an outside folder and an outside file",
     [](const Scene &s) {
         s.file("outside/inner/keep3.txt");
         s.file("outside/file4.txt");
         s.folder("Projects/1003");
         s.link("outside/inner", "Projects/1003/lnk");
         s.link("outside/file4.txt", "Projects/1003/flnk");
         s.file("Projects/.1003.unsaved", s.ended());
     },
     {"outside/inner/keep3.txt", "outside/file4.txt"},
     {"Projects/1003", "Projects/.1003.unsaved"}},
    // The program's own marks of those ids name this run, which goes on.
    {"(4) marks whose names hold no id, or an id spelt otherwise than the program writes it",
     [](const Scene &s) {
         for (const char *id : {"1004", "1005", "1006"}) {
             s.file(QStringLiteral("Projects/%1/x").arg(id), "s");
             s.file(QStringLiteral("Projects/.%1.unsaved").arg(id),
                    Scene::owner(QCoreApplication::applicationPid()));
         }
         for (const char *mark :
              {"...unsaved", ".. .unsaved", ".01004.unsaved", ".+1005.unsaved", ". 1006.unsaved"})
             s.file(QStringLiteral("Projects/") + mark, s.ended());
     },
     {"Projects/1004/x", "Projects/1005/x", "Projects/1006/x", "Projects/...unsaved",
      "Projects/.. .unsaved", "Projects/.01004.unsaved", "Projects/.+1005.unsaved",
      "Projects/. 1006.unsaved"},
     {}},
    {"(5) a mark that is a link to an outside file, with no project folder",
     [](const Scene &s) {
         s.file("outside/markfile", s.ended());
         s.link("outside/markfile", "Projects/.1007.unsaved");
     },
     {"outside/markfile", "Projects/.1007.unsaved"},
     {}},
    // A mark naming an ended run of this machine is all the program knows of a project never
    // saved: beside a saved project's folder it cannot be told from its own.
    {"(6) a saved project without a mark, and one with a mark naming an ended run",
     [](const Scene &s) {
         s.file("Projects/1008/db", "saved");
         s.file("Projects/1009/db", "saved");
         s.file("Projects/.1009.unsaved", s.ended());
     },
     {"Projects/1008/db"},
     {"Projects/1009", "Projects/.1009.unsaved"}},
    // A save lists its project after it took the mark away: a mark beside a listed project is
    // one a save could not have left.
    {"(6b) a saved project the project list names, with a mark naming an ended run",
     [](const Scene &s) {
         s.file("Projects/1019/db", "saved");
         s.file("Projects/.1019.unsaved", s.ended());
         ASSERT_TRUE(DLXProjectStore(projectsRootPath(), templateFolderPath())
                         .addToProjectList(1019, QStringLiteral("saved")));
     },
     {"Projects/1019/db"},
     {"Projects/.1019.unsaved"}},
    {"(7) marks of a live run, of another machine, with a line end, of process 0 and of a "
     "negative process",
     [](const Scene &s) {
         for (const char *id : {"1010", "1011", "1012", "1013", "1014"})
             s.file(QStringLiteral("Projects/%1/x").arg(id), "s");
         s.file("Projects/.1010.unsaved", Scene::owner(1));
         s.file("Projects/.1011.unsaved",
                s.ended().replace(Scene::machineName().toUtf8(), "otherhost"));
         s.file("Projects/.1012.unsaved", s.ended() + '\n');
         s.file("Projects/.1013.unsaved", Scene::owner(0));
         s.file("Projects/.1014.unsaved", Scene::owner(-5));
     },
     {"Projects/1010/x", "Projects/1011/x", "Projects/1012/x", "Projects/1013/x", "Projects/1014/x",
      "Projects/.1010.unsaved", "Projects/.1011.unsaved", "Projects/.1012.unsaved",
      "Projects/.1013.unsaved", "Projects/.1014.unsaved"},
     {}},
    {"(8) a project folder that is a link to nothing",
     [](const Scene &s) {
         s.link("outside/nothere", "Projects/1015");
         s.file("Projects/.1015.unsaved", s.ended());
     },
     {"Projects/1015", "Projects/.1015.unsaved"},
     {}},
    {"(9) a project folder that is a link to the data folder",
     [](const Scene &s) {
         s.file("data/settings.txt");
         s.link("data/", "Projects/1016");
         s.file("Projects/.1016.unsaved", s.ended());
     },
     {"data/settings.txt", "Projects/History", "Projects/1016", "Projects/.1016.unsaved"},
     {}},
    {"(10) a project folder that is a link to a file",
     [](const Scene &s) {
         s.file("outside/file5.txt");
         s.link("outside/file5.txt", "Projects/1017");
         s.file("Projects/.1017.unsaved", s.ended());
     },
     {"outside/file5.txt", "Projects/1017", "Projects/.1017.unsaved"},
     {}},
    {"(11) a mark that is a folder",
     [](const Scene &s) {
         s.folder("Projects/.1018.unsaved");
         s.file("Projects/1018/x", "s");
     },
     {"Projects/.1018.unsaved", "Projects/1018/x"},
     {}},
};

} // namespace

// The start clears what ended runs left of never-saved projects: only a real folder named by a
// mark the program could have written goes, and nothing is removed through a link.
TEST(UnsavedProjects, TheStartRemovesOnlyRealFoldersOfMarksThatNameAnEndedRun)
{
    for (const MarkCase &c : kMarkCases) {
        SCOPED_TRACE(c.what);
        const Scene scene;
        c.make(scene);
        DLXLocalDataProxy().removeAbandonedProjects();
        for (const QString &name : c.kept)
            EXPECT_TRUE(scene.present(name)) << name.toStdString() << " is gone";
        for (const QString &name : c.gone)
            EXPECT_FALSE(scene.present(name)) << name.toStdString() << " stays";
    }
}

// The project manager's delete of a never-saved project leaves a link in the folder's place, and
// what it points to, alone.
TEST(UnsavedProjects, DeletingAMarkedProjectWhoseFolderIsALinkKeepsWhatItPointsTo)
{
    const Scene scene;
    scene.file("outside/linked/keep.txt");
    scene.link("outside/linked", "Projects/2001");
    scene.file("Projects/.2001.unsaved", Scene::owner(QCoreApplication::applicationPid()));
    EXPECT_TRUE(DLXLocalDataProxy().deleteProject(2001));
    EXPECT_TRUE(scene.present("outside/linked/keep.txt"));
    EXPECT_TRUE(scene.present("Projects/2001"));
}
