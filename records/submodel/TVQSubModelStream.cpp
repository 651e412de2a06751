// The compact byte form of a sub-model definition: no header and no version, always the current
// content; an inherited field carries only its used properties. Little-endian integers, GBK texts.
// Every count and length is bounded by the bytes left; a stream that breaks the bound or ends
// early raises, keeping what was read until then. Texts are read as they were written, without
// the setters' trimming.
#include "CTVQSubModelInfo.h"
#include "TVQEnumNames.h"
#include "TVQSubModelStreamIO.h"
#include "XKQStreamHelpers.h"

using namespace tvqsubmodel;

namespace {

using Field = TVQSubModelFieldInfo;

// The fewest bytes an item of each list takes, to bound the counts read.
constexpr int minParameterBytes = 2 + 4;
// Two long texts of at least 4 bytes each. With 20 bytes left after the count, 2 statements (16
// bytes) pass the bound and 3 (24 bytes) raise.
constexpr int minSQLBytes = 4 + 4;
// The terms follow the order of TVQSubModelTableInfo::save() and add up to 54. The filter and the
// two master name lists are left out because a table without a table name does not write them. A
// new value in the record needs its smallest size added here; too high a figure would refuse valid
// streams.
constexpr int minTableBytes = 4 * 1 + 4 + 3 * 1 + 2 + 4 + 4 + 3 + 4 + 2 + 4 + 5 * 4;
// Only the used-property names and the field name count, since a field whose name contains "*"
// ends after them.
constexpr int minFieldBytes = 4 + 1;
// Read-only rules share this figure although they carry one more long text. A minimum that is too
// low still admits every valid count, and the reads themselves raise if the data runs out.
constexpr int minRuleBytes = 1 + 3 * 4;

// An empty list becomes an empty text, which readNames() turns back into an empty list and not
// into a list of one empty name.
void writeNames(QIODevice *device, const QStringList &names)
{
    writeLongText(device, names.join(nameListSeparator()));
}

QStringList readNames(QIODevice *device)
{
    return splitNameList(readLongText(device));
}

// The kind of the property picks the encoding: one byte for a flag, an integer for a number, a
// long text for the rest. readProperty() has to choose alike, or all that follows is read from the
// wrong byte.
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
        // Goes through text because setPropertyText() takes nothing else: a stored 50 is set as
        // "50".
        field.setPropertyText(property, QString::number(readInt32(device)));
    } else {
        // The text is taken off the device even when it is then ignored, so that the next property
        // starts at the right byte.
        const QString text = readLongText(device);
        // An empty enumeration name keeps the value.
        const bool isEnum = property == Field::DataType || property == Field::FieldKind ||
                            property == Field::LookupKind || property == Field::Relationship;
        if (!isEnum || !text.isEmpty())
            field.setPropertyText(property, text);
    }
}

// The count, then each item's own record.
template<typename List>
void saveItems(QIODevice *device, const List &list)
{
    writeInt32(device, list.count());
    for (int i = 0; i < list.count(); ++i)
        list.at(i)->save(device);
}

// Replaces the items by as many as the count gives, each made empty and reading itself.
template<typename List, typename MakeItem>
void loadItems(QIODevice *device, List &list, int minItemBytes, MakeItem make)
{
    // Happens before the count is checked, so a refused count leaves the list empty.
    list.clear();
    for (int n = readCount(device, minItemBytes); n > 0; --n)
        make()->load(device);
}

// Whether the property is in the record, once the data type is known.
bool carries(const Field &field, Field::Property property)
{
    // During loading isStringType() reflects what has been read so far, so the data type has to
    // come before the string-only properties in the order of Property.
    return field.isPropertyUsed(property) &&
           (!Field::isStringOnly(property) || field.isStringType());
}

} // namespace

