/*
 * Turns a record model into a JSON description and builds a new model from such a description.
 * Writing goes top down from toJson through databases, tables, field schemas and records, and
 * leaves out most properties that hold their default. Reading goes the same way in two passes:
 * fromJson first creates every table with its schema, then fills the records, because the model
 * changes mode in between. Field schemas and records both recurse where a field holds a nested
 * table. Each write helper has a read counterpart that must agree with it on key names, array
 * positions and the default assumed for an absent key. Readers pass a path down so that an error
 * can name the element at fault.
 */
#include "ModelJson.h"

#include "TVQDatabase.h"
#include "TVQEnumNames.h"
#include "TVQEnums.h"
#include "TVQExtPropDef.h"
#include "TVQExtPropDefs.h"
#include "TVQField.h"
#include "TVQFieldSchema.h"
#include "TVQFieldSchemas.h"
#include "TVQForeignKeyFieldSchema.h"
#include "TVQLookupItem.h"
#include "TVQLookupItems.h"
#include "TVQNestedTableFieldSchema.h"
#include "TVQRecord.h"
#include "TVQTable.h"
#include "TVQTableSchema.h"
#include "TVQTables.h"

#include <QJsonArray>
#include <QUuid>

namespace modeljson {

namespace {

using namespace tvq;

// The position in this array is the index given to lookupText and setLookupText, so reordering the
// keys would attach texts to the wrong slots. The loops in fieldToJson and fieldFromJson both run
// over exactly these five entries.
const char *const lookupTextKeys[] = {"condition", "nullText", "description", "result", "table"};
const QLatin1String formatName("loftwise-record-model");

// Ends the read with a TVQException. The path grows as the readers descend: a value in a nested
// table shows up as "Main.Orders[2].Lines[0].Qty", with record indexes counted from 0.
[[noreturn]] void invalid(const QString &where, const QString &why)
{
    // Both texts go into one arg() call, which substitutes in a single pass, so a "%1" inside a
    // name from the description is not expanded again.
    throw TVQException(QStringLiteral("Invalid model description at %1: %2").arg(where, why));
}

// An empty string is the same as an absent key here, since the readers' toString() yields an empty
// string for a key that is not there.
void putIf(QJsonObject &json, const char *key, const QString &value)
{
    if (!value.isEmpty())
        json.insert(QLatin1String(key), value);
}

// Writes the value only when it differs from the default. A caller that passes another default
// than false needs a reader that assumes the same one, as with "logged".
void putIf(QJsonObject &json, const char *key, bool value, bool defaultValue = false)
{
    if (value != defaultValue)
        json.insert(QLatin1String(key), value);
}

void putIf(QJsonObject &json, const char *key, int value)
{
    if (value != 0)
        json.insert(QLatin1String(key), value);
}

// The list is an array and not an object keyed by code, so the order of the definitions and any
// repeated code survive the round trip.
QJsonArray extPropsToJson(const TVQExtPropDefs &defs)
{
    QJsonArray list;
    for (int i = 0; i < defs.count(); ++i) {
        const TVQExtPropDef def = defs.item(i);
        list.append(QJsonObject{{QStringLiteral("code"), def.code()},
                                {QStringLiteral("value"), def.value()}});
    }
    return list;
}

// Adds to the definitions already there and does not clear them first. An absent key converts to
// an empty array and adds nothing.
void extPropsFromJson(const TVQExtPropDefs &defs, const QJsonValue &json)
{
    for (const QJsonValue &item : json.toArray()) {
        const TVQExtPropDef def = defs.add();
        def.setCode(item[QLatin1String("code")].toString());
        def.setValue(item[QLatin1String("value")].toString());
    }
}

// Declared ahead because fieldToJson and fieldsToJson call each other for nested tables.
QJsonArray fieldsToJson(const TVQTableSchema &schema);

QJsonObject fieldToJson(const TVQFieldSchema &f)
{
    QJsonObject json{{QStringLiteral("name"), f.fieldName()},
                     {QStringLiteral("kind"), fieldKindName(f.fieldKind())}};
    // A nested table field gets no data type in the JSON, and fieldFromJson neither expects nor
    // sets one for that kind.
    if (f.fieldKind() != fkNestedTable)
        json.insert(QStringLiteral("dataType"), dataTypeName(f.dataType()));
    putIf(json, "alias", f.aliasName());
    putIf(json, "displayName", f.displayName());
    putIf(json, "strLength", int(f.strLength()));
    putIf(json, "precision", int(f.precision()));
    putIf(json, "readonly", f.isReadonly());
    putIf(json, "lookupListOnly", f.lookupListOnly());
    // The default is true here, so only a field that is not logged carries the key. fieldFromJson
    // reads it with toBool(true) to match.
    putIf(json, "logged", f.isLoggedField(), true);
    putIf(json, "usesTextAccessor", f.usesTextAccessor());
    if (f.lookupKind() != lkNone)
        json.insert(QStringLiteral("lookupKind"), lookupKindName(f.lookupKind()));
    QJsonObject lookup;
    // Empty texts are skipped, and the "lookup" object itself is dropped when all five are empty.
    for (int i = 0; i < 5; ++i)
        putIf(lookup, lookupTextKeys[i], f.lookupText(i));
    if (!lookup.isEmpty())
        json.insert(QStringLiteral("lookup"), lookup);
    const TVQLookupItems items = f.lookupItems();
    QJsonArray itemList;
    // Each item is a two-element array with the display text first and the value second.
    // fieldFromJson reads them back by those positions.
    for (int i = 0; i < items.count(); ++i)
        itemList.append(QJsonArray{items.item(i).displayText(), items.item(i).valueText()});
    if (!itemList.isEmpty())
        json.insert(QStringLiteral("lookupItems"), itemList);
    putIf(json, "expression", f.expression());
    // An empty result from the conversion means that the field has no foreign key part, so the two
    // keys are left out.
    if (const TVQForeignKeyFieldSchema key = TVQForeignKeyFieldSchema::from(f); !key.isEmpty()) {
        putIf(json, "masterTable", key.masterTableName());
        putIf(json, "aggregate", key.isAggregate());
    }
    if (f.extPropDefs().count() > 0)
        json.insert(QStringLiteral("extProps"), extPropsToJson(f.extPropDefs()));
    // Recursion into the nested schema: its fields appear under "fields" in the same form as those
    // of a top-level table, to whatever depth the model has.
    if (const TVQNestedTableFieldSchema nested = TVQNestedTableFieldSchema::from(f);
        !nested.isEmpty())
        json.insert(QStringLiteral("fields"), fieldsToJson(nested.nestedTableSchema()));
    return json;
}

QJsonArray fieldsToJson(const TVQTableSchema &schema)
{
    QJsonArray fields;
    const TVQFieldSchemas list = schema.fieldSchemas();
    for (int i = 0; i < list.count(); ++i)
        fields.append(fieldToJson(list.item(i)));
    return fields;
}

// Extends an error path by one name, for example "Main" and "Orders" to "Main.Orders".
QString fieldPath(const QString &where, const QString &name)
{
    return where + QLatin1Char('.') + name;
}

void fieldsFromJson(const TVQTableSchema &schema, const QJsonArray &fields, const QString &where);

// Creates one field schema and sets its properties. The name and kind are checked before anything
// is created, because the kind is an argument of createFieldSchema and the name is part of the
// path in later errors.
void fieldFromJson(const TVQFieldSchemas &schemas, const QJsonObject &json, const QString &where)
{
    const QString name = json[QLatin1String("name")].toString();
    if (name.isEmpty())
        invalid(where, QStringLiteral("a field has no name"));
    const QString path = fieldPath(where, name);
    const QString kindName = json[QLatin1String("kind")].toString(QStringLiteral("fkNormalData"));
    const int kind = fieldKindFromName(kindName);
    // The name is checked by a round trip: it is turned into a kind and back, and a name that does
    // not come back unchanged is rejected. An absent kind has already become fkNormalData. Data
    // types are checked in the same way below, with dtString as their default.
    if (fieldKindName(kind) != kindName)
        invalid(path, QStringLiteral("unknown field kind %1").arg(kindName));
    const TVQFieldSchema f = schemas.createFieldSchema(kind);
    f.setFieldName(name);
    if (kind != fkNestedTable) {
        const QString typeName =
            json[QLatin1String("dataType")].toString(QStringLiteral("dtString"));
        const int dataType = dataTypeFromName(typeName);
        if (dataTypeName(dataType) != typeName)
            invalid(path, QStringLiteral("unknown data type %1").arg(typeName));
        f.setDataType(dataType);
    }
    f.setAliasName(json[QLatin1String("alias")].toString());
    f.setDisplayName(json[QLatin1String("displayName")].toString());
    f.setStrLength(std::uint16_t(json[QLatin1String("strLength")].toInt()));
    f.setPrecision(std::uint8_t(json[QLatin1String("precision")].toInt()));
    f.setReadonly(json[QLatin1String("readonly")].toBool());
    f.setLookupListOnly(json[QLatin1String("lookupListOnly")].toBool());
    f.setIsLoggedField(json[QLatin1String("logged")].toBool(true));
    f.setUsesTextAccessor(json[QLatin1String("usesTextAccessor")].toBool());
    f.setLookupKind(lookupKindFromName(json[QLatin1String("lookupKind")].toString()));
    const QJsonObject lookup = json[QLatin1String("lookup")].toObject();
    for (int i = 0; i < 5; ++i)
        f.setLookupText(i, lookup[QLatin1String(lookupTextKeys[i])].toString());
    for (const QJsonValue &item : json[QLatin1String("lookupItems")].toArray())
        f.lookupItems().add(item[0].toString(), item[1].toString());
    f.setExpression(json[QLatin1String("expression")].toString());
    // The foreign key part depends on the kind the schema was created with, so "masterTable" and
    // "aggregate" are ignored for fields without one.
    if (const TVQForeignKeyFieldSchema key = TVQForeignKeyFieldSchema::from(f); !key.isEmpty()) {
        key.setMasterTableName(json[QLatin1String("masterTable")].toString());
        key.setIsAggregate(json[QLatin1String("aggregate")].toBool());
    }
    extPropsFromJson(f.extPropDefs(), json[QLatin1String("extProps")]);
    // Passes the path of this field on, so an error in a nested field names its parents too.
    if (const TVQNestedTableFieldSchema nested = TVQNestedTableFieldSchema::from(f);
        !nested.isEmpty())
        fieldsFromJson(nested.nestedTableSchema(), json[QLatin1String("fields")].toArray(), path);
}

void fieldsFromJson(const TVQTableSchema &schema, const QJsonArray &fields, const QString &where)
{
    for (const QJsonValue &field : fields)
        fieldFromJson(schema.fieldSchemas(), field.toObject(), where);
}

// Picks the JSON type by data type: booleans and numbers stay native, blobs become Base64 text and
// everything else is a string. Decimals and date-times go through asFloat and so are plain numbers
// in the JSON. A type added to a case here needs the matching case in valueFromJson.
QJsonValue valueToJson(const TVQField &field)
{
    switch (field.dataType()) {
    case dtBoolean:
        return field.asBoolean();
    case dtLongInt:
    case dtShortInt:
    case dtByte:
    case dtSmallInt:
    case dtWord:
        return field.asInteger();
    case dtDouble:
    case dtDecimal:
    case dtDateTime:
        return field.asFloat();
    case dtBlob:
        return QString::fromLatin1(field.value().toByteArray().toBase64());
    default:
        return field.asString();
    }
}

// Sets one value according to the field's data type, not the JSON type. A TVQFieldException from
// the field is turned into an error that carries the path of the value.
void valueFromJson(const TVQField &field, const QJsonValue &json, const QString &where)
{
    try {
        switch (field.dataType()) {
        case dtBoolean:
            field.setAsBoolean(json.toBool());
            break;
        case dtLongInt:
        case dtShortInt:
        case dtByte:
        case dtSmallInt:
        case dtWord:
        case dtDouble:
        case dtDecimal:
        case dtDateTime:
            // JSON has a single number type, so isDouble() also holds for whole numbers. A number
            // given as text, such as "12", is rejected and not converted.
            if (!json.isDouble())
                invalid(where, QStringLiteral("a number is expected"));
            field.setValue(json.toDouble());
            break;
        case dtBlob:
            field.setValue(QByteArray::fromBase64(json.toString().toLatin1()));
            break;
        default:
            field.setAsString(json.toString());
        }
    } catch (const TVQFieldException &e) {
        invalid(where, e.message());
    }
}

QJsonArray recordsToJson(const TVQTable &table);

// Splits a record into up to four objects keyed by field name: values, status, expressions and
// nested tables. A null field has no entry under "values", which is how its null state is
// recorded.
QJsonObject recordToJson(const TVQRecord &record)
{
    QJsonObject values, status, expressions, tables;
    for (int i = 0; i < record.fieldCount(); ++i) {
        const TVQField field = record.field(i);
        const QString name = field.fieldName();
        // A nested table field ends here, so it gets no value, status or expression. A nested
        // table without records is left out.
        if (field.fieldKind() == fkNestedTable) {
            const QJsonArray nested = recordsToJson(field.nestedTable());
            if (!nested.isEmpty())
                tables.insert(name, nested);
            continue;
        }
        // Packs the states into bits: 1 null, 2 data null, 4 invalid, 8 extended status. A null
        // field with null data that is also invalid gives 1 + 2 + 4 = 7.
        const int states = (field.isNull() ? 1 : 0) | (field.dataIsNull() ? 2 : 0) |
                           (field.isInvalid() ? 4 : 0) | (field.extStatus() ? 8 : 0);
        if (!field.isNull())
            values.insert(name, valueToJson(field));
        // The two ordinary cases are not written: 0 is a field with a value and nothing special,
        // and 3 is a field that is null in both senses.
        if (states != 0 && states != 3)
            status.insert(name, states);
        if (!field.expression().isEmpty())
            expressions.insert(name, field.expression());
    }
    // The unique id is written as text because a JSON number read as a double is exact only up to
    // 2^53: 9007199254740993 would come back as 9007199254740992.
    QJsonObject json{{QStringLiteral("id"), record.id()},
                     {QStringLiteral("uniqueId"), QString::number(record.uniqueId())}};
    putIf(json, "tag", record.tag());
    for (auto [key, object] :
         {std::pair{"values", &values}, std::pair{"status", &status},
          std::pair{"expressions", &expressions}, std::pair{"tables", &tables}}) {
        if (!object->isEmpty())
            json.insert(QLatin1String(key), *object);
    }
    return json;
}

QJsonArray recordsToJson(const TVQTable &table)
{
    QJsonArray records;
    for (int i = 0; i < table.recordCount(); ++i)
        records.append(recordToJson(table.record(i)));
    return records;
}

// Looks up a field that the description names and raises when the record has none, so callers can
// use the result without a check of their own.
TVQField namedField(const TVQRecord &record, const QString &name, const QString &where)
{
    const TVQField field = record.findField(name);
    if (field.isEmpty())
        invalid(where, QStringLiteral("no field %1").arg(name));
    return field;
}

void recordsFromJson(const TVQTable &table, const QJsonArray &records, const QString &where);

// Builds one record in a fixed order: values, expressions and status go into the new record, the
// record is appended to its table, and only then are its nested tables filled.
void recordFromJson(const TVQTable &table, const QJsonObject &json, const QString &where)
{
    const TVQRecord record = table.newRecord();
    record.setId(json[QLatin1String("id")].toInt());
    bool ok = true;
    // The id has to be a string. An absent one counts as 0, while text that is not an unsigned
    // 64-bit decimal number clears ok and is reported.
    const QString uniqueId = json[QLatin1String("uniqueId")].toString(QStringLiteral("0"));
    record.setUniqueId(uniqueId.toULongLong(&ok));
    if (!ok)
        invalid(where, QStringLiteral("bad unique id %1").arg(uniqueId));
    record.setTag(json[QLatin1String("tag")].toInt());
    const QJsonObject values = json[QLatin1String("values")].toObject();
    for (auto it = values.begin(); it != values.end(); ++it)
        valueFromJson(namedField(record, it.key(), where), it.value(), fieldPath(where, it.key()));
    const QJsonObject expressions = json[QLatin1String("expressions")].toObject();
    for (auto it = expressions.begin(); it != expressions.end(); ++it)
        namedField(record, it.key(), where).setExpression(it.value().toString());
    // Applied after the values and expressions, so the flags from the description are the last
    // thing set on the fields.
    const QJsonObject status = json[QLatin1String("status")].toObject();
    for (auto it = status.begin(); it != status.end(); ++it) {
        const TVQField field = namedField(record, it.key(), where);
        const int states = it.value().toInt();
        // Bit 1 is not read, as a null field is one without an entry under "values". A status of 6
        // sets data null and invalid and clears the extended status.
        field.setDataIsNull(states & 2);
        field.setIsInvalid(states & 4);
        field.setExtStatus(states & 8);
    }
    table.appendRecord(record);
    const QJsonObject tables = json[QLatin1String("tables")].toObject();
    for (auto it = tables.begin(); it != tables.end(); ++it)
        recordsFromJson(namedField(record, it.key(), where).nestedTable(), it.value().toArray(),
                        fieldPath(where, it.key()));
}

void recordsFromJson(const TVQTable &table, const QJsonArray &records, const QString &where)
{
    for (int i = 0; i < records.size(); ++i)
        recordFromJson(table, records[i].toObject(), QStringLiteral("%1[%2]").arg(where).arg(i));
}

// Writes the schema and the records of one table into a single object. tableFromJson reads
// everything in it except "records", which fromJson takes out itself.
QJsonObject tableToJson(const TVQTable &table)
{
    const TVQTableSchema schema = table.tableSchema();
    QJsonObject json{{QStringLiteral("name"), table.name()}};
    // Written only when the two names differ. Without the key, tableFromJson leaves the schema's
    // table name as it is after setName.
    if (table.tableName() != table.name())
        json.insert(QStringLiteral("tableName"), table.tableName());
    putIf(json, "kind", table.tableKind());
    QJsonArray shortTexts, longTexts;
    bool anyText = false;
    for (int i = 0; i < 5; ++i) {
        // Slot 1 is not part of the description. An empty string holds its place so that the later
        // texts keep their index, and it does not count for anyText.
        shortTexts.append(i == 1 ? QString() : schema.shortText(i));
        anyText = anyText || (i != 1 && !schema.shortText(i).isEmpty());
    }
    for (int i = 0; i < 3; ++i) {
        longTexts.append(schema.longText(i));
        anyText = anyText || !schema.longText(i).isEmpty();
    }
    // One text in either group is enough to write both arrays, at full length with empty entries
    // included.
    if (anyText) {
        json.insert(QStringLiteral("shortTexts"), shortTexts);
        json.insert(QStringLiteral("longTexts"), longTexts);
    }
    putIf(json, "flag", schema.flag(0));
    putIf(json, "logFlag", schema.logFlag());
    putIf(json, "hasRowReference", schema.hasRowReference());
    putIf(json, "primaryKeyMinValue", schema.primaryKeyMinValue());
    if (schema.extPropDefs().count() > 0)
        json.insert(QStringLiteral("extProps"), extPropsToJson(schema.extPropDefs()));
    json.insert(QStringLiteral("fields"), fieldsToJson(schema));
    json.insert(QStringLiteral("records"), recordsToJson(table));
    return json;
}

// Creates a table with its complete schema and adds it to the database as the last step, so a
// description that fails on the way adds no table. Records are left to the caller.
TVQTable tableFromJson(const TVQDatabase &db, const QJsonObject &json, const QString &where)
{
    const TVQTable table = db.tables().createTable(json[QLatin1String("kind")].toInt());
    const QString name = json[QLatin1String("name")].toString();
    if (name.isEmpty())
        invalid(where, QStringLiteral("a table has no name"));
    table.setName(name);
    const TVQTableSchema schema = table.tableSchema();
    if (json.contains(QLatin1String("tableName")))
        schema.setTableName(json[QLatin1String("tableName")].toString());
    const QJsonArray shortTexts = json[QLatin1String("shortTexts")].toArray();
    // The second bound accepts arrays shorter than the number of slots; the remaining texts are
    // not touched.
    for (int i = 0; i < 5 && i < shortTexts.size(); ++i) {
        if (i != 1)
            schema.setShortText(i, shortTexts[i].toString());
    }
    const QJsonArray longTexts = json[QLatin1String("longTexts")].toArray();
    for (int i = 0; i < 3 && i < longTexts.size(); ++i)
        schema.setLongText(i, longTexts[i].toString());
    schema.setFlag(0, json[QLatin1String("flag")].toBool());
    schema.setLogFlag(json[QLatin1String("logFlag")].toBool());
    schema.setHasRowReference(json[QLatin1String("hasRowReference")].toBool());
    schema.setPrimaryKeyMinValue(json[QLatin1String("primaryKeyMinValue")].toInt());
    extPropsFromJson(schema.extPropDefs(), json[QLatin1String("extProps")]);
    fieldsFromJson(schema, json[QLatin1String("fields")].toArray(), fieldPath(where, name));
    db.tables().addTable(table);
    return table;
}

} // namespace

QJsonObject toJson(const TVQModel &model)
{
    QJsonArray databases;
    for (int d = 0; d < model.databaseCount(); ++d) {
        const TVQDatabase db = model.database(d);
        QJsonArray tables;
        for (int t = 0; t < db.tables().count(); ++t)
            tables.append(tableToJson(db.tables().tableAt(t)));
        QJsonObject json{{QStringLiteral("name"), db.name()}, {QStringLiteral("tables"), tables}};
        putIf(json, "alias", db.alias());
        databases.append(json);
    }
    // The format name and version are what fromJson compares before it reads anything else, so a
    // change here needs the same change there.
    QJsonObject json{{QStringLiteral("format"), formatName},
                     {QStringLiteral("version"), 1},
                     {QStringLiteral("databases"), databases}};
    putIf(json, "name", model.name());
    if (model.extPropDefs().count() > 0)
        json.insert(QStringLiteral("extProps"), extPropsToJson(model.extPropDefs()));
    return json;
}

TVQModel fromJson(const TVQEngineApi &engine, const QJsonObject &json)
{
    // An absent version reads as 0 and fails this test, as does an absent format name.
    if (json[QLatin1String("format")].toString() != formatName ||
        json[QLatin1String("version")].toInt() != 1)
        invalid(QStringLiteral("/"), QStringLiteral("not a version 1 record model description"));
    const TVQModel model = engine.createModel(false);
    model.setMode(mmDesign);
    model.setName(json[QLatin1String("name")].toString());
    extPropsFromJson(model.extPropDefs(), json[QLatin1String("extProps")]);
    // Holds each table together with its records until the tables of all databases have been
    // created.
    QVector<QPair<TVQTable, QJsonArray>> records;
    for (const QJsonValue &dbJson : json[QLatin1String("databases")].toArray()) {
        const QString name = dbJson[QLatin1String("name")].toString();
        const TVQDatabase db =
            model.createDatabase(name, dbJson[QLatin1String("alias")].toString());
        model.addDatabase(db);
        for (const QJsonValue &tableJson : dbJson[QLatin1String("tables")].toArray()) {
            const TVQTable table = tableFromJson(db, tableJson.toObject(), name);
            records.append({table, tableJson[QLatin1String("records")].toArray()});
        }
    }
    // Records are filled once every table exists, in loading mode.
    model.setMode(mmLoading);
    // Starts the path as database and table name, the same form that tableFromJson uses for errors
    // in the schema.
    for (const auto &[table, list] : records)
        recordsFromJson(table, list, table.database().name() + QLatin1Char('.') + table.name());
    model.setMode(mmOperating);
    // Comes last, so that the model handed out does not count as modified by its own construction.
    model.setModified(false);
    return model;
}

} // namespace modeljson
