// Figures of the 3D viewer core on a floor of 100,000 elements drawn from 20,000 distinct box
// bodies: the scene built after the load, the first painted frame, and the CPU work of
// selecting (290), hiding a type (283 with 267), colouring a type (272) and making everything
// see-through (295) up to a frame ready to draw, settled and as the first command after a load,
// beside the frame itself; and snapping a point
// on a body of 5,000 triangles with 20 neighbours; the axis grids' recolouring after a camera
// move (10 grids), a point pick and a rectangle pick over 10,000 elements. Run under xvfb-run
// with Mesa:
//   xvfb-run -a -s "-screen 0 1920x1200x24" build/bench/bench_viewer
#include "DLXCustomUIEvent.h"
#include "DLXElementSnap.h"
#include "DLXModelDataManager.h"
#include "DLXModelViewerUI.h"
#include "DLXProject.h"
#include "DLXStoredTexts.h"
#include "DLXSWBatchNode.h"
#include "DLXUIEventDispatcher.h"
#include "DLXViewerManager.h"
#include "DLXViewerRegistration.h"
#include "ElementNodes.h"
#include "ShellBenchMain.h"
#include "ShownFloor.h"
#include "TVQRecord.h"
#include "TVQTable.h"
#include "ViewerTestModule.h"
#include "ViewerTestProject.h"

#include <CDrawList.h>
#include <CGroupNode.h>
#include <CScene.h>
#include <CViewer.h>
#include <CViewport.h>
#include <bodies/CPolyhedronBody.h>
#include <curves/CLine3d.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

using namespace viewertest;

constexpr quint64 kProjectId = 8080, kBuilding = 1, kFloor = 10;
constexpr int kElements = 100000, kBodies = 20000;
constexpr quint64 kFirstGrid = 500000;
// Every fifth element is a wall; the rest are slabs, columns, beams and doors.
constexpr int kTypes[] = {101, 102, 103, 104, 105};

quint64 elementId(int index)
{
    return 1000 + quint64(index);
}

// The floor as a project: elements on a 400 x 250 grid, each one of the distinct boxes.
std::unique_ptr<ViewerTestProject> floorProject()
{
    auto project = std::make_unique<ViewerTestProject>(kProjectId);
    project->addBuilding(kBuilding);
    project->addFloor(kFloor, kBuilding);
    const QRgb colours[] = {0xc83232, 0x32c832, 0x3232c8, 0xc8c832, 0xc832c8};
    for (int t = 0; t < 5; ++t)
        project->addElementType(kTypes[t], colours[t], 0);
    std::vector<qint64> bodies;
    for (int b = 0; b < kBodies; ++b) {
        const double size = 300 + b % 200, height = 2800 + b / 200;
        bodies.push_back(project->addBody(boxBlob({0, 0, 0}, {size, size, height})));
    }
    for (int i = 0; i < kElements; ++i) {
        const datatest::Matrix at =
            datatest::translation((i % 400) * 1000.0, (i / 400) * 1000.0, 0);
        project->addEdo(elementId(i), kFloor, kTypes[i % 5], {{bodies[size_t(i % kBodies)], at}});
    }
    // Ten 10 x 10 axis grids over the floor.
    QString rows;
    for (const char *row : {"SKJ", "XKJ", "ZJS", "YJS"}) {
        QStringList axes;
        for (int a = 0; a < 10; ++a)
            axes << QString::number(a + 1) << QStringLiteral("1") << QStringLiteral("4000");
        rows += QStringLiteral("%1=%2\n").arg(QLatin1String(row), axes.join(QLatin1Char(',')));
    }
    for (int g = 0; g < 10; ++g)
        project->addAxisEdo(kFirstGrid + quint64(g), kFloor, kBuilding,
                            QStringLiteral("Type=0\n") + rows
                                + QStringLiteral("<*&*>x:::%1,0,0:::0,0:::0:::t").arg(g * 40000),
                            g + 1);
    project->writeChunk();
    return project;
}

// The floor shown, and the element types the load command gives it.
class Floor : public ShownFloor
{
public:
    Floor()
        : ShownFloor(floorProject(), kFloor)
    {
        floorTypes.insert(kFloor, {});
        for (const int type : kTypes)
            floorTypes[kFloor].append(quint64(type));
    }

