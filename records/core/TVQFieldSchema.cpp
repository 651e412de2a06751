/*
 * Reads and changes the definition of a field by passing calls to the schema object behind the
 * handle. Some methods are second names that go through another method of this class, so they
 * share its stored value. The look-up texts sit in numbered slots, reached by number through
 * lookupText and setLookupText or by the named readers. Setters are const because they alter the
 * shared schema object and not the handle, so other handles to the same object see the change. The
 * handle must hold a schema before a call.
 */
#include "TVQFieldSchema.h"

#include "TVQEventList.h"

#include "TVQExtPropDefs.h"
#include "TVQLookupItems.h"
#include "TVQTableSchema.h"

bool TVQFieldSchema::isLookupField() const
{
    return m_intf->isLookupField();
}

// Passes the object behind the other handle for copying; this handle keeps its own schema object
// and does not become a second handle to the other one.
void TVQFieldSchema::assign(const TVQFieldSchema &other) const
{
    m_intf->assign(other.intf());
}

TVQTableSchema TVQFieldSchema::tableSchema() const
{
    return TVQTableSchema(m_intf->tableSchema());
}

int TVQFieldSchema::fieldIndex() const
{
    return m_intf->fieldIndex();
}

QString TVQFieldSchema::fieldName() const
{
    return m_intf->fieldName();
}

void TVQFieldSchema::setFieldName(const QString &name) const
{
    m_intf->setFieldName(name);
}

QString TVQFieldSchema::aliasName() const
{
    return m_intf->aliasName();
}

void TVQFieldSchema::setAliasName(const QString &name) const
{
    m_intf->setAliasName(name);
}

QString TVQFieldSchema::displayName() const
{
    return m_intf->displayName();
}

void TVQFieldSchema::setDisplayName(const QString &name) const
{
    m_intf->setDisplayName(name);
}

// Has no setter of its own; setDisplayName changes what it returns.
QString TVQFieldSchema::secondName() const
{
    return displayName();
}

TVQExtPropDefs TVQFieldSchema::extPropDefs() const
{
    return TVQExtPropDefs(m_intf->extPropDefs());
}

int TVQFieldSchema::fieldKind() const
{
    return m_intf->fieldKind();
}

int TVQFieldSchema::dataType() const
{
    return m_intf->dataType();
}

void TVQFieldSchema::setDataType(const int &dataType) const
{
    m_intf->setDataType(dataType);
}

int TVQFieldSchema::valueType() const
{
    return m_intf->valueType();
}

bool TVQFieldSchema::usesTextAccessor() const
{
    return m_intf->usesTextAccessor();
}

void TVQFieldSchema::setUsesTextAccessor(bool value) const
{
    m_intf->setUsesTextAccessor(value);
}

std::uint16_t TVQFieldSchema::strLength() const
{
    return m_intf->strLength();
}

void TVQFieldSchema::setStrLength(const std::uint16_t &length) const
{
    m_intf->setStrLength(length);
}

std::uint8_t TVQFieldSchema::precision() const
{
    return m_intf->precision();
}

void TVQFieldSchema::setPrecision(const std::uint8_t &digits) const
{
    m_intf->setPrecision(digits);
}

// The same number as precision. Both this and setDecimals go through the precision pair, so a
// change there reaches both names.
std::uint8_t TVQFieldSchema::decimalDigits() const
{
    return precision();
}

void TVQFieldSchema::setDecimals(const std::uint8_t &digits) const
{
    setPrecision(digits);
}

bool TVQFieldSchema::isReadonly() const
{
    return m_intf->isReadonly();
}

void TVQFieldSchema::setReadonly(bool value) const
{
    m_intf->setReadonly(value);
}

bool TVQFieldSchema::lookupListOnly() const
{
    return m_intf->lookupListOnly();
}

void TVQFieldSchema::setLookupListOnly(bool value) const
{
    m_intf->setLookupListOnly(value);
}

bool TVQFieldSchema::isLoggedField() const
{
    return m_intf->isLoggedField();
}

void TVQFieldSchema::setIsLoggedField(bool value) const
{
    m_intf->setIsLoggedField(value);
}

// The slot number goes on unchanged; this method sets no range of its own.
QString TVQFieldSchema::lookupText(int which) const
{
    return m_intf->lookupText(which);
}

void TVQFieldSchema::setLookupText(int which, const QString &text) const
{
    m_intf->setLookupText(which, text);
}

// This and the next four readers fix the slot number in code. The numbers must stay in step with
// those that callers give to setLookupText: a text stored with setLookupText(3, ...) is the one
// that lookupResult reads.
QString TVQFieldSchema::lookupCondition() const
{
    return lookupText(0);
}

QString TVQFieldSchema::lookupNullStr() const
{
    return lookupText(1);
}

QString TVQFieldSchema::lookupDescription() const
{
    return lookupText(2);
}

QString TVQFieldSchema::lookupResult() const
{
    return lookupText(3);
}

QString TVQFieldSchema::lookupTableName() const
{
    return lookupText(4);
}

int TVQFieldSchema::lookupKind() const
{
    return m_intf->lookupKind();
}

void TVQFieldSchema::setLookupKind(const int &kind) const
{
    m_intf->setLookupKind(kind);
}

// The items belong to the field's definition; TVQField::lookupItems asks the field object instead.
TVQLookupItems TVQFieldSchema::lookupItems() const
{
    return TVQLookupItems(m_intf->lookupItems());
}

QString TVQFieldSchema::expression() const
{
    return m_intf->expression();
}

void TVQFieldSchema::setExpression(const QString &expression) const
{
    m_intf->setExpression(expression);
}

// Returning the handle by value needs its complete type here, while the header gets by with a
// forward declaration.
TVQFieldEventLists TVQFieldSchema::fieldEvents() const
{
    return TVQFieldEventLists(m_intf->fieldEvents());
}
