// Figures of the viewpoint and walk path windows: reloading a tree of 2,000 viewpoints in 100
// folders (target below 100 ms), loading 200 walk paths of 1,000 points into the walk path window
// (below 300 ms), and writing a PDF of 20 viewpoints whose pictures exist (below 2 s).
//   build/bench/bench_viewpoints
#include "DLXProject.h"
#include "DLXViewPointExporter.h"
#include "DLXViewPointStore.h"
#include "DLXViewPointTree.h"
#include "DLXWalkPathCtrlWnd.h"
#include "TVQRecord.h"
#include "TVQTable.h"
#include "ShellBenchMain.h"
#include "ViewPointTestSupport.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using viewpointtest::ViewPointProject;

void BM_ReloadViewPointTree(benchmark::State &state)
{
    ViewPointProject data;
    // Viewpoint ids run on across the folders, from 1000 to 2999, so none repeats and none equals
    // a folder id (1 to 100).
    quint64 id = 1000;
    for (quint64 folder = 1; folder <= 100; ++folder) {
        data.addFolder(folder, QStringLiteral("Folder%1").arg(folder));
        for (int i = 0; i < 20; ++i, ++id)
            data.addViewPoint(id, QStringLiteral("ViewPoint%1").arg(id), folder);
    }
    // The tree is given the store's address, so the store is declared first and destroyed after
    // it.
    DLXViewPointStore store({});
    store.setProject(data.project());
    DLXViewPointTree tree(&store, nullptr);
    for (auto _ : state)
        tree.reload(false);
    // childCount() takes direct children only, so items nested deeper are not in this figure.
    state.counters["items"] = double(tree.topLevelItem(0)->childCount());
}
BENCHMARK(BM_ReloadViewPointTree)->Unit(benchmark::kMillisecond);

void BM_LoadWalkPaths(benchmark::State &state)
{
    ViewPointProject data;
    data.model().addBuilding(1);
    data.addFloor(10, 1, QStringLiteral("F1"), 0, 0, 3.3);
    const TVQTable paths = data.project()->table(QStringLiteral("WalkPath"));
    DLXWalkPathStore::Points points;
    // A sawtooth: x grows by 100 a point while y climbs in steps of 250 and drops back every
    // seventh point, so point 6 is (600, 1500) and point 7 is (700, 0).
    for (int i = 0; i < 1000; ++i)
        points.emplace_back(float(i * 100), float((i % 7) * 250), 6400.0f);
    // The text is formed once, untimed, and put in each of the 200 rows, which together spell out
    // 200,000 points.
    const QString text = DLXWalkPathStore::pointListText(points);
    for (quint64 id = 1; id <= 200; ++id) {
        TVQRecord path = paths.newRecord();
        path.setAsUInt64(QStringLiteral("WalkPathID"), id);
        path.setAsUInt64(QStringLiteral("FloorID"), 10);
        path.setAsString(QStringLiteral("Name"), QStringLiteral("Walk%1").arg(id));
        path.setAsString(QStringLiteral("PathVertexList"), text);
        paths.appendRecord(path);
    }
    DLXWalkPathCtrlWnd window(nullptr, nullptr);
    window.setProject(data.project());
    for (auto _ : state)
        window.loadWalkPaths();
    // Read after the last load: 200 if each load replaces the one before, more if repeated loads
    // pile up.
    state.counters["paths"] = double(window.store().paths().size());
}
BENCHMARK(BM_LoadWalkPaths)->Unit(benchmark::kMillisecond);

void BM_PdfOfTwentyViewPoints(benchmark::State &state)
{
    QTemporaryDir dir;
    QList<DLXViewPointExporter::Entry> entries;
    for (int i = 0; i < 20; ++i) {
        QImage picture(1000, 700, QImage::Format_RGB32);
        // Hues go from 0 to 19 * 17 = 323, inside the 0 to 359 that fromHsv accepts, so each
        // picture has its own colour.
        picture.fill(QColor::fromHsv(i * 17, 120, 230));
        // The unnamed painter is destroyed at the end of this statement, which finishes the
        // drawing before the picture is saved.
        QPainter(&picture).drawRect(100, 100, 800, 500);
        DLXViewPointExporter::Entry entry;
        entry.name = QStringLiteral("Folder-ViewPoint%1").arg(i + 1);
        entry.picture = dir.filePath(entry.name + QStringLiteral(".png"));
        picture.save(entry.picture);
        entries << entry;
    }
    const QString pdf = dir.filePath(QStringLiteral("viewpoints.pdf"));
    for (auto _ : state)
        DLXViewPointExporter::writePdf(entries, pdf);
    // All iterations write to one path, so this is the size the last one left; QFileInfo gives 0
    // if no file was made.
    state.counters["bytes"] = double(QFileInfo(pdf).size());
}
BENCHMARK(BM_PdfOfTwentyViewPoints)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runShellBenchmarks(argc, argv);
}
