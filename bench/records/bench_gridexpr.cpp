// Figures for grid-setting expressions: finding the rule of every cell of a viewport,
// preparing a wide grid setting, and tokenizing a large text.
#include "BenchEngine.h"
#include "COstrelTextParser.h"
#include "TVQColSettings.h"
#include "TVQDatabase.h"
#include "TVQEngineUtils.h"
#include "TVQEnums.h"
#include "TVQFieldSchema.h"
#include "TVQFieldSchemas.h"
#include "TVQGridRules.h"
#include "TVQGridSetting.h"
#include "TVQModel.h"
#include "TVQQueryGridVarValueEvent.h"
#include "TVQRecord.h"
#include "TVQTableSchema.h"
#include "TVQTableSettings.h"
#include "TVQTables.h"
#include "TVQView.h"

#include <QCoreApplication>
#include <QDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace tvq;

// Table "Item" (ID, Name, Amount, Level) with the records.
struct Items
{
    TVQModel model = engine().createModel(false);
    TVQTable table;

    // The schema is completed in mmDesign and the table joins the database only once its four
    // fields exist; the records follow after the switch to mmOperating. Keep that order when
    // adding fields.
    explicit Items(int records)
    {
        model.setMode(mmDesign);
        const TVQDatabase db = model.createDatabase(QStringLiteral("DB"), QString());
        model.addDatabase(db);
        table = db.tables().createTable(tkNormalTable);
        table.setName(QStringLiteral("Item"));
        const TVQFieldSchemas schemas = table.tableSchema().fieldSchemas();
        // This array and types below run in parallel: index 2 pairs "Amount" with dtDouble. A
        // field added to one needs its entry in the other and a higher loop bound.
        const std::pair<const char *, int> fields[] = {{"ID", fkPrimaryKey},
                                                       {"Name", fkNormalData},
                                                       {"Amount", fkNormalData},
                                                       {"Level", fkNormalData}};
        const int types[] = {dtLongInt, dtString, dtDouble, dtLongInt};
        for (int i = 0; i < 4; ++i) {
            TVQFieldSchema field = schemas.createFieldSchema(fields[i].second);
            field.setFieldName(QLatin1String(fields[i].first));
            field.setDataType(types[i]);
        }
        db.tables().addTable(table);
        model.setMode(mmOperating);
        for (int i = 0; i < records; ++i) {
            const TVQRecord record = table.newRecord();
            record.setAsString(QStringLiteral("Name"), QStringLiteral("Item %1").arg(i));
            // Amount grows by 1.5 a record, so 50 records end at 73.5. The rule benchmark relies
            // on this staying below 1000.
            record.setAsFloat(QStringLiteral("Amount"), i * 1.5);
            record.setAsInteger(QStringLiteral("Level"), i % 4);
            table.appendRecord(record);
        }
    }
};

// Supplies the variables that conditions ask for during findRule. The row argument carries a row
// number packed into a pointer, so it must never be dereferenced; row 0 arrives as a null pointer.
class ColumnSink : public TVQQueryGridVarValueEvent
{
public:
    void queryVarValue(void *row, int colNo, int, const JXPVarNode &node) override
    {
        // Id -12 is answered with the column number; every other id gets the row number unpacked
        // from the pointer.
        node.setAsInteger(node.varId() == -12 ? colNo : int(reinterpret_cast<quintptr>(row)));
    }
};

// Builds a setting with one table setting, tied to "Item" by name and to the table by an opened
// view. The caller owns the result, adds its own rules or cells and then calls setUpdating(false).
std::unique_ptr<TVQGridSetting> gridOver(const TVQTable &table, int columns)
{
    std::unique_ptr<TVQGridSetting> grid(newTVQGridSetting());
    grid->colSettings()->setColumnCount(columns);
    grid->tableSettings()->setTableSettingCount(1);
    auto *setting = dynamic_cast<TVQTableSetting *>(grid->tableSettings()->item(0));
    setting->setRefTableName(QStringLiteral("Item"));
    setting->setDataView(table.openView(QString()));
    return grid;
}

