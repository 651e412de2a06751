#include "TVQSubModelStream.h"

#include "CTVQSubModelInfo.h"
#include "TVQEnumNames.h"
#include "TVQSubModelStreamIO.h"
#include "XKQStreamHelpers.h"

namespace tvqsubmodel {

namespace {

using Field = TVQSubModelFieldInfo;

// The fewest bytes an item of each list takes, to bound the counts read.
constexpr int minParameterBytes = 2 + 4;
constexpr int minSQLBytes = 4 + 4;
constexpr int minTableBytes = 4 * 1 + 4 + 3 * 1 + 2 + 4 + 4 + 3 + 4 + 2 + 4 + 5 * 4;
constexpr int minFieldBytes = 4 + 1;
constexpr int minRuleBytes = 1 + 3 * 4;

void writeNames(QIODevice *device, const QStringList &names)
{
    writeLongText(device, names.join(nameListSeparator()));
}

QStringList readNames(QIODevice *device)
{
    return splitNameList(readLongText(device));
}

void writeParameters(QIODevice *device, const TVQSubModelParameters &list)
{
    writeInt32(device, list.count());
    for (int i = 0; i < list.count(); ++i) {
        writeShortText(device, list.at(i)->code());
        writeShortText(device, tvq::expressionTypeName(list.at(i)->dataType()));
        writeLongText(device, list.at(i)->asString());
    }
}

void readParameters(QIODevice *device, TVQSubModelParameters &list)
{
    list.clear();
    for (int n = readCount(device, minParameterBytes); n > 0; --n) {
        const QString code = readShortText(device);
        const int type = tvq::expressionTypeFromName(readShortText(device));
        list.add(code, type)->setAsString(readLongText(device));
    }
}

void writeSQLInfos(QIODevice *device, const TVQSubModelSQLInfos &list)
{
    writeInt32(device, list.count());
    for (int i = 0; i < list.count(); ++i) {
        writeLongText(device, list.at(i)->description());
        writeLongText(device, list.at(i)->selectSQLText());
    }
}

void readSQLInfos(QIODevice *device, TVQSubModelSQLInfos &list)
{
    list.clear();
    for (int n = readCount(device, minSQLBytes); n > 0; --n) {
        const QString description = readLongText(device);
        list.add()->setTexts(description, readLongText(device));
    }
}

void writeRules(QIODevice *device, const TVQSubModelRuleDefs &rules)
{
    writeInt32(device, rules.count());
    for (int i = 0; i < rules.count(); ++i)
        rules.at(i)->save(device);
}

void readRules(QIODevice *device, TVQSubModelRuleDefs &rules)
{
    rules.clear();
    for (int n = readCount(device, minRuleBytes); n > 0; --n)
        rules.add()->load(device);
}

void writeProperty(QIODevice *device, const Field &field, Field::Property property)
{
    if (Field::isFlag(property))
        writeFlag(device, field.propertyText(property) == QLatin1String("True"));
    else if (Field::isNumber(property))
        writeInt32(device, field.propertyText(property).toInt());
    else
        writeLongText(device, field.propertyText(property));
}

void readProperty(QIODevice *device, Field &field, Field::Property property)
{
    if (Field::isFlag(property)) {
        field.setPropertyText(property,
                              readFlag(device) ? QStringLiteral("True") : QStringLiteral("False"));
    } else if (Field::isNumber(property)) {
        field.setPropertyText(property, QString::number(readInt32(device)));
    } else {
        const QString text = readLongText(device);
        // An empty enumeration name keeps the value.
        const bool isEnum = property == Field::DataType || property == Field::FieldKind ||
                            property == Field::LookupKind || property == Field::Relationship;
        if (!isEnum || !text.isEmpty())
            field.setPropertyText(property, text);
    }
}

// Whether the property is in the record, once the data type is known.
bool carries(const Field &field, Field::Property property)
{
    return field.isPropertyUsed(property) &&
           (!Field::isStringOnly(property) || field.isStringType());
}

void writeField(QIODevice *device, const Field &field)
{
    field.usePropNames().save(device);
    writeShortText(device, field.fieldName());
    if (field.fieldName().contains(QLatin1Char('*')))
        return;
    writeFlag(device, field.isNewField());
    for (int p = 0; p < Field::PropertyCount; ++p) {
        if (carries(field, Field::Property(p)))
            writeProperty(device, field, Field::Property(p));
    }
}

void readField(QIODevice *device, Field &field)
{
    field.usePropNames().load(device);
    field.setFieldName(readShortText(device));
    if (field.fieldName().contains(QLatin1Char('*')))
        return;
    field.setIsNewField(readFlag(device));
    for (int p = 0; p < Field::PropertyCount; ++p) {
        const auto property = Field::Property(p);
        if (carries(field, property))
            readProperty(device, field, property);
        else if (property == Field::StrLength && field.isStringType())
            field.setStrLength(0);
    }
}

void writeTable(QIODevice *device, const TVQSubModelTableInfo &table)
{
    writeShortText(device, table.databaseName());
    writeShortText(device, table.resultDatabaseName());
    writeShortText(device, table.tableName());
    writeShortText(device, table.resultTableName());
    writeLongText(device, table.fromSelect());
    writeShortText(device, table.displayName());
    writeShortText(device, table.aliasName());
    writeShortText(device, table.catalog());
    writeVariant(device, table.primaryKeyMinVal());
    writeLongText(device, table.extData());
    writeLongText(device, table.extPropDefs().text());
    writeFlag(device, table.commandEnable());
    writeFlag(device, table.applyUpdateEnable());
    writeFlag(device, table.isPropTable());
    writeNames(device, table.sortFieldNames());
    writeFlag(device, table.discardMacroDefs());
    writeFlag(device, table.isIntersectionSet());
    if (!table.tableName().isEmpty()) {
        writeLongText(device, table.filter());
        writeNames(device, table.filterByMasterFieldNames());
        writeNames(device, table.filterMasterFieldNames());
    }
    const TVQSubModelFieldInfos &fields = table.fieldInfos();
    writeInt32(device, fields.count());
    for (int i = 0; i < fields.count(); ++i)
        writeField(device, *fields.at(i));
    writeRules(device, table.insertRuleDefs());
    writeRules(device, table.deleteRuleDefs());
    writeRules(device, table.moveRuleDefs());
    writeRules(device, table.modifyRuleDefs());
    writeRules(device, table.readonlyRuleDefs());
}

// The trimming setters keep what the writer wrote: it wrote trimmed texts.
void readTable(QIODevice *device, TVQSubModelTableInfo &table)
{
    table.setDatabaseName(readShortText(device));
    table.setResultDatabaseName(readShortText(device));
    table.setTableName(readShortText(device));
    table.setResultTableName(readShortText(device));
    table.setFromSelect(readLongText(device));
    table.setDisplayName(readShortText(device));
    table.setAliasName(readShortText(device));
    table.setCatalog(readShortText(device));
    table.setPrimaryKeyMinVal(readVariantValue(device));
    table.setExtData(readLongText(device));
    table.extPropDefs().setText(readLongText(device));
    table.setCommandEnable(readFlag(device));
    table.setApplyUpdateEnable(readFlag(device));
    table.setIsPropTable(readFlag(device));
    table.setSortFieldNames(readNames(device));
    table.setDiscardMacroDefs(readFlag(device));
    table.setIsIntersectionSet(readFlag(device));
    if (!table.tableName().isEmpty()) {
        table.setFilter(readLongText(device));
        table.setFilterByMasterFieldNames(readNames(device));
        table.setFilterMasterFieldNames(readNames(device));
    }
    TVQSubModelFieldInfos &fields = table.fieldInfos();
    fields.clear();
    for (int n = readCount(device, minFieldBytes); n > 0; --n)
        readField(device, *fields.add(QString()));
    readRules(device, table.insertRuleDefs());
    readRules(device, table.deleteRuleDefs());
    readRules(device, table.moveRuleDefs());
    readRules(device, table.modifyRuleDefs());
    readRules(device, table.readonlyRuleDefs());
}

void writeTables(QIODevice *device, const TVQSubModelTableInfos &tables)
{
    writeFlag(device, tables.forceForeignKey());
    writeInt32(device, tables.count());
    for (int i = 0; i < tables.count(); ++i)
        writeTable(device, *tables.at(i));
}

void readTables(QIODevice *device, TVQSubModelTableInfos &tables)
{
    tables.clear();
    tables.setForceForeignKey(readFlag(device));
    for (int n = readCount(device, minTableBytes); n > 0; --n)
        readTable(device, *tables.add(QString(), QString()));
    tables.setCfgVersion(currentVersion);
}

} // namespace

void writeDefinitionStream(QIODevice *device, const CTVQSubModelInfo &info)
{
    writeShortText(device, info.definitionId());
    writeParameters(device, info.parameters());
    writeSQLInfos(device, info.preSQLInfos());
    writeTables(device, info.tableInfos());
    writeSQLInfos(device, info.postSQLInfos());
    info.extPropDefs().saveToStream(device);
}

void readDefinitionStream(QIODevice *device, CTVQSubModelInfo &info)
{
    info.setID(readShortText(device));
    readParameters(device, info.parameters());
    readSQLInfos(device, info.preSQLInfos());
    readTables(device, info.tableInfos());
    readSQLInfos(device, info.postSQLInfos());
    info.extPropDefs().loadFromStream(device);
}

} // namespace tvqsubmodel
