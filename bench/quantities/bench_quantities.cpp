// Figures for the quantity windows: the rebar tab's calcQuantity over 100,000 rebar details, the
// rebar window's fill of 20,000 and 100,000 rows, a sum-type switch over 10,000 detail rows, the
// element tab over 1,000 EDOs with 10 quantities each fetched through the local data proxy, the
// export of 100,000 rows of 9 columns (time and memory growth), and a search in a tree of about
// 5,000 nodes.
#include "DLXBarMeterage.h"
#include "DLXBarQuantityWidget.h"
#include "DLXEDOBarQuantityWnd.h"
#include "DLXEdoBarDetail.h"
#include "DLXEdoDetails.h"
#include "DLXEDOElementQuantityWnd.h"
#include "DLXElementTypeCache.h"
#include "DLXModelElementQuantityWidget.h"
#include "DLXQuantityExcelExport.h"
#include "QuantityTestProject.h"
#include "ShellBenchMain.h"
#include "TVQRecord.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <unistd.h>

namespace {

using namespace quantitytest;

// Each benchmark's project gets a data folder of its own.
quint64 nextProjectId()
{
    static quint64 id = 100;
    return ++id;
}

// Rebar EDOs spread over floors, each with its details; a detail's key (diameter, joint type,
// classification, level) is one of keyVariety.
void addRebar(TestProject &p, int edos, int detailsPerEdo, int keyVariety, int floors)
{
    for (int f = 0; f < floors; ++f)
        p.addFloor(1000 + quint64(f), QStringLiteral("F%1").arg(f + 1));
    for (int e = 0; e < edos; ++e)
        p.addEdo(1 + quint64(e), e % 2 ? kRebarWall : kRebarBeam,
                 1000 + quint64(e * floors / edos));
    p.load();
    for (int e = 0; e < edos; ++e) {
        for (int d = 0; d < detailsPerEdo; ++d) {
            const int key = (e * detailsPerEdo + d) % keyVariety;
            DLXEdoBarDetail &bar =
                p.bar(1 + quint64(e), 6 + (key % 50) * 0.5, 0.5 + d * 0.01, d % 3);
            bar.m_jointType = (key / 50) % 10;
            bar.m_barLb = (key / 500) % 4;
            bar.m_levelName = QStringLiteral("L%1").arg((key / 2000) % 5);
        }
    }
}

constexpr int kRebarEdos = 1000, kDetailsPerEdo = 100;

void BM_RebarCalcQuantity(benchmark::State &state)
{
    TestProject project(nextProjectId());
    addRebar(project, kRebarEdos, kDetailsPerEdo, 400, 2);
    DLXBarQuantityWidget widget;
    widget.setProject(project.project());
    widget.projectChanged();
    for (auto _ : state)
        widget.calcQuantity(project.details(), {});
    state.counters["details"] = kRebarEdos * kDetailsPerEdo;
    state.counters["rows"] = widget.meterage().detailTable().recordCount();
}
BENCHMARK(BM_RebarCalcQuantity)->Unit(benchmark::kMillisecond)->Iterations(5);

// Sum-type switches over 10,000 detail rows: every row a key of its own (each sum shows up to
// 10,000 rows), or 200 keys on each of 50 floors (only the floor sum shows that many).
void rebarSumTypeSwitch(benchmark::State &state, int keyVariety, int floors)
{
    TestProject project(nextProjectId());
    addRebar(project, 100, 100, keyVariety, floors);
    DLXBarQuantityWidget widget;
    widget.setProject(project.project());
    widget.projectChanged();
    widget.calcQuantity(project.details(), {});
    int sumType = 0;
    int shown = 0;
    for (auto _ : state) {
        sumType = (sumType + 1) % DLXBarMeterage::SumTypeCount;
        widget.setSumType(sumType, true);
        shown = std::max(shown, widget.meterage().displayTable().recordCount());
    }
    state.counters["detailRows"] = widget.meterage().detailTable().recordCount();
    state.counters["mostShown"] = shown;
}

void BM_RebarSumTypeSwitch(benchmark::State &state)
{
    rebarSumTypeSwitch(state, 10000, 2);
}
BENCHMARK(BM_RebarSumTypeSwitch)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_RebarSumTypeSwitchFloors(benchmark::State &state)
{
    rebarSumTypeSwitch(state, 200, 50);
}
BENCHMARK(BM_RebarSumTypeSwitchFloors)->Unit(benchmark::kMillisecond)->Iterations(20);

// The same sums without a grid: the query and the display table's rows.
void BM_RebarSumOnly(benchmark::State &state)
{
    TestProject project(nextProjectId());
    addRebar(project, 100, 100, 10000, 2);
    DLXBarMeterage meterage;
    meterage.rebuild(project.details(), {}, project.project());
    int sumType = 0;
    for (auto _ : state) {
        sumType = (sumType + 1) % DLXBarMeterage::SumTypeCount;
        meterage.sum(sumType);
    }
    state.counters["detailRows"] = meterage.detailTable().recordCount();
}
BENCHMARK(BM_RebarSumOnly)->Unit(benchmark::kMillisecond)->Iterations(20);

// The rebar window's fill with every rebar detail a row of its own: 100 EDOs of one floor whose
// details all differ in diameter. The fill replaces the rows the window shows.
void BM_RebarWindowFill(benchmark::State &state)
{
    const int rows = int(state.range(0));
    constexpr int edos = 100;
    TestProject project(nextProjectId());
    for (int e = 0; e < edos; ++e)
        project.addEdo(1 + quint64(e), kRebarBeam);
    project.load();
    for (int r = 0; r < rows; ++r)
        project.bar(1 + quint64(r % edos), 1000 + r, 1.5, 1);
    DLXEDOBarQuantityWnd window;
    window.setProject(project.project());
    for (auto _ : state)
        window.loadBarDetails(project.details());
    state.counters["rows"] = window.summary().table().recordCount();
}
BENCHMARK(BM_RebarWindowFill)
    ->Arg(20000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The civil and water element types of the template, each EDO of one of them.
QList<int> quantityElementTypes()
{
    QList<int> types;
    const DLXElementTypeCache *cache = DLXElementTypeCache::instance();
    for (int i = 0; cache->elementTypeIdAt(i) > 0; ++i) {
        const int type = cache->elementTypeIdAt(i);
        if (cache->specialtyId(type) != kRebarSpecialtyId)
            types.append(type);
    }
    return types;
}

void BM_ElementSumTypeSwitch(benchmark::State &state)
{
    TestProject project(nextProjectId());
    const QList<int> types = quantityElementTypes();
    for (int e = 0; e < 1000; ++e)
        project.addEdo(1 + quint64(e), types[e % types.size()], e % 2 ? kFirstFloor : kSecondFloor);
    project.load();
    for (int e = 0; e < 1000; ++e) {
        for (int q = 0; q < 10; ++q)
            project.quantity(1 + quint64(e), QStringLiteral("Q%1").arg(q), 1.5 + q, "m3");
    }
    DLXModelElementQuantityWidget widget;
    widget.setProject(project.project());
    widget.projectChanged();
    widget.calcQuantity(project.details(), {});
    int sumType = 0;
    for (auto _ : state) {
        sumType = (sumType + 1) % DLXElementMeterage::SumTypeCount;
        widget.setSumType(sumType, true);
    }
    state.counters["detailRows"] = widget.meterage().detailTable().recordCount();
}
BENCHMARK(BM_ElementSumTypeSwitch)->Unit(benchmark::kMillisecond)->Iterations(20);

// 1,000 EDOs with 10 stored quantities and 5 stored properties each, 2 of them key properties.
void BM_ElementQuantitiesThroughLocalProxy(benchmark::State &state)
{
    TestProject project(nextProjectId());
    const QList<int> types = quantityElementTypes();
    QList<quint64> selection;
    for (int e = 0; e < 1000; ++e) {
        const quint64 id = 1 + quint64(e);
        project.addEdo(id, types[e % 40], e % 2 ? kFirstFloor : kSecondFloor);
        selection.append(id);
        for (int q = 0; q < 10; ++q)
            project.storeQuantity(id, QStringLiteral("C%1").arg(q), QStringLiteral("Q%1").arg(q),
                                  1.25 * (q + 1), "m3");
        for (int p = 0; p < 5; ++p)
            project.storeProperty(id, QStringLiteral("P%1").arg(p),
                                  QStringLiteral("Property %1").arg(p), QString::number(e % 7));
    }
    for (int t = 0; t < 20; ++t) {
        project.addKeyProperty(types[t], "P1");
        project.addKeyProperty(types[t], "P3");
    }
    project.load();
    project.saveStoredDetails();
    DLXModelElementQuantityWidget widget;
    widget.setProject(project.project());
    widget.projectChanged();
    DLXEdoDetails details;
    for (auto _ : state) {
        details.fetch(*project.project(), selection);
        widget.calcQuantity(details.map(), {});
    }
    state.counters["rows"] = widget.meterage().detailTable().recordCount();
}
BENCHMARK(BM_ElementQuantitiesThroughLocalProxy)->Unit(benchmark::kMillisecond)->Iterations(3);

// The resident set size, sampled every few milliseconds while it runs; the peak above the start.
class ResidentPeak
{
public:
    ResidentPeak()
        : m_start(resident())
        , m_peak(m_start)
        , m_sampler([this] {
            while (!m_stop) {
                m_peak = std::max<qint64>(m_peak, resident());
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        })
    {}
    qint64 stop()
    {
        m_stop = true;
        m_sampler.join();
        return std::max<qint64>(m_peak, resident()) - m_start;
    }

private:
    static qint64 resident()
    {
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (!statm.open(QIODevice::ReadOnly))
            return 0;
        return statm.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
    }

    qint64 m_start;
    std::atomic<qint64> m_peak;
    std::atomic<bool> m_stop{false};
    std::thread m_sampler;
};

// The rebar tab's nine-column sheet over 100,000 summed rows.
void BM_Export100000Rows(benchmark::State &state)
{
    DLXBarMeterage meterage;
    const TVQTable display = meterage.displayTable();
    meterage.model().beginBatch();
    for (int i = 0; i < 100000; ++i) {
        const TVQRecord record = display.newRecord();
        record.setAsString("BuildingFloor",
                           QStringLiteral("Building %1-Floor %2").arg(i % 3).arg(i % 40));
        record.setAsString("BarType", "bdtPTGJ");
        record.setAsString("BarClasscition", "blbStraight");
        record.setAsFloat("Diam", 6 + (i % 50) * 0.5);
        record.setAsString("Level", QStringLiteral("HRB%1").arg(300 + i % 3 * 100));
        record.setAsFloat("Weight", 1.125 + i);
        record.setAsString("Unit", "kg");
        record.setAsString("JoinType", "jtBZ");
        record.setAsInteger("JoinInt", i % 17);
        display.appendRecord(record);
    }
    meterage.model().endBatch();
    QTemporaryDir folder;
    const QString path = folder.filePath("rows.xlsx");
    qint64 growth = 0;
    for (auto _ : state) {
        ResidentPeak peak;
        const DLXWorkbookResult result = writeQuantityWorkbook(
            path, [&](DLXQuantitySheet &sheet) { meterage.writeSheet(sheet, 3); });
        growth = std::max(growth, peak.stop());
        if (result != DLXWorkbookResult::Saved)
            state.SkipWithError("the workbook was not saved");
    }
    state.counters["rows"] = display.recordCount();
    state.counters["growthMB"] = double(growth) / (1024 * 1024);
    state.counters["fileMB"] = double(QFileInfo(path).size()) / (1024 * 1024);
}
BENCHMARK(BM_Export100000Rows)->Unit(benchmark::kMillisecond)->Iterations(3);

// A tree of about 5,000 nodes: every civil and water element type with 19 quantities.
void BM_SearchTree(benchmark::State &state)
{
    TestProject project(nextProjectId());
    const QList<int> types = quantityElementTypes();
    for (int e = 0; e < types.size(); ++e)
        project.addEdo(1 + quint64(e), types[e]);
    project.load();
    const int leavesPerType = qMax(1, 5000 / types.size());
    for (int e = 0; e < types.size(); ++e) {
        for (int q = 0; q < leavesPerType; ++q)
            project.quantity(1 + quint64(e), QStringLiteral("Quantity %1").arg(q), q + 0.5);
    }
    DLXEDOElementQuantityWnd window;
    window.setProject(project.project());
    window.loadQuantities(project.details());
    const QStringList texts{"Quantity 1", "墙", "Quantity", "no such name"};
    int turn = 0;
    for (auto _ : state) {
        window.filterEdit()->setText(texts[turn++ % texts.size()]);
        window.onFilter();
    }
    state.counters["nodes"] = window.tree().table().recordCount();
}
BENCHMARK(BM_SearchTree)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    return runShellBenchmarks(argc, argv);
}