    // The floor in the view as the model tree shows it (the load, then a refresh that zooms
    // to it), drawn a few times so that the edits meet a view that has settled.
    void load()
    {
        if (loaded)
            return;
        module->send(281, {busPointer(&floorTypes)});
        module->send(266, {});
        for (int i = 0; i < 3; ++i)
            drawFrame(viewer());
        loaded = true;
    }
    // The floor loaded again, into an emptied view.
    void reload()
    {
        module->view()->clearScene();
        loaded = false;
        load();
    }
    std::vector<quint64> idsOfType(int type) const
    {
        std::vector<quint64> ids;
        for (int i = 0; i < kElements; ++i) {
            if (kTypes[i % 5] == type)
                ids.push_back(elementId(i));
        }
        return ids;
    }

    QHash<quint64, QVector<quint64>> floorTypes;
    bool loaded = false;
};

std::unique_ptr<Floor> g_floor;

Floor &floor()
{
    if (!g_floor)
        g_floor = std::make_unique<Floor>();
    return *g_floor;
}

void BM_BuildScene(benchmark::State &state)
{
    DLXModelViewerUI &view = *floor().module->view();
    for (auto _ : state) {
        state.PauseTiming();
        view.clearScene();
        state.ResumeTiming();
        view.buildScene({kFloor}, nullptr, nullptr);
    }
    state.counters["elements"] = double(view.edoNodes().size());
    floor().loaded = false;
}
BENCHMARK(BM_BuildScene)->Unit(benchmark::kMillisecond)->Iterations(3);

// The first frame after the floor's scene was built: the draw list, every body uploaded, drawn.
void BM_FirstFrame(benchmark::State &state)
{
    Floor &f = floor();
    for (auto _ : state) {
        state.PauseTiming();
        f.module->view()->clearScene();
        f.module->send(281, {busPointer(&f.floorTypes)});
        f.module->send(266, {});
        state.ResumeTiming();
        drawFrame(f.viewer());
    }
    f.loaded = true;
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

// The CPU work of a command up to a frame ready to draw: the command, then the draw list
// brought up to the scene (as the renderer does at the start of the next frame). `prepare`
// runs untimed before each command: what the program does before such a command.
template<typename Prepare, typename Command>
void commandToFrameReady(benchmark::State &state, Prepare prepare, Command command)
{
    Floor &f = floor();
    f.load();
    vmk::CScene &scene = *f.viewer().Scene();
    vmk::CDrawList list;
    // The two parts apart: the viewer's command, and the draw list of the platform's renderer.
    double commandMs = 0, listMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        list.Update(scene);
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        command();
        const qint64 commandNs = timer.nsecsElapsed();
        list.Update(scene);
        commandMs += commandNs / 1e6;
        listMs += (timer.nsecsElapsed() - commandNs) / 1e6;
    }
    state.counters["command_ms"] = commandMs / double(state.iterations());
    state.counters["drawlist_ms"] = listMs / double(state.iterations());
}

void BM_Select(benchmark::State &state)
{
    int next = 0;
    commandToFrameReady(
        state, [] { floor().module->send(292, {}); },
        [&] { floor().module->send(290, {elementId(next++ % kElements)}); });
}
BENCHMARK(BM_Select)->Unit(benchmark::kMillisecond);

// The three look commands, each after what the program does before it: every type shown
// again before walls are hidden; the model tree's edit of the walls' colours before they are
// coloured; nothing before see-through, which changes the alpha each time.
enum LookCommand { HideWalls, ColourWalls, SeeThrough };

struct LookCommandRun
{
    QHash<quint64, QVector<quint64>> walls{{kFloor, {quint64(kTypes[0])}}};
    std::vector<quint64> wallIds = floor().idsOfType(kTypes[0]);
    bool magenta = false;
    quint64 alpha = 77;

    // Every type shown, as after the load.
    void showAll()
    {
        floor().module->send(281, {busPointer(&floor().floorTypes)});
        floor().module->send(267, {});
    }
    void prepare(LookCommand command)
    {
        Floor &f = floor();
        if (command == HideWalls) {
            showAll();
        } else if (command == ColourWalls) {
            const TVQTable edos = f.project->project()->table(QStringLiteral("EDO"));
            magenta = !magenta;
            for (const quint64 id : wallIds)
                edos.recordByUniqueId(id).setAsInteger(QStringLiteral("SolidColor"),
                                                       int(magenta ? 0xffff00ffu : 0xffc83232u));
        }
    }
    void run(LookCommand command)
    {
        Floor &f = floor();
        if (command == HideWalls) {
            f.module->send(283, {busPointer(&walls)});
            f.module->send(267, {});
        } else if (command == ColourWalls) {
            f.module->send(272, wallIds);
        } else {
            alpha = alpha == 77 ? 120 : 77;
            f.module->send(295, {alpha});
        }
    }
};

