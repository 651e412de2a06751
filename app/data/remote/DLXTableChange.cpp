/*
 * Holds a table's record changes in one vector, with a hash per kind from object id to vector
 * position, so an id has at most one entry of each kind. Adding and removing must keep the
 * positions in step. Field names form an append-only list between loads, because field changes
 * refer to them by index.
 */
#include "DLXTableChange.h"

#include "DLXChangeLogStream.h"
#include "XKQException.h"

using namespace changelogio;

namespace {

// objectId, kind, order, field change count.
constexpr qint64 kSmallestRecordChange = 8 + 1 + 4 + 4;

} // namespace

DLXTableChange::DLXTableChange(DLXChangelog *owner)
    : m_owner(owner)
{}

DLXTableChange::DLXTableChange(const DLXTableChange &other, DLXChangelog *owner)
    : m_owner(owner)
    , m_tableName(other.m_tableName)
    , m_keyFieldName(other.m_keyFieldName)
    , m_fieldIndexByName(other.m_fieldIndexByName)
    , m_fieldNames(other.m_fieldNames)
    , m_tableFlag(other.m_tableFlag)
{
    // The field names are already copied at this point; adding the clones one by one rebuilds the
    // position hashes.
    for (const auto &record : other.m_records)
        addRecordChange(std::make_unique<DLXRecordChange>(*record, this));
}

DLXTableChange::~DLXTableChange() = default;

// With the names A and B listed, asking for C appends it and returns 2, and asking again returns 2
// from the hash.
int DLXTableChange::fieldIndex(const QString &fieldName)
{
    const auto found = m_fieldIndexByName.constFind(fieldName);
    if (found != m_fieldIndexByName.constEnd())
        return found.value();
    m_fieldNames.append(fieldName);
    m_fieldIndexByName.insert(fieldName, m_fieldNames.size() - 1);
    return m_fieldNames.size() - 1;
}

QString DLXTableChange::fieldName(int index) const
{
    return index >= 0 && index < m_fieldNames.size() ? m_fieldNames.at(index) : QString();
}

QHash<quint64, int> &DLXTableChange::indexOfKind(int kind)
{
    // A plain array subscript: kind must be Insert, Delete or Update.
    return m_indexes[kind];
}

const QHash<quint64, int> &DLXTableChange::indexOfKind(int kind) const
{
    return m_indexes[kind];
}

int DLXTableChange::findRecordChange(quint64 objectId, int kind) const
{
    return indexOfKind(kind).value(objectId, -1);
}

void DLXTableChange::addRecordChange(std::unique_ptr<DLXRecordChange> change)
{
    // The entry is filed under the kind and id it has now, so both must be set before it is added.
    QHash<quint64, int> &index = indexOfKind(change->kind());
    if (index.contains(change->objectId()))
        raiseXKQException(QStringLiteral("ID=%d的记录的ChangeLog已经存在,无法再次添加")
                              .replace(QLatin1String("%d"), QString::number(change->objectId())));
    // The size before push_back is the position the entry is about to take.
    index.insert(change->objectId(), int(m_records.size()));
    m_records.push_back(std::move(change));
}

void DLXTableChange::removeRecordChangeAt(int index)
{
    // The three hashes share one vector, so positions above the removed one drop by one in all of
    // them: removing 1 of 0 to 3 turns 2 and 3 into 1 and 2.
    for (QHash<quint64, int> &hash : m_indexes) {
        for (auto it = hash.begin(); it != hash.end(); ++it) {
            if (it.value() > index)
                --it.value();
        }
    }
    // Kind and id are read here because the erase below destroys the entry.
    const DLXRecordChange *removed = record(index);
    indexOfKind(removed->kind()).remove(removed->objectId());
    m_records.erase(m_records.begin() + index);
}

void DLXTableChange::loadFromStream(QIODevice *device)
{
    m_records.clear();
    for (QHash<quint64, int> &hash : m_indexes)
        hash.clear();
    m_fieldNames.clear();
    m_fieldIndexByName.clear();

    m_tableName = readShortText(device);
    m_keyFieldName = readShortText(device);
    // Any nonzero byte reads as true and is saved as 1.
    m_tableFlag = read<quint8>(device) != 0;
    const qint32 names = readCount(device, 1);
    for (qint32 i = 0; i < names; ++i) {
        m_fieldNames.append(readShortText(device));
        // For a repeated name the hash keeps the later index, while the list keeps both, so the
        // indexes of the names after it still match.
        m_fieldIndexByName.insert(m_fieldNames.last(), i);
    }
    const qint32 records = readCount(device, kSmallestRecordChange);
    for (qint32 i = 0; i < records; ++i) {
        auto change = std::make_unique<DLXRecordChange>(this);
        change->loadFromStream(device);
        // Throws when the stream repeats an id within a kind.
        addRecordChange(std::move(change));
    }
}

void DLXTableChange::saveToStream(QIODevice *device) const
{
    writeShortText(device, m_tableName);
    writeShortText(device, m_keyFieldName);
    write<quint8>(device, m_tableFlag ? 1 : 0);
    // The names go before the records because loading a record checks its field indexes against
    // them.
    write<qint32>(device, m_fieldNames.size());
    for (const QString &name : m_fieldNames)
        writeShortText(device, name);
    write<qint32>(device, qint32(m_records.size()));
    for (const auto &record : m_records)
        record->saveToStream(device);
}
