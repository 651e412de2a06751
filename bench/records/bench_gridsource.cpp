// Figures for grid data sources over 100,000 records: one viewport of ten expression columns
// painted, the layout and first paint of a grid with a Sum total row, a numeric sort, and the
// selected records of a select-all.
#include "BenchEngine.h"
#include "JXPData.h"
#include "TVQDatabase.h"
#include "TVQEngineUtils.h"
#include "TVQEnums.h"
#include "TVQFieldSchema.h"
#include "TVQFieldSchemas.h"
#include "TVQGridDataSource.h"
#include "TVQGridDataSourceModel.h"
#include "TVQModel.h"
#include "TVQRecord.h"
#include "TVQTableSchema.h"
#include "TVQTableView.h"
#include "TVQTables.h"
#include "TVQView.h"
#include "TVQViewNode.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace tvq;

constexpr int rowCount = 100000;
// Drives the record fields, the grid columns and the wrap-around in their expressions together, so
// one change here keeps all three in step.
constexpr int valueFields = 10;

// Table "Item": ID and the double fields F0 .. F9, with the records.
struct Items
{
    TVQModel model = engine().createModel(false);
    TVQTable table;

    // The schema is built in mmDesign and the records are added in mmOperating. ID is created
    // apart from the value fields and is not set by the record loop.
    explicit Items(int records)
    {
        model.setMode(mmDesign);
        const TVQDatabase db = model.createDatabase(QStringLiteral("DB"), QString());
        model.addDatabase(db);
        table = db.tables().createTable(tkNormalTable);
        table.setName(QStringLiteral("Item"));
        const TVQFieldSchemas schemas = table.tableSchema().fieldSchemas();
        TVQFieldSchema id = schemas.createFieldSchema(fkPrimaryKey);
        id.setFieldName(QStringLiteral("ID"));
        id.setDataType(dtLongInt);
        for (int f = 0; f < valueFields; ++f) {
            TVQFieldSchema field = schemas.createFieldSchema(fkNormalData);
            field.setFieldName(QStringLiteral("F%1").arg(f));
            field.setDataType(dtDouble);
        }
        db.tables().addTable(table);
        model.setMode(mmOperating);
        for (int i = 0; i < records; ++i) {
            const TVQRecord record = table.newRecord();
            // Gives scattered but repeatable values from 0 to 999: for F0, rows 0, 1 and 2 hold 0,
            // 919 and 838, so a sort has real work to do. The largest product, 99999 * 7919 =
            // 791,892,081, still fits an int; a much higher rowCount would need a wider type.
            for (int f = 0; f < valueFields; ++f)
                record.setAsFloat(QStringLiteral("F%1").arg(f), double((i * 7919 + f) % 1000));
            table.appendRecord(record);
        }
    }
};

// A setting with a frozen row-number column and ten expression columns; with a total row, the
// first column's total is a Sum.
QString settingFile(const QTemporaryDir &dir, bool withTotal)
{
    QString xml;
    QTextStream out(&xml);
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<o:GridSetting xmlns:a=\"attribute\" xmlns:c=\"collection\" xmlns:o=\"object\">\n"
           "<a:FixedCols>1</a:FixedCols><a:Editing>True</a:Editing>\n<c:ColSettings>\n";
    // The bound is inclusive: one row-number column plus ten expression columns makes eleven.
    for (int c = 0; c <= valueFields; ++c)
        out << "<o:ColSetting DisplayWidth=\"60\"/>\n";
    out << "</c:ColSettings>\n<c:TableSettings><o:TableSetting>\n"
           "<a:PrimaryKeyFieldName>ID</a:PrimaryKeyFieldName><a:RefTableName>Item</a:RefTableName>"
           "<a:RefDatabaseName>DB</a:RefDatabaseName><a:DefRowHeight>20</a:DefRowHeight>\n"
           "<c:FieldSettings><o:FieldSetting Index=\"0\" DisplayExpr=\"=@RowNo\"/>\n";
    // Column c reads F(c - 1) and the next field: column 1 is "=F0 * 2 + F1". The modulus wraps
    // the last one, so column 10 becomes "=F9 * 2 + F0" and not a missing F10.
    for (int c = 1; c <= valueFields; ++c)
        out << "<o:FieldSetting Index=\"" << c << "\" DisplayExpr=\"=F" << c - 1 << " * 2 + F"
            << c % valueFields << "\"><o:CellFormat FormatStr=\"0.00\"/></o:FieldSetting>\n";
    out << "</c:FieldSettings>\n";
    // The total sums the plain field F0, although column 1 itself shows an expression over F0 and
    // F1.
    if (withTotal)
        out << "<c:TotalRows><o:TotalRow><a:RowHeight>20</a:RowHeight><c:FieldSettings>"
               "<o:FieldSetting Index=\"1\" Value=\"=grid.sum(F0)\"/>"
               "</c:FieldSettings></o:TotalRow></c:TotalRows>\n";
    out << "</o:TableSetting></c:TableSettings></o:GridSetting>\n";
    out.flush();
    const QString path =
        dir.filePath(withTotal ? QStringLiteral("Total.TVF") : QStringLiteral("Plain.TVF"));
    // The QFile closes when the function returns, which flushes the text to disk before the caller
    // loads it.
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(xml.toUtf8());
    return path;
}

