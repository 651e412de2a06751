/*
 * Holds one field's change and reads and writes it as index, type code, new value, old value and
 * two flag bytes. The type code decides whether value objects exist at all, so loading sets it
 * before the values, and both directions skip absent ones. The field's name is not stored here but
 * looked up through the record and its table.
 */
#include "DLXFieldChange.h"

#include "DLXChangeLogStream.h"
#include "DLXRecordChange.h"
#include "DLXTableChange.h"

using namespace changelogio;

namespace {

std::unique_ptr<DLXFieldValue> cloneOf(const std::unique_ptr<DLXFieldValue> &value)
{
    // A change whose type carries no value copies as one without values.
    return value ? value->clone() : nullptr;
}

} // namespace

DLXFieldChange::DLXFieldChange(DLXRecordChange *owner)
    : m_owner(owner)
{}

DLXFieldChange::DLXFieldChange(const DLXFieldChange &other, DLXRecordChange *owner)
    : m_owner(owner)
    , m_isCalculated(other.m_isCalculated)
    , m_schemaFlag(other.m_schemaFlag)
    , m_typeCode(other.m_typeCode)
    , m_newValue(cloneOf(other.m_newValue))
    , m_oldValue(cloneOf(other.m_oldValue))
    , m_fieldIndex(other.m_fieldIndex)
{}

void DLXFieldChange::setDataType(int typeCode)
{
    m_typeCode = typeCode;
    m_newValue = DLXFieldValue::create(typeCode);
    m_oldValue = DLXFieldValue::create(typeCode);
}

QString DLXFieldChange::fieldName() const
{
    return m_owner->owner()->fieldName(m_fieldIndex);
}

void DLXFieldChange::loadFromStream(QIODevice *device)
{
    m_fieldIndex = read<qint32>(device);
    // This creates both value objects for the code just read. For code 100 they are null, and the
    // flag bytes follow directly.
    setDataType(read<quint8>(device));
    if (m_newValue)
        m_newValue->loadFromStream(device);
    if (m_oldValue)
        m_oldValue->loadFromStream(device);
    m_isCalculated = read<quint8>(device) != 0;
    m_schemaFlag = read<quint8>(device) != 0;
}

void DLXFieldChange::saveToStream(QIODevice *device) const
{
    write<qint32>(device, m_fieldIndex);
    write<quint8>(device, quint8(m_typeCode));
    if (m_newValue)
        m_newValue->saveToStream(device);
    if (m_oldValue)
        m_oldValue->saveToStream(device);
    write<quint8>(device, m_isCalculated ? 1 : 0);
    write<quint8>(device, m_schemaFlag ? 1 : 0);
}
