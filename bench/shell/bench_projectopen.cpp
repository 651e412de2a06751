// Opening a large project file through the main window's open path: the file is checked,
// its 2,000 entries (100 MB, incompressible) are extracted into the project's folder, the
// project database is loaded and the project pages are shown. Closing is not timed.
#include "DLXAppContext.h"
#include "DLXHelloWnd.h"
#include "DLXMainWindow.h"
#include "DLXProject.h"
#include "ShellBenchMain.h"
#include "XKQDialogs.h"
#include "XKQMessageBoxRecorder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kEntries = 2000;
constexpr int kEntryBytes = 50000; // 2,000 x 50,000 bytes = 100 MB

void writeEntries(const QString &folder)
{
    QDir().mkpath(folder);
    QByteArray bytes(kEntryBytes, Qt::Uninitialized);
    QRandomGenerator random(35);
    for (int i = 0; i < kEntries; ++i) {
        random.fillRange(reinterpret_cast<quint32 *>(bytes.data()), kEntryBytes / 4);
        QFile file(QDir(folder).filePath(QStringLiteral("entry-%1.bin").arg(i, 4, 10, QChar('0'))));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(file.fileName()));
    }
}

// A new project with the entries beside its database, saved to a project file.
QString makeLargeProjectFile(DLXMainWindow &window, const QString &folder)
{
    window.startPage()->newProjectButton()->click();
    DLXProject *project = window.project();
    if (!project)
        qFatal("no project was created");
    writeEntries(projectFolderPath(project->projectId()) + QStringLiteral("Attachments"));
    const QString path = QDir(folder).filePath(QStringLiteral("Large.ZPJ"));
    XKQDialogAnswers answers;
    answers.onFileDialog([path](const XKQFileDialogRequest &) { return QStringList{path}; });
    window.slotSave();
    XKQMessageBoxRecorder no(QMessageBox::No);
    window.slotClose();
    return path;
}

void BM_OpenA100MBProjectOf2000Entries(benchmark::State &state)
{
    DLXAppContext context;
    context.openSystemDatabase();
    DLXMainWindow window;
    window.resize(1920, 1080);
    window.show();
    QTemporaryDir folder;
    const QString path = makeLargeProjectFile(window, folder.path());
    state.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
    XKQMessageBoxRecorder boxes(QMessageBox::No);
    for (auto _ : state) {
        window.openProject(path);
        if (!window.project())
            state.SkipWithError("the project file did not open");
        state.PauseTiming();
        window.slotClose();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenA100MBProjectOf2000Entries)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return runShellBenchmarks(argc, argv);
}
