/*
 * Holds what is common to one field across records: its names, kind, data type, lookup settings
 * and, for a nested table, the schema of that table. The kind steers the rest, since it fixes the
 * data type of nested tables, creates their schema and decides which extra interfaces the object
 * answers. Setters for structural properties first ask the owning table schema whether changes are
 * allowed; the other setters just store. Position and master table are looked up through the owner
 * on each call, so a field without an owner has neither.
 */
#include "FieldSchema.h"

#include "EngineErrors.h"
#include "EventLists.h"
#include "ExtPropDefs.h"
#include "LookupItems.h"
#include "Model.h"
#include "TVQEnums.h"
#include "TVQException.h"
#include "Table.h"
#include "TableSchema.h"

namespace tvqe {

int valueTypeOfDataType(int dataType)
{
    using namespace tvq;
    switch (dataType) {
    case dtString:
    case dtText:
        return vtString;
    case dtBoolean:
        return vtBoolean;
    case dtLongInt:
    case dtShortInt:
    case dtByte:
    case dtSmallInt:
    case dtWord:
        // The integer types up to 32 bits share one category; their differing ranges are not
        // visible in it.
        return vtInteger;
    case dtDouble:
    case dtDecimal:
        return vtFloat;
    case dtDateTime:
        return vtDateTime;
    case dtBlob:
        return vtBinary;
    // A table field has no value of its own, hence the empty category.
    case dtTable:
        return vtEmpty;
    case dtInt64:
    case dtUInt64:
        return vtInt64;
    case dtGUID:
        return vtGuid;
    default:
        return vtUnknown;
    }
}

FieldSchema::FieldSchema(TableSchema *owner, int kind)
    : m_owner(owner)
    , m_extProps(new ExtPropDefs)
    , m_lookupItems(new LookupItems)
    , m_fieldEvents(new FieldEventLists)
{
    m_kind = -1;
    setKind(kind);
}

FieldSchema::~FieldSchema()
{
    // Someone else may still hold the nested schema, so its pointer back to this field is cleared
    // before the field goes.
    if (m_nested)
        m_nested->setOwnerField(nullptr);
}

void FieldSchema::setKind(int kind)
{
    // The check relies on fkPrimaryKey being the lowest kind code and fkNestedTable the highest.
    if (kind < tvq::fkPrimaryKey || kind > tvq::fkNestedTable)
        throw TVQFieldSchemaException(QStringLiteral("Invalid field kind %1").arg(kind));
    m_kind = kind;
    // Becoming a nested table forces the data type and creates the schema the first time. An
    // existing nested schema is kept, so leaving this kind and returning finds the same one.
    if (kind == tvq::fkNestedTable) {
        m_dataType = tvq::dtTable;
        if (!m_nested) {
            m_nested = Ref<TableSchema>(new TableSchema(tvq::tkNestedTable));
            m_nested->setOwnerField(this);
        }
    }
}

void *FieldSchema::queryInterface(const IID &iid)
{
    if (void *own = EngineObject::queryInterface(iid))
        return own;
    // The answer follows the current kind: a calculated field answers the calc interface and
    // refuses the foreign-key one, and a later setKind changes that. The four interfaces share the
    // ITVQFieldSchema pointer.
    const bool kindMatches =
        (iid == iidITVQForeignKeyFieldSchema() && m_kind == tvq::fkForeignKey) ||
        (iid == iidITVQCalcFieldSchema() && m_kind == tvq::fkCalc) ||
        (iid == iidITVQNullExprFieldSchema() && m_kind == tvq::fkNullExprData) ||
        (iid == iidITVQNestedTableFieldSchema() && m_kind == tvq::fkNestedTable);
    return kindMatches ? static_cast<ITVQFieldSchema *>(this) : nullptr;
}

void FieldSchema::checkChangeable()
{
    // A detached field has nobody to ask and may be changed freely.
    if (m_owner)
        m_owner->checkChangeable();
}

bool FieldSchema::isLookupField()
{
    // Either a lookup kind or a filled item list is enough.
    return m_lookupKind != tvq::lkNone || m_lookupItems->count() > 0;
}

void FieldSchema::assign(ITVQFieldSchema *other)
{
    checkChangeable();
    auto *source = static_cast<FieldSchema *>(other);
    if (!source || source == this)
        return;
    // The kind goes first, because changing it can set the data type and create the nested schema
    // that the lines below overwrite and fill. With an owner, a differing kind is changed through
    // the table schema and not behind its back.
    if (m_kind != source->m_kind && m_owner)
        m_owner->setFieldKind(fieldIndex(), source->m_kind);
    else
        setKind(source->m_kind);
    m_name = source->m_name;
    m_alias = source->m_alias;
    m_displayName = source->m_displayName;
    m_dataType = source->m_dataType;
    m_strLength = source->m_strLength;
    m_precision = source->m_precision;
    m_usesTextAccessor = source->m_usesTextAccessor;
    m_readonly = source->m_readonly;
    m_lookupListOnly = source->m_lookupListOnly;
    m_logged = source->m_logged;
    m_aggregate = source->m_aggregate;
    m_lookupKind = source->m_lookupKind;
    for (int i = 0; i < lookupTextCount; ++i)
        m_lookupTexts[i] = source->m_lookupTexts[i];
    m_expression = source->m_expression;
    m_masterTableName = source->m_masterTableName;
    // The contents are copied into this field's own lists, so the two fields share no list
    // afterwards.
    m_extProps->assign(*source->m_extProps);
    m_lookupItems->assign(*source->m_lookupItems);
    if (m_nested && source->m_nested)
        m_nested->assignFrom(*source->m_nested);
}

ITVQTableSchema *FieldSchema::tableSchema()
{
    return give(m_owner);
}

int FieldSchema::fieldIndex()
{
    // Asked of the owner each time, so it stays right when fields are reordered. Without an owner
    // the result is -1.
    return m_owner ? m_owner->indexOfField(this) : -1;
}

void FieldSchema::setFieldName(const QString &name)
{
    checkChangeable();
    m_name = name;
}

void FieldSchema::setAliasName(const QString &name)
{
    // No changeability check here, unlike setFieldName.
    m_alias = name;
}

void FieldSchema::setDisplayName(const QString &name)
{
    m_displayName = name;
}

ITVQExtPropDefs *FieldSchema::extPropDefs()
{
    return m_extProps.give();
}

void FieldSchema::setDataType(const int &dataType)
{
    checkChangeable();
    // Data type codes must lie between dtString and dtUInt64, so a new type outside that span
    // needs this check widened.
    if (dataType < tvq::dtString || dataType > tvq::dtUInt64)
        throw TVQFieldSchemaException(QStringLiteral("Invalid data type %1").arg(dataType));
    m_dataType = dataType;
}

int FieldSchema::valueType()
{
    return valueTypeOfDataType(m_dataType);
}

void FieldSchema::setUsesTextAccessor(bool value)
{
    m_usesTextAccessor = value;
}

void FieldSchema::setStrLength(const std::uint16_t &length)
{
    checkChangeable();
    m_strLength = length;
}

void FieldSchema::setPrecision(const std::uint8_t &digits)
{
    m_precision = digits;
}

void FieldSchema::setReadonly(bool value)
{
    m_readonly = value;
}

void FieldSchema::setLookupListOnly(bool value)
{
    m_lookupListOnly = value;
}

void FieldSchema::setIsLoggedField(bool value)
{
    m_logged = value;
}

QString FieldSchema::lookupText(int which)
{
    // Valid positions are 0 to 4, as lookupTextCount is 5.
    if (which < 0 || which >= lookupTextCount)
        throwIndexError(which, lookupTextCount);
    return m_lookupTexts[which];
}

void FieldSchema::setLookupText(int which, const QString &text)
{
    if (which < 0 || which >= lookupTextCount)
        throwIndexError(which, lookupTextCount);
    m_lookupTexts[which] = text;
}

void FieldSchema::setLookupKind(const int &kind)
{
    m_lookupKind = kind;
}

ITVQLookupItems *FieldSchema::lookupItems()
{
    return m_lookupItems.give();
}

void FieldSchema::setExpression(const QString &expression)
{
    m_expression = expression;
}

void FieldSchema::setMasterTableName(const QString &name)
{
    checkChangeable();
    m_masterTableName = name;
}

void FieldSchema::setIsAggregate(bool value)
{
    m_aggregate = value;
}

ITVQTableSchema *FieldSchema::masterTableSchema()
{
    // The master is found by name through the model at each call, so a changed name takes effect
    // at once. Having no owner, no model or no table of that name gives null.
    Model *model = m_owner ? m_owner->model() : nullptr;
    Table *master = model ? model->resolveTable(m_masterTableName) : nullptr;
    return master ? give(master->schema()) : nullptr;
}

ITVQTableSchema *FieldSchema::nestedTableSchema()
{
    return m_nested.give();
}

} // namespace tvqe

namespace tvqe {

ITVQFieldEventLists *FieldSchema::fieldEvents()
{
    return m_fieldEvents.give();
}

} // namespace tvqe
