/*
 * Gives access to one value of a record without holding it: the record owns the value and the
 * field keeps only the record and an index. Calls check the index first, because it becomes -1
 * when the field is retired, and then read or write through the record. Changes to status, null
 * state or expression copy the whole value, alter the copy and write it back. Operations on two
 * fields pass through operand, which rejects nested tables, and assignment and equality read both
 * sides in the category of the field being called.
 */
#include "Field.h"

#include "EngineErrors.h"
#include "FieldSchema.h"
#include "FilterMatcher.h"
#include "LookupItems.h"
#include "Record.h"
#include "StreamIO.h"
#include "TVQEnums.h"
#include "TVQException.h"
#include "Table.h"
#include "TableSchema.h"

namespace tvqe {

namespace {

// A field's value read through the accessor of a value category, as a copier reads a source for
// a target of that category (the unsigned pair for a dtUInt64 target).
QVariant valueAs(ITVQField &field, int valueType, int dataType)
{
    using namespace tvq;
    switch (valueType) {
    case vtInteger:
        return field.asInteger();
    // Date-times travel as numbers, like floats, so no text format is involved.
    case vtFloat:
    case vtDateTime:
        return field.asFloat();
    case vtString:
        return field.asString();
    case vtBoolean:
        return field.asBoolean();
    case vtInt64:
        return dataType == dtUInt64 ? QVariant(field.asUInt64()) : QVariant(field.asInt64());
    case vtBinary:
        return field.value().toByteArray();
    case vtGuid:
        return QVariant::fromValue(values::uuidOf(field.asGuid()));
    // An invalid variant tells assignValue that there is nothing to store.
    default:
        return QVariant();
    }
}

} // namespace

HRESULT Field::QueryInterface(const IID &iid, void **out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (iid != iidIUnknown() && iid != iidITVQField())
        return E_NOINTERFACE;
    *out = static_cast<ITVQField *>(this);
    // The reference is counted on the record, so the caller must release it through this field or
    // the record.
    AddRef();
    return S_OK;
}

// A field has no count of its own. Holding one keeps its whole record alive.
ULONG Field::AddRef()
{
    return m_record->AddRef();
}

ULONG Field::Release()
{
    return m_record->Release();
}

void Field::throwRemoved()
{
    throw TVQFieldException(QStringLiteral("The field has been removed from its table"));
}

FieldSchema *Field::schema()
{
    // A negative index marks a field that was retired, so the record must not be asked for it.
    if (m_index < 0)
        throwRemoved();
    return m_record->schema()->fieldAt(m_record->checkedIndex(m_index));
}

int Field::liveIndex() const
{
    if (m_index < 0)
        throwRemoved();
    return m_index;
}

const QVariant &Field::stored()
{
    // Called for its check alone: it throws for a removed field before the index is used.
    schema();
    return m_record->valueAt(m_index).data;
}

void Field::store(const QVariant &value)
{
    schema();
    m_record->storeValueAt(m_index, value);
}

bool Field::hasState(quint8 state)
{
    schema();
    return (m_record->valueAt(m_index).status & state) != 0;
}

void Field::setState(quint8 state, bool on)
{
    schema();
    // The record gets the complete value back, so data and expression must be copied along even
    // though only the status bits change.
    FieldValue v = m_record->valueAt(m_index);
    v.status = on ? quint8(v.status | state) : quint8(v.status & ~state);
    m_record->writeValue(m_index, v);
}

void Field::setIsNull(bool state)
{
    schema();
    FieldValue v = m_record->valueAt(m_index);
    if (state) {
        // Setting null drops the data and raises both null flags. The expression text stays.
        v.data = QVariant();
        v.status |= fsNull | fsDataNull;
    } else {
        // Only fsNull is lowered: data dropped earlier does not come back, and fsDataNull stays as
        // it was.
        v.status &= quint8(~fsNull);
    }
    m_record->writeValue(m_index, v);
}

void Field::refuseTable()
{
    FieldSchema *fs = schema();
    if (fs->fieldKind() == tvq::fkNestedTable)
        throwHoldsTable(fs->fieldName());
}

Field &Field::operand(ITVQField *other)
{
    if (!other)
        throwEngineError(QStringLiteral("No field given"));
    // The cast is unchecked, so a given ITVQField must be a Field of this engine.
    auto *that = static_cast<Field *>(other);
    refuseTable();
    that->refuseTable();
    return *that;
}

void Field::assign(ITVQField *source)
{
    Field &from = operand(source);
    // An invalid source leaves the target untouched.
    if (from.isInvalid())
        return;
    // An expression field's content is its expression text; a value goes into one as text.
    const bool fromExpression = from.fieldKind() == tvq::fkExpr;
    const bool intoExpression = fieldKind() == tvq::fkExpr;
    // Two plain fields copy by typed value. A null plain source going into an expression field
    // also takes this way, so the target becomes null instead of getting an empty expression.
    if (!fromExpression && (!intoExpression || from.isNull())) {
        assignValue(&from);
        return;
    }
    const QString text = fromExpression ? from.expression() : from.asString();
    if (intoExpression)
        setExpression(text);
    else
        setAsString(text);
}

bool Field::isEqual(ITVQField *other)
{
    Field &that = operand(other);
    if (isInvalid() || that.isInvalid())
        return false;
    // Two nulls are equal, while a null never equals a value.
    if (isNull() || that.isNull())
        return isNull() && that.isNull();
    // This field's category decides how both are read, so the answer can depend on the side asked:
    // an integer field holding 5 compares numbers with a text field holding "05", whereas the text
    // field compares the strings.
    const int category = valueType();
    return valueAs(*this, category, dataType()) == valueAs(that, category, dataType());
}

void Field::clear()
{
    refuseTable();
    // A default value replaces everything at once: data, status flags and expression. The index
    // was already checked inside refuseTable.
    m_record->writeValue(m_index, FieldValue());
}

ITVQLookupItems *Field::lookupItems()
{
    return schema()->lookupItems();
}

QString Field::lookupText()
{
    if (!hasValue())
        return QString();
    // Matches by the value's text, so a value missing from the lookup list gives an empty string.
    LookupItem *item = schema()->items().itemWithValueText(asString());
    return item ? item->displayText() : QString();
}

void Field::assignValue(ITVQField *source)
{
    Field &from = operand(source);
    if (from.isInvalid())
        return;
    if (from.isNull()) {
        setIsNull(true);
        return;
    }
    // The target's types pick the accessor, so the source is converted on reading, before the
    // record stores it.
    const QVariant value = valueAs(from, valueType(), dataType());
    if (value.isValid())
        store(value);
}

int Field::compare(ITVQField *other)
{
    Field &that = operand(other);
    // Works on the stored data directly, without the category conversion that isEqual does.
    return FilterMatcher::compareValues(stored(), that.stored());
}

void Field::setLookupText(const QString &displayText)
{
    // The reverse of lookupText: the display text selects an item and that item's value text is
    // stored. A text not in the list throws.
    LookupItem *item = schema()->items().itemWithDisplayText(displayText);
    if (!item)
        throwFieldValue(fieldName(), displayText);
    setAsString(item->valueText());
}

ITVQRecord *Field::masterRecord()
{
    return give(m_record->masterOf(m_record->checkedIndex(m_index)));
}

ITVQRecord *Field::record()
{
    return give(m_record);
}

ITVQFieldSchema *Field::fieldSchema()
{
    return give(schema());
}

QString Field::fieldName()
{
    return schema()->fieldName();
}

QString Field::aliasName()
{
    return schema()->aliasName();
}

int Field::dataType()
{
    return schema()->dataType();
}

int Field::fieldKind()
{
    return schema()->fieldKind();
}

bool Field::isReadonly()
{
    // Calculated and nested-table fields report read-only whatever the schema's flag says.
    FieldSchema *fs = schema();
    return fs->isReadonly() || fs->fieldKind() == tvq::fkCalc ||
           fs->fieldKind() == tvq::fkNestedTable;
}

QString Field::asString()
{
    return m_record->readStringAt(liveIndex());
}

void Field::setAsString(const QString &value)
{
    store(value);
}

double Field::asFloat()
{
    return m_record->readFloatAt(liveIndex());
}

void Field::setAsFloat(double value)
{
    store(value);
}

int Field::asInteger()
{
    return m_record->readIntegerAt(liveIndex());
}

void Field::setAsInteger(int value)
{
    store(value);
}

qint64 Field::asInt64()
{
    return m_record->readInt64At(liveIndex());
}

void Field::setAsInt64(qint64 value)
{
    store(value);
}

quint64 Field::asUInt64()
{
    return m_record->readUInt64At(liveIndex());
}

void Field::setAsUInt64(quint64 value)
{
    store(value);
}

GUID Field::asGuid()
{
    // Converts the stored data here, unlike the number, text and boolean accessors, which ask the
    // record for a typed read.
    return values::guidOf(values::toGuid(stored()));
}

void Field::setAsGuid(const GUID &value)
{
    store(QVariant::fromValue(values::uuidOf(value)));
}

bool Field::asBoolean()
{
    return m_record->readBooleanAt(liveIndex());
}

void Field::setAsBoolean(bool value)
{
    store(value);
}

ITVQTable *Field::nestedTable()
{
    schema();
    return give(m_record->nestedTableAt(m_index));
}

QVariant Field::value()
{
    return m_record->readValueAt(liveIndex());
}

void Field::setValue(const QVariant &value)
{
    // Both an invalid variant and a typed but null one count as null.
    if (!value.isValid() || value.isNull()) {
        setIsNull(true);
        return;
    }
    store(value);
}

QString Field::expression()
{
    schema();
    return m_record->valueAt(m_index).expression;
}

void Field::setExpression(const QString &expression)
{
    schema();
    FieldValue v = m_record->valueAt(m_index);
    v.expression = expression;
    m_record->writeValue(m_index, v, true);
}

int Field::valueType()
{
    return schema()->valueType();
}

void Field::loadFromStream(IStream *stream)
{
    const QByteArray bytes = stream::readBlock(stream);
    // An empty block means null, matching saveToStream, where null data becomes an empty byte
    // array. A zero-length blob therefore also loads as null.
    if (bytes.isEmpty()) {
        setIsNull(true);
        return;
    }
    store(bytes);
}

void Field::saveToStream(IStream *stream)
{
    stream::writeBlock(stream, stored().toByteArray());
}

} // namespace tvqe
