// Frame time while orbiting, and pick time, on 10,000 bodies of 30 triangles each (300,000
// triangles) drawn from 20 shared meshes, beside a minimal OpenGL program drawing the same
// triangles at the same size in the same run; and the times of a large floor (100,000
// elements of 20,000 distinct bodies): building it, its first frame, selecting, hiding and
// recolouring an element. Run under xvfb-run with Mesa:
//   xvfb-run -a -s "-screen 0 1920x1200x24" build/bench/bench_scene
#include "MinimalGLView.h"

#include <CDrawList.h>
#include <CScenePicker.h>
#include <CViewer.h>
#include <SyntheticScene.h>

#include <QApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QSignalSpy>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kGrid = 100; // kGrid * kGrid bodies
// A floor of a large building: elements and the distinct bodies they are drawn from.
constexpr int kFloorElements = 100000, kFloorBodies = 20000;

// Draws one frame of a shown viewer and waits for the GPU to finish it.
void drawFrame(vmk::CViewer &viewer)
{
    QSignalSpy drawn(&viewer, &vmk::CViewer::frameRendered);
    viewer.update();
    QCoreApplication::processEvents();
    viewer.makeCurrent();
    viewer.context()->functions()->glFinish();
    viewer.doneCurrent();
    if (drawn.isEmpty())
        qFatal("no frame was drawn");
}

// Shown first at a size no benchmark uses, then resized: under Xvfb and llvmpipe a window
// still drawing into the framebuffer it was first shown with measured several times slower
// than after any resize.
void showViewer(vmk::CViewer &viewer, int width, int height)
{
    viewer.resize(640, 480);
    viewer.show();
    if (!QTest::qWaitForWindowExposed(&viewer))
        qFatal("the benchmark needs a display: run it under xvfb-run");
    viewer.resize(width, height);
    QCoreApplication::processEvents();
}

// One viewer with the scene for every benchmark of the run.
class Fixture
{
public:
    Fixture()
    {
        // Every benchmark resizes both views alike.
        showViewer(m_viewer, 640, 480);
        scenesamples::addBodyGrid(*m_viewer.Scene()->GetRootOcttreeNode(), kGrid);
        m_viewer.SetViewPoint(vmk::CViewport::eViewWestSouth);
        m_minimal = std::make_unique<MinimalGLView>(*m_viewer.Scene());
        m_minimal->resize(640, 480);
    }

    // Shows one of the two views alone, so that the one measured is exposed.
    void showOnly(QWidget &view)
    {
        QWidget &other = &view == &m_viewer ? static_cast<QWidget &>(*m_minimal) : m_viewer;
        other.hide();
        view.show();
        if (!QTest::qWaitForWindowExposed(&view))
            qFatal("the view was not shown");
    }

    void resize(int width, int height)
    {
        m_viewer.resize(width, height);
        m_minimal->resize(width, height);
        QCoreApplication::processEvents();
    }

    // Draws one frame of the minimal program through the viewer's camera.
    void minimalFrame()
    {
        const vmk::CCamera &camera = *m_viewer.ActiveCamera();
        m_minimal->SetViewProjection(
            camera.ViewMatrix() *
            camera.ProjectionMatrix(double(m_minimal->width()) / m_minimal->height()));
        const int before = m_minimal->FramesDrawn();
        m_minimal->update();
        QCoreApplication::processEvents();
        m_minimal->makeCurrent();
        m_minimal->context()->functions()->glFinish();
        m_minimal->doneCurrent();
        if (m_minimal->FramesDrawn() == before)
            qFatal("the minimal program drew no frame");
    }

    void frame() { drawFrame(m_viewer); }

    void orbit()
    {
        vmk::CCamera *camera = m_viewer.ActiveCamera();
        const vmk::CVec3 centre(m_viewer.Scene()->GetSafeBoundingBox().Center());
        camera->PivotAroundPoint(0.02, 0.0, centre);
    }

