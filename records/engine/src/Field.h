// One field of one record. Fields are parts of their record: they count references on it, so a
// record answers the same field object for an index as long as it lives.
#pragma once

#include "FieldValue.h"

namespace tvqe {

class FieldSchema;
class Record;

class Field : public ITVQField
{
public:
    Field(Record *record, int index)
        : m_record(record)
        , m_index(index)
    {}
    virtual ~Field() = default;

    HRESULT QueryInterface(const IID &iid, void **out) override;
    ULONG AddRef() override;
    ULONG Release() override;

    void assign(ITVQField *source) override;
    bool isEqual(ITVQField *other) override;
    void clear() override;
    ITVQLookupItems *lookupItems() override;
    QString lookupText() override;
    void assignValue(ITVQField *source) override;
    int compare(ITVQField *other) override;
    void setLookupText(const QString &displayText) override;
    ITVQRecord *masterRecord() override;
    ITVQRecord *record() override;
    ITVQFieldSchema *fieldSchema() override;
    QString fieldName() override;
    QString aliasName() override;
    int dataType() override;
    int fieldKind() override;
    bool isReadonly() override;
    int fieldIndex() override { return m_index; }
    QString asString() override;
    void setAsString(const QString &value) override;
    QString asText() override { return asString(); }
    void setAsText(const QString &value) override { setAsString(value); }
    double asFloat() override;
    void setAsFloat(double value) override;
    int asInteger() override;
    void setAsInteger(int value) override;
    qint64 asInt64() override;
    void setAsInt64(qint64 value) override;
    quint64 asUInt64() override;
    void setAsUInt64(quint64 value) override;
    GUID asGuid() override;
    void setAsGuid(const GUID &value) override;
    bool asBoolean() override;
    void setAsBoolean(bool value) override;
    ITVQTable *nestedTable() override;
    QVariant value() override;
    void setValue(const QVariant &value) override;
    QString expression() override;
    void setExpression(const QString &expression) override;
    bool dataIsNull() override { return hasState(fsDataNull); }
    void setDataIsNull(bool state) override { setState(fsDataNull, state); }
    bool isNull() override { return hasState(fsNull); }
    void setIsNull(bool state) override;
    bool isInvalid() override { return hasState(fsInvalid); }
    void setIsInvalid(bool state) override { setState(fsInvalid, state); }
    bool hasValue() override { return !hasState(fsNull | fsInvalid); }
    bool extStatus() override { return hasState(fsExtStatus); }
    void setExtStatus(bool state) override { setState(fsExtStatus, state); }
    int valueType() override;
    void loadFromStream(IStream *stream) override;
    void saveToStream(IStream *stream) override;

    void setIndex(int index) { m_index = index; }
    void retire() { m_index = -1; }

private:
    [[noreturn]] static void throwRemoved();
    // The field's index in its record; throws for a field whose table dropped it.
    int liveIndex() const;
    FieldSchema *schema();
    const QVariant &stored();
    void store(const QVariant &value);
    bool hasState(quint8 state);
    void setState(quint8 state, bool on);
    // Throws for a nested-table field, which holds a table and no value.
    void refuseTable();
    // The other field of a two-field operation; throws for none and when either holds a table.
    Field &operand(ITVQField *other);

    Record *m_record;
    int m_index;
};

} // namespace tvqe
