// Operation 257 of a 300-fold copy of carwash-tekla.ifc converted to a package (about 1.1 million
// objects; LOFTWISE_IMPORT_FOLD sets another fold) into an empty local project, up to notification
// 513 with the detail store written: each phase (the processor's status texts) with its seconds,
// the five longest gaps between two progress updates (and the phase each ended in), the peak
// resident memory. Then operation 261 of that model file, the loading of its largest floor, and
// the duplex package into a project that has one building (the matching dialog answered with its
// guesses); and each public sample from its IFC file, the figure set beside web-ifc's
// (/work/shared/anchors/webifc-bench.sh).
//
// The copy and its package are made on demand in the temporary folder before the runs (not
// measured) and removed afterwards; the large runs are skipped when that folder has too little
// room. A second conversion of the same copy (new source and object ids) is the new revision
// that operation 259 imports over the first. LOFTWISE_IMPORT_PACKAGE and
// LOFTWISE_IMPORT_REVISION_PACKAGE name packages made earlier to use instead (they are kept).
#include "ModelImportRun.h"
#include "PeakMemory.h"
#include "ProgressWatch.h"
#include "ReplicatedSample.h"
#include "ShellBenchMain.h"

#include "DLXAutoMatchBuildingDlg.h"
#include "DLXIfcSystemSetting.h"
#include "DLXIntaker.h"
#include "DLXModelDataManager.h"
#include "DLXModelImport.h"
#include "DLXProject.h"
#include "TVQRecord.h"
#include "TVQRecordList.h"
#include "TVQTable.h"
#include "XKQDialogs.h"
#include "XKQMessageBoxRecorder.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

