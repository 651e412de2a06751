// Figures for a data transfer: a master/detail model copied into an empty model as one
// undoable run, the way a paste of a large selection runs.
#include "TVQDataTransfer.h"
#include "TVQDataTransferRule.h"
#include "TVQDatabase.h"
#include "TVQEngineApi.h"
#include "TVQEngineUtils.h"
#include "TVQEnums.h"
#include "TVQFieldRule.h"
#include "TVQFieldSchema.h"
#include "TVQFieldSchemas.h"
#include "TVQForeignKeyFieldSchema.h"
#include "TVQModel.h"
#include "TVQRecord.h"
#include "TVQRecordRule.h"
#include "TVQTable.h"
#include "TVQTableRule.h"
#include "TVQTableSchema.h"
#include "TVQTables.h"
#include "TVQTransferTables.h"

#include <QCoreApplication>
#include <QDir>

#include <benchmark/benchmark.h>

namespace {

using namespace tvq;

constexpr int masterCount = 10000;
constexpr int detailsPerMaster = 10;

// The library path has to be set before getEngine() asks for the engine. This runs again for each
// model created, setting the same path every time.
TVQEngineApi engine()
{
    setDefaultEngineFileName(
        QDir(QStringLiteral(LOFTWISE_PROGRAM_DIR)).filePath(CTVQEngineUtils::libraryFileName()));
    return getEngine();
}

// Each tuple holds a name, a field kind and a data type, in that order. Kind and type are both
// plain ints, so swapping them would still compile.
void addTable(const TVQDatabase &db, const QString &name,
              std::initializer_list<std::tuple<const char *, int, int>> fields)
{
    const TVQTable table = db.tables().createTable(tkNormalTable);
    table.setName(name);
    const TVQFieldSchemas schemas = table.tableSchema().fieldSchemas();
    for (const auto &[fieldName, kind, type] : fields) {
        const TVQFieldSchema f = schemas.createFieldSchema(kind);
        f.setFieldName(QLatin1String(fieldName));
        f.setDataType(type);
        // Every foreign key is pointed at "Bill", so this helper fits only tables whose master is
        // that one.
        if (kind == fkForeignKey)
            TVQForeignKeyFieldSchema::from(f).setMasterTableName(QStringLiteral("Bill"));
    }
    db.tables().addTable(table);
}

// Creates the two empty tables, the master before the detail that refers to it. Source and target
// both come from here, so their table and field names match, which the wildcard rules build on.
TVQModel billModel()
{
    const TVQModel model = engine().createModel(false);
    model.setMode(mmDesign);
    const TVQDatabase db = model.createDatabase(QStringLiteral("DB"), QString());
    model.addDatabase(db);
    addTable(db, QStringLiteral("Bill"),
             {{"ID", fkPrimaryKey, dtLongInt},
              {"Code", fkNormalData, dtString},
              {"Name", fkNormalData, dtString},
              {"Amount", fkNormalData, dtDouble}});
    addTable(db, QStringLiteral("Item"),
             {{"ID", fkPrimaryKey, dtLongInt},
              {"BillID", fkForeignKey, dtLongInt},
              {"Name", fkNormalData, dtString},
              {"Qty", fkNormalData, dtLongInt},
              {"Price", fkNormalData, dtDouble}});
    model.setMode(mmOperating);
    return model;
}

TVQModel filledModel()
{
    const TVQModel model = billModel();
    // The bulk fill runs in mmLoading; the switch back below returns the source to the mode that
    // billModel leaves its models in.
    model.setMode(mmLoading);
    const TVQTable bills = model.tableByName(QStringLiteral("DB"), QStringLiteral("Bill"));
    const TVQTable items = model.tableByName(QStringLiteral("DB"), QStringLiteral("Item"));
    for (int m = 0; m < masterCount; ++m) {
        const TVQRecord bill = bills.newRecord();
        bill.setAsString(QStringLiteral("Code"), QStringLiteral("B%1").arg(m));
        bill.setAsString(QStringLiteral("Name"), QStringLiteral("Bill %1").arg(m));
        bill.setAsFloat(QStringLiteral("Amount"), m * 1.25);
        // The bill is appended before its items are made, and they take their BillID from
        // bill.id().
        bills.appendRecord(bill);
        for (int d = 0; d < detailsPerMaster; ++d) {
            const TVQRecord item = items.newRecord();
            item.setAsInteger(QStringLiteral("BillID"), bill.id());
            item.setAsString(QStringLiteral("Name"), QStringLiteral("Item %1").arg(d));
            item.setAsInteger(QStringLiteral("Qty"), d);
            item.setAsFloat(QStringLiteral("Price"), d * 0.5);
            items.appendRecord(item);
        }
    }
    model.setMode(mmOperating);
    return model;
}

// Links the table to its namesake in the target. Source and target entries are created first
// because the table rule takes pointers to both.
void addWildcardRule(TVQDataTransferRule &rule, const QString &tableName)
{
    TVQSourceTable *source = rule.sourceTables()->insertTable(-1);
    source->setTableName(tableName);
    TVQTargetTable *target = rule.targetTables()->insertTable(-1);
    target->setTableName(tableName);
    TVQTableRule *tableRule = rule.tableRules()->insertRule(-1);
    tableRule->setSourceTable(source);
    tableRule->setTargetTable(target);
    // A single record rule with a single field rule is enough: the asterisk on both sides replaces
    // one rule for each field.
    TVQFieldRule *all = tableRule->recordRules()->insertRule(-1)->fieldRules()->insertRule(-1);
    all->sourceExpression = QStringLiteral("*");
    all->targetFieldName = QStringLiteral("*");
}

void BM_TransferMastersAndDetailsUndoable(benchmark::State &state)
{
    const TVQModel source = filledModel();
    // Declared before the transfer, which is given its address, and therefore destroyed after it.
    TVQDataTransferRule rule;
    // Bill comes before Item, so the rule for the masters stands ahead of the one for the details
    // that refer to them.
    addWildcardRule(rule, QStringLiteral("Bill"));
    addWildcardRule(rule, QStringLiteral("Item"));
    TVQDataTransfer transfer(&rule);
    for (auto _ : state) {
        // Each pass needs an empty target, and building one is not part of a transfer, so the
        // clock is stopped for it.
        state.PauseTiming();
        const TVQModel target = billModel();
        state.ResumeTiming();
        transfer.execute(source, target, false, true, true);
        benchmark::DoNotOptimize(
            target.tableByName(QStringLiteral("DB"), QStringLiteral("Item")).recordCount());
        state.PauseTiming();
        // The model and its journal go away outside the measured time.
        {
            const TVQModel gone = target;
        }
        state.ResumeTiming();
    }
    // Masters and details both count: 10,000 * (1 + 10) = 110,000 records a pass.
    state.SetItemsProcessed(state.iterations() * masterCount * (1 + detailsPerMaster));
}
// The fixed count stops the library from choosing its own number of passes, each of which copies
// the full data set.
BENCHMARK(BM_TransferMastersAndDetailsUndoable)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char *argv[])
{
    // Lives for the whole run, as the models and the engine are used inside it.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
