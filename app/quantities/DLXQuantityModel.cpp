#include "DLXQuantityModel.h"

#include "TVQDatabase.h"
#include "TVQEngineApi.h"
#include "TVQEngineUtils.h"
#include "TVQEnums.h"
#include "TVQField.h"
#include "TVQFieldSchema.h"
#include "TVQFieldSchemas.h"
#include "TVQForeignKeyFieldSchema.h"
#include "TVQRecord.h"
#include "TVQTableSchema.h"
#include "TVQTables.h"
#include "TVQUtils.h"

namespace {

void addField(const TVQFieldSchemas &schemas, const DLXQuantityField &def)
{
    const TVQFieldSchema field = schemas.createFieldSchema(def.kind);
    field.setFieldName(QLatin1String(def.name));
    field.setDataType(def.dataType);
    if (def.decimals >= 0)
        field.setDecimals(std::uint8_t(def.decimals));
    if (*def.master)
        TVQForeignKeyFieldSchema::from(field).setMasterTableName(QLatin1String(def.master));
}

} // namespace

TVQModel createQuantityModel(const QString &databaseName, const QString &caption,
                             const std::vector<DLXQuantityTableDef> &tables)
{
    const TVQModel model = tvq::getEngine().createModel(false);
    model.setMode(tvq::mmDesign);
    model.addDatabase(model.createDatabase(databaseName, caption));
    const TVQTables list = model.database(0).tables();
    for (const DLXQuantityTableDef &def : tables) {
        const TVQTable table = list.createTable(tvq::tkNormalTable);
        table.setName(QLatin1String(def.name));
        const TVQFieldSchemas schemas = table.tableSchema().fieldSchemas();
        addField(schemas, {"ID", tvq::dtLongInt, tvq::fkPrimaryKey});
        for (const DLXQuantityField &field : def.fields)
            addField(schemas, field);
        list.addTable(table);
    }
    // Nothing fetches the model's change commands, which operating mode would journal without
    // end: the model journals only inside its transactions (for rollback), while its tables
    // stand at the operating level that events and grids need.
    model.setMode(tvq::mmLoading);
    for (int i = 0; i < list.count(); ++i)
        list.tableAt(i).setStatusLevel(tvq::mmOperating);
    return model;
}

TVQTable quantityTable(const TVQModel &model, const QString &name)
{
    return model.database(0).tableByName(name);
}

namespace {

// Rounds the values of `values`' fields named like the dtDecimal fields of `decimals` to those
// fields' decimals.
void roundAsDecimalFieldsOf(const TVQTable &decimals, const TVQTable &values)
{
    const TVQFieldSchemas schemas = decimals.tableSchema().fieldSchemas();
    const TVQFieldSchemas valueSchemas = values.tableSchema().fieldSchemas();
    for (int f = 0; f < schemas.count(); ++f) {
        const TVQFieldSchema schema = schemas.item(f);
        const int at = valueSchemas.indexOf(schema.fieldName());
        if (schema.dataType() != tvq::dtDecimal || at < 0)
            continue;
        const int digits = schema.precision();
        for (int i = 0; i < values.recordCount(); ++i) {
            const TVQField field = values.record(i).fieldAt(at);
            if (!field.isNull())
                field.setAsFloat(tvq::roundToDigits(field.asFloat(), digits));
        }
    }
}

} // namespace

void roundDecimalFields(const TVQTable &table)
{
    roundAsDecimalFieldsOf(table, table);
}

void copyQueryResult(const TVQModel &model, const QString &select, const TVQTable &display)
{
    display.clear();
    const TVQTable result = model.openQuery(select);
    // Rounded in the query's table, which no view watches, before the rows reach the display.
    roundAsDecimalFieldsOf(display, result);
    display.copyRecordsFrom(result);
}
