// Figures for data sources over large views: opening flat, master-detail through hashes,
// numbering every row, and a tree's cells computed for every row.
#include "BenchEngine.h"
#include "TVQDataSource.h"
#include "TVQDatabase.h"
#include "TVQEngineUtils.h"
#include "TVQEnums.h"
#include "TVQFieldSchema.h"
#include "TVQFieldSchemas.h"
#include "TVQForeignKeyFieldSchema.h"
#include "TVQModel.h"
#include "TVQTableSchema.h"
#include "TVQTables.h"
#include "TVQTreeDataSource.h"

#include <QCoreApplication>
#include <QDir>

#include <benchmark/benchmark.h>

namespace {

using namespace tvq;

// Builds the table's whole field list before handing the table to the database: an ID key, then
// the optional link, then Name. A null masterTable skips the MasterID field, which is how the
// top-level table is made; otherwise the name given must be that of the table the key points to.
TVQTable addTable(const TVQDatabase &db, const char *name, const char *masterTable)
{
    const TVQTable table = db.tables().createTable(tkNormalTable);
    table.setName(QLatin1String(name));
    const TVQFieldSchemas schemas = table.tableSchema().fieldSchemas();
    TVQFieldSchema id = schemas.createFieldSchema(fkPrimaryKey);
    id.setFieldName(QStringLiteral("ID"));
    id.setDataType(dtUInt64);
    if (masterTable) {
        TVQFieldSchema link = schemas.createFieldSchema(fkForeignKey);
        link.setFieldName(QStringLiteral("MasterID"));
        link.setDataType(dtUInt64);
        TVQForeignKeyFieldSchema::from(link).setMasterTableName(QLatin1String(masterTable));
    }
    TVQFieldSchema name_ = schemas.createFieldSchema(fkNormalData);
    name_.setFieldName(QStringLiteral("Name"));
    name_.setDataType(dtString);
    db.tables().addTable(table);
    return table;
}

// Masters, each with `details` detail records.
struct Site
{
    // Runs before the constructor body, so engine() has set the library's file name by the time
    // the first model is asked for. Both table handles stay unassigned until the body fills them.
    TVQModel model = engine().createModel(false);
    TVQTable masters;
    TVQTable details;

    Site(int masterCount, int detailsEach)
    {
        // The model's mode follows the work: design while the tables are defined, loading while
        // records are appended, operating once the data is complete and views can be opened on it.
        model.setMode(mmDesign);
        const TVQDatabase db = model.createDatabase(QStringLiteral("DB"), QString());
        model.addDatabase(db);
        masters = addTable(db, "Master", nullptr);
        details = addTable(db, "Detail", "Master");
        model.setMode(mmLoading);
        for (int m = 0; m < masterCount; ++m) {
            TVQRecord master = masters.newRecord();
            // Masters are named by their index, "0", "1" and so on; details get no name of their
            // own.
            master.setAsString(QStringLiteral("Name"), QString::number(m));
            masters.appendRecord(master);
            for (int d = 0; d < detailsEach; ++d) {
                TVQRecord detail = details.newRecord();
                // The link holds the master's uniqueId, so the master record has to exist before
                // its details are made.
                detail.setAsUInt64(QStringLiteral("MasterID"), master.uniqueId());
                details.appendRecord(detail);
            }
        }
        model.setMode(mmOperating);
    }
};

void BM_OpenFlat100k(benchmark::State &state)
{
    // With zero details per master the Detail table exists but stays empty, leaving 100,000 rows
    // on one level.
    Site site(100000, 0);
    const TVQView view = site.masters.createView(QString());
    for (auto _ : state) {
        // The source is local to the pass, so its construction and destruction are timed along
        // with the opening; the view is created once, outside the loop.
        TVQDataSource source;
        source.setViews({view});
        source.setActive(true);
        benchmark::DoNotOptimize(source.firstNode());
    }
}
BENCHMARK(BM_OpenFlat100k)->Unit(benchmark::kMillisecond);

void BM_OpenMasterDetailHashes(benchmark::State &state)
{
    // 5,000 masters with 20 details each make 100,000 detail records, 105,000 records in all.
    Site site(5000, 20);
    const TVQView masters = site.masters.createView(QString());
    const TVQView details = site.details.createView(QString());
    for (auto _ : state) {
        TVQDataSource source;
        source.setViews({masters, details});
        source.setActive(true);
        benchmark::DoNotOptimize(source.lastNode());
    }
}
BENCHMARK(BM_OpenMasterDetailHashes)->Unit(benchmark::kMillisecond);

void BM_AbsoluteIndexOfEveryRow100k(benchmark::State &state)
{
    Site site(100000, 0);
    TVQDataSource source;
    source.setViews({site.masters.createView(QString())});
    // Opened before the loop, so a pass pays for the move, the renumbering and the walk, but not
    // for the opening.
    source.setActive(true);
    for (auto _ : state) {
        // Each pass starts from a changed tree, so the numbering is rebuilt once per pass.
        source.rootNode()->moveChild(0, 1);
        // Indexes up to about 100,000 add up to roughly five billion, more than a 32-bit int
        // holds.
        long sum = 0;
        for (TVQCustomRowNode *row = source.firstNode(); row; row = row->nextNode())
            sum += row->absoluteIndex();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_AbsoluteIndexOfEveryRow100k)->Unit(benchmark::kMillisecond);

// 5,000 masters with 20 details each as a tree: every cell of every row, the details' second
// column an expression through the foreign key to their master.
void BM_TreeCellsOfEveryRow100k(benchmark::State &state)
{
    Site site(5000, 20);
    TVQTreeDataSource source;
    source.setViews({site.masters.createView(QString()), site.details.createView(QString())});
    source.addBand(QStringLiteral("Name"), QString(), QString(), QString())
        ->addColumn(QStringLiteral("ID"), QString(), QString(), QString());
    // This band's second column has no field name, only an expression: for a detail of master 7
    // the text starts with "7/", followed by the row number.
    source.addBand(QStringLiteral("Name"), QString(), QString(), QString())
        ->addColumn(QString(), QStringLiteral("MasterID.Name + '/' + @RowNo"), QString(),
                    QString());
    source.setActive(true);
    for (auto _ : state) {
        int valid = 0;
        for (TVQCustomRowNode *row = source.firstNode(); row; row = row->nextNode()) {
            // A cell is addressed by parent node, index under that parent and column, so 105,000
            // rows make 210,000 calls per pass.
            for (int column = 0; column < 2; ++column)
                valid += source.displayData(row->parent(), row->index(), column).isValid();
        }
        benchmark::DoNotOptimize(valid);
    }
}
BENCHMARK(BM_TreeCellsOfEveryRow100k)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char *argv[])
{
    // Qt takes its own arguments out of argc and argv first, then the benchmark library parses
    // what remains. No window or clipboard is used here, so the core application is enough.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
