// The typed values of a change log's field changes. Each value knows the record engine's data
// type code of its field, which chooses the width of its serialised payload: a null byte (1
// null, 0 not null) and, when not null, the payload. Values compare as values, never as texts.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QIODevice;

// The type code a change log keeps for an engine data type: 0-11, 13 and 15 as they are,
// anything else 100 (a field whose value the change log does not carry).
int changeLogDataType(int engineDataType);

// Which typed accessors carry a field of an engine data type: the field's and the value's.
enum class DLXValueKind { Boolean, Integer, Float, Int64, UInt64, Bytes, Text };
DLXValueKind valueKindOf(int engineDataType);

class DLXFieldValue
{
public:
    static constexpr int NoValueType = 100;

    explicit DLXFieldValue(int dataType)
        : m_dataType(dataType)
    {}
    virtual ~DLXFieldValue() = default;

    // A new null value of the class for the type code; null for a code that carries no value.
    static std::unique_ptr<DLXFieldValue> create(int typeCode);

    int dataType() const { return m_dataType; }
    bool isNull() const { return m_isNull; }
    void setNull() { m_isNull = true; }

    virtual std::unique_ptr<DLXFieldValue> clone() const = 0;
    virtual bool asBoolean() const { return false; }
    virtual void setAsBoolean(bool) {}
    virtual double asFloat() const { return 0.0; }
    virtual void setAsFloat(double) {}
    virtual qint32 asInteger() const { return 0; }
    virtual void setAsInteger(qint32) {}
    virtual qint64 asInt64() const { return 0; }
    virtual void setAsInt64(qint64) {}
    virtual quint64 asUInt64() const { return 0; }
    virtual void setAsUInt64(quint64) {}
    virtual QString asString() const { return QString(); }
    virtual void setAsString(const QString &) {}
    // The null byte, then the payload when not null. Both throw XKQException: a short device, a
    // text longer than its length field or a text outside GBK.
    virtual void loadFromStream(QIODevice *device) = 0;
    virtual void saveToStream(QIODevice *device) const = 0;
    virtual QByteArray asBytes() const { return QByteArray(); }
    virtual void setAsBytes(const QByteArray &) {}

    // Same null state and, when not null, the same value of the same class.
    bool sameValue(const DLXFieldValue &other) const;

protected:
    void markSet() { m_isNull = false; }
    virtual bool samePayload(const DLXFieldValue &other) const = 0;
    // The null byte that starts every value: each answers whether a payload follows it.
    bool loadNullByte(QIODevice *device);
    bool saveNullByte(QIODevice *device) const;

private:
    int m_dataType;
    bool m_isNull = true;
};

// Texts: short (type 0, at most 255 GBK bytes) and long (types 10 and 11); a text of any other
// type carries no payload, only its null byte.
class DLXStrFieldValue : public DLXFieldValue
{
public:
    using DLXFieldValue::DLXFieldValue;
    std::unique_ptr<DLXFieldValue> clone() const override;
    QString asString() const override { return isNull() ? QString() : m_value; }
    void setAsString(const QString &text) override;
    void loadFromStream(QIODevice *device) override;
    void saveToStream(QIODevice *device) const override;

protected:
    bool samePayload(const DLXFieldValue &other) const override;

private:
    QString m_value;
};

// Blobs (type 11): their bytes as they are, behind an int32 count.
class DLXBlobFieldValue : public DLXFieldValue
{
public:
    using DLXFieldValue::DLXFieldValue;
    std::unique_ptr<DLXFieldValue> clone() const override;
    QByteArray asBytes() const override { return isNull() ? QByteArray() : m_value; }
    void setAsBytes(const QByteArray &bytes) override;
    QString asString() const override;
    void loadFromStream(QIODevice *device) override;
    void saveToStream(QIODevice *device) const override;

protected:
    bool samePayload(const DLXFieldValue &other) const override;

private:
    QByteArray m_value;
};

class DLXBoolFieldValue : public DLXFieldValue
{
public:
    using DLXFieldValue::DLXFieldValue;
    std::unique_ptr<DLXFieldValue> clone() const override;
    bool asBoolean() const override { return !isNull() && m_value; }
    void setAsBoolean(bool value) override;
    QString asString() const override;
    // Exactly "True" or "False"; any other text throws.
    void setAsString(const QString &text) override;
    void loadFromStream(QIODevice *device) override;
    void saveToStream(QIODevice *device) const override;

protected:
    bool samePayload(const DLXFieldValue &other) const override;

private:
    bool m_value = false;
};

// Integers of types 2 (int32), 3 and 5 (int16), 4 (uint8) and 6 (uint16).
class DLXIntFieldValue : public DLXFieldValue
{
public:
    using DLXFieldValue::DLXFieldValue;
    std::unique_ptr<DLXFieldValue> clone() const override;
    qint32 asInteger() const override { return isNull() ? 0 : m_value; }
    void setAsInteger(qint32 value) override;
    QString asString() const override;
    void setAsString(const QString &text) override;
    void loadFromStream(QIODevice *device) override;
    void saveToStream(QIODevice *device) const override;

protected:
    bool samePayload(const DLXFieldValue &other) const override;

private:
    qint32 m_value = 0;
};

class DLXInt64FieldValue : public DLXFieldValue
{
public:
    using DLXFieldValue::DLXFieldValue;
    std::unique_ptr<DLXFieldValue> clone() const override;
    qint64 asInt64() const override { return isNull() ? 0 : m_value; }
    void setAsInt64(qint64 value) override;
    QString asString() const override;
    void setAsString(const QString &text) override;
    void loadFromStream(QIODevice *device) override;
    void saveToStream(QIODevice *device) const override;

protected:
    bool samePayload(const DLXFieldValue &other) const override;

private:
    qint64 m_value = 0;
};

class DLXUInt64FieldValue : public DLXFieldValue
{
public:
    using DLXFieldValue::DLXFieldValue;
    std::unique_ptr<DLXFieldValue> clone() const override;
    quint64 asUInt64() const override { return isNull() ? 0 : m_value; }
    void setAsUInt64(quint64 value) override;
    QString asString() const override;
    void setAsString(const QString &text) override;
    void loadFromStream(QIODevice *device) override;
    void saveToStream(QIODevice *device) const override;

protected:
    bool samePayload(const DLXFieldValue &other) const override;

private:
    quint64 m_value = 0;
};

// Floats of types 7 (double), 8 (decimal) and 9 (date-time: days since 1899-12-30).
class DLXFloatFieldValue : public DLXFieldValue
{
public:
    using DLXFieldValue::DLXFieldValue;
    std::unique_ptr<DLXFieldValue> clone() const override;
    double asFloat() const override { return isNull() ? 0.0 : m_value; }
    void setAsFloat(double value) override;
    QString asString() const override;
    void setAsString(const QString &text) override;
    void loadFromStream(QIODevice *device) override;
    void saveToStream(QIODevice *device) const override;

protected:
    bool samePayload(const DLXFieldValue &other) const override;

private:
    double m_value = 0.0;
};
