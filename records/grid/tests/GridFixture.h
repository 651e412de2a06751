// Fixtures of the grid-setting tests: a model whose table has a field of every kind the
// parsers type, grid settings bound to it, and a value sink that answers from a table.
#pragma once

#include "TVQGridSetting.h"
#include "TVQGridSettingParser.h"
#include "TVQQueryGridVarValueEvent.h"
#include "TVQTableSettings.h"
#include "TestModel.h"

#include <QHash>
#include <QVariant>

#include <functional>
#include <memory>

namespace gridfixture {

// Table "Item": ID, Name (string), Kind (enumeration), Amount (double), Done (boolean),
// Born (date-time), Big (int64), Huge (uint64), Key (GUID), Data (blob), Note (text),
// ParentID (foreign key to Item), Formula (expression); table "Other": ID, Amount.
// Three items: "A" 1.5, "B" 2.5, "C" null amount, the last a child of the first.
TVQModel itemModel();
TVQTable itemTable(const TVQModel &model);
TVQTable otherTable(const TVQModel &model);

// A grid setting with the columns (the first one frozen), one table setting per view, each
// bound to its view; still in the update state.
std::unique_ptr<TVQGridSetting> gridOver(std::initializer_list<TVQView> views, int columns = 3);
TVQTableSetting *tableSetting(const TVQGridSetting &grid, int index = 0);

// Answers "@ColNo" with the column number, "@RowNo" with the row pointer read as an int, a
// field of rowTable with that field of the record the row pointer numbers, as a data source
// answers a row's fields, and any other name from the values it holds (a missing name stays
// unanswered). Throws for the rows listed in failingRows.
class ValueSink : public TVQQueryGridVarValueEvent
{
public:
    void queryVarValue(void *row, int colNo, int reservedNo, const JXPVarNode &node) override;

    QHash<QString, QVariant> values;
    TVQTable rowTable;
    QList<void *> failingRows;
    std::function<void(const JXPVarNode &)> onQuery;
    int calls = 0;
};

// A provider type as the type of the values it provides; any other type as it is. (Whether
// the engine resolves a field itself or offers it to the parser as a provider variable, a
// cell shows the same values.)
int valueTypeOf(int type);

// A row handle from a number, as the sink reads it back.
inline void *rowOf(int number)
{
    return reinterpret_cast<void *>(quintptr(number));
}

} // namespace gridfixture