    vmk::CViewer m_viewer;
    std::unique_ptr<MinimalGLView> m_minimal;
};

// Made and destroyed by main, inside the application's lifetime.
Fixture *g_fixture = nullptr;

Fixture &fixture()
{
    return *g_fixture;
}

void reportFrame(benchmark::State &state)
{
    const vmk::CGLRenderer::Stats &stats = fixture().m_viewer.LastFrameStats();
    state.counters["bodies"] = double(stats.instancesDrawn);
    state.counters["culled"] = double(stats.instancesCulled);
    state.counters["draw_calls"] = double(stats.drawCalls);
    state.counters["triangles"] = double(stats.instancesDrawn * scenesamples::kGridBodyTriangles);
}

// Arguments: width and height of the view.
void BM_OrbitFrame(benchmark::State &state)
{
    Fixture &f = fixture();
    f.resize(int(state.range(0)), int(state.range(1)));
    f.showOnly(f.m_viewer);
    f.m_viewer.SetViewPoint(vmk::CViewport::eViewWestSouth);
    f.frame();
    for (auto _ : state) {
        f.orbit();
        f.frame();
    }
    reportFrame(state);
}
BENCHMARK(BM_OrbitFrame)
    ->Args({1024, 768})
    ->Args({1600, 1000})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

// The same orbit drawn by the minimal program: the floor for this scene, size and machine.
void BM_MinimalProgramOrbitFrame(benchmark::State &state)
{
    Fixture &f = fixture();
    f.resize(int(state.range(0)), int(state.range(1)));
    f.showOnly(*f.m_minimal);
    f.m_viewer.SetViewPoint(vmk::CViewport::eViewWestSouth);
    f.minimalFrame();
    for (auto _ : state) {
        f.orbit();
        f.minimalFrame();
    }
    state.counters["triangles"] = double(f.m_minimal->TriangleCount());
    f.showOnly(f.m_viewer);
}
BENCHMARK(BM_MinimalProgramOrbitFrame)
    ->Args({1024, 768})
    ->Args({1600, 1000})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

// Close to the ground most bodies lie outside the view and are culled.
void BM_OrbitFrameCloseUp(benchmark::State &state)
{
    Fixture &f = fixture();
    f.resize(1024, 768);
    f.m_viewer.SetViewPoint(vmk::CViewport::eViewWestSouth);
    f.m_viewer.ActiveViewport()->Scale(8.0);
    f.frame();
    for (auto _ : state) {
        f.orbit();
        f.frame();
    }
    reportFrame(state);
}
BENCHMARK(BM_OrbitFrameCloseUp)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Moves a node to and fro: a change of the tree that only a rebuild of the caches takes in
// (hiding or restyling a node updates them in place).
void moveNode(vmk::CSceneNode &node, int step)
{
    node.SetTransform(vmk::CMatrix4f::Translation({0.0f, 0.0f, float(step % 2)}));
}

// A frame after a node moved: the draw list is rebuilt from the scene.
void BM_FrameAfterSceneChange(benchmark::State &state)
{
    Fixture &f = fixture();
    f.m_viewer.SetViewPoint(vmk::CViewport::eViewWestSouth);
    vmk::CSceneNode *node = f.m_viewer.Scene()->GetRootOcttreeNode()->GetChild(0);
    const vmk::CMatrix4f place = *node->GetTransform();
    int step = 0;
    for (auto _ : state) {
        moveNode(*node, ++step);
        f.frame();
    }
    node->SetTransform(place);
    reportFrame(state);
}
BENCHMARK(BM_FrameAfterSceneChange)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The CPU side of a scene change alone: walking 10,000 nodes into instanced batches.
void BM_DrawListBuild(benchmark::State &state)
{
    Fixture &f = fixture();
    vmk::CDrawList list;
    for (auto _ : state) {
        list.Build(*f.m_viewer.Scene());
        benchmark::DoNotOptimize(list.Batches().data());
    }
    state.counters["batches"] = double(list.Batches().size());
}
BENCHMARK(BM_DrawListBuild)->Unit(benchmark::kMillisecond);

