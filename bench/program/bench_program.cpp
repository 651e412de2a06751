// Figures of the whole program as its users meet it. Run under xvfb-run with Mesa:
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_program
//
// - The program started as a user starts it (build/bin/Loftwise --screenshot) to its painted
//   start page: from the start of the process to the time the picture of the first painted
//   window was written, with a fresh data folder and with the one the first start left; the
//   program's CPU time, its time to its end and its peak memory beside it.
// - A project file of 100,000 EDOs on 50 floors opened in the main window, as from the start
//   page, up to the first painted frame of its model in the model browser's 3D view: the file
//   unpacked into a project folder that is not there yet, the model browser shown, its model
//   file checked and drawn; the picture of that frame goes to <build>/pictures/program.
// - Only when LOFTWISE_BENCH_PROGRAM_IMPORT_FOLD names a fold (300 for the figure): the
//   carwash-tekla sample copied that many times, converted by ifc2ikat and its package imported
//   by operation 257 into an empty project (as bench_import does), beside the same IFC file
//   imported through the model browser's import button of the main window (conversion and
//   import, every dialog answered through its seam). Skipped when the temporary folder or the
//   memory is short. Minutes at 300-fold (about a million objects).
//
// Each input is made on demand in the temporary folder and removed afterwards.
#include "DLXAppContext.h"
#include "DLXAppPaths.h"
#include "DLXAutoMatchBuildingDlg.h"
#include "DLXBrowserBusIds.h"
#include "DLXCentralProcessingEvent.h"
#include "DLXCommonCtrlRegistration.h"
#include "DLXContainmentModel.h"
#include "DLXCustomUIEvent.h"
#include "DLXFileBuildingDetail.h"
#include "DLXGeoBodyDecoder.h"
#include "DLXHelloWnd.h"
#include "DLXIfcSystemSetting.h"
#include "DLXImportModules.h"
#include "DLXMainWindow.h"
#include "DLXModelBrowserModule.h"
#include "DLXModelTree.h"
#include "DLXModelViewerUI.h"
#include "DLXModuleRegistry.h"
#include "DLXProjectModuleFactory.h"
#include "DLXNavigateMenu.h"
#include "DLXPanelsRegistration.h"
#include "DLXProject.h"
#include "DLXProjectWindow.h"
#include "DLXSimpleSelectCommand.h"
#include "DLXUIEventDispatcher.h"
#include "DLXViewerRegistration.h"
#include "DrawingBodyGeometry.h"
#include "IDLXDataProxy.h"
#include "LargeBrowserProject.h"
#include "ModelImportRun.h"
#include "PeakMemory.h"
#include "ProcessRun.h"
#include "ProgressWatch.h"
#include "ReplicatedSample.h"
#include "ShellBenchMain.h"
#include "TVQTable.h"
#include "XKQDialogs.h"
#include "XKQMessageBoxRecorder.h"

#include <CViewer.h>

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <memory>

