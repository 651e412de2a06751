// Records grouped by the value of one key: one list per key value, for the key types that hash.
// The lists are plain vectors of facade records rather than engine record lists: they are
// built once per row build and only read, so no engine call is spent per record.
#pragma once

#include "TVQRecord.h"

#include <QHash>
#include <QUuid>
#include <QVariant>
#include <QVector>

#include <memory>

using TVQRecords = QVector<TVQRecord>;

class ITVQRecordListHash
{
public:
    virtual ~ITVQRecordListHash() = default;
    virtual bool contains(const QVariant &key) const = 0;
    // The records of the key, or null when no record has it.
    virtual const TVQRecords *value(const QVariant &key) const = 0;
    virtual const TVQRecords *find(const QVariant &key) const { return value(key); }
    // The list of the key, added empty when it has none.
    virtual TVQRecords &entry(const QVariant &key) = 0;
    virtual void insert(const QVariant &key, const TVQRecords &records) = 0;
    virtual int remove(const QVariant &key) = 0;
    virtual void clear() = 0;
    virtual bool isEmpty() const = 0;
    virtual bool empty() const { return isEmpty(); }
    virtual int count() const = 0;
};

template<class Key, Key (*keyOf)(const QVariant &)>
class TVQTypedRecordListHash : public ITVQRecordListHash
{
public:
    bool contains(const QVariant &key) const override { return m_lists.contains(keyOf(key)); }
    const TVQRecords *value(const QVariant &key) const override
    {
        auto it = m_lists.constFind(keyOf(key));
        return it == m_lists.constEnd() ? nullptr : &it.value();
    }
    TVQRecords &entry(const QVariant &key) override { return m_lists[keyOf(key)]; }
    void insert(const QVariant &key, const TVQRecords &records) override
    {
        m_lists.insert(keyOf(key), records);
    }
    int remove(const QVariant &key) override { return m_lists.remove(keyOf(key)); }
    void clear() override { m_lists.clear(); }
    bool isEmpty() const override { return m_lists.isEmpty(); }
    int count() const override { return m_lists.size(); }

private:
    QHash<Key, TVQRecords> m_lists;
};

namespace tvqRecordListKeys {
inline int toInt(const QVariant &v)
{
    return v.toInt();
}
// 64-bit keys compare at full width, so distinct ids never share a list.
inline quint64 toUInt64(const QVariant &v)
{
    return v.toULongLong();
}
inline QUuid toUuid(const QVariant &v)
{
    return v.toUuid();
}
inline QString toString(const QVariant &v)
{
    return v.toString();
}
} // namespace tvqRecordListKeys

using TVQIntRecordListHash = TVQTypedRecordListHash<int, tvqRecordListKeys::toInt>;
using TVQUInt64RecordListHash = TVQTypedRecordListHash<quint64, tvqRecordListKeys::toUInt64>;
using TVQGUIDRecordListHash = TVQTypedRecordListHash<QUuid, tvqRecordListKeys::toUuid>;
using TVQStringRecordListHash = TVQTypedRecordListHash<QString, tvqRecordListKeys::toString>;

// The hash class for a key field of that data type (-1: no field schema, the 64-bit hash);
// null for a type that has none. Integer and text types without a class of their own take the
// class of their value type.
std::unique_ptr<ITVQRecordListHash> createRecordListHash(int dataType);