// 50 rows x 30 columns, 10 font rules; only the last one (without conditions) holds
// everywhere, so every cell tries all ten.
void BM_FindRuleViewport50x30(benchmark::State &state)
{
    // Declared before the grid, so it is destroyed after it: the grid's table setting holds a view
    // opened on this table.
    Items items(50);
    // 31 columns because the loop below reads fieldSetting(c + 1): c runs from 0 to 29, so
    // settings 1 to 30 are used and 0 is left out.
    const auto grid = gridOver(items.table, 31);
    XKQCustomGridRules *rules = grid->tableSettings()->item(0)->rules();
    // None of these nine rules can hold, as their lowest Amount limit is 1000 and the records stop
    // at 73.5. That forces the search on to the tenth rule.
    for (int k = 0; k < 9; ++k) {
        XKQGridRule *rule = rules->insertRule(-1, grtFont);
        // The numbers make each condition text different: k = 3 gives "Amount > 1003 and @ColNo <
        // 3".
        rule->setRecordCondition(
            QStringLiteral("Amount > %1 and @ColNo < %2").arg(1000 + k).arg(k));
        rule->setFieldCondition(QStringLiteral("FieldName = 'Level' and ColNo > %1").arg(k));
    }
    rules->insertRule(-1, grtFont);
    // Done ahead of the loop so that its cost stays out of this figure; the next benchmark times
    // this same call on its own.
    grid->setUpdating(false);
    auto *list = dynamic_cast<TVQCustomGridRules *>(rules);
    const int nameIndex = items.table.tableSchema().fieldSchemas().indexOf(QStringLiteral("Name"));
    // Records and their Name fields are fetched up front, which leaves the rule search and the
    // field setting look-up as the timed work.
    std::vector<TVQRecord> records;
    std::vector<TVQField> fields;
    for (int r = 0; r < 50; ++r) {
        records.push_back(items.table.record(r));
        fields.push_back(records.back().field(nameIndex));
    }
    ColumnSink sink;
    for (auto _ : state) {
        // Counts the cells for which a rule was found. With the unconditional rule in place that
        // is 50 * 30 = 1500 a pass.
        int found = 0;
        for (int r = 0; r < 50; ++r) {
            for (int c = 0; c < 30; ++c) {
                found += list->findRule(grtFont, &sink,
                                        grid->tableSettings()->item(0)->fieldSetting(c + 1),
                                        reinterpret_cast<void *>(quintptr(r)), c,
                                        fields[size_t(r)]) != nullptr;
            }
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_FindRuleViewport50x30)->Unit(benchmark::kMillisecond);

// 300 columns over 20 visibility conditions, every cell showing a field or an expression.
void BM_Prepare300ColumnsWith20Conditions(benchmark::State &state)
{
    Items items(10);
    const auto grid = gridOver(items.table, 300);
    XKQTableSetting *table = grid->tableSettings()->item(0);
    // Column 0 gets neither a condition nor a cell content; the other 299 do.
    for (int c = 1; c < 300; ++c) {
        // c % 20 limits 299 columns to 20 different texts, so many columns share one: columns 5,
        // 25 and 45 all get "=@ColNo > 5 or @Level = 5".
        grid->colSettings()->item(c)->setVisibleCondition(
            QStringLiteral("=@ColNo > %1 or @Level = %2").arg(c % 20).arg(c % 20));
        XKQFieldSetting *cell = table->fieldSetting(c);
        // The contents rotate by three: column 3 shows "=Amount * 3", column 4 the field Name and
        // column 5 the field Amount.
        if (c % 3 == 0)
            cell->setDisplayExpr(QStringLiteral("=Amount * %1").arg(c));
        else
            cell->setEditFieldName(c % 3 == 1 ? QStringLiteral("Name") : QStringLiteral("Amount"));
    }
    size_t groups = 0;
    for (auto _ : state) {
        // The only timed call. Each pass needs the grid back in its updating state first, which
        // the setup provides for the first pass and the paused part for later ones.
        grid->setUpdating(false);
        state.PauseTiming();
        // Read before setUpdating(true), while the setting is still in the state the timed call
        // produced.
        groups = dynamic_cast<TVQColSettings *>(grid->colSettings())->conditionParserCount();
        grid->setUpdating(true);
        state.ResumeTiming();
    }
    state.counters["groups"] = double(groups);
}
BENCHMARK(BM_Prepare300ColumnsWith20Conditions)->Unit(benchmark::kMillisecond);

// One megabyte of expression text.
void BM_Tokenize1MB(benchmark::State &state)
{
    // One line mixes bracketed names, a string with doubled quotes, numbers, operators, both
    // comment styles, both line endings and non-ASCII letters, so the figure covers many token
    // paths.
    const QString line = QStringLiteral("IIF([Amount] > 10.5, 'big ''one''', Name) + (Level * 2) "
                                        "// note\r\n/* c */ \u697c\u5c42 = 1;\n");
    QString text;
    // A QChar takes two bytes, hence the factor 2. Whole lines are appended until at least
    // 1,048,576 bytes are reached, so the text may run slightly over but never ends inside a
    // token.
    while (text.size() * 2 < 1024 * 1024)
        text += line;
    int count = 0;
    for (auto _ : state) {
        // A parser walks the text once, so each pass creates its own, and its construction counts
        // towards the time.
        const std::unique_ptr<COstrelTextParser> parser(createTextParser(text, 1 | 2));
        // Reset in each pass so that the tokens counter reports one walk, not the sum of all
        // passes.
        count = 0;
        // The first nextToken() must come before tokenKind() is tested; the end token stops the
        // loop and is not counted.
        for (parser->nextToken(); parser->tokenKind() != IOstrelTextParser::tkEnd;
             parser->nextToken())
            ++count;
        benchmark::DoNotOptimize(count);
    }
    state.counters["tokens"] = count;
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(BM_Tokenize1MB)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char *argv[])
{
    // Created before any benchmark runs and kept alive until the last has finished.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