namespace {

const QString kSamples = QStringLiteral(LOFTWISE_SOURCE_DIR "/ifc/engine/tests/data/");

struct LargeModel
{
    QString package;
    QString revisionPackage;
    QString skipReason;
    int fold = 300;
    bool kept = false;
};
LargeModel g_large;
std::unique_ptr<DLXProject> g_project;
quint64 g_modelFileId = 0;

// The package of the sample, repeated, converted by the importer plug-in.
QString convertToPackage(const QString &ifcPath)
{
    DLXIntaker &intaker = DLXIntaker::instance();
    if (!intaker.loadFile(ifcPath))
        return QString();
    const QString package = ifcPath + QStringLiteral(".ikat");
    const bool written = intaker.convertToPackage(intaker.fileType(), {}, package);
    intaker.unloadFile();
    return written ? package : QString();
}

void makeLargeModel()
{
    const QString given = qEnvironmentVariable("LOFTWISE_IMPORT_PACKAGE");
    if (!given.isEmpty()) {
        g_large.package = given;
        g_large.revisionPackage = qEnvironmentVariable("LOFTWISE_IMPORT_REVISION_PACKAGE");
        g_large.kept = true;
        return;
    }
    g_large.fold = qEnvironmentVariableIntValue("LOFTWISE_IMPORT_FOLD");
    if (g_large.fold <= 0)
        g_large.fold = 300;
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    if (!hasRoomFor(folder, (std::uintmax_t(12) << 20) * std::uintmax_t(g_large.fold))) {
        g_large.skipReason = QStringLiteral("too little room in the temporary folder");
        return;
    }
    const std::string input =
        (folder / ("bench-import-carwash-" + std::to_string(g_large.fold) + ".ifc")).string();
    writeReplicatedSample((kSamples + QStringLiteral("carwash-tekla.ifc")).toStdString(),
                          g_large.fold, input);
    g_large.package = convertToPackage(QString::fromStdString(input));
    if (!g_large.package.isEmpty()) {
        const QString first = g_large.package + QStringLiteral(".first");
        QFile::remove(first);
        QFile::rename(g_large.package, first);
        const QString second = convertToPackage(QString::fromStdString(input));
        const QString revision = g_large.package + QStringLiteral(".revision.ikat");
        if (!second.isEmpty() && QFile::rename(second, revision))
            g_large.revisionPackage = revision;
        QFile::rename(first, g_large.package);
    }
    std::error_code error;
    std::filesystem::remove(input, error);
    if (g_large.package.isEmpty())
        g_large.skipReason = QStringLiteral("the large package could not be made");
}

void releaseLargeModel()
{
    g_project.reset();
    if (!g_large.kept) {
        QFile::remove(g_large.package);
        QFile::remove(g_large.revisionPackage);
    }
}

// The building matching dialog uploads its own guesses; any other dialog is cancelled.
int uploadGuessedMatches(QDialog &dialog)
{
    auto *matching = qobject_cast<DLXAutoMatchBuildingDlg *>(&dialog);
    if (!matching)
        return int(QDialog::Rejected);
    matching->slotUpload();
    return matching->result();
}

void BM_ImportLargePackage(benchmark::State &state)
{
    if (!g_large.skipReason.isEmpty()) {
        state.SkipWithError(g_large.skipReason.toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        g_project = newBenchProject(9001);
        QElapsedTimer clock;
        ImportDone done;
        done.clock = &clock;
        ProgressWatch progress(clock);
        resetPeakResident();
        clock.start();
        g_modelFileId = runModelImport(*g_project, g_large.package, done);
        progress.finish(done.at >= 0 ? done.at : clock.elapsed());
        state.SetIterationTime(done.at >= 0 ? done.at / 1000.0 : clock.elapsed() / 1000.0);
        if (!g_modelFileId) {
            state.SkipWithError("the import failed");
            return;
        }
        state.counters["peak_MB"] = peakResidentSinceResetMegabytes();
        state.counters["longest_progress_gap_s"] = progress.longestGap / 1000.0;
        state.counters["edos"] = g_project->table(QStringLiteral("EDO")).recordCount();
        if (!g_large.kept)
            state.counters["fold"] = g_large.fold;
        printPhases(progress);
    }
}
BENCHMARK(BM_ImportLargePackage)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_LoadLargestFloor(benchmark::State &state)
{
    if (!g_project || !g_modelFileId) {
        state.SkipWithError("no large model imported");
        return;
    }
    // The floor with the most EDOs.
    const TVQTable edos = g_project->table(QStringLiteral("EDO"));
    std::map<quint64, int> perFloor;
    for (int i = 0; i < edos.recordCount(); ++i)
        ++perFloor[edos.record(i).asUInt64(QStringLiteral("FloorID"))];
    quint64 largest = 0;
    for (const auto &[floor, count] : perFloor)
        if (!largest || count > perFloor[largest])
            largest = floor;
    for (auto _ : state) {
        DLXModelDataManager *manager = g_project->modelDataManager();
        if (!manager) {
            state.SkipWithError("the project has no model data manager");
            return;
        }
        manager->loadFloors({largest});
        state.counters["edos_on_floor"] = perFloor[largest];
    }
}
BENCHMARK(BM_LoadLargestFloor)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// Operation 259: the second conversion as the model file's new revision (its floor groups keep
// the model file's buildings, so no dialog), with the previous revision taken out.
void BM_UpdateLargeModel(benchmark::State &state)
{
    if (!g_project || !g_modelFileId || g_large.revisionPackage.isEmpty()) {
        state.SkipWithError("no large model imported or no second package");
        return;
    }
    XKQDialogAnswers answers;
    answers.onExec(&uploadGuessedMatches);
    const XKQMessageBoxRecorder boxes;
    for (auto _ : state) {
        QElapsedTimer clock;
        ProgressWatch progress(clock);
        QStringList changeItems{QStringLiteral("All")};
        QString remark = QStringLiteral("bench");
        QString path = g_large.revisionPackage;
        QString error;
        resetPeakResident();
        clock.start();
        g_project->executeOperation(dlxop::UpdateModelFile,
                                    {g_modelFileId, quint64(&changeItems), quint64(&remark),
                                     quint64(&path), quint64(&error)});
        progress.finish(clock.elapsed());
        state.SetIterationTime(clock.elapsed() / 1000.0);
        if (!error.isEmpty() || !boxes.requests().isEmpty()) {
            state.SkipWithError((error + boxes.requests().value(0).text).toStdString().c_str());
            return;
        }
        state.counters["peak_MB"] = peakResidentSinceResetMegabytes();
        state.counters["longest_progress_gap_s"] = progress.longestGap / 1000.0;
        state.counters["edos"] = g_project->table(QStringLiteral("EDO")).recordCount();
        printPhases(progress);
    }
}
BENCHMARK(BM_UpdateLargeModel)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_RemoveLargeModelFile(benchmark::State &state)
{
    if (!g_project || !g_modelFileId) {
        state.SkipWithError("no large model imported");
        return;
    }
    for (auto _ : state)
        g_project->executeOperation(dlxop::RemoveModelFileGeometry, {g_modelFileId});
    state.counters["edos_left"] = g_project->table(QStringLiteral("EDO")).recordCount();
    g_project.reset();
}
BENCHMARK(BM_RemoveLargeModelFile)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

void BM_DuplexIntoOneBuildingProject(benchmark::State &state)
{
    const QString duplex = QDir::temp().filePath(QStringLiteral("bench-import-duplex.ifc"));
    QFile::remove(duplex);
    QFile::copy(kSamples + QStringLiteral("duplex-revit.ifc"), duplex);
    const QString package = convertToPackage(duplex);
    QFile::remove(duplex);
    if (package.isEmpty()) {
        state.SkipWithError("the duplex could not be converted");
        return;
    }
    XKQDialogAnswers answers;
    answers.onExec(&uploadGuessedMatches);
    quint64 projectId = 9100;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<DLXProject> project = newBenchProject(++projectId);
        const TVQTable buildings = project->table(QStringLiteral("Building"));
        const TVQRecord building = buildings.newRecord();
        building.setAsString(QStringLiteral("Name"), QStringLiteral("Existing"));
        buildings.appendRecord(building);
        QElapsedTimer clock;
        ImportDone done;
        done.clock = &clock;
        state.ResumeTiming();
        if (!runModelImport(*project, package, done)) {
            state.SkipWithError("the import failed");
            break;
        }
    }
    QFile::remove(package);
}
BENCHMARK(BM_DuplexIntoOneBuildingProject)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// A public sample from its IFC file to notification 513 (conversion, system matching skipped,
// package import) into an empty project: the figure set beside web-ifc's opening and
// triangulating of the same file.
const char *const kImportSamples[] = {"carwash-tekla.ifc", "duplex-revit.ifc",
                                      "office-a-revit.ifc"};

void BM_ImportSample(benchmark::State &state)
{
    const QString name = QString::fromLatin1(kImportSamples[state.range(0)]);
    XKQDialogAnswers answers;
    answers.onExec([](QDialog &dialog) {
        if (auto *systems = qobject_cast<DLXIfcSystemSetting *>(&dialog)) {
            systems->slotContinue();
            if (systems->result() != QDialog::Accepted)
                systems->slotSkip();
            return systems->result();
        }
        return int(QDialog::Rejected);
    });
    quint64 projectId = 9200 + 10 * quint64(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        const QString copy = QDir::temp().filePath(QStringLiteral("bench-import-") + name);
        QFile::remove(copy);
        QFile::remove(copy + QStringLiteral(".ikat"));
        QFile::copy(kSamples + name, copy);
        QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        std::unique_ptr<DLXProject> project = newBenchProject(++projectId);
        QElapsedTimer clock;
        ImportDone done;
        done.clock = &clock;
        state.ResumeTiming();
        const quint64 imported = runModelImport(*project, copy, done);
        state.PauseTiming();
        QFile::remove(copy);
        QFile::remove(copy + QStringLiteral(".ikat"));
        if (!imported) {
            state.SkipWithError("the import failed");
            break;
        }
        state.ResumeTiming();
    }
    state.SetLabel(name.toStdString());
}
BENCHMARK(BM_ImportSample)
    ->DenseRange(0, 2)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    registerModelImportOperations();
    return runShellBenchmarks(argc, argv, {true, makeLargeModel, releaseLargeModel});
}