void TVQSubModelParameters::save(QIODevice *device) const
{
    writeInt32(device, count());
    for (int i = 0; i < count(); ++i) {
        writeShortText(device, at(i)->code());
        // The type is stored by name and the value as text whatever its type.
        writeShortText(device, tvq::expressionTypeName(at(i)->dataType()));
        writeLongText(device, at(i)->asString());
    }
}

void TVQSubModelParameters::load(QIODevice *device)
{
    clear();
    for (int n = readCount(device, minParameterBytes); n > 0; --n) {
        // Code and type go into locals so that the three reads happen in stream order; the order
        // in which the arguments of one call are evaluated is not fixed.
        const QString code = readShortText(device);
        const int type = tvq::expressionTypeFromName(readShortText(device));
        // The type is given at creation, before the text, because setDataType() would replace the
        // value with a null one.
        add(code, type)->setAsString(readLongText(device));
    }
}

void TVQSubModelSQLInfos::save(QIODevice *device) const
{
    writeInt32(device, count());
    for (int i = 0; i < count(); ++i) {
        writeLongText(device, at(i)->description());
        writeLongText(device, at(i)->selectSQLText());
    }
}

void TVQSubModelSQLInfos::load(QIODevice *device)
{
    clear();
    for (int n = readCount(device, minSQLBytes); n > 0; --n) {
        // Read ahead of the call for the same reason: as two arguments of setTexts() the texts
        // could be read in either order and end up swapped.
        const QString description = readLongText(device);
        add()->setTexts(description, readLongText(device));
    }
}

void TVQSubModelRuleDefs::save(QIODevice *device) const
{
    saveItems(device, *this);
}

void TVQSubModelRuleDefs::load(QIODevice *device)
{
    loadItems(device, *this, minRuleBytes, [this] { return add(); });
}

void TVQSubModelFieldInfo::save(QIODevice *device) const
{
    // Comes first because the reader needs these names to know which properties follow.
    m_usePropNames.save(device);
    writeShortText(device, m_fieldName);
    // A name with "*" ends the record: neither the flag nor any property is written. load() makes
    // the same test on the name it has just read.
    if (m_fieldName.contains(QLatin1Char('*')))
        return;
    writeFlag(device, m_isNewField);
    // The properties carry no tags, so the order of the Property enumeration is part of the
    // format; reordering it makes existing streams unreadable.
    for (int p = 0; p < PropertyCount; ++p) {
        if (carries(*this, Property(p)))
            writeProperty(device, *this, Property(p));
    }
}

void TVQSubModelFieldInfo::load(QIODevice *device)
{
    m_usePropNames.load(device);
    m_fieldName = readShortText(device);
    if (m_fieldName.contains(QLatin1Char('*')))
        return;
    m_isNewField = readFlag(device);
    for (int p = 0; p < PropertyCount; ++p) {
        const auto property = Property(p);
        // Asked anew for each property, since an earlier turn of the loop may have changed the
        // data type. A string field whose record has no length gets 0 rather than keeping its
        // earlier length.
        if (carries(*this, property))
            readProperty(device, *this, property);
        else if (property == StrLength && isStringType())
            setStrLength(0);
    }
}

void TVQSubModelFieldInfos::save(QIODevice *device) const
{
    saveItems(device, *this);
}

void TVQSubModelFieldInfos::load(QIODevice *device)
{
    // The field is added without a name; its own record supplies it.
    loadItems(device, *this, minFieldBytes, [this] { return add(QString()); });
}

