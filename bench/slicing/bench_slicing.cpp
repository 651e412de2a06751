// Figures of the slice manager: cutting 2,000 element bodies (walls with a through opening, slabs
// and 16-sided columns) by a box that crosses each of them (target below 2 s), taking them whole
// when all lie inside the box (below 200 ms), and loading the 2,000 pieces into the slice
// viewer (below 1 s), and one snapped pick over them (below 5 ms).
//   build/bench/bench_slicing
#include "DLX3DSliceManager.h"
#include "DLX3DSliceViewer.h"
#include "DLXModelDataManager.h"
#include "DLXProject.h"
#include "ElementNodes.h"
#include "ShellBenchMain.h"
#include "ViewerTestProject.h"

#include <CCamera.h>
#include <CViewer.h>

#include <booleans/CBooleanOperate.h>

namespace {

constexpr int kElementCount = 2000;
constexpr int kPerRow = 50;
constexpr double kSpacing = 8000;
constexpr quint64 kFirstEdo = 100000;

// Each floor is a project of its own: a project id cannot be made twice in one process.
quint64 nextProjectId()
{
    static quint64 next = 6060;
    return next++;
}

// The project's EDOs and one element node each, on a grid of 8 m cells.
struct SlicedFloor
{
    SlicedFloor()
        : project(nextProjectId())
    {
        project.addBuilding(1);
        project.addFloor(10, 1);
        project.addElementType(101, 0xc83232, 0);
        const qint64 blob = project.addBody(viewertest::boxBlob({0, 0, 0}, {1, 1, 1}));
        for (int i = 0; i < kElementCount; ++i)
            project.addEdo(kFirstEdo + i, 10, 101, {{blob, datatest::translation(0, 0, 0)}});
        project.writeChunk();
        project.project()->modelDataManager()->loadFloors({10});
        vmk::CBooleanOperate engine;
        const auto wall = fixtures::boxBody({0, 0, 0}, {6000, 200, 3000});
        const auto opening = fixtures::boxBody({2000, -100, 1000}, {3000, 300, 2000});
        const vmk::CRefPtr<vmk::CPolyhedronBody> pierced(
            engine.Subtract(wall.get(), opening.get()));
        const auto column =
            fixtures::prismBody(fixtures::regularPolygon({2000, 2000, 0}, 300, 16), 0, 3000);
        const vmk::CRefPtr<vmk::CPolyhedronBody> bodies[3] = {
            pierced, fixtures::boxBody({0, 0, 2800}, {6000, 6000, 3000}), column};
        for (int i = 0; i < kElementCount; ++i) {
            auto node = fixtures::elementNode(bodies[i % 3].get(), kFirstEdo + i);
            node->SetTransform(vmk::CMatrix4f::Translation(
                {float((i % kPerRow) * kSpacing), float((i / kPerRow) * kSpacing), 0}));
            nodes.push_back(node);
        }
        manager.setProject(project.project());
    }

    // A frame seen from above, from (x0, y0) to (x1, y1), between heights low and high.
    void slice(double x0, double y0, double x1, double y1, double low, double high)
    {
        const std::vector<vmk::CVec3f> frame = {{float(x0), float(y1), float(high)},
                                                {float(x0), float(y0), float(high)},
                                                {float(x1), float(y0), float(high)},
                                                {float(x1), float(y1), float(high)}};
        manager.buildSliceBox(frame, 0, float(high - low), {0, 0, -1});
        for (const auto &node : nodes)
            manager.cutElementNode(node.get());
    }

    viewertest::ViewerTestProject project;
    std::vector<vmk::CRefPtr<DLXSWBatchNode>> nodes;
    DLX3DSliceManager manager;
};

const double kFloorWidth = kPerRow * kSpacing;
const double kFloorDepth = (kElementCount / kPerRow) * kSpacing;

// Every body is cut: the box ends half way up each element and half way along each cell row.
void BM_SliceCrossingEveryBody(benchmark::State &state)
{
    SlicedFloor floor;
    for (auto _ : state)
        floor.slice(-1000, -1000, kFloorWidth, kFloorDepth, 500, 2900);
    state.counters["pieces"] = double(floor.manager.takeSlicedElements()->size());
}
BENCHMARK(BM_SliceCrossingEveryBody)->Unit(benchmark::kMillisecond);

void BM_SliceWithEveryBodyInside(benchmark::State &state)
{
    SlicedFloor floor;
    for (auto _ : state)
        floor.slice(-1000, -1000, kFloorWidth, kFloorDepth, -1000, 4000);
    state.counters["pieces"] = double(floor.manager.takeSlicedElements()->size());
}
BENCHMARK(BM_SliceWithEveryBodyInside)->Unit(benchmark::kMillisecond);

// The pieces of the crossing slice shown in the edit window's viewer: a solid and an edge node
// each (target below 1 s).
void BM_LoadPiecesIntoSliceViewer(benchmark::State &state)
{
    SlicedFloor floor;
    floor.slice(-1000, -1000, kFloorWidth, kFloorDepth, 500, 2900);
    const std::vector<DLXSlicedElement> pieces = *floor.manager.takeSlicedElements();
    DLX3DSliceViewer viewer;
    for (auto _ : state) {
        viewer.clear();
        for (const DLXSlicedElement &piece : pieces)
            viewer.addElement(piece);
    }
    state.counters["pieces"] = double(pieces.size());
}
BENCHMARK(BM_LoadPiecesIntoSliceViewer)->Unit(benchmark::kMillisecond);

// One snapped pick of the measuring tools over the 2,000 pieces, seen whole from above, the
// pointer going round a grid of points on and between the pieces (target below 5 ms).
void BM_SnapPickOverTheSlice(benchmark::State &state)
{
    SlicedFloor floor;
    floor.slice(-1000, -1000, kFloorWidth, kFloorDepth, 500, 2900);
    const std::vector<DLXSlicedElement> pieces = *floor.manager.takeSlicedElements();
    DLX3DSliceViewer viewer;
    vmk::CViewer *view = viewer.viewer();
    view->resize(1000, 800);
    for (const DLXSlicedElement &piece : pieces)
        viewer.addElement(piece);
    vmk::CCamera *camera = view->ActiveCamera();
    camera->SetOrtho(true);
    camera->SetDirection({0, 0, -1});
    camera->SetUpDirection({0, 1, 0});
    camera->SetPosition({kFloorWidth / 2, kFloorDepth / 2, 20000});
    camera->SetOrthoWindowHeight(kFloorDepth * 1.1);
    std::vector<std::pair<int, int>> pointer;
    for (int y = 40; y < 800; y += 97)
        for (int x = 30; x < 1000; x += 89)
            pointer.emplace_back(x, y);
    vmk::CVec3f point;
    viewer.snapPick(pointer.front().first, pointer.front().second, point); // builds the index
    std::size_t next = 0, snapped = 0;
    for (auto _ : state) {
        const auto &at = pointer[next++ % pointer.size()];
        snapped += viewer.snapPick(at.first, at.second, point) != 0 ? 1 : 0;
    }
    state.counters["pieces"] = double(pieces.size());
    state.counters["snapped"] = double(snapped) / double(state.iterations());
}
BENCHMARK(BM_SnapPickOverTheSlice)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runShellBenchmarks(argc, argv);
}
