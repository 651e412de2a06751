/*
 * Builds the model, the grid settings and the variable sink that the grid tests run against. Two
 * tables are declared and one is filled with three records; grid settings are then bound to views
 * opened on them. While an expression is evaluated, the sink answers its variables, taking the row
 * pointer as a small record number that is never dereferenced.
 */
#include "GridFixture.h"

#include "TVQEnums.h"
#include "TVQView.h"
#include "XKQColSettings.h"
#include "XKQTableSettings.h"

using namespace tvq;

namespace gridfixture {

TVQModel itemModel()
{
    TVQModel model = testmodel::engine().createModel(false);
    // The tables are declared in design mode; records are added only after the switch to operating
    // mode below.
    model.setMode(mmDesign);
    testmodel::addTable(model, QStringLiteral("Item"),
                        {{"ID", fkPrimaryKey, dtLongInt},
                         {"Name", fkNormalData, dtString},
                         {"Kind", fkEnum, dtLongInt},
                         {"Amount", fkNormalData, dtDouble},
                         {"Done", fkNormalData, dtBoolean},
                         {"Born", fkNormalData, dtDateTime},
                         {"Big", fkNormalData, dtInt64},
                         {"Huge", fkNormalData, dtUInt64},
                         {"Key", fkNormalData, dtGUID},
                         {"Data", fkNormalData, dtBlob},
                         {"Note", fkNormalData, dtText},
                         {"ParentID", fkForeignKey, dtLongInt, "DB.Item"},
                         {"Formula", fkExpr, dtString}});
    testmodel::addTable(model, QStringLiteral("Other"),
                        {{"ID", fkPrimaryKey, dtLongInt}, {"Amount", fkNormalData, dtDouble}});
    model.setMode(mmOperating);
    const TVQTable items = itemTable(model);
    const auto add = [&](const char *name, const QVariant &amount, int parent) {
        TVQRecord item = items.newRecord();
        item.setAsString(QStringLiteral("Name"), QLatin1String(name));
        // An invalid variant leaves the field unset, so C has a null amount and not 0.0.
        if (amount.isValid())
            item.setAsFloat(QStringLiteral("Amount"), amount.toDouble());
        // Zero means no parent: ParentID stays null, and isNull(ParentID) then picks out A and B.
        if (parent)
            item.setAsInteger(QStringLiteral("ParentID"), parent);
        items.appendRecord(item);
    };
    add("A", 1.5, 0);
    add("B", 2.5, 0);
    // No ID is set in this function, so the link to 1 relies on the model numbering its records
    // from 1.
    add("C", QVariant(), 1);
    return model;
}

TVQTable itemTable(const TVQModel &model)
{
    return model.tableByName(QStringLiteral("DB"), QStringLiteral("Item"));
}

TVQTable otherTable(const TVQModel &model)
{
    return model.tableByName(QStringLiteral("DB"), QStringLiteral("Other"));
}

std::unique_ptr<TVQGridSetting> gridOver(std::initializer_list<TVQView> views, int columns)
{
    std::unique_ptr<TVQGridSetting> grid(newTVQGridSetting());
    grid->colSettings()->setColumnCount(columns);
    grid->tableSettings()->setTableSettingCount(int(views.size()));
    int i = 0;
    for (const TVQView &view : views) {
        TVQTableSetting *setting = tableSetting(*grid, i++);
        setting->setRefTableName(view.table().name());
        setting->setDataView(view);
    }
    return grid;
}

TVQTableSetting *tableSetting(const TVQGridSetting &grid, int index)
{
    return dynamic_cast<TVQTableSetting *>(grid.tableSettings()->item(index));
}

void ValueSink::queryVarValue(void *row, int colNo, int, const JXPVarNode &node)
{
    ++calls;
    if (onQuery)
        onQuery(node);
    // The throw comes after the count and the hook, so a failing query is still counted and still
    // seen by onQuery.
    if (failingRows.contains(row))
        throw TVQException(QStringLiteral("no value for this row"));
    const QString name = node.varName();
    if (name.compare(QLatin1String("@ColNo"), Qt::CaseInsensitive) == 0) {
        node.setAsInteger(colNo);
        return;
    }
    if (name.compare(QLatin1String("@RowNo"), Qt::CaseInsensitive) == 0) {
        node.setAsInteger(int(reinterpret_cast<quintptr>(row)));
        return;
    }
    const int number = int(reinterpret_cast<quintptr>(row));
    // A variable that is no field, or a row number past the last record, falls through to the
    // named values. A null row reads as record 0.
    if (rowTable && node.varId() >= 0 && number < rowTable.recordCount()) {
        setNodeValue(node, rowTable.record(number).fieldAt(node.varId()).value());
        return;
    }
    // Unlike the two names above, this look-up is case-sensitive.
    const auto it = values.constFind(name);
    if (it != values.constEnd())
        setNodeValue(node, *it);
}

int valueTypeOf(int type)
{
    // The list is indexed by the distance from edtIntegerProvider, so it must keep the order of
    // the provider constants: a distance of 1 gives edtFloat.
    return type >= edtIntegerProvider && type <= edtGUIDProvider
               ? QVector<int>{edtInteger,  edtFloat, edtString, edtBoolean,
                              edtDateTime, edtInt64, 18,        edtGUID}[type - edtIntegerProvider]
               : type;
}

} // namespace gridfixture
