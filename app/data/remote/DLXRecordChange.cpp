/*
 * Keeps a record's field changes in two structures that must change together: a vector that owns
 * them and fixes the order in which they are saved, and a hash from field name to raw pointer for
 * lookup and the duplicate check. Loading depends on the owning table entry having its field names
 * already, because each field index is checked against them.
 */
#include "DLXRecordChange.h"

#include "DLXChangeLogStream.h"
#include "DLXTableChange.h"
#include "XKQException.h"
#include "XKQFormat.h"

#include <QCoreApplication>

using namespace changelogio;

namespace {

// fieldIndex, type code, two flag bytes.
constexpr qint64 kSmallestFieldChange = 4 + 1 + 2;

} // namespace

DLXRecordChange::DLXRecordChange(DLXTableChange *owner)
    : m_owner(owner)
{}

DLXRecordChange::DLXRecordChange(const DLXRecordChange &other, DLXTableChange *owner)
    : m_owner(owner)
    , m_objectId(other.m_objectId)
    , m_order(other.m_order)
    , m_kind(other.m_kind)
{
    // Clones each change with this record as owner; going through addFieldChange makes the new
    // hash point at the clones.
    for (const auto &change : other.m_fieldChanges)
        addFieldChange(std::make_unique<DLXFieldChange>(*change, this));
}

DLXRecordChange::~DLXRecordChange() = default;

void DLXRecordChange::addFieldChange(std::unique_ptr<DLXFieldChange> change)
{
    const QString name = change->fieldName();
    // On a duplicate the unique_ptr parameter destroys the rejected change as the exception
    // leaves.
    if (m_byName.contains(name))
        raiseXKQException(
            formatArg(QStringLiteral("字段[%s]已经存在,无法再次添加"), name, QStringLiteral("%s")));
    // The raw pointer must be taken before the move below, which leaves change null.
    m_byName.insert(name, change.get());
    m_fieldChanges.push_back(std::move(change));
}

void DLXRecordChange::removeFieldChange(DLXFieldChange *change)
{
    const QString name = change->fieldName();
    if (!m_byName.contains(name))
        return;
    m_byName.remove(name);
    for (auto it = m_fieldChanges.begin(); it != m_fieldChanges.end(); ++it) {
        if (it->get() == change) {
            // This destroys the change, so the caller's pointer dangles afterwards.
            m_fieldChanges.erase(it);
            return;
        }
    }
}

DLXFieldChange *DLXRecordChange::findFieldChange(const QString &fieldName) const
{
    // Gives null for a name that is not mapped.
    return m_byName.value(fieldName);
}

void DLXRecordChange::loadFromStream(QIODevice *device)
{
    m_fieldChanges.clear();
    m_byName.clear();
    m_objectId = read<quint64>(device);
    m_kind = read<quint8>(device);
    // The table entry uses the kind as a subscript into three hashes. The byte is unsigned, so the
    // upper bound is the only check needed.
    if (m_kind > Update)
        raiseXKQException(QCoreApplication::translate(
                              "DLXChangelog", "Unknown record entry kind %1 in a change log")
                              .arg(m_kind));
    m_order = read<qint32>(device);
    // Each entry takes at least 4 + 1 + 2 = 7 bytes, so a count of 10 needs at least 70.
    const qint32 count = readCount(device, kSmallestFieldChange);
    for (qint32 i = 0; i < count; ++i) {
        auto change = std::make_unique<DLXFieldChange>(this);
        change->loadFromStream(device);
        // Checked before addFieldChange asks for the field's name: with 3 names, indexes 0 to 2
        // pass.
        if (change->fieldIndex() < 0 || change->fieldIndex() >= m_owner->fieldNameCount())
            raiseXKQException(QCoreApplication::translate(
                                  "DLXChangelog", "Field index %1 outside the table's %2 names")
                                  .arg(change->fieldIndex())
                                  .arg(m_owner->fieldNameCount()));
        addFieldChange(std::move(change));
    }
}

void DLXRecordChange::saveToStream(QIODevice *device) const
{
    write<quint64>(device, m_objectId);
    write<quint8>(device, quint8(m_kind));
    write<qint32>(device, m_order);
    write<qint32>(device, qint32(m_fieldChanges.size()));
    for (const auto &change : m_fieldChanges)
        change->saveToStream(device);
}
