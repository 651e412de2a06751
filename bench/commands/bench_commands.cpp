// Figures of the interaction commands on a floor of 50,000 box elements (250 x 200, 600,000
// triangles): a rectangle selection over all of them up to the view's selection messages, the
// first pick after a load, picks around an added measure mark, a pointer move of
// "MeasureDistance" (snap and rubber band), and an orbit frame (a camera turn, drawn) with six
// clip planes beside the same frame without; and one tick of "Walk" among 10,000 bodies of 30
// triangles (300,000 triangles) standing a metre apart.
// Run under xvfb-run with Mesa:
//   xvfb-run -a -s "-screen 0 1920x1200x24" build/bench/bench_commands
#include "DLXBaseMeasureCommand.h"
#include "DLXClipPlaneManager.h"
#include "DLXCustomUIEvent.h"
#include "DLXModelDataManager.h"
#include "DLXModelViewerUI.h"
#include "DLXProject.h"
#include "DLXSelectionGestures.h"
#include "DLXSelectionSet.h"
#include "DLXViewerRegistration.h"
#include "DLXWalkCmd.h"
#include "ShellBenchMain.h"
#include "ShownFloor.h"
#include "ViewerTestModule.h"
#include "ViewerTestProject.h"

#include <CCamera.h>
#include <CCommandManager.h>
#include <CInputState.h>
#include <CTickEventArgs.h>
#include <SyntheticScene.h>
#include <VirtualKeys.h>
#include <CScene.h>
#include <CSphere3D.h>
#include <CViewer.h>
#include <CViewport.h>

#include <QApplication>
#include <QMouseEvent>
#include <QDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

using namespace viewertest;

constexpr quint64 kProjectId = 9090, kBuilding = 1, kFloor = 10;
constexpr int kColumns = 250, kRows = 200;
constexpr int kType = 101;

std::unique_ptr<ViewerTestProject> commandsFloorProject()
{
    auto project = std::make_unique<ViewerTestProject>(kProjectId);
    project->addBuilding(kBuilding);
    project->addFloor(kFloor, kBuilding);
    project->addElementType(kType, 0xc83232, 0);
    const qint64 body = project->addBody(boxBlob({0, 0, 0}, {600, 600, 3000}));
    for (int i = 0; i < kColumns * kRows; ++i)
        project->addEdo(1000 + quint64(i), kFloor, kType,
                        {{body, datatest::translation((i % kColumns) * 1000.0,
                                                      (i / kColumns) * 1000.0, 0)}});
    project->writeChunk();
    return project;
}

class CommandsFloor : public ShownFloor
{
public:
    CommandsFloor()
        : ShownFloor(commandsFloorProject(), kFloor)
    {
        floorTypes.insert(kFloor, {quint64(kType)});
        module->send(281, {busPointer(&floorTypes)});
        module->send(323, {0});
        module->send(329, {1});
        module->send(328, {});
        drawFrame(viewer());
        // The program idles a moment after a load before the user acts.
        QCoreApplication::processEvents();
    }

    // The floor loaded afresh into the emptied view and drawn.
    void reload()
    {
        view().clearScene();
        module->send(281, {busPointer(&floorTypes)});
        module->send(328, {});
        drawFrame(viewer());
    }

    QHash<quint64, QVector<quint64>> floorTypes;
};

std::unique_ptr<CommandsFloor> g_commandsFloor;

CommandsFloor &commandsFloor()
{
    if (!g_commandsFloor)
        g_commandsFloor = std::make_unique<CommandsFloor>();
    return *g_commandsFloor;
}

