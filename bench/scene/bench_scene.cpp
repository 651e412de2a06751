// Frame time while orbiting, and pick time, on 10,000 bodies of 30 triangles each (300,000
// triangles) drawn from 20 shared meshes. Run under xvfb-run with Mesa:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_scene
#include <CBatchNode.h>
#include <CBatchRenderable.h>
#include <CDrawList.h>
#include <CViewer.h>

#include <QApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

constexpr int kShapes = 20;
constexpr int kGrid = 100; // kGrid * kGrid bodies
constexpr int kSides = 8;

// An upright prism of 30 triangles: 16 on the sides, a fan of 8 on top, 6 on the bottom.
vmk::CRefPtr<vmk::CBatchRenderable> prism(float radius, float height)
{
    vmk::CRefPtr<vmk::CVertexBufferData> vertices(new vmk::CVertexBufferData);
    vmk::CRefPtr<vmk::CIndexBufferData> indices(new vmk::CIndexBufferData);
    auto &p = vertices->positions;
    auto &i = indices->indices;
    for (int k = 0; k < kSides; ++k) {
        const float a = float(k) * 6.2831853f / kSides;
        p.emplace_back(radius * std::cos(a), radius * std::sin(a), 0.0f);
        p.emplace_back(radius * std::cos(a), radius * std::sin(a), height);
    }
    p.emplace_back(0.0f, 0.0f, height);
    const std::uint32_t top = kSides * 2;
    for (std::uint32_t k = 0; k < kSides; ++k) {
        const std::uint32_t n = (k + 1) % kSides;
        i.insert(i.end(), {2 * k, 2 * n, 2 * k + 1, 2 * k + 1, 2 * n, 2 * n + 1});
        i.insert(i.end(), {2 * k + 1, 2 * n + 1, top});
    }
    for (std::uint32_t k = 1; k + 1 < kSides; ++k)
        i.insert(i.end(), {0, 2 * (k + 1), 2 * k});
    return vmk::CRefPtr<vmk::CBatchRenderable>(
        new vmk::CBatchRenderable(vertices.get(), indices.get(), vmk::ePrimitiveTriangles));
}

// One viewer with the scene for every benchmark of the run.
class Fixture
{
public:
    Fixture()
    {
        m_viewer.resize(1024, 768);
        m_viewer.show();
        if (!QTest::qWaitForWindowExposed(&m_viewer))
            qFatal("the benchmark needs a display: run it under xvfb-run");
        std::vector<vmk::CRefPtr<vmk::CBatchRenderable>> shapes;
        std::vector<vmk::CRefPtr<vmk::CStateSet>> states;
        for (int s = 0; s < kShapes; ++s) {
            shapes.push_back(prism(0.3f + 0.01f * s, 1.0f + 0.2f * s));
            states.push_back(vmk::CStateSet::CreateStateSet());
            states.back()->SetMaterial(vmk::CColor(80 + 8 * s, 120, 200 - 6 * s));
        }
        vmk::CGroupNode *octree = m_viewer.Scene()->GetRootOcttreeNode();
        for (int row = 0; row < kGrid; ++row) {
            for (int col = 0; col < kGrid; ++col) {
                const int s = (row * 7 + col * 3) % kShapes;
                vmk::CRefPtr<vmk::CBatchNode> body(new vmk::CBatchNode);
                body->AddRenderable(shapes[size_t(s)].get());
                body->SetNodeStateSet(states[size_t(s)].get());
                body->SetTransform(vmk::CMatrix4f::Translation({float(col), float(row), 0.0f}));
                body->Tag().SetObjID(std::uint64_t(row * kGrid + col + 1));
                octree->AddChild(body.get());
            }
        }
        m_viewer.SetViewPoint(vmk::CViewport::eViewSouthWest);
        QObject::connect(&m_viewer, &vmk::CViewer::frameRendered, [this] { ++m_frames; });
    }

    // Draws one frame and waits for the GPU to finish it.
    void frame()
    {
        const int before = m_frames;
        m_viewer.update();
        QCoreApplication::processEvents();
        m_viewer.makeCurrent();
        m_viewer.context()->functions()->glFinish();
        m_viewer.doneCurrent();
        if (m_frames == before)
            qFatal("no frame was drawn");
    }

    int m_frames = 0;

    void orbit()
    {
        vmk::CCamera *camera = m_viewer.ActiveCamera();
        const vmk::CVec3 centre(m_viewer.Scene()->GetSafeBoundingBox().Center());
        camera->PivotAroundPoint(0.02, 0.0, centre);
    }

    vmk::CViewer m_viewer;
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
    state.counters["triangles"] = double(stats.instancesDrawn * 30);
}

void BM_OrbitFrame(benchmark::State &state)
{
    Fixture &f = fixture();
    f.m_viewer.SetViewPoint(vmk::CViewport::eViewSouthWest);
    f.frame();
    for (auto _ : state) {
        f.orbit();
        f.frame();
    }
    reportFrame(state);
}
BENCHMARK(BM_OrbitFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Close to the ground most bodies lie outside the view and are culled.
void BM_OrbitFrameCloseUp(benchmark::State &state)
{
    Fixture &f = fixture();
    f.m_viewer.SetViewPoint(vmk::CViewport::eViewSouthWest);
    f.m_viewer.ActiveViewport()->Scale(8.0);
    f.frame();
    for (auto _ : state) {
        f.orbit();
        f.frame();
    }
    reportFrame(state);
}
BENCHMARK(BM_OrbitFrameCloseUp)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A frame after a node changed: the draw list is rebuilt from the scene.
void BM_FrameAfterSceneChange(benchmark::State &state)
{
    Fixture &f = fixture();
    f.m_viewer.SetViewPoint(vmk::CViewport::eViewSouthWest);
    vmk::CSceneNode *node = f.m_viewer.Scene()->GetRootOcttreeNode()->GetChild(0);
    for (auto _ : state) {
        node->SetVisible(!node->IsVisible());
        f.frame();
    }
    node->SetVisible(true);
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
    f.m_viewer.SetViewPoint(vmk::CViewport::eViewSouthWest);
    int hits = 0, x = 300;
    for (auto _ : state) {
        vmk::CVec3 point;
        hits += f.m_viewer.PickObject(x, 384, point) != nullptr;
        x = x == 700 ? 300 : x + 1;
    }
    state.counters["hit_ratio"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Pick)->Unit(benchmark::kMicrosecond);

// The first pick after a scene change, which rebuilds the bounding-volume hierarchy.
void BM_PickAfterSceneChange(benchmark::State &state)
{
    Fixture &f = fixture();
    vmk::CSceneNode *node = f.m_viewer.Scene()->GetRootOcttreeNode()->GetChild(0);
    for (auto _ : state) {
        node->SetVisible(!node->IsVisible());
        vmk::CVec3 point;
        benchmark::DoNotOptimize(f.m_viewer.PickObject(512, 384, point));
    }
    node->SetVisible(true);
}
BENCHMARK(BM_PickAfterSceneChange)->Unit(benchmark::kMillisecond);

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
    benchmark::Shutdown();
    return 0;
}
