// One named, typed parameter of a sub-model definition.
#pragma once

#include "TVQSubModelValue.h"

class TVQSubModelParameters;

// Code and value are kept apart: the code is trimmed by the constructor and by setCode(), while
// the type and the content live together in one TVQSubModelValue that the accessors below forward
// to.
class TVQSubModelParameter
{
public:
    // The value starts null.
    TVQSubModelParameter(TVQSubModelParameters *owner, const QString &code, int dataType)
        : m_owner(owner)
        , m_code(code.trimmed())
        , m_value(dataType)
    {}

    TVQSubModelParameters *owner() const { return m_owner; }
    QString code() const { return m_code; }
    // The owning list is not consulted, so a code another parameter already has is accepted; a
    // lookup by that code then finds whichever comes first in the list.
    void setCode(const QString &code) { m_code = code.trimmed(); }
    int dataType() const { return m_value.dataType(); }
    // A new null value of the type replaces the old one.
    void setDataType(int dataType) { m_value = TVQSubModelValue(dataType); }

    bool isNull() const { return m_value.isNull(); }
    bool asBoolean() const { return m_value.asBoolean(); }
    double asFloat() const { return m_value.asFloat(); }
    int asInteger() const { return m_value.asInteger(); }
    QString asString() const { return m_value.asString(); }
    QVariant value() const { return m_value.value(); }
    void setAsBoolean(bool value) { m_value.setAsBoolean(value); }
    void setAsFloat(double value) { m_value.setAsFloat(value); }
    void setAsInteger(int value) { m_value.setAsInteger(value); }
    void setAsString(const QString &text) { m_value.setAsString(text); }
    void setValue(const QVariant &value) { m_value.setValue(value); }
    void setIsNull(bool state) { m_value.setIsNull(state); }

private:
    // A plain back pointer that is never deleted here; the list holds the parameter through a
    // unique_ptr.
    TVQSubModelParameters *m_owner;
    QString m_code;
    TVQSubModelValue m_value;
};