void BM_LookCommand(benchmark::State &state)
{
    const auto command = LookCommand(state.range(0));
    LookCommandRun run;
    commandToFrameReady(
        state, [&] { run.prepare(command); }, [&] { run.run(command); });
    run.showAll();
}
BENCHMARK(BM_LookCommand)
    ->ArgName("hide_colour_seethrough")
    ->DenseRange(HideWalls, SeeThrough)
    ->Unit(benchmark::kMillisecond);

// The same, each the first look command after the floor was loaded again.
void BM_FirstLookCommand(benchmark::State &state)
{
    const auto command = LookCommand(state.range(0));
    LookCommandRun run;
    commandToFrameReady(
        state,
        [&] {
            floor().reload();
            run.prepare(command);
        },
        [&] { run.run(command); });
}
BENCHMARK(BM_FirstLookCommand)
    ->ArgName("hide_colour_seethrough")
    ->DenseRange(HideWalls, SeeThrough)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// A frame after a change of every element's look: what the commands above cost beyond their
// CPU part.
void BM_FrameAfterLookChange(benchmark::State &state)
{
    Floor &f = floor();
    f.load();
    quint64 alpha = 77;
    for (auto _ : state) {
        state.PauseTiming();
        alpha = alpha == 77 ? 120 : 77;
        f.module->send(295, {alpha});
        state.ResumeTiming();
        drawFrame(f.viewer());
    }
}
BENCHMARK(BM_FrameAfterLookChange)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A prism of `sides` sides: 4 * sides - 4 triangles.
vmk::CRefPtr<vmk::CPolyhedronBody> prism(int sides, double radius, double height)
{
    vmk::CRefPtr<vmk::CPolyhedronBody> body(new vmk::CPolyhedronBody);
    for (int level = 0; level < 2; ++level) {
        for (int i = 0; i < sides; ++i) {
            const double angle = 2 * M_PI * i / sides;
            body->AddVertex({radius * std::cos(angle), radius * std::sin(angle), level * height});
        }
    }
    std::vector<int> bottom, top;
    for (int i = 0; i < sides; ++i) {
        bottom.push_back(sides - 1 - i);
        top.push_back(sides + i);
        const int next = (i + 1) % sides;
        body->AddFace({i, next, sides + next, sides + i});
    }
    body->AddFace(bottom);
    body->AddFace(top);
    body->CalFacesPlaneCoef();
    return body;
}

// A pick on the top of a 1,250-sided column (4,996 triangles) where 20 small boxes stand on
// it within the pick tolerance, with every snap flag.
void BM_SnapOnElement(benchmark::State &state)
{
    vmk::CViewer viewer;
    const vmk::CRefPtr<vmk::CPolyhedronBody> column = prism(1250, 1000, 3000);
    const vmk::CRefPtr<DLXSWBatchNode> picked = fixtures::elementNode(column.get(), 1);
    viewer.Scene()->GetRootOcttreeNode()->AddChild(picked.get());
    for (int i = 0; i < 20; ++i) {
        const vmk::CRefPtr<vmk::CPolyhedronBody> post = prism(4, 1.0, 50.0);
        post->Transform(vmk::CMatrix4::Translation({(i % 5) * 1.5, (i / 5) * 1.5, 3000}));
        viewer.Scene()->GetRootOcttreeNode()->AddChild(
            fixtures::elementNode(post.get(), 10 + quint64(i)).get());
    }
    setSnapTolerance(10.0f);
    const vmk::CVec3 eye(5, 4, 8000), at(5, 4, 3000);
    const vmk::CLine3d line(eye, at + (at - eye));
    int snapped = 0;
    for (auto _ : state) {
        vmk::CVec3f point(at);
        snapped = snapPointOnElement(picked.get(), &viewer,
                                     SnapCross | SnapMiddle | SnapFace | SnapPerpendicular, line,
                                     vmk::CVec3f(eye), {0, 0, -1}, point, false, nullptr, nullptr);
        benchmark::DoNotOptimize(point);
    }
    state.counters["kind"] = snapped;
}
BENCHMARK(BM_SnapOnElement)->Unit(benchmark::kMicrosecond);

