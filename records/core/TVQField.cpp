/*
 * Gives access to one field by passing calls to the field object behind the handle and wrapping
 * the look-up items, record, schema or nested table it returns in their own handles. The setters
 * are const because they change that object and not the handle. No value is cached here, so a
 * getter asks the object afresh. The handle must hold a field before a call, since the pointer is
 * used directly.
 */
#include "TVQField.h"

#include "TVQFieldSchema.h"
#include "TVQLookupItems.h"
#include "TVQRecord.h"
#include "TVQTable.h"

// The copy runs between the two field objects; this handle goes on referring to its own field.
void TVQField::assign(const TVQField &source) const
{
    m_intf->assign(source.intf());
}

// An invalid field is not equal even to itself, so a false result does not prove that two values
// differ.
bool TVQField::isEqual(const TVQField &other) const
{
    return m_intf->isEqual(other.intf());
}

void TVQField::clear() const
{
    m_intf->clear();
}

TVQLookupItems TVQField::lookupItems() const
{
    return TVQLookupItems(m_intf->lookupItems());
}

QString TVQField::lookupText() const
{
    return m_intf->lookupText();
}

void TVQField::assignValue(const TVQField &source) const
{
    m_intf->assignValue(source.intf());
}

int TVQField::compare(const TVQField &other) const
{
    return m_intf->compare(other.intf());
}

// The reverse of lookupText: with items 1 "Open" and 2 "Closed", the text "Closed" writes 2. A
// caller with free text must be ready for the exception.
void TVQField::setLookupText(const QString &displayText) const
{
    m_intf->setLookupText(displayText);
}

TVQRecord TVQField::masterRecord() const
{
    return TVQRecord(m_intf->masterRecord());
}

TVQRecord TVQField::record() const
{
    return TVQRecord(m_intf->record());
}

TVQFieldSchema TVQField::fieldSchema() const
{
    return TVQFieldSchema(m_intf->fieldSchema());
}

QString TVQField::fieldName() const
{
    return m_intf->fieldName();
}

QString TVQField::aliasName() const
{
    return m_intf->aliasName();
}

int TVQField::dataType() const
{
    return m_intf->dataType();
}

int TVQField::fieldKind() const
{
    return m_intf->fieldKind();
}

bool TVQField::isReadonly() const
{
    return m_intf->isReadonly();
}

int TVQField::fieldIndex() const
{
    return m_intf->fieldIndex();
}

// Goes through fieldIndex, so the two cannot disagree.
int TVQField::index() const
{
    return fieldIndex();
}

QString TVQField::asString() const
{
    return m_intf->asString();
}

void TVQField::setAsString(const QString &value) const
{
    m_intf->setAsString(value);
}

QString TVQField::asText() const
{
    return m_intf->asText();
}

void TVQField::setAsText(const QString &value) const
{
    m_intf->setAsText(value);
}

double TVQField::asFloat() const
{
    return m_intf->asFloat();
}

void TVQField::setAsFloat(double value) const
{
    m_intf->setAsFloat(value);
}

int TVQField::asInteger() const
{
    return m_intf->asInteger();
}

void TVQField::setAsInteger(int value) const
{
    m_intf->setAsInteger(value);
}

// For values beyond the range of int, such as 3000000000.
qint64 TVQField::asInt64() const
{
    return m_intf->asInt64();
}

void TVQField::setAsInt64(qint64 value) const
{
    m_intf->setAsInt64(value);
}

// Has its own pair because the upper half of quint64, from 9223372036854775808 on, does not fit
// qint64.
quint64 TVQField::asUInt64() const
{
    return m_intf->asUInt64();
}

void TVQField::setAsUInt64(quint64 value) const
{
    m_intf->setAsUInt64(value);
}

GUID TVQField::asGuid() const
{
    return m_intf->asGuid();
}

void TVQField::setAsGuid(const GUID &value) const
{
    m_intf->setAsGuid(value);
}

bool TVQField::asBoolean() const
{
    return m_intf->asBoolean();
}

void TVQField::setAsBoolean(bool value) const
{
    m_intf->setAsBoolean(value);
}

TVQTable TVQField::nestedTable() const
{
    return TVQTable(m_intf->nestedTable());
}

QVariant TVQField::value() const
{
    return m_intf->value();
}

void TVQField::setValue(const QVariant &value) const
{
    m_intf->setValue(value);
}

QString TVQField::expression() const
{
    return m_intf->expression();
}

void TVQField::setExpression(const QString &expression) const
{
    m_intf->setExpression(expression);
}

// Forwarded apart from isNull; the two are separate questions to the field object, so one must not
// be swapped for the other.
bool TVQField::dataIsNull() const
{
    return m_intf->dataIsNull();
}

void TVQField::setDataIsNull(bool state) const
{
    m_intf->setDataIsNull(state);
}

bool TVQField::isNull() const
{
    return m_intf->isNull();
}

// Without an argument it sets the field to null, by the default in the header.
void TVQField::setIsNull(bool state) const
{
    m_intf->setIsNull(state);
}

bool TVQField::isInvalid() const
{
    return m_intf->isInvalid();
}

void TVQField::setIsInvalid(bool state) const
{
    m_intf->setIsInvalid(state);
}

// Not the opposite of isNull: a field that is invalid but not null answers false to both.
bool TVQField::hasValue() const
{
    return m_intf->hasValue();
}

bool TVQField::extStatus() const
{
    return m_intf->extStatus();
}

void TVQField::setExtStatus(bool state) const
{
    m_intf->setExtStatus(state);
}

int TVQField::valueType() const
{
    return m_intf->valueType();
}

// The handle neither rewinds nor releases the stream. The caller positions it first, for example
// back to the start of what saveToStream wrote.
void TVQField::loadFromStream(IStream *stream) const
{
    m_intf->loadFromStream(stream);
}

void TVQField::saveToStream(IStream *stream) const
{
    m_intf->saveToStream(stream);
}
