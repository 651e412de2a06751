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

    TVQLookupItems lookupItems() const;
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
    bool extStatus() const;
    void setExtStatus(bool state) const;
    int valueType() const;
    void loadFromStream(IStream *stream) const;
    void saveToStream(IStream *stream) const;
};