// What every camera move runs: the floors' axis grids coloured for the camera's height.
void BM_RefreshAxisAppearance(benchmark::State &state)
{
    floor().load();
    ViewerTestModule &module = *floor().module;
    std::vector<quint64> floors{kFloor}, specialties{1};
    module.send(348, {});
    module.send(349, {busPointer(&floors), busPointer(&specialties)});
    module.send(348, {});
    for (auto _ : state)
        module.manager()->refreshAxisAppearance();
    state.counters["grids"] = double(module.manager()->axisRecords().records().size());
}
BENCHMARK(BM_RefreshAxisAppearance)->Unit(benchmark::kMicrosecond);

// The floor seen from above, for the picks.
void lookFromAbove()
{
    floor().load();
    floor().module->send(323, {0});
    drawFrame(floor().viewer());
}

QPoint onScreen(const vmk::CViewer &viewer, const vmk::CVec3 &point)
{
    double x = 0, y = 0, depth = 0;
    viewer.ActiveViewport()->WorldToScreen(point, x, y, depth);
    return QPoint(int(x), int(y));
}

void BM_PointPick(benchmark::State &state)
{
    floor().load();
    DLXModelViewerUI &view = *floor().module->view();
    // The pick structures are built once for the loaded floor; what is timed is a pick after
    // the view changed.
    view.pickObjectId(0, 0, true);
    lookFromAbove();
    // Close enough that the picked column is several pixels wide (seen whole, a pixel spans
    // 400 mm and the columns 300).
    vmk::CViewer &viewer = floor().viewer();
    viewer.AdjustCameraFromDragging({200150, 125150, 2800}, viewer.width() / 2,
                                    viewer.height() / 2);
    viewer.ActiveViewport()->Scale(20.0);
    drawFrame(viewer);
    const QPoint at = onScreen(viewer, {200150, 125150, 2800});
    quint64 picked = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(picked = view.pickObjectId(at.x(), at.y(), true));
    state.counters["picked"] = picked != 0;
}
BENCHMARK(BM_PointPick)->Unit(benchmark::kMicrosecond);

// A window pick around the elements of the floor's first 100 x 100 places.
void BM_RectanglePick(benchmark::State &state)
{
    lookFromAbove();
    DLXModelViewerUI &view = *floor().module->view();
    const QPoint from = onScreen(floor().viewer(), {-300, 99700, 0});
    const QPoint to = onScreen(floor().viewer(), {99700, -300, 0});
    std::set<quint64> inside;
    for (auto _ : state) {
        inside.clear();
        view.pickObjectsInRect(from.x(), from.y(), to.x(), to.y(), inside);
    }
    state.counters["elements"] = inside.size();
}
BENCHMARK(BM_RectanglePick)->Unit(benchmark::kMillisecond);

// A viewpoint's 2,000 red-lines (polylines of five points) built from their rows.
void BM_LoadRedlines(benchmark::State &state)
{
    floor().load();
    DLXProject &project = *floor().project->project();
    DLXModelViewerUI &view = *floor().module->view();
    const TVQTable redlines = project.table(QStringLiteral("SimpleEdo"));
    const TVQTable links = project.table(QStringLiteral("ViewpointRedlines"));
    std::vector<quint64> ids;
    for (int i = 0; i < 2000; ++i) {
        QStringList items{QStringLiteral("0")};
        for (int k = 0; k < 5; ++k)
            items << formatPointText(vmk::CVec3f(float(i * 100 + k * 10), float(k * 10), 0));
        TVQRecord redline = redlines.newRecord();
        redline.setAsUInt64(QStringLiteral("SimpleEdoID"), 900000 + quint64(i));
        redline.setAsString(QStringLiteral("Shape"), joinPointList(items));
        redlines.appendRecord(redline);
        TVQRecord link = links.newRecord();
        link.setAsUInt64(QStringLiteral("ViewPointID"), 1);
        link.setAsUInt64(QStringLiteral("SimpleEdoID"), 900000 + quint64(i));
        links.appendRecord(link);
        ids.push_back(900000 + quint64(i));
    }
    for (auto _ : state) {
        state.PauseTiming();
        for (const quint64 id : ids)
            view.removeSceneObject(view.sceneObject(id));
        state.ResumeTiming();
        floor().module->manager()->rebuildRedlineGraphics();
    }
    state.counters["redlines"] = double(ids.size());
}
BENCHMARK(BM_LoadRedlines)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runShellBenchmarks(argc, argv,
                              {false, registerViewerUIFactories, [] { g_floor.reset(); }});
}
