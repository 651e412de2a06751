// Figures for a project-sized model: filling a table, saving and loading the .TVQ file,
// filtering, key look-ups and record streams.
#include "BenchEngine.h"
#include "TVQDatabase.h"
#include "TVQEngineUtils.h"
#include "TVQEnums.h"
#include "TVQFieldSchema.h"
#include "TVQFieldSchemas.h"
#include "TVQModel.h"
#include "TVQPersist.h"
#include "TVQRecord.h"
#include "TVQRecordList.h"
#include "TVQRecordStream.h"
#include "TVQTable.h"
#include "TVQTableSchema.h"
#include "TVQTables.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

using namespace tvq;

// Adds database "DB" with table "Element" to the model and leaves the model in mmLoading, the mode
// in which the callers then run fill. Call it once on a fresh model. The const parameter does not
// mean the model stays unchanged.
TVQTable elementTable(const TVQModel &model)
{
    model.setMode(mmDesign);
    const TVQDatabase db = model.createDatabase(QStringLiteral("DB"), QString());
    model.addDatabase(db);
    const TVQTable table = db.tables().createTable(tkNormalTable);
    table.setName(QStringLiteral("Element"));
    const std::pair<const char *, int> fields[] = {{"EDOID", dtUInt64},
                                                   {"Name", dtString},
                                                   {"FloorID", dtLongInt},
                                                   {"Volume", dtDouble},
                                                   {"Remark", dtText}};
    const TVQFieldSchemas schemas = table.tableSchema().fieldSchemas();
    for (const auto &[name, type] : fields) {
        // The names are C strings, so strcmp compares their text, where == would compare
        // addresses. EDOID alone becomes the primary key.
        const TVQFieldSchema f = schemas.createFieldSchema(
            std::strcmp(name, "EDOID") == 0 ? fkPrimaryKey : fkNormalData);
        f.setFieldName(QLatin1String(name));
        f.setDataType(type);
    }
    db.tables().addTable(table);
    model.setMode(mmLoading);
    return table;
}

// Appends count records whose values depend only on the index, so runs are comparable. The ids
// restart at the same number in each call, so a second call on one table would repeat them.
void fill(const TVQTable &table, int count)
{
    for (int i = 0; i < count; ++i) {
        const TVQRecord r = table.newRecord();
        // Ids are set explicitly to make them predictable: 100,000 records get 1000000 to 1099999.
        r.setUniqueId(1000000 + quint64(i));
        r.setAsString(QStringLiteral("Name"), QStringLiteral("Element %1").arg(i));
        // FloorID cycles through 0 to 39 and Volume rises by 0.25 a record; the filter benchmark
        // depends on this spread.
        r.setAsInteger(QStringLiteral("FloorID"), i % 40);
        r.setAsFloat(QStringLiteral("Volume"), i * 0.25);
        r.setAsText(QStringLiteral("Remark"), QStringLiteral("generated"));
        table.appendRecord(r);
    }
}

void BM_FillTable(benchmark::State &state)
{
    // Each pass starts from a new model, so creating the model and its schema is timed along with
    // the filling.
    for (auto _ : state) {
        const TVQModel model = engine().createModel(false);
        fill(elementTable(model), int(state.range(0)));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FillTable)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SaveAndLoadFile(benchmark::State &state)
{
    const TVQModel model = engine().createModel(false);
    fill(elementTable(model), int(state.range(0)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.TVQ"));
    for (auto _ : state) {
        // Each pass overwrites the same file and reads it into a separate empty model, so the
        // figure is for a save and a load together.
        TVQPersist::of(model.intf()).saveToFile(path, false, false);
        const TVQModel loaded = engine().createModel(false);
        TVQPersist::of(loaded.intf()).loadFromFile(path, false, false);
        benchmark::DoNotOptimize(loaded.intf());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // Taken after the loop, so it is the size of the file written by the last pass.
    state.counters["file_bytes"] = double(QFileInfo(path).size());
}
BENCHMARK(BM_SaveAndLoadFile)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SelectRecords(benchmark::State &state)
{
    const TVQModel model = engine().createModel(false);
    const TVQTable table = elementTable(model);
    fill(table, int(state.range(0)));
    // FloorID = 7 holds for indexes 7, 47, 87 and so on, 2500 in all. Volume > 100 needs an index
    // above 400, which drops the first ten and leaves 2490 matches, starting at index 407.
    for (auto _ : state)
        benchmark::DoNotOptimize(
            table.selectRecords(QStringLiteral("(FloorID = 7) and (Volume > 100)")).count());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SelectRecords)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_KeyLookups(benchmark::State &state)
{
    const TVQModel model = engine().createModel(false);
    const TVQTable table = elementTable(model);
    fill(table, 100000);
    // The first id that fill hands out.
    quint64 key = 1000000;
    for (auto _ : state) {
        // Both look-ups run in each iteration, so the reported time is for the pair, one by key
        // value and one by unique id.
        benchmark::DoNotOptimize(table.findRecordByKey(QVariant(key)).intf());
        benchmark::DoNotOptimize(table.recordByUniqueId(key).intf());
        key = 1000000 + (key * 7919) % 100000;
    }
}
BENCHMARK(BM_KeyLookups);

void BM_RecordImages(benchmark::State &state)
{
    const TVQModel model = engine().createModel(false);
    const TVQTable table = elementTable(model);
    fill(table, 1000);
    for (auto _ : state) {
        // A new buffer per pass keeps the data from piling up, and its size is that of 1000 record
        // images.
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        for (int i = 0; i < 1000; ++i)
            saveRecordToStream(&buffer, table.record(i), true);
        benchmark::DoNotOptimize(buffer.size());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RecordImages)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char *argv[])
{
    // Must exist before the benchmarks run, since they use Qt services and the engine.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