// A pick at a point of the view on the unchanged scene (the hierarchy is cached).
void BM_Pick(benchmark::State &state)
{
    Fixture &f = fixture();
    f.m_viewer.SetViewPoint(vmk::CViewport::eViewWestSouth);
    int hits = 0, x = 300;
    for (auto _ : state) {
        vmk::CVec3 point;
        hits += f.m_viewer.PickObject(x, 384, point) != nullptr;
        x = x == 700 ? 300 : x + 1;
    }
    state.counters["hit_ratio"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Pick)->Unit(benchmark::kMicrosecond);

// The first pick after a node moved, which rebuilds the bounding-volume hierarchy.
void BM_PickAfterSceneChange(benchmark::State &state)
{
    Fixture &f = fixture();
    vmk::CSceneNode *node = f.m_viewer.Scene()->GetRootOcttreeNode()->GetChild(0);
    const vmk::CMatrix4f place = *node->GetTransform();
    int step = 0;
    for (auto _ : state) {
        moveNode(*node, ++step);
        vmk::CVec3 point;
        benchmark::DoNotOptimize(f.m_viewer.PickObject(512, 384, point));
    }
    node->SetTransform(place);
}
BENCHMARK(BM_PickAfterSceneChange)->Unit(benchmark::kMillisecond);

// Building the scene graph of the floor: nodes, transforms, tags, shared state sets.
void BM_FloorSceneBuild(benchmark::State &state)
{
    for (auto _ : state) {
        vmk::CRefPtr<vmk::CScene> scene(new vmk::CScene);
        scenesamples::addFloor(*scene->GetRootOcttreeNode(), kFloorElements, kFloorBodies);
        benchmark::DoNotOptimize(scene->GetBoundingBox());
    }
}
BENCHMARK(BM_FloorSceneBuild)->Unit(benchmark::kMillisecond)->Iterations(3);

// The first frame of a new viewer showing the floor: draw list, upload of every body, drawing.
void BM_FloorFirstFrame(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto viewer = std::make_unique<vmk::CViewer>();
        showViewer(*viewer, 1024, 768);
        scenesamples::addFloor(*viewer->Scene()->GetRootOcttreeNode(), kFloorElements,
                               kFloorBodies);
        viewer->SetViewPoint(vmk::CViewport::eViewWestSouth);
        state.ResumeTiming();
        drawFrame(*viewer);
        state.PauseTiming();
        viewer.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FloorFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

// One viewer showing the floor, drawn a few times, for the edits below; made on first use and
// destroyed by main inside the application's lifetime.
std::unique_ptr<vmk::CViewer> g_floorViewer;

vmk::CViewer &floorViewer()
{
    if (!g_floorViewer) {
        g_floorViewer = std::make_unique<vmk::CViewer>();
        showViewer(*g_floorViewer, 1024, 768);
        scenesamples::addFloor(*g_floorViewer->Scene()->GetRootOcttreeNode(), kFloorElements,
                               kFloorBodies);
        g_floorViewer->SetViewPoint(vmk::CViewport::eViewWestSouth);
        // The first frames of a new view (buffers first touched, shaders compiled) are the
        // first-frame figure's; the edits are measured on a view that has settled.
        for (int i = 0; i < 3; ++i)
            drawFrame(*g_floorViewer);
    }
    return *g_floorViewer;
}

vmk::CSceneNode *floorElement(int index)
{
    return floorViewer().Scene()->GetRootOcttreeNode()->GetChild(index);
}

// Selecting under the cursor: the pick, the highlight state set on the element, the frame.
// The picker has seen the scene once (its hierarchy is built on the first pick after a
// rebuild of the tree, not per selection).
void BM_FloorSelect(benchmark::State &state)
{
    vmk::CViewer &viewer = floorViewer();
    vmk::CScene &scene = *viewer.Scene();
    vmk::CVisualNode *selected = nullptr;
    vmk::CRefPtr<vmk::CStateSet> before;
    vmk::CVec3 point;
    viewer.PickObject(0, 0, point);
    int x = 400;
    for (auto _ : state) {
        if (selected)
            selected->SetNodeStateSet(before.get());
        selected = viewer.PickObject(x, 384, point);
        x = x == 600 ? 400 : x + 1;
        if (selected) {
            before = selected->GetNodeStateSet();
            selected->SetNodeStateSet(scene.GetSelectStateSet(false));
        }
        drawFrame(viewer);
    }
    if (selected)
        selected->SetNodeStateSet(before.get());
}
BENCHMARK(BM_FloorSelect)->Unit(benchmark::kMillisecond);

// Hiding or showing one element, then the frame.
void BM_FloorHide(benchmark::State &state)
{
    vmk::CSceneNode *element = floorElement(kFloorElements / 2);
    for (auto _ : state) {
        element->SetVisible(!element->IsVisible());
        drawFrame(floorViewer());
    }
    element->SetVisible(true);
}
BENCHMARK(BM_FloorHide)->Unit(benchmark::kMillisecond);

// Giving one element another colour, then the frame.
void BM_FloorRecolour(benchmark::State &state)
{
    vmk::CSceneNode *element = floorElement(kFloorElements / 2);
    vmk::CRefPtr<vmk::CStateSet> original(element->GetNodeStateSet());
    vmk::CRefPtr<vmk::CStateSet> red = vmk::CStateSet::CreateStateSet();
    red->SetMaterial(vmk::CColor(220, 30, 30));
    for (auto _ : state) {
        const bool isRed = element->GetNodeStateSet() == red.get();
        element->SetNodeStateSet(isRed ? original.get() : red.get());
        drawFrame(floorViewer());
    }
    element->SetNodeStateSet(original.get());
}
BENCHMARK(BM_FloorRecolour)->Unit(benchmark::kMillisecond);

// A frame of the floor with nothing changed (the kept picture copied on): what the edits
// above cost beyond it is theirs.
void BM_FloorFrame(benchmark::State &state)
{
    vmk::CViewer &viewer = floorViewer();
    for (auto _ : state)
        drawFrame(viewer);
}
BENCHMARK(BM_FloorFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The floor drawn whole, as every frame was before look changes redrew their rectangle alone.
void BM_FloorWholeFrame(benchmark::State &state)
{
    vmk::CViewer &viewer = floorViewer();
    viewer.Options().SetPartialRedraw(false);
    for (auto _ : state)
        drawFrame(viewer);
    viewer.Options().SetPartialRedraw(true);
}
BENCHMARK(BM_FloorWholeFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The CPU work of hiding or showing one element of the floor without the frame: the draw
// list's update and the picker's.
void BM_FloorHideUpdate(benchmark::State &state)
{
    vmk::CScene &scene = *floorViewer().Scene();
    vmk::CDrawList list;
    list.Build(scene);
    vmk::CScenePicker picker(&scene);
    picker.PickRay({0, 0, 100}, {0, 0, -100}, nullptr, {}, true);
    vmk::CSceneNode *element = floorElement(kFloorElements / 2);
    for (auto _ : state) {
        element->SetVisible(!element->IsVisible());
        list.Update(scene);
        picker.PickRay({0, 0, 100}, {0, 0, -100}, nullptr, {}, true);
    }
    element->SetVisible(true);
}
BENCHMARK(BM_FloorHideUpdate)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    auto scene = std::make_unique<Fixture>();
    g_fixture = scene.get();
    benchmark::RunSpecifiedBenchmarks();
    g_fixture = nullptr;
    scene.reset();
    g_floorViewer.reset();
    benchmark::Shutdown();
    return 0;
}
