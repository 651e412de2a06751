// The definition of one field of a table.
#pragma once

#include "TVQValue.h"

// Forward declarations are enough for return types in declarations. Code that uses a returned
// handle must include that type's own header.
class TVQFieldEventLists;

class TVQExtPropDefs;
class TVQLookupItems;
class TVQTableSchema;

class TVQFieldSchema : public TVQValue<ITVQFieldSchema>
{
public:
    using TVQValue::TVQValue;

    bool isLookupField() const;
    void assign(const TVQFieldSchema &other) const;
    TVQTableSchema tableSchema() const;
    int fieldIndex() const;
    QString fieldName() const;
    void setFieldName(const QString &name) const;
    QString aliasName() const;
    void setAliasName(const QString &name) const;
    QString displayName() const;
    void setDisplayName(const QString &name) const;
    QString secondName() const;
    TVQExtPropDefs extPropDefs() const;
    int fieldKind() const;
    int dataType() const;
    void setDataType(const int &dataType) const;
    int valueType() const;
    bool usesTextAccessor() const;
    void setUsesTextAccessor(bool value) const;
    std::uint16_t strLength() const;
    // Lengths run from 0 to 65535; a larger int is cut to 16 bits on the way in, so 65536 arrives
    // as 0.
    void setStrLength(const std::uint16_t &length) const;
    std::uint8_t precision() const;
    // Digits run from 0 to 255; an int of 256 arrives as 0.
    void setPrecision(const std::uint8_t &digits) const;
    std::uint8_t decimalDigits() const;
    void setDecimals(const std::uint8_t &digits) const;
    bool isReadonly() const;
    void setReadonly(bool value) const;
    bool lookupListOnly() const;
    void setLookupListOnly(bool value) const;
    bool isLoggedField() const;
    void setIsLoggedField(bool value) const;
    // The slots with named readers are 0 condition, 1 null text, 2 description, 3 result and 4
    // table name.
    QString lookupText(int which) const;
    // The way to write the texts behind the named readers below, which have no setters:
    // setLookupText(4, name) changes lookupTableName.
    void setLookupText(int which, const QString &text) const;
    QString lookupCondition() const;
    QString lookupNullStr() const;
    QString lookupDescription() const;
    QString lookupResult() const;
    QString lookupTableName() const;
    int lookupKind() const;
    void setLookupKind(const int &kind) const;
    TVQLookupItems lookupItems() const;
    QString expression() const;
    void setExpression(const QString &expression) const;
    TVQFieldEventLists fieldEvents() const;
};
