// The typed value of a sub-model parameter: an expression data type (edt* code) and a value of
// that type, or null. Texts and numbers convert locale-independently.
#pragma once

#include <QString>
#include <QVariant>

class TVQSubModelValue
{
public:
    explicit TVQSubModelValue(int dataType = 0)
        : m_dataType(dataType)
    {}

    int dataType() const { return m_dataType; }
    bool isNull() const { return m_value.isNull(); }
    void setIsNull(bool state);

    // A null value gives an empty text, 0 and false.
    QString asString() const;
    bool asBoolean() const;
    double asFloat() const;
    int asInteger() const;
    QVariant value() const { return m_value; }

    // A text the type cannot hold raises TVQException and keeps the value; an empty text nulls
    // every type but a string.
    void setAsString(const QString &text);
    void setAsBoolean(bool value);
    void setAsFloat(double value);
    void setAsInteger(int value);
    // An invalid QVariant nulls the value; any other converts through its text.
    void setValue(const QVariant &value);

private:
    int m_dataType;
    QVariant m_value;
};
