// One changed field of a record entry: its index in the table entry's field name list, the
// change log type code, the new and the old value (none for type code 100) and two engine flags.
#pragma once

#include "DLXFieldValue.h"

#include <memory>

class DLXRecordChange;
class QIODevice;

class DLXFieldChange
{
public:
    explicit DLXFieldChange(DLXRecordChange *owner);
    DLXFieldChange(const DLXFieldChange &other, DLXRecordChange *owner);

    DLXRecordChange *owner() const { return m_owner; }
    // Stores the code and replaces both values by fresh null ones.
    void setDataType(int typeCode);
    int dataType() const { return m_typeCode; }
    DLXFieldValue *newValue() const { return m_newValue.get(); }
    DLXFieldValue *oldValue() const { return m_oldValue.get(); }
    int fieldIndex() const { return m_fieldIndex; }
    void setFieldIndex(int index) { m_fieldIndex = index; }
    QString fieldName() const;
    bool isCalculated() const { return m_isCalculated; }
    void setCalculated(bool calculated) { m_isCalculated = calculated; }
    bool schemaFlag() const { return m_schemaFlag; }
    void setSchemaFlag(bool flag) { m_schemaFlag = flag; }

    void loadFromStream(QIODevice *device);
    void saveToStream(QIODevice *device) const;

private:
    DLXRecordChange *m_owner;
    bool m_isCalculated = false;
    bool m_schemaFlag = false;
    int m_typeCode = DLXFieldValue::NoValueType;
    std::unique_ptr<DLXFieldValue> m_newValue;
    std::unique_ptr<DLXFieldValue> m_oldValue;
    int m_fieldIndex = -1;
};