// Built on the first call and then shared by all benchmarks, since filling 100,000 records is
// slow. Each benchmark reaches it first through the Grid constructor, outside its timed part.
// Changing these records in one benchmark would shift the figures of those that run later.
Items &sharedItems()
{
    static Items items(rowCount);
    return items;
}

// Member order matters on destruction: the view goes before the model it displays, and the
// temporary directory goes last.
struct Grid
{
    QTemporaryDir dir;
    TVQGridDataSourceModel model;
    TVQTableView view;

    // With activate false the source has its view and setting but stays inactive, so the caller
    // can time open() itself.
    explicit Grid(bool withTotal, bool activate = true)
    {
        TVQGridDataSource *grid = model.gridDataSource();
        grid->setViews({sharedItems().table.createView(QString())});
        grid->loadGridSetting(settingFile(dir, withTotal));
        // Fixes how many cells a paint has to cover. It must come before the benchmarks size their
        // pixmaps from the viewport.
        view.resize(900, 700);
        if (activate)
            open();
    }
    // The source is activated before the view gets the model, so the view is never attached to an
    // inactive source. Called once per Grid.
    void open()
    {
        model.gridDataSource()->setActive(true);
        view.setModel(&model);
    }
};

void BM_PaintViewport10ExpressionColumns(benchmark::State &state)
{
    Grid grid(false);
    // One pixmap of the viewport's size is reused, which keeps its allocation out of the timing.
    QPixmap target(grid.view.viewport()->size());
    for (auto _ : state) {
        grid.view.viewport()->render(&target);
        benchmark::DoNotOptimize(target);
    }
}
BENCHMARK(BM_PaintViewport10ExpressionColumns)->Unit(benchmark::kMillisecond);

void BM_LayoutAndFirstPaintWithSumTotal(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // A first layout happens only once per grid, so each pass builds a new inactive one while
        // the clock is stopped.
        Grid grid(true, false);
        QPixmap target(grid.view.viewport()->size());
        state.ResumeTiming();
        grid.open();
        grid.view.viewport()->render(&target);
        // Rows count from 0, so index rowCount is the row after the last record, where the total
        // stands. Reading it brings the total into the timed work.
        benchmark::DoNotOptimize(grid.model.data(grid.model.index(rowCount, 0)));
    }
}
BENCHMARK(BM_LayoutAndFirstPaintWithSumTotal)->Unit(benchmark::kMillisecond);

// An aggregate over a group named by its 100,000 ids, as totals of grids with several tables
// are computed: the engine tests each record against the constant list.
void BM_SumOverIdListOfAllRows(benchmark::State &state)
{
    Grid grid(false);
    TVQGridDataSource *source = grid.model.gridDataSource();
    // The condition text, which is long with 100,000 ids, is built once; the loop times only its
    // evaluation.
    const QString sum =
        QStringLiteral("sum(Item.F0[%1])").arg(source->groupCondition(source->viewNodeAt(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(sharedItems().table.evaluate(sum).asFloat());
}
BENCHMARK(BM_SumOverIdListOfAllRows)->Unit(benchmark::kMillisecond);

void BM_SortByNumericColumn(benchmark::State &state)
{
    Grid grid(false);
    // The direction flips after each pass, so a sort never starts from rows already in the wanted
    // order.
    bool ascending = true;
    for (auto _ : state) {
        grid.model.gridDataSource()->sort(0, ascending);
        ascending = !ascending;
    }
}
BENCHMARK(BM_SortByNumericColumn)->Unit(benchmark::kMillisecond);

void BM_SelectedRecordsOfSelectAll(benchmark::State &state)
{
    Grid grid(false);
    // Selecting happens once before the loop; the figure is for collecting the selected records.
    grid.view.selectAll();
    for (auto _ : state)
        benchmark::DoNotOptimize(grid.view.selectedRecords().count());
}
BENCHMARK(BM_SelectedRecordsOfSelectAll)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Lets the program run without a display, while a platform chosen by the user stays in force.
    // The variable must be set before QApplication is constructed, because that is when Qt reads
    // it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