namespace {

using Item = DLXTreeItemModel::TreeItem;

const QString kSamples = QStringLiteral(LOFTWISE_SOURCE_DIR "/ifc/engine/tests/data/");
constexpr quint64 kLargeProjectId = 8282;

std::unique_ptr<DLXAppContext> g_context;

QString programPicture(const QString &name)
{
    QDir folder(QStringLiteral(LOFTWISE_PICTURES_DIR));
    folder.mkpath(QStringLiteral("."));
    return folder.absoluteFilePath(name + QStringLiteral(".png"));
}

// The main window's set-up as the program's main() does it.
void setUpProgram()
{
    setDrawingBodyDecoder(&drawingBodyGeometries);
    registerModelBrowserModule();
    registerImportModules();
    registerViewerUIFactories();
    registerCommonCtrlUIFactories();
    registerPanelsUIFactories();
    registerSimpleSelectCommand();
    g_context = std::make_unique<DLXAppContext>();
    g_context->openSystemDatabase();
    // A new project's floors are not asked for here.
    g_context->systemModel()
        .findTable(QStringLiteral("Option"), QStringLiteral("DB"))
        .record(0)
        .setAsBoolean(QStringLiteral("ShowAddFloorPrompt"), false);
}

void releaseProgram()
{
    moduleRegistry().clear();
    g_context.reset();
}

// The main window shown on the screen, its start page painted.
std::unique_ptr<DLXMainWindow> shownMainWindow()
{
    auto window = std::make_unique<DLXMainWindow>();
    window->resize(1920, 1080);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qFatal("the benchmark needs a display: run it under xvfb-run");
    return window;
}

// The model browser of the open project, reached through the navigation as a user does.
DLXModelBrowserModule *modelBrowser(DLXMainWindow &window)
{
    DLXProjectWindow &projectWindow = *window.projectWindow();
    auto *browser = qobject_cast<DLXModelBrowserModule *>(projectWindow.pages()->currentWidget());
    if (browser)
        return browser;
    if (QAction *entry = projectWindow.navigateMenu()->moduleAction(QStringLiteral("ModelBrowser")))
        entry->trigger();
    QCoreApplication::processEvents();
    return qobject_cast<DLXModelBrowserModule *>(projectWindow.pages()->currentWidget());
}

void closeProjectUnsaved(DLXMainWindow &window)
{
    const XKQMessageBoxRecorder doNotSave(QMessageBox::No);
    window.slotClose();
}

// Draws the view's frame and waits until the GPU has drawn it.
void drawView(vmk::CViewer &viewer)
{
    viewer.repaint();
    viewer.makeCurrent();
    viewer.context()->functions()->glFinish();
    viewer.doneCurrent();
}

double secondsBetween(std::chrono::system_clock::time_point from, const QString &writtenFile)
{
    struct stat status {};
    if (stat(QFile::encodeName(writtenFile).constData(), &status) != 0)
        return -1;
    const auto written = std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::seconds(status.st_mtim.tv_sec) +
            std::chrono::nanoseconds(status.st_mtim.tv_nsec)));
    return std::chrono::duration<double>(written - from).count();
}

// ---- Start to a painted start page, the program as its own process.