// A right-to-left rectangle over the whole floor: picked, selected, highlighted and announced
// (bus commands 1025 and 1024). Target: under 50 ms.
void BM_RectangleSelection(benchmark::State &state)
{
    CommandsFloor &f = commandsFloor();
    const DLXSelectionGestures gestures;
    const int w = f.viewer().Width(), h = f.viewer().Height();
    for (auto _ : state) {
        state.PauseTiming();
        f.view().selectionSet()->clear();
        state.ResumeTiming();
        gestures.selectInRect(&f.view(), w - 1, h - 1, 1, 1, false);
    }
    state.counters["selected"] = f.view().selectionSet()->count();
    f.view().selectionSet()->clear();
}
BENCHMARK(BM_RectangleSelection)->Unit(benchmark::kMillisecond)->Iterations(5);

QPoint commandsScreenPoint(vmk::CViewer &viewer, const vmk::CVec3 &point)
{
    double x = 0, y = 0, depth = 0;
    viewer.ActiveViewport()->WorldToScreen(point, x, y, depth);
    return QPoint(int(std::lround(x)), int(std::lround(y)));
}

// The first click after a load picks the box under it: at once (0), or after one idle turn of
// the event loop (1), in which the view prepares its pick structures. Target: under 1 ms.
void BM_FirstPickAfterLoad(benchmark::State &state)
{
    CommandsFloor &f = commandsFloor();
    const bool idleFirst = state.range(0) != 0;
    quint64 picked = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.reload();
        if (idleFirst)
            QCoreApplication::processEvents();
        const QPoint at = commandsScreenPoint(f.viewer(), {125300, 100300, 3000});
        state.ResumeTiming();
        benchmark::DoNotOptimize(picked = f.view().pickObjectId(at.x(), at.y(), true));
    }
    state.counters["picked"] = picked != 0;
    QCoreApplication::processEvents();
}
BENCHMARK(BM_FirstPickAfterLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// A measure mark added to the model, a click, the mark taken out again, a click: the picks
// follow the mark instead of building their structures anew (that took about 70 ms).
void BM_PicksAroundAMark(benchmark::State &state)
{
    CommandsFloor &f = commandsFloor();
    vmk::CGroupNode *root = f.viewer().Scene()->GetRootNode();
    const QPoint at = commandsScreenPoint(f.viewer(), {125300, 100300, 3000});
    f.view().pickObjectId(at.x(), at.y(), true);
    quint64 picked = 0;
    for (auto _ : state) {
        state.PauseTiming();
        vmk::CRefPtr<vmk::CSphere3D> mark(
            new vmk::CSphere3D({125300, 100300, 3100}, 1.0f, 50.0f, vmk::CColor(255, 128, 0), false));
        state.ResumeTiming();
        root->AddChild(mark.get());
        benchmark::DoNotOptimize(picked = f.view().pickObjectId(at.x(), at.y(), true));
        root->RemoveChild(mark.get());
        benchmark::DoNotOptimize(picked = f.view().pickObjectId(at.x(), at.y(), true));
    }
    state.counters["picked"] = picked != 0;
}
BENCHMARK(BM_PicksAroundAMark)->Unit(benchmark::kMillisecond)->Iterations(20);

void sendMouse(vmk::CViewer &viewer, QEvent::Type type, const QPoint &at, Qt::MouseButton button)
{
    QMouseEvent event(type, at, button, type == QEvent::MouseMove ? Qt::NoButton : button,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&viewer, &event);
}

// One pointer move while measuring a distance from a box's corner: the snapping pick under the
// pointer and the rubber band with its live value. Target: under 3 ms.
void BM_MeasureMove(benchmark::State &state)
{
    CommandsFloor &f = commandsFloor();
    vmk::CViewer &viewer = f.viewer();
    // Commands take the pointer only while the view holds the focus.
    QApplication::setActiveWindow(f.module.get());
    f.view().setFocus();
    QCoreApplication::processEvents();
    f.module->send(341, {busPointer(L"MeasureDistance")});
    const QPoint start = commandsScreenPoint(viewer, {125010, 100010, 3000});
    sendMouse(viewer, QEvent::MouseButtonPress, start, Qt::LeftButton);
    sendMouse(viewer, QEvent::MouseButtonRelease, start, Qt::LeftButton);
    // Over the tops of boxes further on, alternately, so that each move snaps afresh.
    const QPoint moves[] = {commandsScreenPoint(viewer, {130300, 100300, 3000}),
                            commandsScreenPoint(viewer, {131300, 101300, 3000})};
    int next = 0;
    for (auto _ : state)
        sendMouse(viewer, QEvent::MouseMove, moves[next++ % 2], Qt::NoButton);
    // 2 while measuring: the corner and the point that follows the pointer.
    const auto *measuring =
        dynamic_cast<DLXBaseMeasureCommand *>(viewer.CommandManager()->GetActiveCommand());
    state.counters["points"] = measuring ? double(measuring->points().size()) : 0.0;
    f.view().removeActiveCommand();
}
BENCHMARK(BM_MeasureMove)->Unit(benchmark::kMillisecond);

// One orbit step drawn; with six planes that cut nothing the target is at most 1.1 x the frame
// without.
void BM_OrbitFrame(benchmark::State &state)
{
    CommandsFloor &f = commandsFloor();
    DLXClipPlaneManager &planes = *f.view().clipPlaneManager();
    const bool withPlanes = state.range(0) != 0;
    f.module->send(323, {6});
    f.module->send(328, {});
    if (withPlanes) {
        for (int slot = 0; slot < DLXClipPlaneManager::SlotCount; ++slot)
            planes.setPlane(slot, vmk::CVec3f(slot % 2 ? 1.0f : -1.0f, 0, 0),
                            vmk::CVec3f(slot % 2 ? -1000.0f * slot : 300000.0f, 0, 0));
    }
    vmk::CCamera &camera = *f.viewer().ActiveCamera();
    const vmk::CVec3 centre(f.viewer().Scene()->GetSafeBoundingBox().Center());
    drawFrame(f.viewer());
    for (auto _ : state) {
        camera.PivotAroundPoint(0.01, 0.0, centre);
        drawFrame(f.viewer());
    }
    planes.removeAllPlanes();
}
BENCHMARK(BM_OrbitFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

// One "Walk" tick with Up and Left held: the person walks a circle among the bodies, meeting
// them now and then; each tick gathers the triangles near its move and slides. Target: under
// 2 ms.
void BM_WalkTick(benchmark::State &state)
{
    vmk::CViewer viewer;
    vmk::CRefPtr<vmk::CGroupNode> grid(new vmk::CGroupNode);
    grid->SetTransform(vmk::CMatrix4f::Scaling({1000, 1000, 1000}));
    scenesamples::addBodyGrid(*grid, 100);
    viewer.Scene()->GetRootNode()->AddChild(grid.get());
    viewer.CommandManager()->ExecuteCommand(L"Walk", nullptr, 0);
    auto *walk = dynamic_cast<vmk::DLXWalkCmd *>(viewer.CommandManager()->GetActiveCommand());
    if (!walk)
        qFatal("\"Walk\" is not registered");
    vmk::CCamera &camera = *viewer.ActiveCamera();
    camera.SetPosition({50250, 50250, 1600});
    camera.SetDirection({0, 1, 0});
    camera.SetUpDirection({0, 0, 1});
    vmk::CInputState::SetKeyDown(vmk::VK_UP_KEY, true);
    vmk::CInputState::SetKeyDown(vmk::VK_LEFT_KEY, true);
    const vmk::CTickEventArgs tick(30);
    std::size_t gathered = 0;
    for (auto _ : state) {
        walk->OnTickEvent(tick);
        gathered += walk->collider()->triangles().size();
    }
    vmk::CInputState::ReleaseAllKeys();
    state.counters["triangles per tick"] = double(gathered) / double(state.iterations());
}
BENCHMARK(BM_WalkTick)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return runShellBenchmarks(argc, argv,
                              {false, registerViewerUIFactories, [] { g_commandsFloor.reset(); }});
}
