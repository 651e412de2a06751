// Figures for the record edit operators: the checks an action repeats on every change of the
// current row, a delete of a large selection, and copy and paste of masters with details, by
// the clipboard executer alone and through the paste operator at a row.
#include "TestModel.h"

#include "TVQClipbrdExecuter.h"
#include "TVQClipbrdRule.h"
#include "TVQCopyOperator.h"
#include "TVQCutOperator.h"
#include "TVQDataSource.h"
#include "TVQDeleteOperator.h"
#include "TVQEnums.h"
#include "TVQPasteOperator.h"

#include <QBuffer>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

TVQTable floorsOf(const TVQModel &model)
{
    return model.tableByName(QStringLiteral("DB"), QStringLiteral("Floor"));
}

TVQTable roomsOf(const TVQModel &model)
{
    return model.tableByName(QStringLiteral("DB"), QStringLiteral("Room"));
}

// Top floors, each with children below it (a tree of top * (1 + children) rows), and rooms
// on every top floor.
TVQModel floorTree(int top, int children, int roomsPerTop)
{
    const TVQModel model = testmodel::floorModel();
    model.setMode(tvq::mmLoading);
    const TVQTable floors = floorsOf(model);
    const TVQTable rooms = roomsOf(model);
    for (int t = 0; t < top; ++t) {
        const int id = testmodel::addFloor(floors, QStringLiteral("F%1").arg(t), 0, t).id();
        for (int c = 0; c < children; ++c)
            testmodel::addFloor(floors, QStringLiteral("F%1.%2").arg(t).arg(c), 1, t, id);
        for (int r = 0; r < roomsPerTop; ++r)
            testmodel::addRoom(rooms, QStringLiteral("R%1.%2").arg(t).arg(r), id, r);
    }
    model.setMode(tvq::mmOperating);
    return model;
}

// Floors with their rooms.
void addFloorsWithRooms(TVQClipbrdRule &rule)
{
    rule.mainTable()->setDatabaseName(QStringLiteral("DB"));
    rule.mainTable()->setTableName(QStringLiteral("Floor"));
    TVQClipbrdTable *rooms = rule.tables()->add(-1);
    rooms->setDatabaseName(QStringLiteral("DB"));
    rooms->setTableName(QStringLiteral("Room"));
    rooms->setFilterByMasterFieldNames({QStringLiteral("FloorID")});
    rooms->setFilterMasterFieldNames({QStringLiteral("ID")});
}

void showFloors(TVQDataSource &source, const TVQModel &model)
{
    source.setViews({floorsOf(model).createView(QString())});
    source.setActive(true);
}

void BM_EnabledChecksOnALargeTree(benchmark::State &state)
{
    // The worst case: the current row holds the whole tree below it, and a cascade delete
    // check walks all of it.
    const TVQModel model = floorTree(1, 99999, 0);
    TVQDataSource source;
    showFloors(source, model);
    TVQDeleteOperator remove;
    TVQCutOperator cut;
    TVQCopyOperator copy;
    TVQPasteOperator paste;
    for (TVQDataSourceOperator *op :
         std::initializer_list<TVQDataSourceOperator *>{&remove, &cut, &copy, &paste})
        op->setDataSource(&source);
    TVQClipbrdRule rule;
    TVQCustomRowNode *row = source.firstNode();
    for (auto _ : state) {
        benchmark::DoNotOptimize(remove.canDeleteRow(row, true));
        benchmark::DoNotOptimize(cut.canCutRow(row, &rule));
        benchmark::DoNotOptimize(copy.canCopyRow(row, &rule));
        benchmark::DoNotOptimize(paste.canPaste(row));
    }
}
BENCHMARK(BM_EnabledChecksOnALargeTree)->Unit(benchmark::kMillisecond);

void BM_DeleteTenThousandSelectedRows(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const TVQModel model = floorTree(20000, 0, 0);
        auto source = std::make_unique<TVQDataSource>();
        showFloors(*source, model);
        TVQCustomRowNodeVector rows;
        for (TVQCustomRowNode *row = source->firstNode(); row; row = row->nextNode()) {
            if (row->index() % 2 == 0)
                rows.append(row);
        }
        TVQDeleteOperator remove;
        remove.setDataSource(source.get());
        state.ResumeTiming();
        remove.deleteRows(rows, true, false);
        state.PauseTiming();
        source.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteTenThousandSelectedRows)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CopyAndPasteMastersWithDetails(benchmark::State &state)
{
    const TVQModel source = floorTree(5000, 0, 4);
    TVQClipbrdRule rule;
    addFloorsWithRooms(rule);
    const TVQRecordList masters = testmodel::engine().createRecordList();
    for (int i = 0; i < floorsOf(source).recordCount(); ++i)
        masters.add(floorsOf(source).record(i));
    TVQClipbrdExecuter executer;
    for (auto _ : state) {
        state.PauseTiming();
        const TVQModel target = testmodel::floorModel();
        QBuffer device;
        state.ResumeTiming();
        executer.copyRecords(0, masters, &rule, &device);
        device.seek(0);
        executer.paste(0, floorsOf(target), -1, &device);
        if (roomsOf(target).recordCount() != 20000)
            state.SkipWithError("not every room was pasted");
    }
}
BENCHMARK(BM_CopyAndPasteMastersWithDetails)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same floors copied to the system clipboard once and pasted after the one floor of an
// empty model: every floor is placed as an insert after the one pasted before it and numbered.
void BM_PasteMastersWithDetailsAtARow(benchmark::State &state)
{
    const TVQModel source = floorTree(5000, 0, 4);
    TVQClipbrdRule rule;
    addFloorsWithRooms(rule);
    TVQDataSource sourceRows;
    showFloors(sourceRows, source);
    TVQCustomRowNodeVector tops;
    for (TVQCustomRowNode *row = sourceRows.firstNode(); row; row = row->nextNode())
        tops.append(row);
    TVQCopyOperator copy;
    copy.setDataSource(&sourceRows);
    copy.copyRows(tops, &rule);
    for (auto _ : state) {
        state.PauseTiming();
        const TVQModel target = testmodel::floorModel();
        testmodel::addFloor(floorsOf(target), QStringLiteral("Anchor"), 0, 0);
        auto rows = std::make_unique<TVQDataSource>();
        showFloors(*rows, target);
        TVQPasteOperator paste;
        paste.setDataSource(rows.get());
        state.ResumeTiming();
        paste.paste(rows->firstNode(), false, QStringLiteral("FloorType"));
        state.PauseTiming();
        if (roomsOf(target).recordCount() != 20000)
            state.SkipWithError("not every room was pasted");
        paste.setDataSource(nullptr);
        rows.reset();
        state.ResumeTiming();
    }
    copy.setDataSource(nullptr);
}
BENCHMARK(BM_PasteMastersWithDetailsAtARow)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char *argv[])
{
    // The paste reads the system clipboard.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
