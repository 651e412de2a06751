// Figures for the model browser over one model file of 100,000 EDOs on 50 floors (10 element
// types of 200 EDOs per floor, each EDO an element of its own): the first fetch of the model
// file down to its EDO rows, applyCheckedKeys over the fetched tree, colouring every EDO of one
// element type (10,000) from the component tree's row, and the package export of every EDO from
// either tree.
#include "DLXComponentModel.h"
#include "DLXContainmentModel.h"
#include "DLXModelPackageExport.h"
#include "DLXModelTree.h"
#include "DLXPackageSelection.h"
#include "DLXProject.h"
#include "IDLXDataProxy.h"
#include "LargeBrowserProject.h"
#include "ShellBenchMain.h"

#include <QColor>
#include <QTemporaryDir>

#include <memory>

namespace {

using Item = DLXTreeItemModel::TreeItem;

using namespace largeproject;

std::unique_ptr<browsertest::BrowserTestProject> g_project;

// The model file checked (structure loaded) and every element type's EDO rows read.
void fetchEverything(DLXContainmentModel &model)
{
    model.addModelFile(kModelFile);
    for (Item *type : model.itemsAtLevel(DLXContainmentModel::ElementTypeLevel, model.rootItem()))
        model.fetchMore(type);
}

void BM_FirstFetchOfAModelFile(benchmark::State &state)
{
    for (auto _ : state) {
        DLXContainmentModel model;
        model.bindTables(g_project->project());
        fetchEverything(model);
        benchmark::DoNotOptimize(model.rootItem()->childCount());
    }
}
BENCHMARK(BM_FirstFetchOfAModelFile)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ApplyCheckedKeys(benchmark::State &state)
{
    DLXContainmentModel model;
    model.bindTables(g_project->project());
    fetchEverything(model);
    QHash<quint64, QVector<quint64>> keys;
    for (int f = 0; f < kFloors; f += 2)
        keys.insert(10 + quint64(f), {1000, 1001, 1002});
    for (auto _ : state)
        model.applyCheckedKeys(keys);
}
BENCHMARK(BM_ApplyCheckedKeys)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ColourATypeOfTenThousandEdos(benchmark::State &state)
{
    DLXModelTree panel(nullptr, nullptr);
    panel.setProject(g_project->project());
    fetchEverything(*panel.containmentModel());
    DLXComponentModel &components = *panel.componentModel();
    components.fetchMore(components.rootItem());
    components.fetchMore(components.rootItem()->child(0));
    Item *type = components.findItem(1000, components.rootItem());
    int round = 0;
    for (auto _ : state)
        panel.assignColor(&components, type, QColor(++round % 2 ? Qt::red : Qt::blue));
}
BENCHMARK(BM_ColourATypeOfTenThousandEdos)->Unit(benchmark::kMillisecond)->Iterations(3);

void exportEveryEdo(benchmark::State &state, const DLXPackageSelection &selection)
{
    QTemporaryDir target;
    for (auto _ : state) {
        DLXModelPackageExport exporter(
            g_project->project(), selection, QStringLiteral(LOFTWISE_PROGRAM_DIR),
            IDLXDataProxy::instance()->geoFolderPath(g_project->projectId()));
        exporter.exportTo(target.filePath(QStringLiteral("large.ikat")));
    }
}

void BM_ExportEveryEdo(benchmark::State &state)
{
    DLXContainmentModel model;
    model.bindTables(g_project->project());
    model.addModelFile(kModelFile);
    exportEveryEdo(state, containmentPackageSelection(model));
}
BENCHMARK(BM_ExportEveryEdo)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ExportEveryElementOfTheComponentTree(benchmark::State &state)
{
    DLXComponentModel model;
    model.bindTables(g_project->project());
    model.addModelFile(kModelFile);
    model.fetchMore(model.rootItem()->child(0));
    model.rootItem()->child(0)->setCheckState(Qt::Checked);
    exportEveryEdo(state, componentPackageSelection(
                              model, g_project->project()->table(QStringLiteral("Floor"))));
}
BENCHMARK(BM_ExportEveryElementOfTheComponentTree)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    BenchmarkRun run;
    run.setUp = [] { g_project = largeproject::make(8181); };
    run.release = [] { g_project.reset(); };
    return runShellBenchmarks(argc, argv, run);
}
