// The floor rules as the project information module runs them, on a building of 150 floors:
// creating the floors from counts (the ordinary floors replaced, every elevation derived through
// the Floor field events), and one height changed at the bottom of the floors above ground (all
// 149 floors above move) or at the base floor.
#include "DLXFloorRules.h"
#include "DLXProject.h"
#include "DLXProjectInfoModule.h"
#include "FloorAutoCreateSettings.h"
#include "IDLXDataProxy.h"
#include "ShellBenchMain.h"
#include "TVQRecord.h"
#include "TVQTable.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>

#include <memory>

namespace {

constexpr int kFloorsAbove = 150;

FloorAutoCreateSettings tallBuilding()
{
    FloorAutoCreateSettings s;
    s.FirstFloorHeight = 4.5;
    s.OverGroundHeight = 3.3;
    s.UnderGroundHeight = 3.6;
    s.OverGroundStart = 2;
    s.OverGroundEnd = kFloorsAbove;
    return s;
}

// A project with one building, and the module active on it (its record events attached).
struct Workspace
{
    Workspace()
    {
        // The data proxy keeps its project history beside the projects.
        QDir().mkpath(QFileInfo(historyDatabasePath()).path());
        static quint64 nextId = 7;
        const quint64 id = nextId++;
        if (!IDLXDataProxy::instance()->createProject(id, QStringLiteral("Bench")))
            qFatal("no project in %s", qPrintable(projectFolderPath(id)));
        project.reset(DLXProject::open(id, QStringLiteral("Bench"), true));
        module = std::make_unique<DLXProjectInfoModule>();
        module->setProject(project.get());
        module->activate(nullptr);
        const TVQTable buildings = project->table(QStringLiteral("Building"));
        building = buildings.newRecord();
        buildings.appendRecord(building);
    }
    ~Workspace()
    {
        module.reset();
        project.reset();
    }

    std::unique_ptr<DLXProject> project;
    std::unique_ptr<DLXProjectInfoModule> module;
    TVQRecord building;
};

void BM_AutoCreate150Floors(benchmark::State &state)
{
    Workspace workspace;
    for (auto _ : state)
        workspace.module->createFloors(workspace.building, tallBuilding());
    state.counters["floors"] =
        double(workspace.module->floorRules().floorsOf(workspace.building.uniqueId()).size());
}
BENCHMARK(BM_AutoCreate150Floors)->Unit(benchmark::kMillisecond);

void BM_HeightChange(benchmark::State &state, bool firstFloor)
{
    Workspace workspace;
    DLXFloorRules &rules = workspace.module->floorRules();
    workspace.module->createFloors(workspace.building, tallBuilding());
    const quint64 id = workspace.building.uniqueId();
    const TVQRecord floor = firstFloor ? rules.firstFloorOf(id) : rules.baseFloorOf(id);
    double height = 4.0;
    for (auto _ : state) {
        floor.setAsFloat(QStringLiteral("Height"), height);
        height = height == 4.0 ? 4.5 : 4.0;
    }
}
BENCHMARK_CAPTURE(BM_HeightChange, first_floor_moves_149_above, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HeightChange, base_floor, false)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runShellBenchmarks(argc, argv);
}