void BM_ProgramStartToAPaintedStartPage(benchmark::State &state)
{
    const bool freshDataFolder = state.range(0) == 0;
    QTemporaryDir work;
    const QString data = work.filePath(QStringLiteral("data"));
    const QString picture = work.filePath(QStringLiteral("start-page.png"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LOFTWISE_DATA_DIR"), data);
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (!freshDataFolder)
        runProcess(QStringLiteral(LOFTWISE_PROGRAM), {QStringLiteral("--screenshot"), picture},
                   environment);
    for (auto _ : state) {
        if (freshDataFolder)
            QDir(data).removeRecursively();
        QFile::remove(picture);
        const ProcessRun run = runProcess(QStringLiteral(LOFTWISE_PROGRAM),
                                          {QStringLiteral("--screenshot"), picture}, environment);
        const double painted = secondsBetween(run.startedAt, picture);
        if (!run.ended || painted < 0) {
            state.SkipWithError("the program did not write its first painted window");
            return;
        }
        state.SetIterationTime(painted);
        state.counters["program_cpu_s"] = run.cpuSeconds;
        state.counters["to_its_end_s"] = run.wallSeconds;
        state.counters["peak_MB"] = run.peakMegabytes;
    }
    QFile::copy(picture, programPicture(freshDataFolder ? QStringLiteral("start-page-first-start")
                                                        : QStringLiteral("start-page")));
    state.SetLabel(freshDataFolder ? "fresh data folder" : "data folder of an earlier start");
}
BENCHMARK(BM_ProgramStartToAPaintedStartPage)
    ->DenseRange(0, 1)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// ---- A project file of 100,000 EDOs opened to its first painted 3D frame.

// The project file, written once: made in code, saved as the program saves it, and its folder
// removed so that each opening unpacks it as on a machine that never had it.
QString largeProjectFile(const QTemporaryDir &folder)
{
    const QString path = folder.filePath(QStringLiteral("Large.ZPJ"));
    if (QFileInfo::exists(path))
        return path;
    {
        const auto made = largeproject::make(kLargeProjectId);
        if (!made->project()->save(path))
            return QString();
    }
    IDLXDataProxy::instance()->deleteProject(kLargeProjectId);
    QDir(projectFolderPath(kLargeProjectId)).removeRecursively();
    return path;
}

void BM_OpenAProjectOfOneHundredThousandEdosToItsFirst3DFrame(benchmark::State &state)
{
    static const QTemporaryDir folder;
    const QString file = largeProjectFile(folder);
    if (file.isEmpty()) {
        state.SkipWithError("the project file could not be written");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        QDir(projectFolderPath(kLargeProjectId)).removeRecursively();
        const std::unique_ptr<DLXMainWindow> window = shownMainWindow();
        resetPeakResident();
        const double cpuBefore = ownCpuSeconds();
        QElapsedTimer clock;
        clock.start();
        state.ResumeTiming();

        window->openProject(file);
        DLXModelBrowserModule *browser = window->project() ? modelBrowser(*window) : nullptr;
        const double opened = clock.elapsed() / 1000.0;
        Item *modelFile =
            browser ? browser->modelTree()->containmentModel()->rootItem()->child(0) : nullptr;
        if (!modelFile) {
            state.SkipWithError("the project did not open in the model browser");
            return;
        }
        modelFile->setCheckState(Qt::Checked);
        const double checked = clock.elapsed() / 1000.0;
        DLXCustomUIEvent zoomAll;
        zoomAll.setCommandId(browserbus::ZoomAll);
        QCoreApplication::sendEvent(browser->dispatcher(), &zoomAll);
        drawView(*browser->view()->viewer());

        state.PauseTiming();
        state.counters["opened_s"] = opened;
        state.counters["model_checked_s"] = checked;
        state.counters["cpu_s"] = ownCpuSeconds() - cpuBefore;
        state.counters["peak_MB"] = peakResidentSinceResetMegabytes();
        state.counters["edos"] = window->project()->table(QStringLiteral("EDO")).recordCount();
        browser->view()->viewer()->GrabFrame().save(programPicture(QStringLiteral("large-project-first-frame")));
        closeProjectUnsaved(*window);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenAProjectOfOneHundredThousandEdosToItsFirst3DFrame)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// ---- The large IFC file imported through the program beside the converter and the import.

struct Measured
{
    double wall = 0;
    double cpu = 0;
    double peak = 0;
};

int askedImportFold()
{
    return qEnvironmentVariableIntValue("LOFTWISE_BENCH_PROGRAM_IMPORT_FOLD");
}

std::uint64_t availableMemoryBytes()
{
    std::ifstream info("/proc/meminfo");
    std::string key;
    std::uint64_t kilobytes = 0;
    std::string unit;
    while (info >> key >> kilobytes >> unit)
        if (key == "MemAvailable:")
            return kilobytes * 1024;
    return 0;
}

// Why the large import is not run, or nothing when it is. Per fold: about 12 MB of files and
// 25 MB of memory (the import's peak was 3 GB at 300-fold, the conversion's about as much).
QString largeImportSkipReason(int fold)
{
    if (fold <= 0)
        return QStringLiteral("set LOFTWISE_BENCH_PROGRAM_IMPORT_FOLD (300) to run it");
    if (!hasRoomFor(std::filesystem::temp_directory_path(), (std::uintmax_t(12) << 20) * fold))
        return QStringLiteral("too little room in the temporary folder");
    if (availableMemoryBytes() < (std::uint64_t(25) << 20) * std::uint64_t(fold))
        return QStringLiteral("too little memory");
    return QString();
}

Measured convertWithIfc2ikat(const QString &ifc, const QString &package)
{
    const ProcessRun run = runProcess(QStringLiteral(LOFTWISE_IFC2IKAT), {ifc, package},
                                      QProcessEnvironment::systemEnvironment());
    if (!run.ended)
        return {};
    return {run.wallSeconds, run.cpuSeconds, run.peakMegabytes};
}

// Operation 257 of the package into an empty local project, to notification 513.
Measured importPackage(const QString &package)
{
    std::unique_ptr<DLXProject> project = newBenchProject(9301);
    QElapsedTimer clock;
    ImportDone done;
    done.clock = &clock;
    ProgressWatch progress(clock);
    resetPeakResident();
    const double cpuBefore = ownCpuSeconds();
    clock.start();
    if (!runModelImport(*project, package, done))
        return {};
    progress.finish();
    printPhases(progress);
    return {done.at / 1000.0, ownCpuSeconds() - cpuBefore, peakResidentSinceResetMegabytes()};
}

// The seconds the import's dialogs took to answer, the user's thinking left out.
double g_dialogSeconds = 0;

// The dialogs of an IFC file's import, answered as the user does: the file's groups matched
// (or the matching skipped), the groups' buildings made under their own names.
int answerImportDialogs(QDialog &dialog)
{
    QElapsedTimer answering;
    answering.start();
    const auto timed = [&answering](int result) {
        g_dialogSeconds += answering.elapsed() / 1000.0;
        return result;
    };
    if (auto *systems = qobject_cast<DLXIfcSystemSetting *>(&dialog)) {
        systems->slotContinue();
        if (systems->result() != QDialog::Accepted)
            systems->slotSkip();
        return timed(systems->result());
    }
    if (auto *matching = qobject_cast<DLXAutoMatchBuildingDlg *>(&dialog)) {
        int named = 0;
        for (DLXFileBuildingDetail *row : matching->rows()) {
            if (row->matchType() == DLXFileBuildingDetail::NotReady)
                row->nameEdit()->setText(QStringLiteral("Building %1").arg(++named));
        }
        matching->slotUpload();
        return timed(matching->result());
    }
    std::fprintf(stderr, "cancelled: %s\n", dialog.metaObject()->className());
    return int(QDialog::Rejected);
}

// The time notification 513 (the import done, its detail store written) is first sent, before
// any receiver of the program acts on it.
class FirstImportNotice : public QObject
{
public:
    explicit FirstImportNotice(QElapsedTimer &clock)
        : m_clock(clock)
    {
        qApp->installEventFilter(this);
    }
    ~FirstImportNotice() override { qApp->removeEventFilter(this); }

    double seconds = -1;
    double cpuSeconds = 0; // of the process so far
    double peakMegabytes = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (seconds < 0 && event->type() == DLXCentralProcessingEvent::kType &&
            static_cast<DLXCentralProcessingEvent *>(event)->code() == dlxop::ModelImported) {
            seconds = m_clock.elapsed() / 1000.0;
            cpuSeconds = ownCpuSeconds();
            peakMegabytes = peakResidentSinceResetMegabytes();
        }
        return false;
    }

private:
    QElapsedTimer &m_clock;
};

// A new project made from the start page and the IFC file picked through the model browser's
// import button: conversion and import up to notification 513, as the package import is timed;
// the model's floors loaded and drawn after it are timed apart (drawnSeconds).
Measured importThroughTheProgram(const QString &ifc, double &drawnSeconds, QString &failure)
{
    XKQDialogAnswers answers;
    // The new project's own offer of a model file is declined, as in the user journey.
    bool importing = false;
    answers.onFileDialog([&](const XKQFileDialogRequest &) {
        return importing ? QStringList{ifc} : QStringList();
    });
    answers.onExec(&answerImportDialogs);
    const XKQMessageBoxRecorder boxes;
    const std::unique_ptr<DLXMainWindow> window = shownMainWindow();
    window->startPage()->newProjectButton()->click();
    DLXModelBrowserModule *browser = window->project() ? modelBrowser(*window) : nullptr;
    if (!browser) {
        failure = QStringLiteral("no new project in the model browser");
        return {};
    }
    resetPeakResident();
    const double cpuBefore = ownCpuSeconds();
    QElapsedTimer clock;
    ProgressWatch progress(clock);
    FirstImportNotice imported(clock);
    g_dialogSeconds = 0;
    clock.start();
    importing = true;
    browser->importButton()->click();
    drawView(*browser->view()->viewer());
    drawnSeconds = clock.elapsed() / 1000.0;
    const Measured measured{imported.seconds, imported.cpuSeconds - cpuBefore,
                            imported.peakMegabytes};
    std::fprintf(stderr, "model drawn after %.1f s (%.1f s of CPU), peak %.0f MB\n", drawnSeconds,
                 ownCpuSeconds() - cpuBefore, peakResidentSinceResetMegabytes());
    progress.finish();
    printPhases(progress);
    std::fprintf(stderr, "dialogs answered in %.2f s\n", g_dialogSeconds);
    if (window->project()->table(QStringLiteral("ModelFile")).recordCount() != 1)
        failure = QStringLiteral("not imported: ") + boxes.requests().value(0).text;
    browser->view()->viewer()->GrabFrame().save(programPicture(QStringLiteral("large-import")));
    closeProjectUnsaved(*window);
    return measured;
}

void reportMeasured(benchmark::State &state, const char *name, const Measured &measured)
{
    state.counters[std::string(name) + "_s"] = measured.wall;
    state.counters[std::string(name) + "_cpu_s"] = measured.cpu;
    state.counters[std::string(name) + "_peak_MB"] = measured.peak;
    std::fprintf(stderr, "%-16s wall %8.1f s  cpu %8.1f s  peak %7.0f MB\n", name, measured.wall,
                 measured.cpu, measured.peak);
}

void BM_ImportTheLargeCarwashThroughTheProgram(benchmark::State &state)
{
    const int fold = askedImportFold();
    const QString skip = largeImportSkipReason(fold);
    if (!skip.isEmpty()) {
        state.SkipWithError(skip.toStdString().c_str());
        return;
    }
    const QTemporaryDir work(QDir::temp().filePath(QStringLiteral("bench-program-XXXXXX")));
    const QString ifc = work.filePath(QStringLiteral("carwash-%1.ifc").arg(fold));
    if (!writeReplicatedSample((kSamples + QStringLiteral("carwash-tekla.ifc")).toStdString(),
                               fold, ifc.toStdString())) {
        state.SkipWithError("the large IFC file could not be written");
        return;
    }
    for (auto _ : state) {
        const QString package = work.filePath(QStringLiteral("converted.ikat"));
        const Measured converted = convertWithIfc2ikat(ifc, package);
        const Measured imported = converted.wall > 0 ? importPackage(package) : Measured{};
        QFile::remove(package);
        if (imported.wall <= 0) {
            state.SkipWithError("ifc2ikat or the package import failed");
            return;
        }
        QString failure;
        double drawn = 0;
        const Measured program = importThroughTheProgram(ifc, drawn, failure);
        if (!failure.isEmpty()) {
            state.SkipWithError(failure.toStdString().c_str());
            return;
        }
        state.SetIterationTime(program.wall);
        reportMeasured(state, "ifc2ikat", converted);
        reportMeasured(state, "package_import", imported);
        reportMeasured(state, "program", program);
        state.counters["program_model_drawn_s"] = drawn;
        state.counters["wall_ratio"] = program.wall / (converted.wall + imported.wall);
        state.counters["cpu_ratio"] = program.cpu / (converted.cpu + imported.cpu);
        state.counters["fold"] = fold;
    }
}
BENCHMARK(BM_ImportTheLargeCarwashThroughTheProgram)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    BenchmarkRun run;
    run.offscreen = false;
    run.setUp = setUpProgram;
    run.release = releaseProgram;
    return runShellBenchmarks(argc, argv, run);
}
