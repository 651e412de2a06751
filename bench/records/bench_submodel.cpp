// Figures for sub-model definitions: the XML text of a definition of 50 tables with 40 fields
// each (inherited fields with used properties and new fields) written, and read back.
#include "CTVQSubModelInfo.h"
#include "TVQEnums.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

// Together with fieldCount this gives 50 * 40 = 2000 field definitions.
constexpr int tableCount = 50;
constexpr int fieldCount = 40;

// Holds one reference to a definition of tableCount tables of fieldCount fields each.
struct Definition
{
    // The object is reference counted: the constructor takes one reference and the destructor
    // gives it back. Do not copy a Definition, as the copy would release the same reference a
    // second time.
    CTVQSubModelInfo *info = new CTVQSubModelInfo;

    Definition()
    {
        info->AddRef();
        for (int t = 0; t < tableCount; ++t) {
            TVQSubModelTableInfo *table =
                info->tableInfos().add(QStringLiteral("DB"), QStringLiteral("Table%1").arg(t));
            table->setFilter(QStringLiteral("Level > %1").arg(t));
            table->setFilterByMasterFieldNames({QStringLiteral("MasterID")});
            table->setFilterMasterFieldNames({QStringLiteral("ID")});
            for (int f = 0; f < fieldCount; ++f) {
                TVQSubModelFieldInfo *field =
                    table->fieldInfos().add(QStringLiteral("Field%1").arg(f));
                // Fields 0, 4, 8 up to 36 are new, ten per table; the other thirty are inherited.
                // A new field's expression names its successor, Field0 using "Field1 * 2", which
                // is always an inherited field of the same table.
                if (f % 4 == 0) {
                    field->setIsNewField(true);
                    field->setDataType(tvq::dtDouble);
                    field->setExpression(QStringLiteral("Field%1 * 2").arg(f + 1));
                } else {
                    field->setAliasName(QStringLiteral("Alias%1").arg(f));
                    field->usePropNames().add(QStringLiteral("AliasName"));
                    field->usePropNames().add(QStringLiteral("Required"));
                }
            }
        }
    }
    ~Definition() { info->Release(); }
};

void BM_SubModelXmlWrite(benchmark::State &state)
{
    const Definition definition;
    QString text;
    for (auto _ : state)
        benchmark::DoNotOptimize(text = definition.info->xmlText());
    state.counters["chars"] = double(text.size());
}
BENCHMARK(BM_SubModelXmlWrite)->Unit(benchmark::kMillisecond);

void BM_SubModelXmlRead(benchmark::State &state)
{
    const Definition definition;
    const QString text = definition.info->xmlText();
    // Starts out filled as well, so even the first read meets an existing definition rather than
    // an empty one.
    const Definition target;
    for (auto _ : state)
        target.info->setXMLText(text);
}
BENCHMARK(BM_SubModelXmlRead)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