void TVQSubModelTableInfo::save(QIODevice *device) const
{
    writeShortText(device, m_databaseName);
    writeShortText(device, m_resultDatabaseName);
    writeShortText(device, m_tableName);
    writeShortText(device, m_resultTableName);
    writeLongText(device, m_fromSelect);
    writeShortText(device, m_displayName);
    writeShortText(device, m_aliasName);
    writeShortText(device, m_catalog);
    writeVariant(device, m_primaryKeyMinVal);
    writeLongText(device, m_extData);
    writeLongText(device, m_extPropDefs->text());
    writeFlag(device, m_commandEnable);
    writeFlag(device, m_applyUpdateEnable);
    writeFlag(device, m_isPropTable);
    writeNames(device, m_sortFieldNames);
    writeFlag(device, m_discardMacroDefs);
    writeFlag(device, m_isIntersectionSet);
    // load() tests the table name it has read to decide whether these three values follow, so the
    // name must stay ahead of them in the record.
    if (!m_tableName.isEmpty()) {
        writeLongText(device, m_filter);
        writeNames(device, m_filterByMasterFieldNames);
        writeNames(device, m_filterMasterFieldNames);
    }
    m_fieldInfos.save(device);
    m_insertRuleDefs.save(device);
    m_deleteRuleDefs.save(device);
    m_moveRuleDefs.save(device);
    m_modifyRuleDefs.save(device);
    m_readonlyRuleDefs.save(device);
}

void TVQSubModelTableInfo::load(QIODevice *device)
{
    m_databaseName = readShortText(device);
    m_resultDatabaseName = readShortText(device);
    m_tableName = readShortText(device);
    m_resultTableName = readShortText(device);
    m_fromSelect = readLongText(device);
    m_displayName = readShortText(device);
    m_aliasName = readShortText(device);
    m_catalog = readShortText(device);
    m_primaryKeyMinVal = readVariantValue(device);
    m_extData = readLongText(device);
    m_extPropDefs->setText(readLongText(device));
    m_commandEnable = readFlag(device);
    m_applyUpdateEnable = readFlag(device);
    m_isPropTable = readFlag(device);
    m_sortFieldNames = readNames(device);
    m_discardMacroDefs = readFlag(device);
    m_isIntersectionSet = readFlag(device);
    // For an empty table name the three values keep what they held, which is empty for a table
    // newly made by loadItems().
    if (!m_tableName.isEmpty()) {
        m_filter = readLongText(device);
        m_filterByMasterFieldNames = readNames(device);
        m_filterMasterFieldNames = readNames(device);
    }
    m_fieldInfos.load(device);
    // Nothing in the stream tells the rule lists apart. The first four have the same record
    // layout, so swapping two of them here would put rules into the wrong list without raising.
    m_insertRuleDefs.load(device);
    m_deleteRuleDefs.load(device);
    m_moveRuleDefs.load(device);
    m_modifyRuleDefs.load(device);
    m_readonlyRuleDefs.load(device);
}

void TVQSubModelTableInfos::save(QIODevice *device) const
{
    writeFlag(device, m_forceForeignKey);
    saveItems(device, *this);
}

void TVQSubModelTableInfos::load(QIODevice *device)
{
    // Read here because it precedes the tables, but stored only once they are in: loading the list
    // cannot overwrite it, and a stream that raises midway never gets to set it.
    const bool forceForeignKey = readFlag(device);
    loadItems(device, *this, minTableBytes, [this] { return add(QString(), QString()); });
    m_forceForeignKey = forceForeignKey;
    // The stream has no version of its own, so its content counts as current.
    m_cfgVersion = currentVersion;
}

void CTVQSubModelInfo::saveToStream(QIODevice *device) const
{
    writeShortText(device, m_id);
    m_parameters.save(device);
    m_preSQLInfos.save(device);
    m_tableInfos.save(device);
    m_postSQLInfos.save(device);
    m_extPropDefs->saveToStream(device);
}

// The parts are replaced one after the other and nothing is rolled back. If the tables raise, the
// new id, parameters and "pre" statements stand beside the old "post" statements.
void CTVQSubModelInfo::loadFromStream(QIODevice *device)
{
    m_id = readShortText(device);
    m_parameters.load(device);
    m_preSQLInfos.load(device);
    m_tableInfos.load(device);
    m_postSQLInfos.load(device);
    m_extPropDefs->loadFromStream(device);
}
