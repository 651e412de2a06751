// One field of one record.
#pragma once

#include "TVQValue.h"

class TVQFieldSchema;
class TVQLookupItems;
class TVQRecord;
class TVQTable;

class TVQField : public TVQValue<ITVQField>
{
public:
    using TVQValue::TVQValue;

    // Copies the source as the copiers do (an expression field's expression text, null as null,
    // else the value through this field's value category); an invalid source changes nothing.
    void assign(const TVQField &source) const;
    // Neither invalid, and both null or both the same through this field's value category.
    bool isEqual(const TVQField &other) const;
    // Null, without expression text or states, as in a new record.
    void clear() const;
    TVQLookupItems lookupItems() const;
    // The display text of the look-up item that holds the field's value; empty when none does.
    QString lookupText() const;
    // Copies only the value, also between expression fields, whose expression texts stay.
    void assignValue(const TVQField &source) const;
    // -1, 0 or 1 in the order of a view sorted by the field (null first).
    int compare(const TVQField &other) const;
    // Writes the value of the look-up item shown with that text; throws when none is.
    void setLookupText(const QString &displayText) const;
    TVQRecord masterRecord() const;
    TVQRecord record() const;
    TVQFieldSchema fieldSchema() const;
    QString fieldName() const;
    QString aliasName() const;
    int dataType() const;
    int fieldKind() const;
    bool isReadonly() const;
    int fieldIndex() const;
    int index() const;
    QString asString() const;
    void setAsString(const QString &value) const;
    QString asText() const;
    void setAsText(const QString &value) const;
    double asFloat() const;
    void setAsFloat(double value) const;
    int asInteger() const;
    void setAsInteger(int value) const;
    qint64 asInt64() const;
    void setAsInt64(qint64 value) const;
    quint64 asUInt64() const;
    void setAsUInt64(quint64 value) const;
    GUID asGuid() const;
    void setAsGuid(const GUID &value) const;
    bool asBoolean() const;
    void setAsBoolean(bool value) const;
    TVQTable nestedTable() const;
    QVariant value() const;
    void setValue(const QVariant &value) const;
    QString expression() const;
    void setExpression(const QString &expression) const;
    bool dataIsNull() const;
    void setDataIsNull(bool state) const;
    bool isNull() const;
    void setIsNull(bool state = true) const;
    bool isInvalid() const;
    void setIsInvalid(bool state) const;
    // Neither null nor invalid.
    bool hasValue() const;
    bool extStatus() const;
    void setExtStatus(bool state) const;
    int valueType() const;
    void loadFromStream(IStream *stream) const;
    void saveToStream(IStream *stream) const;
};
